// Opening a file to read when its name may stand for anything: a regular file (or a link
// to one) opens; a folder, a FIFO, a device or a missing name is refused at once, with
// the reason, and the FIFO's open never waits for a writer.
#include "app/texto/AberturaArquivo.h"
#include "pad/ImportacaoAuxiliar.h"
#include "pad/LeituraArquivoAnterior.h"
#include "support/ImpressaoQString.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace mavik;

namespace {

void gravar(const QString& caminho, const QByteArray& bytes) {
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

const QString kNaoComum = QStringLiteral(
    " não é um arquivo comum (é uma pasta, um FIFO, um dispositivo ou um atalho para um deles)");

}  // namespace

TEST(AberturaArquivo, SoArquivoComumAbre) {
  QTemporaryDir dir;
  const QString comum = dir.filePath(QStringLiteral("comum.txt"));
  gravar(comum, "ABC");
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pasta")));
  struct Caso {
    const char* nome;
    QString caminho;
    QByteArray conteudo;  // read when it opens
    QString erro;
    bool ausente;
  };
  std::vector<Caso> casos = {
      {"comum", comum, "ABC", {}, false},
      {"pasta",
       dir.filePath(QStringLiteral("pasta")),
       {},
       dir.filePath(QStringLiteral("pasta")) + kNaoComum,
       false},
      {"ausente",
       dir.filePath(QStringLiteral("nada.txt")),
       {},
       QStringLiteral("Arquivo ") + dir.filePath(QStringLiteral("nada.txt")) +
           QStringLiteral(" não encontrado"),
       true},
  };
#ifdef Q_OS_UNIX
  const QString fifo = dir.filePath(QStringLiteral("fifo"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(fifo, dir.filePath(QStringLiteral("fifo.txt"))));
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("zero.txt"))));
  ASSERT_TRUE(QFile::link(comum, dir.filePath(QStringLiteral("atalho.txt"))));
  casos.push_back({"FIFO", fifo, {}, fifo + kNaoComum, false});
  casos.push_back({"atalho para FIFO",
                   dir.filePath(QStringLiteral("fifo.txt")),
                   {},
                   dir.filePath(QStringLiteral("fifo.txt")) + kNaoComum,
                   false});
  casos.push_back({"atalho para /dev/zero",
                   dir.filePath(QStringLiteral("zero.txt")),
                   {},
                   dir.filePath(QStringLiteral("zero.txt")) + kNaoComum,
                   false});
  casos.push_back(
      {"atalho para arquivo comum", dir.filePath(QStringLiteral("atalho.txt")), "ABC", {}, false});
#endif
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const AberturaArquivo a = abrirArquivoRegular(c.caminho);
    EXPECT_EQ(a.erro, c.erro);
    EXPECT_EQ(a.ausente, c.ausente);
    ASSERT_EQ(a.arquivo != nullptr, c.erro.isEmpty());
    if (a.arquivo) {
      EXPECT_TRUE(a.arquivo->isReadable());
      EXPECT_EQ(a.arquivo->readAll(), c.conteudo);
    }
  }
}

#ifdef Q_OS_UNIX
// The imports read last year's files through the same opening: a link to a FIFO among
// them is refused at once instead of hanging the import.
TEST(AberturaArquivo, ImportacaoRecusaAtalhoParaFIFO) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath(QStringLiteral("fifo"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(fifo, dir.filePath(QStringLiteral("ORGAO.TXT"))));
  DonoImportacao dono;
  dono.cnpj = QStringLiteral("12345678000199");
  dono.exercicio = 2026;
  leitura::ArquivoLido lido;
  EXPECT_EQ(leitura::lerArquivo(dir.path(), {QStringLiteral("ORGAO.TXT")}, dono, lido),
            dir.filePath(QStringLiteral("ORGAO.TXT")) + kNaoComum);
  EXPECT_TRUE(lido.dados.empty());
}
#endif
