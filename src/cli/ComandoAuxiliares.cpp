// auxiliares, anterior, limpar-anterior: the auxiliary registers and last year's figures of
// an entity or group, imported from the files transmitted for December of the previous year;
// bvmovant: last year's ledger movements by bimester, built from that year's ledger files.
#include "app/ContextoAplicacao.h"
#include "app/EscolhaEntidade.h"
#include "app/erros/Erros.h"
#include "cli/Comandos.h"
#include "cli/InteracaoTerminal.h"
#include "pad/ContextoPAD.h"
#include "pad/CriacaoBVMOVANT.h"
#include "pad/DonoImportacaoPAD.h"
#include "pad/GeracaoPAD.h"
#include "pad/ImportacaoAuxiliar.h"
#include "pad/TdmPAD.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace mavik::cli {
namespace {

// Shared by the four commands here that act on one owner. The options carry no default, so
// parser.isSet tells a given one from an absent one.
void opcoesDono(QCommandLineParser& parser) {
  adicionarOpcao(parser, {QStringLiteral("entidade"), QStringLiteral("Código da entidade contábil."),
                          QStringLiteral("N")});
  adicionarOpcao(parser, {QStringLiteral("grupo"), QStringLiteral("Código do grupo de entidades."),
                          QStringLiteral("N")});
}

void opcaoPasta(QCommandLineParser& parser) {
  adicionarOpcao(parser, {QStringLiteral("pasta"),
                          QStringLiteral("Pasta dos arquivos transmitidos em dezembro do ano anterior."),
                          QStringLiteral("PASTA")});
}

// The entity or group of the command line, resolved as the PAD run resolves it; empty
// (with its message shown) when refused.
std::optional<DonoImportacao> donoDaLinha(ContextoAplicacao& contexto, const QCommandLineParser& parser) {
  const bool entidade = parser.isSet(QStringLiteral("entidade"));
  const bool grupo = parser.isSet(QStringLiteral("grupo"));
  // Equal flags mean that neither or both were given; both cases are refused before contexto.dm()
  // is used.
  if (entidade == grupo) {
    avisar(QStringLiteral("Informe --entidade N ou --grupo N (um dos dois)."));
    return std::nullopt;
  }
  TdmPAD pad(contexto.dm());
  pad.lerParametrosGerais();
  // Both values are handed over, the absent option as an empty text, and the second argument tells
  // which one counts. An empty result, from here or from the check above, is turned into
  // kSaidaRecusado by every caller.
  return DonoDaEscolha(pad, grupo ? kPorGrupo : kPorEntidade, parser.value(QStringLiteral("entidade")),
                       parser.value(QStringLiteral("grupo")));
}

// The folder given, which must exist.
std::optional<QString> pastaDaLinha(const QCommandLineParser& parser) {
  const QString pasta = parser.value(QStringLiteral("pasta")).trimmed();
  if (pasta.isEmpty()) {
    avisar(QStringLiteral("Diretório dos arquivos auxiliares não informado. Informe --pasta PASTA."));
    return std::nullopt;
  }
  // isDir is false for a missing path and also for one that names a plain file, so one message
  // covers both. A relative path stays relative and so depends on the working directory.
  if (!QFileInfo(pasta).isDir()) {
    avisar(
        QStringLiteral("Diretório %1 não encontrado ou inacessível!").arg(QDir::toNativeSeparators(pasta)));
    return std::nullopt;
  }
  return pasta;
}

// The lines of an import's result; its failures too go through the terminal's port, which
// first clears the progress line the import left.
void relatar(const ResultadoImportacao& r) {
  // An entry with an error gets no count line, and one without a file name stands for a table that
  // was only cleared, so just its deletions are shown. Ten lines used, eight rows added and five
  // removed give "X: 10 linha(s) usada(s); T: 8 registro(s) incluído(s), 5 excluído(s) antes.";
  // the deletion part appears only above zero.
  for (const ResultadoArquivo& a : r.arquivos) {
    if (!a.erro.isEmpty()) continue;
    if (a.arquivo.isEmpty()) {
      escreverResultado(QStringLiteral("%1: %2 registro(s) excluído(s).").arg(a.tabela).arg(a.excluidas));
      continue;
    }
    QString texto = QStringLiteral("%1: %2 linha(s) usada(s); %3: %4 registro(s) incluído(s)")
                        .arg(a.arquivo)
                        .arg(a.linhasUsadas)
                        .arg(a.tabela)
                        .arg(a.incluidas);
    if (a.excluidas > 0) texto += QStringLiteral(", %1 excluído(s) antes").arg(a.excluidas);
    escreverResultado(texto + QLatin1Char('.'));
  }
  for (const QString& m : r.mensagens) escreverResultado(m);
}

}  // namespace

