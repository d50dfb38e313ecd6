// licitacon: the LicitaCon generation run up to a date for an entity or a group, with the
// same checks and run as the screen; --verificar makes only the checks.
#include "app/ContextoAplicacao.h"
#include "app/EscolhaEntidade.h"
#include "app/configuracao/ArquivoIni.h"
#include "cli/Comandos.h"
#include "licitacon/TdmLicitacon.h"

#include <QDir>

namespace mavik::cli {
namespace {

// The folder the screen would offer: the user's last one, else the one kept in the
// year's data folder.
QString pastaLembrada(ContextoAplicacao& contexto, const TdmLicitacon& lc) {
  for (const QString& arquivo :
       {contexto.configuracao().arquivoMavikParamUsuario(), lc.arquivoMavikParamDados}) {
    if (arquivo.isEmpty()) continue;
    const QString p = ArquivoIni(arquivo).ler(QStringLiteral("MAVIK"), QStringLiteral("CAMINHOLC")).trimmed();
    if (!p.isEmpty()) return p;
  }
  return {};
}

void escreverPainel(const QStringList& linhas) {
  for (const QString& l : linhas) escreverResultado(l);
}

}  // namespace

void opcoesLicitacon(QCommandLineParser& parser) {
  adicionarOpcao(parser, {QStringLiteral("data"), QStringLiteral("licitacon: data de referência."),
                          QStringLiteral("DD/MM/AAAA")});
  adicionarOpcao(parser, {QStringLiteral("entidade"), QStringLiteral("Código da entidade contábil."),
                          QStringLiteral("N")});
  adicionarOpcao(parser, {QStringLiteral("grupo"), QStringLiteral("Código do grupo de entidades."),
                          QStringLiteral("N")});
  adicionarOpcao(
      parser,
      {QStringLiteral("pasta"),
       QStringLiteral("licitacon: pasta onde gravar os arquivos (padrão: a última usada); auxiliares e "
                      "anterior: pasta dos arquivos transmitidos em dezembro do ano anterior."),
       QStringLiteral("DIR")});
  adicionarOpcao(parser, {QStringLiteral("verificar"),
                          QStringLiteral("licitacon: só as verificações, sem gerar os arquivos.")});
}

int comandoLicitacon(ContextoAplicacao& contexto, const QCommandLineParser& parser) {
  const bool entidade = parser.isSet(QStringLiteral("entidade"));
  const bool grupo = parser.isSet(QStringLiteral("grupo"));
  if (entidade == grupo) {
    avisar(QStringLiteral("Informe --entidade N ou --grupo N (um dos dois)."));
    return kSaidaRecusado;
  }
  if (!parser.isSet(QStringLiteral("data"))) {
    avisar(QStringLiteral("Informe --data DD/MM/AAAA."));
    return kSaidaRecusado;
  }

  TdmLicitacon lc(contexto.dm());
  lc.lerParametrosGerais();
  lc.aoIniciarArquivo = [](const QString& arquivo) {
    escreverResultado(QStringLiteral("Gerando arquivo: ") + arquivo + QStringLiteral("..."));
  };
  SelecaoLicitacon selecao;
  selecao.data = parser.value(QStringLiteral("data"));
  selecao.geraPor = grupo ? kPorGrupo : kPorEntidade;
  selecao.codEntidade = parser.value(QStringLiteral("entidade"));
  selecao.codGrupo = parser.value(QStringLiteral("grupo"));
  selecao.pasta = parser.isSet(QStringLiteral("pasta")) ? parser.value(QStringLiteral("pasta"))
                                                        : pastaLembrada(contexto, lc);

  if (parser.isSet(QStringLiteral("verificar"))) {
    switch (lc.Verificar(selecao)) {
      case ResultadoLicitacon::RecusadoValidacao:
        escreverPainel(lc.mErro);
        return kSaidaRecusado;
      case ResultadoLicitacon::ComErros:
        escreverPainel(lc.mErro);
        return kSaidaComErros;
      default:
        // "Nenhuma inconsistência encontrada." and the check of the files already written
        escreverPainel(lc.mErro);
        return kSaidaOk;
    }
  }

  const ResultadoLicitacon r = lc.GerarArquivos(selecao);
  switch (r) {
    case ResultadoLicitacon::RecusadoEscolha:
      return kSaidaRecusado;
    case ResultadoLicitacon::RecusadoValidacao:
    case ResultadoLicitacon::Desistiu:
      escreverPainel(lc.mErro);
      return kSaidaRecusado;
    // The end message said where the files went and what was marked as sent; the same
    // facts again, a line each, where a script reads them.
    case ResultadoLicitacon::Sucesso:
      escreverPainel(lc.resumoGeracao().split(QLatin1Char('\r'), Qt::SkipEmptyParts));
      return kSaidaOk;
    case ResultadoLicitacon::ComErros:
      escreverPainel(lc.resumoGeracao().split(QLatin1Char('\r'), Qt::SkipEmptyParts));
      escreverPainel(lc.mErro);
      return kSaidaComErros;
    case ResultadoLicitacon::Cancelado:
      return kSaidaFalha;
  }
  return kSaidaFalha;
}

}  // namespace mavik::cli
