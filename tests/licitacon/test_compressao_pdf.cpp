// The PDF pass over an output folder, with the real Ghostscript program.
#include "DemoLicitacon.h"
#include "app/erros/Erros.h"
#include "licitacon/CompressaoPDF.h"
#include "support/ImpressaoQString.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace mavik;

namespace {

struct Pasta {
  QTemporaryDir dir;
  QString caminho(const QString& nome) const { return dir.filePath(nome); }
  void gravar(const QString& nome, const QByteArray& conteudo) const {
    QFile f(caminho(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
  }
  QByteArray ler(const QString& nome) const {
    QFile f(caminho(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
  }
  QStringList arquivos() const {
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  }
};

// Opens the PDF with the interpreter, drawing every page to nothing: 0 when it reads.
int abrirPdf(const QString& caminho) {
  QProcess gs;
  gs.start(programaGhostscript(), {QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
                                   QStringLiteral("-dNOPAUSE"), QStringLiteral("-dPDFSTOPONERROR"),
                                   QStringLiteral("-sDEVICE=nullpage"), QStringLiteral("-f"), caminho});
  if (!gs.waitForFinished(120000)) return -1;
  return gs.exitStatus() == QProcess::NormalExit ? gs.exitCode() : -1;
}

class CompressaoPDF : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable(programaGhostscript()).isEmpty())
      GTEST_SKIP() << "Ghostscript ausente (scripts/instalar-dependencias.sh)";
  }
};

}  // namespace

TEST(TCompressaoPDF, OsSwitchesNaOrdemComOPercentualDaSaidaDobrado) {
  TCompressaoPDF c;
  EXPECT_EQ(c.fResolutionColor, 200u);
  EXPECT_EQ(c.fDetectDuplicateImages, QStringLiteral("true"));
  c.fInput = QStringLiteral("/pasta/Edital 5.pdf");
  c.fOutput = QStringLiteral("/pasta 100%/saida.tmp");
  c.fResolutionColor = 80;
  c.fResolutionGray = 81;
  c.fResolutionMono = 82;
  c.fDetectDuplicateImages = QStringLiteral("false");
  EXPECT_EQ(
      c.argumentos(),
      (QStringList{"-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pdfwrite", "-dCompressFonts=true",
                   "-dPDFSETTINGS=/ebook", "-dDetectDuplicateImages=false", "-dDownsampleColorImages=true",
                   "-dDownsampleGrayImages=true", "-dDownsampleMonoImages=true", "-dColorImageResolution=80",
                   "-dGrayImageResolution=81", "-dMonoImageResolution=82", "-dPDFSTOPONERROR",
                   "-sOutputFile=" + QDir::toNativeSeparators("/pasta 100%%/saida.tmp"), "-f",
                   QDir::toNativeSeparators("/pasta/Edital 5.pdf")}));
}

TEST(TCompressaoPDF, ProgramaQueNaoIniciaDizInstanciar) {
  Pasta p;
  p.gravar(QStringLiteral("a.pdf"), demo::pdfDemo(QStringLiteral("A")));
  TCompressaoPDF c;
  c.programa = p.caminho(QStringLiteral("nao-existe/gs"));
  c.fInput = p.caminho(QStringLiteral("a.pdf"));
  c.fOutput = p.caminho(QStringLiteral("saida.tmp"));
  try {
    c.Executar();
    FAIL() << "devia falhar";
  } catch (const ErroMavik& e) {
    EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Erro instanciar. Código: 0\n")))
        << e.mensagem().toStdString();
  }
  EXPECT_FALSE(QFile::exists(c.fOutput));
}

TEST_F(CompressaoPDF, PastaSemPdfNadaAcontece) {
  Pasta p;
  p.gravar(QStringLiteral("PESSOAS.TXT"), "cabecalho");
  p.gravar(QStringLiteral("pdf"), "sem extensão");
  ASSERT_TRUE(QDir(p.dir.path()).mkdir(QStringLiteral("pasta.pdf")));
  QStringList avisos;
  EXPECT_EQ(comprimirArquivosPDF(p.dir.path(), [&](const QString& a) { avisos << a; }), 0);
  EXPECT_TRUE(avisos.isEmpty());
  EXPECT_EQ(p.arquivos(), (QStringList{QStringLiteral("PESSOAS.TXT"), QStringLiteral("pdf")}));
  EXPECT_EQ(p.ler(QStringLiteral("PESSOAS.TXT")), QByteArray("cabecalho"));
}

TEST_F(CompressaoPDF, DigitalizadaEncolheEAbrePequenoFicaIgualSemTemporario) {
  Pasta p;
  const QByteArray pequeno = demo::pdfDemo(QStringLiteral("Portaria 15/2025"));
  const QByteArray digitalizada = demo::pdfDemo(QStringLiteral("Homologação"), true);
  // Lower and upper case extensions, and an accented name.
  p.gravar(QStringLiteral("Comissao_1_15-2025.pdf"), pequeno);
  p.gravar(QStringLiteral("Homologação_nº 3.PDF"), digitalizada);
  p.gravar(QStringLiteral("Edital.Pdf"), digitalizada);
  const QFileDevice::Permissions acesso = QFileInfo(p.caminho(QStringLiteral("Edital.Pdf"))).permissions();
  QStringList avisos;
  EXPECT_EQ(comprimirArquivosPDF(p.dir.path(), [&](const QString& a) { avisos << a; }), 2);
  EXPECT_EQ(avisos, (QStringList{QStringLiteral("Comprimindo arquivo: Comissao_1_15-2025.pdf"),
                                 QStringLiteral("Comprimindo arquivo: Edital.Pdf"),
                                 QStringLiteral("Comprimindo arquivo: Homologação_nº 3.PDF")}));
  // Nothing but the three documents, under their own names.
  EXPECT_EQ(p.arquivos(), (QStringList{QStringLiteral("Comissao_1_15-2025.pdf"), QStringLiteral("Edital.Pdf"),
                                       QStringLiteral("Homologação_nº 3.PDF")}));
  // The small one would grow: kept byte for byte.
  EXPECT_EQ(p.ler(QStringLiteral("Comissao_1_15-2025.pdf")), pequeno);
  // The scanned page (a 620x877 grey image at full size) shrinks and still reads.
  for (const QString& nome : {QStringLiteral("Edital.Pdf"), QStringLiteral("Homologação_nº 3.PDF")}) {
    const QByteArray novo = p.ler(nome);
    EXPECT_TRUE(novo.startsWith("%PDF-")) << nome.toStdString();
    EXPECT_LT(novo.size(), digitalizada.size() / 2) << nome.toStdString();
    EXPECT_EQ(abrirPdf(p.caminho(nome)), 0) << nome.toStdString();
    // The replaced file keeps the original's access, not the temporary file's.
    EXPECT_EQ(QFileInfo(p.caminho(nome)).permissions(), acesso) << nome.toStdString();
  }
  // A second pass finds nothing more to gain and leaves every file as it is.
  const QByteArray edital = p.ler(QStringLiteral("Edital.Pdf"));
  comprimirArquivosPDF(p.dir.path());
  EXPECT_EQ(p.arquivos().size(), 3);
  EXPECT_EQ(p.ler(QStringLiteral("Comissao_1_15-2025.pdf")), pequeno);
  EXPECT_LE(p.ler(QStringLiteral("Edital.Pdf")).size(), edital.size());
}

TEST_F(CompressaoPDF, CorrompidoFalhaComOOriginalIntacto) {
  const QByteArray corrompidos[] = {
      // a header and nothing the interpreter can read: it would "convert" it into a PDF
      // without pages
      QByteArray("%PDF-1.4\nisto não é um PDF\n") + QByteArray(4000, 'x'),
      // not a PDF at all
      QByteArray("PK\x03\x04 um arquivo compactado") + QByteArray(4000, 'y'),
      // a scanned page cut in half
      demo::pdfDemo(QStringLiteral("Cortada"), true).left(300000),
  };
  for (const QByteArray& conteudo : corrompidos) {
    Pasta p;
    const QByteArray digitalizada = demo::pdfDemo(QStringLiteral("Boa"), true);
    p.gravar(QStringLiteral("A_boa.pdf"), digitalizada);
    p.gravar(QStringLiteral("B_ruim.pdf"), conteudo);
    p.gravar(QStringLiteral("C_depois.pdf"), digitalizada);
    try {
      comprimirArquivosPDF(p.dir.path());
      ADD_FAILURE() << "devia falhar: " << conteudo.left(20).toStdString();
    } catch (const ErroMavik& e) {
      EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Erro converter. Código:1\nArquivo: ")))
          << e.mensagem().toStdString();
      EXPECT_TRUE(e.mensagem().contains(QStringLiteral("B_ruim.pdf")));
    }
    EXPECT_EQ(p.ler(QStringLiteral("B_ruim.pdf")), conteudo);
    // The pass stopped at the bad file: the one before it was done, the one after not.
    EXPECT_LT(p.ler(QStringLiteral("A_boa.pdf")).size(), digitalizada.size());
    EXPECT_EQ(p.ler(QStringLiteral("C_depois.pdf")), digitalizada);
    EXPECT_EQ(p.arquivos(), (QStringList{QStringLiteral("A_boa.pdf"), QStringLiteral("B_ruim.pdf"),
                                         QStringLiteral("C_depois.pdf")}));
  }
}