void opcoesAuxiliares(QCommandLineParser& parser) {
  opcoesDono(parser);
  opcaoPasta(parser);
  adicionarOpcao(
      parser, {QStringLiteral("arquivos"),
               QStringLiteral("pad: arquivos a gerar; auxiliares: arquivos a importar. Separados por vírgula "
                              "(padrão: todos os disponíveis)."),
               QStringLiteral("A,B,...")});
}

// The file names are checked before the owner and the folder, so an unknown one is refused without
// resolving either. A failed import has two exits: a result with ok false gives kSaidaComErros,
// while an ErroMavik thrown by the import gives kSaidaFalha.
int comandoAuxiliares(ContextoAplicacao& contexto, const QCommandLineParser& parser) {
  QSet<QString> marcados;
  if (parser.isSet(QStringLiteral("arquivos"))) {
    for (QString item :
         parser.value(QStringLiteral("arquivos")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
      // Upper-casing comes first because the tests below compare capitals: " subfuncao.txt"
      // becomes SUBFUNCAO.TXT, loses its last four characters and ends as SUBFUNC, the spelling
      // looked up in itensAuxiliares.
      item = item.trimmed().toUpper();
      if (item.endsWith(QLatin1String(".TXT"))) item.chop(4);
      if (item == QLatin1String("SUBFUNCAO")) item = QStringLiteral("SUBFUNC");
      if (!itensAuxiliares().contains(item)) {
        avisar(QStringLiteral("Arquivo auxiliar desconhecido: %1. Use: %2.")
                   .arg(item, itensAuxiliares().join(QLatin1Char(','))));
        return kSaidaRecusado;
      }
      // Being a set, it counts a name once even when given twice, or with and without .TXT.
      marcados.insert(item);
    }
  } else {
    marcados = {itensAuxiliares().begin(), itensAuxiliares().end()};
  }
  const auto dono = donoDaLinha(contexto, parser);
  if (!dono) return kSaidaRecusado;
  const auto pasta = pastaDaLinha(parser);
  if (!pasta) return kSaidaRecusado;
  // Only the import and its report are covered: an ErroMavik raised while resolving the owner goes
  // on to the caller.
  try {
    const ResultadoImportacao r = importarAuxiliares(contexto.dm().Conexao(), *dono, *pasta, marcados);
    relatar(r);
    if (!r.ok) {
      escreverResultado(QStringLiteral("Nada foi alterado nas tabelas auxiliares."));
      return kSaidaComErros;
    }
  } catch (const ErroMavik& e) {
    escreverResultado(e.mensagem());
    return kSaidaFalha;
  }
  escreverResultado(QStringLiteral("Arquivos auxiliares carregados com sucesso!"));
  return kSaidaOk;
}

void opcoesAnterior(QCommandLineParser& parser) {
  opcoesDono(parser);
  opcaoPasta(parser);
}

int comandoAnterior(ContextoAplicacao& contexto, const QCommandLineParser& parser) {
  const auto dono = donoDaLinha(contexto, parser);
  if (!dono) return kSaidaRecusado;
  const auto pasta = pastaDaLinha(parser);
  if (!pasta) return kSaidaRecusado;
  // There is no --arquivos here: the whole of itensAnterior is passed each time. A result that is
  // not ok returns kSaidaFalha, where comandoAuxiliares returns kSaidaComErros, so a script sees
  // different exit codes for the two imports.
  const ResultadoImportacao r = importarAnterior(contexto.dm().Conexao(), *dono, *pasta,
                                                 {itensAnterior().begin(), itensAnterior().end()});
  relatar(r);
  if (!r.ok) {
    avisar(QStringLiteral("Nada foi alterado nas tabelas do ano anterior."));
    return kSaidaFalha;
  }
  escreverResultado(QStringLiteral("Arquivos do ano anterior importados com sucesso!"));
  return kSaidaOk;
}

void opcoesLimparAnterior(QCommandLineParser& parser) { opcoesDono(parser); }

// Takes no folder, since limparAnterior works from the connection and the owner alone. On failure
// the result's messages are shown with no closing line after them.
int comandoLimparAnterior(ContextoAplicacao& contexto, const QCommandLineParser& parser) {
  const auto dono = donoDaLinha(contexto, parser);
  if (!dono) return kSaidaRecusado;
  const ResultadoImportacao r = limparAnterior(contexto.dm().Conexao(), *dono);
  relatar(r);
  if (!r.ok) return kSaidaFalha;
  escreverResultado(QStringLiteral("Arquivos auxiliares do ano anterior excluídos com sucesso!"));
  return kSaidaOk;
}

void opcoesBVMOVANT(QCommandLineParser& parser) {
  opcoesDono(parser);
  adicionarOpcao(parser, {QStringLiteral("criar"),
                          QStringLiteral("bvmovant: os arquivos BAL_VER (e BVER_ENC) do ano anterior, um por "
                                         "período, em ordem; os seguintes vêm depois do primeiro."),
                          QStringLiteral("ARQUIVO")});
  adicionarOpcao(parser,
                 {QStringLiteral("exportar"),
                  QStringLiteral("bvmovant: grava BVMOVANT_<ano>.TXT com o movimento de cada bimestre do "
                                 "exercício, na pasta do mês (--mes).")});
  adicionarOpcao(
      parser, {QStringLiteral("mes"), QStringLiteral("Mês de referência (01 a 12)."), QStringLiteral("MM")});
}

namespace {

// "Exportar Arquivo": this year's movement by bimester, for next year's import.
int exportarBVMOVANT(ContextoAplicacao& contexto, const QCommandLineParser& parser) {
  // The same either-or test as donoDaLinha, repeated because this path fills a SelecaoPAD with the
  // codes as text instead of obtaining a DonoImportacao.
  const bool grupo = parser.isSet(QStringLiteral("grupo"));
  if (grupo == parser.isSet(QStringLiteral("entidade"))) {
    avisar(QStringLiteral("Informe --entidade N ou --grupo N (um dos dois)."));
    return kSaidaRecusado;
  }
  SelecaoPAD selecao;
  bool ok = false;
  // "3" and "03" both give 3. An absent, non-numeric or out-of-range month, such as 13, becomes 0
  // and is passed on in the selection, not refused at this point.
  const int mes = parser.value(QStringLiteral("mes")).trimmed().toInt(&ok);
  selecao.mes = ok && mes >= 1 && mes <= 12 ? mes : 0;
  selecao.geraPor = grupo ? kPorGrupo : kPorEntidade;
  selecao.codEntidade = parser.value(QStringLiteral("entidade"));
  selecao.codGrupo = parser.value(QStringLiteral("grupo"));
  selecao.marcados.insert(QStringLiteral("BVMOVANT"));
  TdmPAD pad(contexto.dm());
  pad.lerParametrosGerais();
  // Assigned after lerParametrosGerais so that reading the parameters cannot replace it.
  pad.ImpArqAntTabela = true;  // as the button, shown with the previous-year controls
  QStringList memo;
  if (!pad.ExportarBVMOVANT(selecao, memo)) {
    for (const QString& l : memo) avisar(l);
    return kSaidaRecusado;
  }
  return kSaidaOk;
}

}  // namespace

// --exportar wins when both options are present. For --criar the list is the option's values
// followed by the positional arguments after the first: "bvmovant --criar A B C" gives A, B, C.
// That order must be kept, because each file stands for one period.
int comandoBVMOVANT(ContextoAplicacao& contexto, const QCommandLineParser& parser) {
  if (parser.isSet(QStringLiteral("exportar"))) return exportarBVMOVANT(contexto, parser);
  if (!parser.isSet(QStringLiteral("criar"))) {
    avisar(
        QStringLiteral("Informe os arquivos do ano anterior (--criar ARQUIVO...) ou --exportar --mes MM."));
    return kSaidaRecusado;
  }
  // The first file is the option's value, the others follow it on the line.
  const QStringList arquivos = parser.values(QStringLiteral("criar")) + parser.positionalArguments().mid(1);
  const auto dono = donoDaLinha(contexto, parser);
  if (!dono) return kSaidaRecusado;
  // The validation needs dono->exercicio, so the owner is resolved first. The messages are all
  // shown together, and CriaArquivoBVMOVANT has not yet run when the command refuses.
  const QStringList invalidos = ValidaArquivosBVMOVANT(dono->exercicio, arquivos);
  if (!invalidos.isEmpty()) {
    for (const QString& m : invalidos) avisar(m);
    return kSaidaRecusado;
  }
  escreverResultado(QStringLiteral("Arquivos BAL_VER.txt do ano anterior carregados com sucesso!"));
  const ResultadoImportacao r = CriaArquivoBVMOVANT(contexto.dm().Conexao(), *dono, arquivos);
  // relatar is not reused: there an entry without a file name is a deletion, while here it carries
  // the table's inserted and deleted counts, and the named entries report only the lines used.
  for (const ResultadoArquivo& a : r.arquivos) {
    if (!a.erro.isEmpty()) continue;
    if (a.arquivo.isEmpty())
      escreverResultado(QStringLiteral("%1: %2 registro(s) incluído(s), %3 excluído(s) antes.")
                            .arg(a.tabela)
                            .arg(a.incluidas)
                            .arg(a.excluidas));
    else
      escreverResultado(QStringLiteral("%1: %2 linha(s) usada(s).").arg(a.arquivo).arg(a.linhasUsadas));
  }
  for (const QString& m : r.mensagens) escreverResultado(m);
  if (!r.ok) {
    avisar(QStringLiteral("Nada foi alterado na tabela MAVIK_BVMOVANT."));
    return kSaidaFalha;
  }
  escreverResultado(QStringLiteral("Arquivos BVMOVANT.txt criado com sucesso!"));
  return kSaidaOk;
}

}  // namespace mavik::cli
