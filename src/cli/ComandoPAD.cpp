// pad: the PAD generation run of one month for an entity or a group, with the same
// validation and run as the screen.
#include "app/ContextoAplicacao.h"
#include "app/EscolhaEntidade.h"
#include "cli/Comandos.h"
#include "cli/InteracaoTerminal.h"
#include "pad/ConclusaoPAD.h"
#include "pad/EstadoAnterior.h"
#include "pad/LogErrosXML.h"
#include "pad/TdmPAD.h"

#include <QDir>
#include <memory>

namespace mavik::cli {
namespace {

// The month as 1..12 ("2", "02"), or 0.
int mesDigitado(const QString& texto) {
  bool ok = false;
  const int mes = texto.trimmed().toInt(&ok);
  return ok && mes >= 1 && mes <= 12 ? mes : 0;
}

// After the error log: the summary of the files written (with the pre-generation checks'
// entries) and the Conferência of the folder. They inform, they never change the run's
// exit status.
void escreverConclusao(const TdmPAD& pad) {
  const ConclusaoPAD c = concluirExecucaoPAD(pad.ctx, pad.erros);
  escreverResultado(QString());
  for (const QString& linha : c.resumo.linhas()) escreverResultado(linha);
  escreverResultado(QString());
  for (const QString& linha : c.conferencia.texto().split(u'\n')) escreverResultado(linha);
}

// The files of last year's figures need them imported for the choice or a folder of last
// year's files; by default they are left out when the choice has neither, so that the
// other files are still written (asked for by name, the run refuses as the screen does).
// BVMOVANT would write nothing then.
void semAnteriorSemOrigem(TdmPAD& pad, SelecaoPAD& selecao, const QCommandLineParser& parser) {
  if (!selecao.pastaAnterior.trimmed().isEmpty()) return;
  const bool grupo = selecao.geraPor == kPorGrupo;
  bool ok = false;
  const int codigo =
      parser.value(grupo ? QStringLiteral("grupo") : QStringLiteral("entidade")).trimmed().toInt(&ok);
  if (!ok) return;  // the run refuses the code itself
  const QString tipo = grupo ? QStringLiteral("G") : QStringLiteral("E");
  if (aoEscolherDono(ativarTelaAnterior(pad.parametros.formaImportaArqAux),
                     GetQtdeRegistrosAnt(pad.conexao(), tipo, codigo))
          .ImpArqAntTabela)
    return;
  QStringList deixados;
  for (const char* item : {"BREC_ANT", "REC_ANT", "BRUB_ANT", "BVER_ANT", "BVMOVANT"})
    if (selecao.marcados.remove(QString::fromLatin1(item))) deixados << QString::fromLatin1(item);
  if (!deixados.isEmpty())
    escreverResultado(QStringLiteral("Sem arquivos do ano anterior importados nem --pasta-ant: ") +
                      deixados.join(QStringLiteral(", ")) + QStringLiteral(" não serão gerados."));
}

}  // namespace

void opcoesPAD(QCommandLineParser& parser) {
  adicionarOpcao(
      parser, {QStringLiteral("mes"), QStringLiteral("Mês de referência (01 a 12)."), QStringLiteral("MM")});
  adicionarOpcao(parser, {QStringLiteral("entidade"), QStringLiteral("Código da entidade contábil."),
                          QStringLiteral("N")});
  adicionarOpcao(parser, {QStringLiteral("grupo"), QStringLiteral("Código do grupo de entidades."),
                          QStringLiteral("N")});
  adicionarOpcao(
      parser, {QStringLiteral("arquivos"),
               QStringLiteral("pad: arquivos a gerar; auxiliares: arquivos a importar. Separados por vírgula "
                              "(padrão: todos os disponíveis)."),
               QStringLiteral("A,B,...")});
  adicionarOpcao(
      parser, {QStringLiteral("pasta-ant"),
               QStringLiteral("Pasta dos arquivos transmitidos no ano anterior."), QStringLiteral("PASTA")});
}

int comandoPAD(ContextoAplicacao& contexto, const QCommandLineParser& parser) {
  const bool entidade = parser.isSet(QStringLiteral("entidade"));
  const bool grupo = parser.isSet(QStringLiteral("grupo"));
  if (entidade == grupo) {
    avisar(QStringLiteral("Informe --entidade N ou --grupo N (um dos dois)."));
    return kSaidaRecusado;
  }
  SelecaoPAD selecao;
  if (parser.isSet(QStringLiteral("mes"))) {
    selecao.mes = mesDigitado(parser.value(QStringLiteral("mes")));
    if (selecao.mes == 0) {
      avisar(QStringLiteral("Mês inválido: %1. Informe um mês de 01 a 12.")
                 .arg(parser.value(QStringLiteral("mes"))));
      return kSaidaRecusado;
    }
  }
  selecao.geraPor = grupo ? kPorGrupo : kPorEntidade;
  selecao.codEntidade = parser.value(QStringLiteral("entidade"));
  selecao.codGrupo = parser.value(QStringLiteral("grupo"));
  selecao.pastaAnterior = parser.value(QStringLiteral("pasta-ant"));

  const auto tabela = arquivosPAD();
  if (parser.isSet(QStringLiteral("arquivos"))) {
    for (const QString& pedido :
         parser.value(QStringLiteral("arquivos")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
      const int i = indiceArquivoPAD(pedido);
      if (i < 0) {
        avisar(QStringLiteral("Arquivo desconhecido: %1.").arg(pedido.trimmed()));
        return kSaidaRecusado;
      }
      if (!tabela[static_cast<size_t>(i)].escritor) {
        avisar(QStringLiteral("O arquivo %1 ainda não está disponível nesta versão.")
                   .arg(QString::fromLatin1(tabela[static_cast<size_t>(i)].item)));
        return kSaidaRecusado;
      }
      selecao.marcados.insert(QString::fromLatin1(tabela[static_cast<size_t>(i)].item));
    }
  } else {
    for (const ArquivoDaLista& item : tabela)
      if (item.escritor) selecao.marcados.insert(QString::fromLatin1(item.item));
  }

  std::unique_ptr<TdmPAD> proprio;
  TdmPAD* pad = contexto.moduloComo<TdmPAD>(Modulo::PAD);
  if (!pad) {
    proprio = std::make_unique<TdmPAD>(contexto.dm());
    pad = proprio.get();
  }
  pad->lerParametrosGerais();
  if (!parser.isSet(QStringLiteral("arquivos"))) semAnteriorSemOrigem(*pad, selecao, parser);
  pad->aoIniciarArquivo = [](const QString& item) {
    escreverResultado(QStringLiteral("Gerando arquivo: ") + item + QStringLiteral(".TXT..."));
  };

  QStringList memo;
  const ResultadoPAD r = pad->GerarArquivos(selecao, memo);
  switch (r) {
    case ResultadoPAD::RecusadoEscolha:
      return kSaidaRecusado;
    case ResultadoPAD::RecusadoValidacao:
      escreverResultado(QStringLiteral("Erros:"));
      for (const QString& l : memo) escreverResultado(l);
      return kSaidaRecusado;
    case ResultadoPAD::Sucesso:
      escreverResultado(QStringLiteral("Arquivos gravados em ") +
                        QDir::toNativeSeparators(pad->ctx.CaminhoTXT));
      // The pre-generation checks' findings, though alone they are no error, are printed
      // with the summary.
      escreverConclusao(*pad);
      return kSaidaOk;
    case ResultadoPAD::ComErros:
      escreverResultado(QStringLiteral("Arquivos gravados em ") +
                        QDir::toNativeSeparators(pad->ctx.CaminhoTXT));
      for (const QString& l : memo) escreverResultado(l);
      escreverConclusao(*pad);
      return kSaidaComErros;
    case ResultadoPAD::Cancelado:
      // The errors recorded before the stop (memo is empty without them).
      if (!memo.isEmpty()) escreverResultado(QStringLiteral("Erros registrados antes do cancelamento:"));
      for (const QString& l : memo) escreverResultado(l);
      return kSaidaFalha;
    case ResultadoPAD::CanceladoAntes:
      return kSaidaFalha;
  }
  return kSaidaFalha;
}

}  // namespace mavik::cli
