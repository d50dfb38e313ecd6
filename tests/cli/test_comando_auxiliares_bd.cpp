// The command line's imports of auxiliary registers and last year's figures, run as a
// separate process on a 2019 database whose entity is the council of the real files.
#include "support/ArquivoAnteriorTeste.h"
#include "support/MunicipioTeste.h"
#include "support/ProgramaTeste.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace mavik;

namespace {

// Runs mavik-cli on a 2019 database created anew for each test and checks exit statuses, messages
// and row counts. The first test is one long sequence of auxiliares, anterior and limpar-anterior,
// in which later steps rely on the rows earlier ones left, so its order cannot be changed. The
// second writes six small files by hand and passes them to bvmovant. Failed runs are followed by a
// command that reports how many rows it removed, which shows that the failure changed nothing. In
// these tests status 2 answers unacceptable arguments and status 3 an import that failed.
const QString kPastaReal = QStringLiteral(MAVIK_DADOS_COMPARTILHADOS "/pad-camara-2018");

struct Execucao {
  int saida = -1;
  QString texto;  // stdout and stderr together
};

// municipio_ is an ordinary member, so each test gets its own municipality and rows from one test
// cannot reach the other.
class ComandoAuxiliares : public ::testing::Test {
 protected:
  // A skip here keeps the test body from running. It covers both tests, including the one that
  // writes its own input files.
  void SetUp() override {
    if (!QFile::exists(kPastaReal + QStringLiteral("/ORGAO.TXT")))
      GTEST_SKIP() << "arquivos reais ausentes em " << kPastaReal.toStdString();
    // Entity 1 becomes the council (type 2) with its CNPJ; the connection closes here.
    auto c = municipio_.criarBancoDoAno(2019);
    // The type decides which tables the commands deal with: it is why no revenue files are copied
    // below and why limpar-anterior must not mention MAVIK_BREC_ANT. The CNPJ is stored with
    // punctuation, while the headers written here carry 14 bare digits.
    c->executar(
        QStringLiteral("UPDATE TABEMPRESA SET CGC = '12.292.535/0001-62', TIPO = 2 WHERE EMPRESA = 1"));
  }
  // Not static, unlike a helper for a shared demo, because the ini file and the working directory
  // belong to this test's own municipio_.
  Execucao executar(const QStringList& argumentos) {
    QProcess p;
    p.setWorkingDirectory(municipio_.pasta());
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(teste::caminhoPrograma(QStringLiteral("mavik-cli")),
            QStringList{QStringLiteral("--config"), municipio_.klovIni()} + argumentos);
    p.waitForFinished(-1);
    // The output is read after the process has ended, so it is complete. It is decoded as UTF-8
    // because the expected messages contain accented letters.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
  }
  teste::MunicipioTeste municipio_{2019, false};
};

}  // namespace

