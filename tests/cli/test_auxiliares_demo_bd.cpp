// The command line's imports on the demo municipality: the register files its own run
// wrote for December, with the header moved to the previous year as if they had been
// transmitted then, imported back for the same entity.
#include "GeradorDemo.h"
#include "support/ArquivoAnteriorTeste.h"
#include "support/ProgramaTeste.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <vector>

using namespace mavik;

namespace {

// Runs mavik-cli as a separate process on one demo municipality shared by both tests, and judges
// it by its exit status and printed messages. Both tests have the program export December's files
// for entity 1, copy them with copiarDoAnoAnterior so that their headers read 2024, and import the
// copies several times over. The expected row counts come from keys counted here or from the first
// import's own report, so a repeated import shows whether rows were skipped, kept or replaced.
// What an import adds stays in the shared database for the steps after it.
struct Execucao {
  int saida = -1;
  QString texto;  // stdout and stderr together
};

// Ties a register file to the table it fills. Positions in chave count from 1, so they must be
// lowered by one before they index a QString. The order of the list matters too, because the
// expected counts are kept in a parallel vector.
struct Registro {
  const char* arquivo;
  const char* tabela;
  std::vector<std::pair<int, int>> chave;  // (position, length) of the key fields
};

// The import's keys: year and code (units: organ and unit).
const std::vector<Registro> kRegistros{
    {"ORGAO.TXT", "MAVIK_ORGAO", {{1, 4}, {5, 2}}},
    {"UNIORCAM.TXT", "MAVIK_UNIORCAM", {{1, 4}, {5, 2}, {7, 2}}},
    {"FUNCAO.TXT", "MAVIK_FUNCAO", {{1, 4}, {5, 2}}},
    {"SUBFUNCAO.TXT", "MAVIK_SUBFUNCAO", {{1, 4}, {5, 3}}},
    {"PROGRAMA.TXT", "MAVIK_PROGRAMA", {{1, 4}, {5, 4}}},
    {"PROJATIV.TXT", "MAVIK_PROJATIV", {{1, 4}, {5, 5}}},
    {"RUBRICA.TXT", "MAVIK_RUBRICA", {{1, 4}, {5, 15}}},
};

class AuxiliaresDemo : public ::testing::Test {
 protected:
  // The order is fixed: demo_ points into municipio_, and pasta_ is built from its path. The
  // trabalho folder has to exist before executar is called, since a process cannot start in a
  // working directory that is not there.
  static void SetUpTestSuite() {
    municipio_ = new teste::DemoParaPrograma;
    demo_ = &municipio_->demo();
    pasta_ = new QDir(municipio_->pasta());
    QDir().mkpath(pasta_->filePath(QStringLiteral("trabalho")));
  }
  // demo_ is not deleted because it only borrows an object reached through municipio_.
  static void TearDownTestSuite() {
    delete pasta_;
    delete municipio_;
  }
  // Puts --config with the demo's ini file ahead of the subcommand, so callers pass only the
  // subcommand and its options. The wait has no time limit, and a crashed run comes back as -1
  // instead of an exit code.
  static Execucao executar(const QStringList& argumentos) {
    QProcess p;
    p.setWorkingDirectory(pasta_->filePath(QStringLiteral("trabalho")));
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(teste::caminhoPrograma(QStringLiteral("mavik-cli")),
            QStringList{QStringLiteral("--config"), demo_->klovIni} + argumentos);
    p.waitForFinished(-1);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
  }
  // Copies `nome` from the run's folder into `destino` with the header's period moved
  // back one year (characters 19-22 and 27-30).
  static bool copiarDoAnoAnterior(const QString& origem, const QString& destino, const QString& nome,
                                  QStringList* dados = nullptr) {
    QFile f(QDir(origem).filePath(nome));
    if (!f.open(QIODevice::ReadOnly)) return false;
    QByteArray bytes = f.readAll();
    // Splitting at LF alone leaves any CR at the end of its line, so joining with LF later gives
    // back the same line ends.
    QList<QByteArray> linhas = bytes.split('\n');
    // Both years must lie inside the header: the second one ends at character 30, so a shorter
    // first line cannot be changed in place.
    if (linhas.isEmpty() || linhas[0].size() < 30) return false;
    // Index 18 is character 19. After the 14 digits of the CNPJ come two dates of eight
    // characters, so 01012025 and 31122025 become 01012024 and 31122024. Four characters replace
    // four, which keeps every later position and the file's size.
    linhas[0].replace(18, 4, "2024");
    linhas[0].replace(26, 4, "2024");
    // Only callers that count keys pass dados. The header at index 0 and the FINALIZADOR line are
    // left out, and the CR is dropped so that it cannot end up in a key.
    if (dados)
      for (qsizetype i = 1; i < linhas.size(); ++i)
        if (!linhas[i].startsWith("FINALIZADOR"))
          *dados << QString::fromLatin1(linhas[i]).remove(QLatin1Char('\r'));
    QFile g(QDir(destino).filePath(nome));
    // The size of the original serves as the expected count because the year changes keep the
    // length; a short write therefore returns false.
    return g.open(QIODevice::WriteOnly) && g.write(linhas.join('\n')) == bytes.size();
  }

