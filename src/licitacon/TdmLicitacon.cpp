#include "licitacon/TdmLicitacon.h"

#include "app/Cancelamento.h"
#include "app/EscolhaEntidade.h"
#include "app/Interacao.h"
#include "app/Mensagens.h"
#include "app/banco/ConexaoFB.h"
#include "app/banco/Tdm.h"
#include "app/configuracao/ArquivoIni.h"
#include "app/erros/Erros.h"
#include "app/texto/FuncoesGerais.h"
#include "app/texto/FuncoesTexto.h"
#include "licitacon/CompressaoPDF.h"
#include "licitacon/ConferenciaLicitacon.h"
#include "licitacon/MarcacaoEnvio.h"
#include "licitacon/PastaLicitacon.h"
#include "licitacon/VerificacaoLicitacon.h"
#include "pad/LogErrosXML.h"

#include <QDir>
#include <QSqlQuery>
#include <QStandardPaths>

namespace mavik {
namespace {

QString texto(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

QString expressaoContrato(const QString& contratoPad) {
  return contratoPad == u"C" ? kContratoPorCodigo : kContratoPorNumero;
}

const QString kSolucaoConferencia = QStringLiteral(
    "CONFIRA NO CADASTRO DE ORIGEM O DADO QUE FALTA OU ESTÁ MAL FORMADO NESTA LINHA E GERE OS ARQUIVOS "
    "NOVAMENTE.");

QString semSeparadorFinal(QString pasta) {
  pasta = pasta.trimmed();
  while (pasta.size() > 1 && (pasta.endsWith(u'\\') || pasta.endsWith(u'/'))) pasta.chop(1);
  return pasta;
}

}  // namespace

TdmLicitacon::TdmLicitacon(Tdm& dm)
    : pastaExecutavel(dm.configuracao().ambiente().pastaExecutavel),
      pastaDadosUsuario(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)),
      dm_(dm) {
  try {
    arquivoMavikParamDados = dm.configuracao().arquivoMavikParamDados();
  } catch (const ErroMavik&) {
    // no data folder for the year: the output folder is simply not remembered there
  }
}

ConexaoFB& TdmLicitacon::conexao() { return dm_.Conexao(); }

void TdmLicitacon::escrever(const QString& mensagem) { mErro << mensagem << QString(); }

void TdmLicitacon::lerParametrosGerais() {
  licano_.clear();
  expressaoCliente_ = kContratoPorNumero;
  QSqlQuery q = conexao().consultar(QStringLiteral(
      "SELECT LICANO, CONTRATO_PAD FROM MAVIK_PARAM WHERE TIPO = 'C' ORDER BY PK_MAVIK_PARAM"));
  if (q.next()) {
    licano_ = texto(q.value(0));
    expressaoCliente_ = expressaoContrato(texto(q.value(1)));
  }
  ctx.expressaoContrato = expressaoCliente_;
}

void TdmLicitacon::aplicarParametroDaEscolha(const QString& tipoEntidade, int codigo) {
  ctx.expressaoContrato = expressaoCliente_;
  QSqlQuery q = conexao().consultar(
      QStringLiteral(
          "SELECT CONTRATO_PAD FROM MAVIK_PARAM WHERE TIPO = ? AND EMPRESA = ? ORDER BY PK_MAVIK_PARAM"),
      {tipoEntidade == u"G" ? QStringLiteral("G") : QStringLiteral("E"), codigo});
  if (q.next()) ctx.expressaoContrato = expressaoContrato(texto(q.value(0)));
}

bool TdmLicitacon::validaEscolha(const SelecaoLicitacon& selecao) {
  if (selecao.geraPor == kPorEntidade) {
    const auto e = EscolhaEntidade::buscarEntidade(conexao(), selecao.codEntidade);
    if (!e) {
      Mensagem(QStringLiteral("Entidade não encontrada."));
      return false;
    }
    ctx.TipoEntidade = QStringLiteral("E");
    ctx.CodGrpEnt = e->empresa;
    return true;
  }
  if (selecao.geraPor == kPorGrupo) {
    const auto g = EscolhaEntidade::buscarGrupo(conexao(), selecao.codGrupo);
    if (!g) {
      Mensagem(QStringLiteral("Grupo não encontrada."));
      return false;
    }
    ctx.TipoEntidade = QStringLiteral("G");
    ctx.CodGrpEnt = g->grupo;
    return true;
  }
  Mensagem(QStringLiteral("Escolha o tipo: Entidade ou Grupo."));
  return false;
}

bool TdmLicitacon::TEM_ERRO(const SelecaoLicitacon& selecao) {
  mErro.clear();
  bool erro = false;
  auto falha = [&](const QString& mensagem) {
    escrever(mensagem);
    erro = true;
  };

  // The folder without its last separator; the list rebuilt empty, on disk too.
  ctx.CaminhoTXT = semSeparadorFinal(selecao.pasta);
  if (!arquivoMavikParamDados.isEmpty() && !ctx.CaminhoTXT.isEmpty()) {
    try {
      ArquivoIni ini(arquivoMavikParamDados);
      ini.escrever(QStringLiteral("MAVIK"), QStringLiteral("CAMINHOLC"), selecao.pasta.trimmed());
      ini.salvar();
    } catch (const ErroMavik&) {
      // The remembered folder is a convenience: a read-only data folder must not stop the run.
    }
  }
  erros.limpar();
  const QString log = QDir(pastaExecutavel).filePath(kLogErrosInicio);
  const QString gravado = gravarLogErrosOuAlternativo(log, erros, pastaDadosUsuario);
  logRedirecionado = gravado == log ? QString() : gravado;

  // The exercise and the reference date.
  const QString mexer = dm_.Mexer.trimmed();
  bool anoOk = false;
  const int exercicio = mexer.toInt(&anoOk);
  anoOk = anoOk && mexer.size() == 4;
  if (!anoOk) falha(QStringLiteral("O Exercício (") + mexer + QStringLiteral(") não é Válido."));
  const QDate data = dataDigitada(selecao.data);
  if (!data.isValid())
    falha(QStringLiteral("Data inválida: ") + selecao.data.trimmed() +
          QStringLiteral(". Informe a data no formato DD/MM/AAAA."));
  else if (anoOk && data.year() != exercicio)
    // The period runs from 1 January of the exercise: a date of another year would report
    // another year's procurements (or none) under this exercise's header.
    falha(QStringLiteral("A data de referência ") + data.toString(QStringLiteral("dd/MM/yyyy")) +
          QStringLiteral(" está fora do exercício de ") + mexer +
          QStringLiteral(". Informe uma data de 01/01/") + mexer + QStringLiteral(" a 31/12/") + mexer +
          QLatin1Char('.'));
  else
    ctx.definirData(data, anoOk ? exercicio : data.year());

  // The procurement start year: blank means every year; anything else must be a year.
  if (licano_.isEmpty()) {
    ctx.anoInicialLicitacao = 1899;
  } else {
    bool ok = false;
    const int ano = licano_.toInt(&ok);
    if (!ok || licano_.size() != 4)
      falha(QStringLiteral("O ano inicial das licitações (LICANO) dos parâmetros não é válido: ") + licano_ +
            QStringLiteral(". Acesse Menu Principal\\Configuração\\Parâmetros."));
    else
      ctx.anoInicialLicitacao = ano;
  }

  // The output folder: required (an empty one would mean the drive's root); created at
  // the end, once every check passed.
  if (ctx.CaminhoTXT.isEmpty())
    falha(QStringLiteral("Informe a pasta onde salvar os arquivos do LicitaCon."));

  // The entity or group that heads the files and filters them.
  const bool grupo = selecao.geraPor == kPorGrupo;
  if (grupo && selecao.codGrupo.trimmed().isEmpty())
    falha(QStringLiteral("Grupo de Entidade Contábil não Informado."));
  else if (!grupo && selecao.codEntidade.trimmed().isEmpty())
    falha(QStringLiteral("Entidade Contábil não Informada."));
  else {
    const auto codigo = codigoDigitado(grupo ? selecao.codGrupo : selecao.codEntidade);
    EscolhaEntidade escolha(conexao(), FormatoFiltro::LicitaCon);
    escolha.TipoEntidade = grupo ? QStringLiteral("G") : QStringLiteral("E");
    escolha.CodGrpEnt = codigo.value_or(0);
    if (codigo && escolha.CarregarCNPJ()) {
      ctx.TipoEntidade = escolha.TipoEntidade;
      ctx.CodGrpEnt = escolha.CodGrpEnt;
      ctx.FILTRO_EMPRESA = escolha.FILTRO_EMPRESA;
      ctx.CNPJ = escolha.CNPJ;
      ctx.NOMEENTIDADE = escolha.NOMEENTIDADE;
    } else {
      // A group without members would leave the filter of an earlier choice (or none):
      // the run would write other entities' data. It is refused.
      ctx.FILTRO_EMPRESA.clear();
      falha(grupo && codigo ? EscolhaEntidade::mensagemGrupoSemMembros(conexao(), *codigo)
                            : (grupo ? QStringLiteral("Grupo não encontrada.")
                                     : QStringLiteral("Entidade não encontrada.")));
      return erro;
    }
  }
  if (erro) return erro;

  // Procurements whose commission has no designating act.
  LogErrosPAD descartado(RegraLogErros::LicitaCon);
  ExecucaoLicitacon x{ctx, conexao(), descartado};
  for (const QString& l : licitacoesSemPortaria(x)) falha(l);
  // The folder exists only once every check passed: a refused run leaves no empty folder
  // behind (nor does a "Não" to the run's question, see GERA_LICITACON).
  const bool existia = !erro && QDir(ctx.CaminhoTXT).exists();
  if (!erro && !VerificaPasta(ctx.CaminhoTXT, true))
    falha(QStringLiteral("Não foi possível criar a pasta ") + QDir::toNativeSeparators(ctx.CaminhoTXT) +
          QStringLiteral("."));
  pastaCriada_ = !erro && !existia;
  return erro;
}

bool TdmLicitacon::pararPedido() {
  interacao().processarEventos();
  return ctx.Parar || interacao().cancelado();
}

bool TdmLicitacon::VerificaInconsistencias() {
  ExecucaoLicitacon x{ctx, conexao(), erros};
  const bool achou = verificarInconsistencias(x);
  mErro.clear();
  if (erros.comErros()) mErro = linhasPainelErros(erros);
  return achou;
}

bool TdmLicitacon::confirmaPastaDeOutraEntidade() {
  const QList<ConjuntoNaPasta> outros = conjuntosDeOutraEntidade(ctx.CaminhoTXT, ctx.CNPJ);
  if (outros.isEmpty()) return true;
  QString texto = QStringLiteral("A pasta ") + QDir::toNativeSeparators(ctx.CaminhoTXT) +
                  QStringLiteral(" já contém arquivos do LicitaCon de outra entidade:\r");
  for (const ConjuntoNaPasta& c : outros) texto += QStringLiteral("\r") + c.descricao();
  texto += QStringLiteral("\r\rGerar os arquivos de ") + ctx.NOMEENTIDADE.trimmed() +
           QStringLiteral(" nesta pasta substituirá esses arquivos.\r\rDeseja realmente continuar?");
  return Pergunta(texto, TipoMensagem::Aviso, Botoes::NaoSim) == Resposta::Sim;
}

QString TdmLicitacon::resumoGeracao() const {
  QString t =
      QStringLiteral("Arquivos gravados em: ") + QDir::toNativeSeparators(ctx.CaminhoTXT) +
      QStringLiteral("\r%1 arquivo(s) e %2 documento(s) anexo(s).").arg(arquivosGerados).arg(anexosGerados);
  if (ultimaMarcacao.licitacoes + ultimaMarcacao.contratos == 0)
    return t + QStringLiteral("\r\rNenhuma licitação ou contrato foi marcado como enviado ao TCE.");
  return t + QStringLiteral(
                 "\r\rMarcados como enviados ao TCE: %1 licitação(ões) e %2 contrato(s). Eles não "
                 "irão nos próximos arquivos; para enviá-los de novo, libere-os em \"Liberar "
                 "Licitação/Contrato\" (na linha de comando: licitacon-liberar).")
                 .arg(ultimaMarcacao.licitacoes)
                 .arg(ultimaMarcacao.contratos);
}

ResultadoLicitacon TdmLicitacon::GERA_LICITACON(std::span<const ArquivoLicitaconDaLista> tabela) {
  // A run refused from here on leaves no folder behind: the checks made it for a run
  // that does not happen, so it goes again (when empty).
  const auto desistir = [this] {
    if (pastaCriada_) QDir().rmdir(ctx.CaminhoTXT);
    return ResultadoLicitacon::Desistiu;
  };
  // Another entity's set in the folder would be replaced file by file: asked first.
  if (!confirmaPastaDeOutraEntidade()) return desistir();
  // 1. The consistency checks; what they found is shown before the question, whose
  // default answer is Não.
  if (VerificaInconsistencias()) {
    if (antesDaPergunta) antesDaPergunta();
    if (Pergunta(
            QStringLiteral("Existe(m) Inconsistência(s) na validação prévia?\r\rDeseja realmente continuar?"),
            TipoMensagem::Confirmacao, Botoes::NaoSim) != Resposta::Sim)
      return desistir();
  }

  // 2. A fresh error flag: what the writers find from here on.
  const qsizetype jaListados = erros.entradas().size();
  ctx.Parar = false;
  achadosConjunto.clear();
  // What a run killed while compressing left in the folder would go to the court.
  removerTemporariosPDF(ctx.CaminhoTXT);
  ctx.licitacoesEscritas.clear();
  ctx.contratosEscritos.clear();
  ultimaMarcacao = {};
  arquivosNaoGerados.clear();
  arquivosGerados = 0;
  anexosGerados = 0;
  interacao().aguarde(QStringLiteral("Aguarde..."));
  ExecucaoLicitacon x{ctx, conexao(), erros};
  const int total = static_cast<int>(tabela.size());
  try {
    // 3. The writers in their fixed order; a Cancel is honoured once a file is complete.
    int feitos = 0;
    interacao().progresso(Barra::Total, 0, total);
    for (const ArquivoLicitaconDaLista& item : tabela) {
      const QString nome = QString::fromLatin1(item.nome);
      if (!item.escritor) {
        arquivosNaoGerados << nome;
        interacao().progresso(Barra::Total, ++feitos, total);
        continue;
      }
      if (aoIniciarArquivo) aoIniciarArquivo(nome);
      item.escritor(x);
      ++arquivosGerados;
      interacao().progresso(Barra::Total, ++feitos, total);
      if (pararPedido()) throw CanceladoPeloUsuario();
    }
    // 4. The attachments re-compressed, when the parameters ask for it.
    const QVariant comprimir =
        conexao().valor(QStringLiteral("SELECT COMPRIMIR_ARQ_PDF FROM MAVIK_PARAM ORDER BY PK_MAVIK_PARAM"));
    if (texto(comprimir).toUpper() == u"S") {
      COMPRIMIR_ARQUIVOS_PDF();
      if (pararPedido()) throw CanceladoPeloUsuario();
    }
    // The set as the court will receive it, read back: what it finds is listed with the
    // run's problems (an attachment without its file, a required amount missing).
    interacao().aguarde(QStringLiteral("Conferindo os arquivos gravados..."));
    achadosConjunto = conferirConjuntoLicitacon(ctx.CaminhoTXT, ctx.Layout, &anexosGerados);
    for (const AchadoConferencia& a : achadosConjunto)
      x.RegistraErro(QStringLiteral("CONF"), kSolucaoConferencia, a.mensagem, a.texto(), a.arquivo);
    // 5. What this run reported and is finished is marked as sent.
    interacao().aguarde(QStringLiteral("Marcando licitações e contratos enviados..."));
    ultimaMarcacao = marcarEnviados(conexao(), ctx);
  } catch (const CanceladoPeloUsuario&) {
    interacao().aguarde(QString());
    Mensagem(CanceladoPeloUsuario::mensagem(), TipoMensagem::Informacao);
    return ResultadoLicitacon::Cancelado;
  } catch (...) {
    interacao().aguarde(QString());
    throw;
  }

  // 6. The end of the run: where the files went, how many, and what is now marked as sent.
  interacao().aguarde(QString());
  QString nota = QStringLiteral("\r\r") + resumoGeracao();
  if (!logRedirecionado.isEmpty())
    nota += QStringLiteral("\r\rA pasta do programa não permite gravação; o log de erros foi gravado em ") +
            QDir::toNativeSeparators(logRedirecionado) + QLatin1Char('.');
  if (!arquivosNaoGerados.isEmpty())
    nota += QStringLiteral("\r\rArquivos ainda não gerados nesta versão: ") +
            arquivosNaoGerados.join(QStringLiteral(", ")) + QLatin1Char('.');
  if (erros.entradas().size() > jaListados) {
    Mensagem(QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!") + nota,
             TipoMensagem::Aviso);
    mErro += linhasPainelErros(erros);
    return ResultadoLicitacon::ComErros;
  }
  Mensagem(QStringLiteral("Arquivos Gerados Com Sucesso!") + nota, TipoMensagem::Informacao);
  return ResultadoLicitacon::Sucesso;
}

int TdmLicitacon::COMPRIMIR_ARQUIVOS_PDF() {
  return comprimirArquivosPDF(
      ctx.CaminhoTXT,
      [](const QString& aviso) {
        interacao().aguarde(aviso);
        interacao().processarEventos();
      },
      [this] { return pararPedido(); });
}

ResultadoLicitacon TdmLicitacon::GerarArquivos(const SelecaoLicitacon& selecao,
                                               std::span<const ArquivoLicitaconDaLista> tabela) {
  mErro.clear();
  if (!validaEscolha(selecao)) return ResultadoLicitacon::RecusadoEscolha;
  aplicarParametroDaEscolha(ctx.TipoEntidade, ctx.CodGrpEnt);
  if (TEM_ERRO(selecao)) return ResultadoLicitacon::RecusadoValidacao;
  return GERA_LICITACON(tabela);
}

ResultadoLicitacon TdmLicitacon::Verificar(const SelecaoLicitacon& selecao) {
  if (TEM_ERRO(selecao)) return ResultadoLicitacon::RecusadoValidacao;
  // The contract numbers of the checks as the run would write them.
  aplicarParametroDaEscolha(ctx.TipoEntidade, ctx.CodGrpEnt);
  bool problemas = VerificaInconsistencias();
  if (!problemas) mErro << QStringLiteral("Nenhuma inconsistência encontrada.");
  // The set a run left in the folder, read back: only when it is this entity's own, under
  // the layout of the date it was written for. Another entity's files (or a mixture of
  // sets) say nothing of this choice.
  achadosConjunto.clear();
  const QList<ConjuntoNaPasta> conjuntos = conjuntosNaPasta(ctx.CaminhoTXT);
  if (conjuntos.isEmpty()) return problemas ? ResultadoLicitacon::ComErros : ResultadoLicitacon::Sucesso;
  mErro << QString()
        << QStringLiteral("Conferência dos arquivos gravados em ") +
               QDir::toNativeSeparators(ctx.CaminhoTXT) + QLatin1Char(':');
  // A file whose header cannot be read belongs to no one: the check itself reports it.
  const QString proprio = ZeroEsquerda(ctx.CNPJ, 14);
  QList<ConjuntoNaPasta> proprios;
  bool alheio = false;
  for (const ConjuntoNaPasta& c : conjuntos) {
    if (c.cnpj == proprio) proprios << c;
    alheio = alheio || (!c.cnpj.isEmpty() && c.cnpj != proprio);
  }
  if (alheio || proprios.size() > 1) {
    mErro << (alheio ? QStringLiteral("A pasta tem arquivos de outra entidade:")
                     : QStringLiteral("A pasta mistura arquivos de mais de uma geração:"));
    for (const ConjuntoNaPasta& c : conjuntos) mErro << QStringLiteral("  ") + c.descricao();
    mErro << QStringLiteral(
        "Não foram conferidos. Gere os arquivos desta entidade em uma pasta só dela para "
        "conferi-los.");
    return problemas ? ResultadoLicitacon::ComErros : ResultadoLicitacon::Sucesso;
  }
  const ConjuntoNaPasta unico = proprios.isEmpty() ? ConjuntoNaPasta{} : proprios.first();
  const QDate fim = QDate::fromString(unico.fimPeriodo, QStringLiteral("dd/MM/yyyy"));
  achadosConjunto =
      conferirConjuntoLicitacon(ctx.CaminhoTXT, fim.isValid() ? layoutLicitacon(fim) : ctx.Layout);
  if (achadosConjunto.isEmpty()) mErro << QStringLiteral("Nenhum problema encontrado.");
  for (const AchadoConferencia& a : achadosConjunto) mErro << a.texto();
  problemas = problemas || !achadosConjunto.isEmpty();
  return problemas ? ResultadoLicitacon::ComErros : ResultadoLicitacon::Sucesso;
}

}  // namespace mavik
