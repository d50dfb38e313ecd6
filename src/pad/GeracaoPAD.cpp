#include "pad/GeracaoPAD.h"

#include "pad/EscritoresAnterior.h"
#include "pad/EstadoAnterior.h"

#include "app/Cancelamento.h"
#include "app/EscolhaEntidade.h"
#include "app/Interacao.h"
#include "app/Mensagens.h"
#include "app/banco/ConexaoFB.h"
#include "app/banco/Tdm.h"
#include "pad/ArquivoPAD.h"
#include "pad/CamposDespesa.h"
#include "pad/LogErrosXML.h"
#include "pad/TdmPAD.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSqlQuery>
#include <algorithm>
#include <climits>
#include <vector>

namespace mavik {
namespace {

// The two bars of the screen run over the 27 items and the steps around them.
constexpr int kMaximoProgresso = 29;

void reiniciarProgresso() {
  interacao().progresso(Barra::Parte, 0, kMaximoProgresso);
  interacao().progresso(Barra::Total, 0, kMaximoProgresso);
  interacao().status(QString());
}

bool cancelamentoPedido(const ContextoPAD& ctx) { return ctx.Parar || interacao().cancelado(); }

struct TravaSalva {
  int empresa;
  QString trava;
  QString travaDiario;
};

}  // namespace

QString textoGerandoArquivo(const QString& nome, qint64 registros) {
  QString texto = QStringLiteral("Gerando arquivo: ") + nome + QStringLiteral(".TXT...");
  if (registros > 0)
    texto += QStringLiteral(" ") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(registros) +
             (registros == 1 ? QStringLiteral(" registro") : QStringLiteral(" registros"));
  return texto;
}

QString textoPastaGerada(const ContextoPAD& ctx) {
  return QStringLiteral("\r\rArquivos gravados em: ") + QDir::toNativeSeparators(ctx.CaminhoTXT);
}

QString textoFimGeracao(const ContextoPAD& ctx, bool cancelada) {
  const qsizetype gravados = ctx.arquivosGravados.size();
  return (cancelada ? QStringLiteral("Geração cancelada pelo usuário: %1 arquivo(s) gravado(s).")
                    : QStringLiteral("Geração concluída: %1 arquivo(s) gravado(s)."))
      .arg(gravados);
}

QString mensagemCancelamentoPAD(const ContextoPAD& ctx) {
  const QString pasta = QDir::toNativeSeparators(ctx.CaminhoTXT);
  QString texto = CanceladoPeloUsuario::mensagem() + QStringLiteral("\r\r");
  if (ctx.arquivosGravados.isEmpty())
    texto += QStringLiteral("Nenhum arquivo foi gravado nesta geração em ") + pasta + QLatin1Char('.');
  else
    texto += QStringLiteral("Arquivos gravados nesta geração em ") + pasta + QStringLiteral(":\r") +
             ctx.arquivosGravados.join(QStringLiteral(", "));
  // Files of an earlier run in the same folder: the set there is not one run's.
  QStringList anteriores;
  for (const QString& nome :
       QDir(ctx.CaminhoTXT).entryList({QStringLiteral("*.TXT")}, QDir::Files, QDir::Name))
    if (!ctx.arquivosGravados.contains(nome, Qt::CaseInsensitive)) anteriores << nome;
  if (!anteriores.isEmpty())
    texto += QStringLiteral("\r\rArquivos de gerações anteriores na mesma pasta, não substituídos:\r") +
             anteriores.join(QStringLiteral(", "));
  return texto;
}

bool condicaoAtendida(CondicaoArquivoPAD condicao, int tipoEntidade, int mes) {
  switch (condicao) {
    case CondicaoArquivoPAD::Sempre:
      return true;
    case CondicaoArquivoPAD::TipoNao2:
      return tipoEntidade != 2;
    case CondicaoArquivoPAD::Dezembro:
      return mes == 12;
  }
  return false;
}

EntidadeInformante entidadeInformante(ConexaoFB& conexao, const ContextoPAD& ctx) {
  QSqlQuery q = ctx.TipoEntidade == u"G"
                    ? conexao.consultar(QStringLiteral("select TIPO, CGC from TABEMPRESA where tipo = 1 ") +
                                        ctx.FILTRO_EMPRESA + QStringLiteral(" order by EMPRESA"))
                    : conexao.consultar(QStringLiteral("select TIPO, CGC from TABEMPRESA where EMPRESA = ?"),
                                        {ctx.CodGrpEnt});
  EntidadeInformante e;
  if (q.next()) {
    e.tipo = q.value(0).isNull() ? 0 : q.value(0).toInt();
    e.cgc = q.value(1).isNull() ? QString() : q.value(1).toString().trimmed();
  }
  return e;
}

int TIPO_ENTIDADE(ConexaoFB& conexao, const ContextoPAD& ctx) {
  return entidadeInformante(conexao, ctx).tipo;
}

void corrigirDeducoesSemCodigoTCE(ConexaoFB& conexao) {
  if (conexao.valor(QStringLiteral("select count(*) from RECORC_DEDUCOES where COD_TCE IS NULL"))
          .toLongLong() == 0)
    return;
  TransacaoFB t(conexao);
  conexao.executar(QStringLiteral("update RECORC_DEDUCOES set COD_TCE = '9'||CODRE  where COD_TCE IS NULL"));
  t.confirmar();
}

void corrigirCodAudesp(Tdm& dm) {
  ConexaoFB& conexao = dm.Conexao();
  if (conexao.valor(QStringLiteral("select count(*) from TABEMPRESA where CODAUDESP IS NULL")).toLongLong() ==
      0)
    return;
  // The locks are cleared only so that the suite's database lets the entities change;
  // clearing, update and restoring are one transaction, so that a failure, a lost
  // connection or an ended process never leaves an entity unlocked (nor half fixed).
  TransacaoFB transacao(conexao);
  std::vector<TravaSalva> travas;
  {
    QSqlQuery q =
        conexao.consultar(QStringLiteral("select EMPRESA, TRAVA, TRAVADIARIO from TABEMPRESA where "
                                         "COALESCE(INCORPORADO,'N')<>'S' order by EMPRESA"));
    auto data = [](const QVariant& v) {
      return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    };
    while (q.next()) travas.push_back({q.value(0).toInt(), data(q.value(1)), data(q.value(2))});
  }
  for (const TravaSalva& t : travas) {
    dm.DestravaEntidade(QStringLiteral("TDO"), t.empresa);
    dm.DestravaEntidade(QStringLiteral("TRA"), t.empresa);
  }
  conexao.executar(QStringLiteral("update TABEMPRESA set CODAUDESP = EMPRESA where CODAUDESP IS NULL"));
  for (const TravaSalva& t : travas) {
    dm.TravaEntidade(QStringLiteral("TDO"), t.empresa, t.travaDiario);
    dm.TravaEntidade(QStringLiteral("TRA"), t.empresa, t.trava);
  }
  transacao.confirmar();
}

void TdmPAD::prepararLogDoInicio() {
  erros.limpar();
  logsRedirecionados_.clear();
  gravarLog(arquivoLogInicio());
}

void TdmPAD::gravarLogDaExecucao() {
  gravarLog(arquivoLogUltimaExecucao());
  // Said once the run is over, so that the person knows where to look.
  if (!logsRedirecionados_.isEmpty()) {
    QStringList nomes;
    for (const QString& arquivo : logsRedirecionados_) nomes << QDir::toNativeSeparators(arquivo);
    Mensagem(QStringLiteral("A pasta do log de erros não permite gravação; o log foi gravado em:\r") +
                 nomes.join(QStringLiteral("\r")),
             TipoMensagem::Informacao);
  }
}

ResultadoPAD TdmPAD::GERA_PAD(const SelecaoPAD& selecao, std::span<const ArquivoDaLista> tabela) {
  // 1-2. A fresh log, on disk too; the progress display cleared.
  prepararLogDoInicio();
  reiniciarProgresso();
  interacao().processarEventos();
  ctx.arquivosGravados.clear();

  ExecucaoPAD execucao{ctx, conexao(), parametros, erros};
  ResultadoPAD resultado = ResultadoPAD::Sucesso;
  int aGerar = 0;
  int feitos = 0;                 // items of the list whose writer has finished
  bool dentroDoEscritor = false;  // a Cancel raised there comes after a complete file
  // The frame's record count becomes the file bar (no maximum: it is not known ahead)
  // and the status line; restored however the run ends.
  struct ProgressoDoArquivo {
    ContextoPAD& ctx;
    ~ProgressoDoArquivo() { ctx.aoProgressoArquivo = nullptr; }
  } progressoDoArquivo{ctx};
  ctx.aoProgressoArquivo = [](const QString& nome, qint64 registros, bool concluido) {
    const int n = static_cast<int>(std::min<qint64>(registros, INT_MAX));
    if (concluido)
      interacao().progresso(Barra::Parte, std::max(n, 1), std::max(n, 1));
    else
      interacao().progresso(Barra::Parte, n, 0);
    interacao().status(textoGerandoArquivo(nome, registros));
  };
  try {
    // 3. The pre-generation checks record their findings in the log.
    if (ValidaInformacoes) ValidaInformacoes(execucao);

    // 4. The folder of last year's files, as the writers join it with a file name.
    if (!ctx.CaminhoTXTAnt.isEmpty() && !ctx.CaminhoTXTAnt.endsWith(u'/') &&
        !ctx.CaminhoTXTAnt.endsWith(u'\\'))
      ctx.CaminhoTXTAnt += QLatin1Char('/');

    // 5. The checks' entries alone do not make a run with errors (they stay in the log
    // and are shown at the end). A Cancel pressed until now stops before any file.
    erros.limparMarca();
    ctx.Parar = false;
    ctx.zeros = QStringLiteral("000000");
    interacao().progresso(Barra::Total, 0, kMaximoProgresso);
    interacao().processarEventos();
    if (interacao().cancelado()) {
      Mensagem(QStringLiteral("Operação Cancelada!"), TipoMensagem::Erro);
      reiniciarProgresso();
      gravarLogDaExecucao();
      return ResultadoPAD::CanceladoAntes;
    }

    // 6. The wait window.
    interacao().aguarde(QStringLiteral("Aguarde..."));

    // 7-8. Data fixes.
    corrigirDeducoesSemCodigoTCE(conexao());
    corrigirCodAudesp(dm());

    // 9. Entity type of the choice; where last year's figures come from.
    ctx.TIPO_ENTIDADE = TIPO_ENTIDADE(conexao(), ctx);
    ctx.ImpArqAntTabela = ImpArqAntTabela;

    // 10. The writers, in the fixed order, under their conditions. The overall bar counts
    // the files this run writes. A Cancel is honoured once a file is complete
    // (ArquivoPAD::fechar, and here after each writer).
    std::vector<const ArquivoDaLista*> itens;
    for (const ArquivoDaLista& item : tabela) {
      if (!selecao.marcado(QString::fromLatin1(item.item)) || !item.escritor) continue;
      if (!condicaoAtendida(item.condicao, ctx.TIPO_ENTIDADE, ctx.Mes_Fim)) continue;
      itens.push_back(&item);
    }
    aGerar = static_cast<int>(itens.size());
    interacao().progresso(Barra::Total, 0, std::max(aGerar, 1));
    for (const ArquivoDaLista* item : itens) {
      const QString nome = QString::fromLatin1(item->item);
      if (aoIniciarArquivo) aoIniciarArquivo(nome);
      avisarGeracaoPAD(nome);
      interacao().status(textoGerandoArquivo(nome, 0));
      interacao().progresso(Barra::Parte, 0, 0);
      dentroDoEscritor = true;
      try {
        item->escritor(execucao);
      } catch (const ValorForaDoCampo& e) {
        // The file would carry a figure other than the books': it is not written, and
        // a file of an earlier run under its name leaves the folder so that it is not
        // sent with this run's. The other files go on.
        QFile::remove(ctx.arquivo(nome));
        erros.RegistraErro(QStringLiteral("VALOR_01"), nome, QStringLiteral("Arquivo: ") + nome + QStringLiteral(".TXT"),
                           e.mensagem() + QStringLiteral(". O arquivo não foi gravado."),
                           QStringLiteral("Confira os lançamentos e valores que compõem os registros deste arquivo."));
      }
      dentroDoEscritor = false;
      interacao().progresso(Barra::Parte, 1, 1);
      interacao().progresso(Barra::Total, ++feitos, aGerar);
      interacao().processarEventos();
      if (cancelamentoPedido(ctx)) throw CanceladoPeloUsuario();
    }

    // 11. The end of the run, and where its files are.
    interacao().aguarde(QString());
    interacao().progresso(Barra::Parte, 0, 1);
    interacao().status(textoFimGeracao(ctx, false));
    if (erros.comErros()) {
      Mensagem(QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!") +
                   textoPastaGerada(ctx),
               TipoMensagem::Aviso);
      resultado = ResultadoPAD::ComErros;
    } else {
      Mensagem(QStringLiteral("Arquivos Gerados Com Sucesso!") + textoPastaGerada(ctx),
               TipoMensagem::Informacao);
    }
  } catch (const CanceladoPeloUsuario&) {
    // 12. Stopped after a complete file: which files are this run's.
    interacao().aguarde(QString());
    if (dentroDoEscritor) ++feitos;
    interacao().progresso(Barra::Parte, 0, 1);
    interacao().progresso(Barra::Total, feitos, std::max(aGerar, 1));
    interacao().status(textoFimGeracao(ctx, true));
    Mensagem(mensagemCancelamentoPAD(ctx), TipoMensagem::Informacao);
    resultado = ResultadoPAD::Cancelado;
  } catch (...) {
    // 13. Files already written stay; the display is reset and the error goes on.
    interacao().aguarde(QString());
    reiniciarProgresso();
    try {
      gravarLogDaExecucao();
    } catch (const std::exception&) {
      // the run's own error is the one to report
    }
    throw;
  }
  gravarLogDaExecucao();
  return resultado;
}

ResultadoPAD TdmPAD::GerarArquivos(const SelecaoPAD& selecao, QStringList& memo,
                                   std::span<const ArquivoDaLista> tabela) {
  memo.clear();
  if (!ValidaGerarPADPor(selecao, &memo)) return ResultadoPAD::RecusadoEscolha;
  // As the screen just opened on this choice: from the tables when the new mode has data.
  const QuantidadesAnterior quantidades = GetQtdeRegistrosAnt(conexao(), ctx.TipoEntidade, ctx.CodGrpEnt);
  ImpArqAntTabela =
      aoEscolherDono(ativarTelaAnterior(parametros.formaImportaArqAux), quantidades).ImpArqAntTabela;
  ctx.auxiliaresImportados = !quantidades.HabilitaArqAuxCadAnt();
  if (TEM_ERRO(selecao, memo)) return ResultadoPAD::RecusadoValidacao;
  aplicarParametroDaEscolha(ctx.TipoEntidade, ctx.CodGrpEnt);
  const ResultadoPAD r = GERA_PAD(selecao, tabela);
  // Any entry is shown: errors recorded before a Cancel, and the pre-generation checks'
  // findings of a successful run, before the module ends.
  if (r == ResultadoPAD::ComErros || r == ResultadoPAD::Sucesso || r == ResultadoPAD::Cancelado)
    memo = linhasLogErros(erros);
  return r;
}

bool TdmPAD::ExportarBVMOVANT(const SelecaoPAD& selecao, QStringList& memo) {
  memo.clear();
  if (!ValidaGerarPADPor(selecao, &memo)) return false;
  if (TEM_ERRO(selecao, memo)) return false;
  ctx.ImpArqAntTabela = ImpArqAntTabela;
  ExecucaoPAD execucao{ctx, conexao(), parametros, erros};
  BVMOVANT(execucao, 1);
  interacao().aguarde(QString());
  return true;
}

}  // namespace mavik