  // The demo in a temporary folder of its own (the demo is its "demo" subfolder).
  static inline teste::DemoParaPrograma* municipio_ = nullptr;
  static inline const demo::ResultadoDemo* demo_ = nullptr;
  static inline QDir* pasta_ = nullptr;
};

}  // namespace

TEST_F(AuxiliaresDemo, RegistrosDaPrefeituraImportadosUmaVez) {
  const Execucao pad =
      executar({QStringLiteral("pad"), QStringLiteral("--mes"), QStringLiteral("12"),
                QStringLiteral("--entidade"), QStringLiteral("1"), QStringLiteral("--arquivos"),
                QStringLiteral("ORGAO,UNIORCAM,FUNCAO,SUBFUNC,PROGRAMA,PROJATIV,RUBRICA")});
  ASSERT_EQ(pad.saida, 0) << pad.texto.toStdString();
  // The output folder is named after the year, the month and the entity given to the pad run.
  const QString saida = demo_->pastaSaidaPad + QStringLiteral("/2025_MES_12/UG_1");
  QTemporaryDir anterior;
  std::vector<int> esperados;
  for (const Registro& r : kRegistros) {
    QStringList dados;
    ASSERT_TRUE(copiarDoAnoAnterior(saida, anterior.path(), QString::fromLatin1(r.arquivo), &dados))
        << r.arquivo;
    // A set, because lines that repeat a key must count once: the import is expected to add one
    // row for each distinct key.
    QSet<QString> chaves;
    for (const QString& l : dados) {
      QString k;
      // For the pair (5, 2) this takes mid(4, 2). The bar after each trimmed part keeps keys apart
      // that would otherwise join alike, such as 1 with 23 and 12 with 3.
      for (const auto& [inicio, tamanho] : r.chave)
        k += l.mid(inicio - 1, tamanho).trimmed() + QLatin1Char('|');
      chaves.insert(k);
    }
    // With no keys the expected message would be the one with zeros, and the first import could
    // not be told from the second.
    ASSERT_FALSE(chaves.isEmpty()) << r.arquivo;
    esperados.push_back(static_cast<int>(chaves.size()));
  }

  const QStringList comando{QStringLiteral("auxiliares"), QStringLiteral("--entidade"), QStringLiteral("1"),
                            QStringLiteral("--pasta"), anterior.path()};
  const Execucao primeira = executar(comando);
  EXPECT_EQ(primeira.saida, 0) << primeira.texto.toStdString();
  // The same command on the same folder: every key is now in its table, so the run must succeed
  // and add nothing.
  const Execucao segunda = executar(comando);
  EXPECT_EQ(segunda.saida, 0) << segunda.texto.toStdString();
  for (size_t i = 0; i < kRegistros.size(); ++i) {
    const QString arquivo = QString::fromLatin1(kRegistros[i].arquivo);
    const QString tabela = QString::fromLatin1(kRegistros[i].tabela);
    // The marker %2 stands twice in the text and one arg call fills both, so lines used and rows
    // added must be the same number. With 12 keys, ORGAO.TXT must report 12 and MAVIK_ORGAO 12.
    EXPECT_TRUE(
        primeira.texto.contains(QStringLiteral("%1: %2 linha(s) usada(s); %3: %2 registro(s) incluído(s).")
                                    .arg(arquivo)
                                    .arg(esperados[i])
                                    .arg(tabela)))
        << arquivo.toStdString() << "\n"
        << primeira.texto.toStdString();
    EXPECT_TRUE(segunda.texto.contains(
        QStringLiteral("%1: 0 linha(s) usada(s); %2: 0 registro(s) incluído(s).").arg(arquivo, tabela)))
        << segunda.texto.toStdString();
  }

  // Another entity's CNPJ in the headers: every file refused.
  const Execucao outra = executar({QStringLiteral("auxiliares"), QStringLiteral("--entidade"),
                                   QStringLiteral("2"), QStringLiteral("--pasta"), anterior.path()});
  EXPECT_EQ(outra.saida, 1) << outra.texto.toStdString();
  // Seven is the number of files in kRegistros, so the refusal has to be printed once for each of
  // them.
  EXPECT_EQ(outra.texto.count(QStringLiteral("pois o mesmo não pertence ao CNPJ selecionado")), 7);
}