TEST_F(ComandoAuxiliares, ImportaContaELimpa) {
  const QStringList entidade{QStringLiteral("--entidade"), QStringLiteral("1"), QStringLiteral("--pasta"),
                             kPastaReal};
  // The names are given in mixed case and without an extension, and both must be recognised.
  // SUBFUNCAO has to find the folder's file although that one is called SUBFUNC.TXT.
  const Execucao aux = executar(QStringList{QStringLiteral("auxiliares")} + entidade +
                                QStringList{QStringLiteral("--arquivos"), QStringLiteral("orgao,SUBFUNCAO")});
  EXPECT_EQ(aux.saida, 0) << aux.texto.toStdString();
  EXPECT_TRUE(aux.texto.contains(
      QStringLiteral("ORGAO.TXT: 64 linha(s) usada(s); MAVIK_ORGAO: 64 registro(s) incluído(s).")))
      << aux.texto.toStdString();
  EXPECT_TRUE(aux.texto.contains(
      QStringLiteral("SUBFUNC.TXT: 543 linha(s) usada(s); MAVIK_SUBFUNCAO: 543 registro(s) incluído(s).")));
  // This text would also be found inside "SUBFUNCAO.TXT:". The check works because the message
  // above names that file SUBFUNC.TXT.
  EXPECT_FALSE(aux.texto.contains(QStringLiteral("FUNCAO.TXT:")));  // not asked for
  EXPECT_TRUE(aux.texto.contains(QStringLiteral("Arquivos auxiliares carregados com sucesso!")));

  const Execucao desconhecido =
      executar(QStringList{QStringLiteral("auxiliares")} + entidade +
               QStringList{QStringLiteral("--arquivos"), QStringLiteral("EMPENHO")});
  // EMPENHO is a file name the program knows elsewhere, but it is no auxiliary register, so the
  // argument itself is refused with status 2.
  EXPECT_EQ(desconhecido.saida, 2) << desconhecido.texto.toStdString();

  // The real folder has no BVMOVANT_2018.TXT: nothing is imported, the run fails.
  const Execucao ant = executar(QStringList{QStringLiteral("anterior")} + entidade);
  // The name looked for carries 2018, the year before that of the database.
  EXPECT_EQ(ant.saida, 3) << ant.texto.toStdString();
  EXPECT_TRUE(
      ant.texto.contains(QStringLiteral("BVMOVANT_2018.TXT não encontrado no diretório especificado")))
      << ant.texto.toStdString();
  EXPECT_FALSE(ant.texto.contains(QStringLiteral("importados com sucesso")));

  // The same files with the real movement file under the name the import looks for (in
  // small letters; its header is of 2018): imported, then imported again in place of the
  // first.
  QTemporaryDir copia;
  // BAL_REC.TXT and RECEITA.TXT are left out on purpose of the list: for a council the import has
  // to succeed without them.
  for (const char* nome : {"EMPENHO.TXT", "LIQUIDAC.TXT", "PAGAMENT.TXT", "BVER_ENC.TXT"})
    ASSERT_TRUE(QFile::copy(kPastaReal + QLatin1Char('/') + QString::fromLatin1(nome),
                            copia.filePath(QString::fromLatin1(nome))));
  ASSERT_TRUE(QFile::copy(kPastaReal + QStringLiteral("/BVMOVANT.TXT"),
                          copia.filePath(QStringLiteral("bvmovant_2018.txt"))));
  const QStringList naCopia{QStringLiteral("anterior"), QStringLiteral("--entidade"), QStringLiteral("1"),
                            QStringLiteral("--pasta"), copia.path()};
  const Execucao primeira = executar(naCopia);
  EXPECT_EQ(primeira.saida, 0) << primeira.texto.toStdString();
  EXPECT_TRUE(primeira.texto.contains(
      QStringLiteral("BVER_ENC.TXT: 242 linha(s) usada(s); MAVIK_BVER_ANT: 242 registro(s) incluído(s).")))
      << primeira.texto.toStdString();
  // The message repeats the name as it stands in the folder, in small letters, which shows that
  // the search ignored case.
  EXPECT_TRUE(primeira.texto.contains(QStringLiteral(
      "bvmovant_2018.txt: 249 linha(s) usada(s); MAVIK_BVMOVANT: 249 registro(s) incluído(s).")));
  // A file from which no line is used is no error: the table is reported with 0 rows and the run
  // still ends with status 0.
  EXPECT_TRUE(primeira.texto.contains(
      QStringLiteral("EMPENHO.TXT: 0 linha(s) usada(s); MAVIK_BRUB_ANT: 0 registro(s) incluído(s).")));
  EXPECT_TRUE(primeira.texto.contains(QStringLiteral("Arquivos do ano anterior importados com sucesso!")));

  // The same files with CR alone between lines: refused, and the rows stay (the next
  // import still finds and replaces all 242).
  QTemporaryDir soCR;
  // entryList returns bare names, so the same name serves for reading from one folder and writing
  // to the other.
  for (const QString& nome : QDir(copia.path()).entryList(QDir::Files)) {
    QFile f(copia.filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QFile g(soCR.filePath(nome));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(f.readAll().replace("\r\n", "\r"));
  }
  const Execucao cr = executar({QStringLiteral("anterior"), QStringLiteral("--entidade"), QStringLiteral("1"),
                                QStringLiteral("--pasta"), soCR.path()});
  EXPECT_EQ(cr.saida, 3) << cr.texto.toStdString();
  EXPECT_TRUE(cr.texto.contains(QStringLiteral("O arquivo EMPENHO.TXT tem um CR sem LF na linha 1")))
      << cr.texto.toStdString();
  EXPECT_TRUE(cr.texto.contains(QStringLiteral("Nada foi alterado nas tabelas do ano anterior.")));
  EXPECT_FALSE(cr.texto.contains(QStringLiteral("importados com sucesso")));

  // Goes back to the folder with proper line ends. The 242 rows removed must be those of the first
  // import, so the refused run cannot have deleted any.
  const Execucao segunda = executar(naCopia);
  EXPECT_EQ(segunda.saida, 0) << segunda.texto.toStdString();
  EXPECT_TRUE(
      segunda.texto.contains(QStringLiteral("BVER_ENC.TXT: 242 linha(s) usada(s); MAVIK_BVER_ANT: 242 "
                                            "registro(s) incluído(s), 242 excluído(s) antes.")))
      << segunda.texto.toStdString();

  // Takes no folder, since it only empties tables. The counts expected are those the last
  // successful import left: 242 and 249 rows, and none in MAVIK_BRUB_ANT.
  const Execucao limpar =
      executar({QStringLiteral("limpar-anterior"), QStringLiteral("--entidade"), QStringLiteral("1")});
  EXPECT_EQ(limpar.saida, 0) << limpar.texto.toStdString();
  // A council has no revenue tables: from the budget lines on.
  EXPECT_TRUE(limpar.texto.contains(QStringLiteral("MAVIK_BRUB_ANT: 0 registro(s) excluído(s).")));
  EXPECT_TRUE(limpar.texto.contains(QStringLiteral("MAVIK_BVER_ANT: 242 registro(s) excluído(s).")));
  EXPECT_TRUE(limpar.texto.contains(QStringLiteral("MAVIK_BVMOVANT: 249 registro(s) excluído(s).")));
  EXPECT_FALSE(limpar.texto.contains(QStringLiteral("MAVIK_BREC_ANT")));

  const Execucao semPasta =
      executar({QStringLiteral("anterior"), QStringLiteral("--entidade"), QStringLiteral("1")});
  // Without --pasta the import has nothing to read, so the command line is rejected with 2 and not
  // with the 3 of a failed import.
  EXPECT_EQ(semPasta.saida, 2) << semPasta.texto.toStdString();
}

TEST_F(ComandoAuxiliares, BVMOVANTPorPeriodos) {
  // Six files of 2018 for the council: account 111 with cumulative debit 100 in every
  // period moves only in bimester 1.
  QTemporaryDir dir;
  QStringList arquivos;
  // Each period has a folder of its own because the first five files share the name BAL_VER.TXT;
  // only the sixth is BVER_ENC.TXT.
  for (int p = 1; p <= 6; ++p) {
    QDir(dir.path()).mkpath(QString::number(p));
    QString l = teste::linhaCampos(261, {{1, QStringLiteral("111")}, {21, QStringLiteral("0001")}});
    // Six values of 13 characters start at index 24. Only the third is filled, at index 50, and
    // 10000 stands for 100,00 because the amount is given in cents.
    for (int i = 0; i < 6; ++i) l.replace(24 + 13 * i, 13, teste::valorCampo(i == 2 ? 10000 : 0));
    const QString nome = p == 6 ? QStringLiteral("BVER_ENC.TXT") : QStringLiteral("BAL_VER.TXT");
    // The last argument, 2 * p, is the closing month of the period: 2 for the first bimester and
    // 12 for the sixth.
    ASSERT_TRUE(teste::gravarArquivoAnterior(
        dir.filePath(QString::number(p)), nome, {l},
        teste::cabecalhoAnterior(teste::kCnpjCamaraReal, QStringLiteral("2018"), 2 * p)));
    arquivos << dir.filePath(QString::number(p) + QLatin1Char('/') + nome);
  }
  const QStringList inicio{QStringLiteral("bvmovant"), QStringLiteral("--entidade"), QStringLiteral("1"),
                           QStringLiteral("--criar")};
  const Execucao ok = executar(inicio + arquivos);
  EXPECT_EQ(ok.saida, 0) << ok.texto.toStdString();
  EXPECT_TRUE(ok.texto.contains(QStringLiteral("BVER_ENC.TXT: 1 linha(s) usada(s).")))
      << ok.texto.toStdString();
  // Six files give a single row because they all describe the same account. Unlike anterior, this
  // command prints the removed count even when it is 0.
  EXPECT_TRUE(
      ok.texto.contains(QStringLiteral("MAVIK_BVMOVANT: 1 registro(s) incluído(s), 0 excluído(s) antes.")));
  EXPECT_TRUE(ok.texto.contains(QStringLiteral("Arquivos BVMOVANT.txt criado com sucesso!")));

  // Five files: refused before anything is read.
  const Execucao poucos = executar(inicio + arquivos.mid(0, 5));
  EXPECT_EQ(poucos.saida, 2) << poucos.texto.toStdString();
  EXPECT_TRUE(
      poucos.texto.contains(QStringLiteral("Arquivo referente ao 6º bimestre de 2018, não foi informado")));

  // A file of another entity: the run fails and the row of the first run stays.
  ASSERT_TRUE(teste::gravarArquivoAnterior(dir.filePath(QStringLiteral("3")), QStringLiteral("BAL_VER.TXT"),
                                           {}, teste::cabecalhoAnterior(QStringLiteral("11222333000181"))));
  // The list of paths is unchanged; only the content of the third file is now another entity's.
  const Execucao outro = executar(inicio + arquivos);
  EXPECT_EQ(outro.saida, 3) << outro.texto.toStdString();
  EXPECT_TRUE(outro.texto.contains(QStringLiteral("CNPJ do arquivo : 11222333000181")));
  EXPECT_TRUE(outro.texto.contains(QStringLiteral("Nada foi alterado na tabela MAVIK_BVMOVANT.")));
  // Clearing the table is how the row is counted: one row removed means the failed run left the
  // first result in place.
  const Execucao limpar =
      executar({QStringLiteral("limpar-anterior"), QStringLiteral("--entidade"), QStringLiteral("1")});
  EXPECT_TRUE(limpar.texto.contains(QStringLiteral("MAVIK_BVMOVANT: 1 registro(s) excluído(s).")))
      << limpar.texto.toStdString();
}