TEST_F(AuxiliaresDemo, AnteriorSemUmArquivoNadaMuda) {
  const Execucao pad =
      executar({QStringLiteral("pad"), QStringLiteral("--mes"), QStringLiteral("12"),
                QStringLiteral("--entidade"), QStringLiteral("1"), QStringLiteral("--arquivos"),
                QStringLiteral("BAL_REC,RECEITA,EMPENHO,LIQUIDAC,PAGAMENT,BVER_ENC")});
  ASSERT_EQ(pad.saida, 0) << pad.texto.toStdString();
  const QString saida = demo_->pastaSaidaPad + QStringLiteral("/2025_MES_12/UG_1");
  QTemporaryDir anterior;
  for (const char* nome :
       {"BAL_REC.TXT", "RECEITA.TXT", "EMPENHO.TXT", "LIQUIDAC.TXT", "PAGAMENT.TXT", "BVER_ENC.TXT"})
    ASSERT_TRUE(copiarDoAnoAnterior(saida, anterior.path(), QString::fromLatin1(nome))) << nome;
  // The movement file is not written by the run: one account, by hand.
  QFile cabecalho(QDir(anterior.path()).filePath(QStringLiteral("BAL_REC.TXT")));
  ASSERT_TRUE(cabecalho.open(QIODevice::ReadOnly));
  // The CNPJ is taken from the first 14 characters of a copied header, so the file made by hand
  // belongs to the same entity as the others.
  const QString cnpj = QString::fromLatin1(cabecalho.readLine().left(14));
  QString mov = teste::linhaCampos(180, {{1, QStringLiteral("111110100")}, {21, QStringLiteral("0001")}});
  // Twelve values of 13 characters start at index 24 and fill the line exactly: 24 + 12 * 13 =
  // 180. They run from 100 to 1200 in steps of 100. A value of another width would shift the
  // fields after it.
  for (int i = 0; i < 12; ++i) mov.replace(24 + 13 * i, 13, teste::valorCampo(100 * (i + 1)));
  ASSERT_TRUE(teste::gravarArquivoAnterior(anterior.path(), QStringLiteral("BVMOVANT_2024.TXT"), {mov},
                                           teste::cabecalhoAnterior(cnpj, QStringLiteral("2024"))));

  const QStringList comando{QStringLiteral("anterior"), QStringLiteral("--entidade"), QStringLiteral("1"),
                            QStringLiteral("--pasta"), anterior.path()};
  const Execucao primeira = executar(comando);
  ASSERT_EQ(primeira.saida, 0) << primeira.texto.toStdString();
  // The rows of each table as the first import left them.
  QStringList incluidos;
  // Keeps the part after "; ", which starts with the table's name, because the closing check
  // compares by table and not by file.
  for (const QString& l : primeira.texto.split(QLatin1Char('\n')))
    if (l.contains(QStringLiteral("registro(s) incluído(s)")))
      incluidos << l.section(QStringLiteral("; "), 1);
  ASSERT_EQ(incluidos.size(), 7)
      << primeira.texto.toStdString();  // PAGAMENT/LIQUIDAC read, BRUB_ANT's table once
  EXPECT_TRUE(primeira.texto.contains(QStringLiteral("MAVIK_BVMOVANT: 1 registro(s) incluído(s).")));

  // PAGAMENT.TXT moved away: refused, nothing deleted.
  ASSERT_TRUE(QFile::rename(QDir(anterior.path()).filePath(QStringLiteral("PAGAMENT.TXT")),
                            QDir(anterior.path()).filePath(QStringLiteral("PAGAMENT.OLD"))));
  const Execucao falha = executar(comando);
  // Here only failure itself matters; the messages below tell which file was missing and that the
  // tables were kept.
  EXPECT_NE(falha.saida, 0);
  EXPECT_TRUE(falha.texto.contains(QStringLiteral("PAGAMENT.TXT não encontrado no diretório especificado")))
      << falha.texto.toStdString();
  EXPECT_TRUE(falha.texto.contains(QStringLiteral("Nada foi alterado nas tabelas do ano anterior.")));

  // Back in place: the import removes exactly the rows the first one added.
  ASSERT_TRUE(QFile::rename(QDir(anterior.path()).filePath(QStringLiteral("PAGAMENT.OLD")),
                            QDir(anterior.path()).filePath(QStringLiteral("PAGAMENT.TXT"))));
  // This run also tests the refused one before it: had that one deleted rows, fewer would be left
  // to remove now and the counts would differ.
  const Execucao depois = executar(comando);
  ASSERT_EQ(depois.saida, 0) << depois.texto.toStdString();
  for (const QString& l : incluidos) {
    // "MAVIK_X: N registro(s) incluído(s)." -> "..., N excluído(s) antes." when N > 0.
    const QString tabela = l.section(QLatin1Char(':'), 0, 0);
    // From "MAVIK_BVMOVANT: 1 registro(s) incluído(s)." the text after ": " begins with the
    // number, and cutting at the first space leaves 1.
    const QString n = l.section(QStringLiteral(": "), 1).section(QLatin1Char(' '), 0, 0);
    // One number fills both places, so the rows removed must equal the rows added again. A table
    // that got no rows has no part about removal in its message.
    const QString esperado =
        n == QLatin1String("0")
            ? tabela + QStringLiteral(": 0 registro(s) incluído(s).")
            : tabela + QStringLiteral(": %1 registro(s) incluído(s), %1 excluído(s) antes.").arg(n);
    EXPECT_TRUE(depois.texto.contains(esperado)) << esperado.toStdString() << "\n"
                                                 << depois.texto.toStdString();
  }
}
