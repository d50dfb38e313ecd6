// The PDF pass over an output folder, with the real Ghostscript program.
#include "DemoLicitacon.h"
#include "app/Cancelamento.h"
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
#ifndef _WIN32
#include <csignal>
#endif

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

// A stand-in for Ghostscript, through MAVIK_GS while it lives: `corpo` runs with $out set to
// the output file; the read-back pass (-dNODISPLAY) goes to the real interpreter.
class GhostscriptFalso {
 public:
  explicit GhostscriptFalso(const QString& corpo) {
    const QString real = QStandardPaths::findExecutable(QStringLiteral("gs"));
    QFile f(dir_.filePath(QStringLiteral("gs")));
    if (!f.open(QIODevice::WriteOnly)) return;
    f.write(QStringLiteral("#!/bin/sh\n"
                           "GS='%1'\n"
                           "case \" $* \" in *\" -dNODISPLAY \"*) exec \"$GS\" \"$@\";; esac\n"
                           "for a; do case $a in -sOutputFile=*) out=${a#-sOutputFile=};; esac; done\n")
                .arg(real)
                .toUtf8() +
            corpo.toUtf8() + "\n");
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("MAVIK_GS", f.fileName().toLocal8Bit());
  }
  ~GhostscriptFalso() { qunsetenv("MAVIK_GS"); }

 private:
  QTemporaryDir dir_;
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

// A missing Ghostscript is named as such (it used to be "Erro instanciar. Código: 0");
// a program that is there but cannot start keeps the interpreter's own wording.
TEST(TCompressaoPDF, GhostscriptAusenteDitoEmPortugues) {
  Pasta p;
  p.gravar(QStringLiteral("a.pdf"), demo::pdfDemo(QStringLiteral("A")));
  p.gravar(QStringLiteral("nao-inicia"), "#!/nao/existe/interpretador\n");
  QFile::setPermissions(p.caminho(QStringLiteral("nao-inicia")),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const struct {
    QString programa;
    QString inicio;
  } casos[] = {
      {p.caminho(QStringLiteral("nao-existe/gs")),
       QStringLiteral("O Ghostscript (programa \"") + p.caminho(QStringLiteral("nao-existe/gs")) +
           QStringLiteral("\") não foi encontrado neste computador: instale o Ghostscript ou desligue a "
                          "compressão de PDF nos parâmetros (COMPRIMIR_ARQ_PDF).\nArquivo: ")},
      {QStringLiteral("gs-que-nao-existe-no-path"),
       QStringLiteral("O Ghostscript (programa \"gs-que-nao-existe-no-path\") não foi encontrado")},
      {p.caminho(QStringLiteral("nao-inicia")), QStringLiteral("Erro instanciar. Código: 0\n")},
  };
  for (const auto& caso : casos) {
    TCompressaoPDF c;
    c.programa = caso.programa;
    c.fInput = p.caminho(QStringLiteral("a.pdf"));
    c.fOutput = p.caminho(QStringLiteral("saida.tmp"));
    try {
      c.Executar();
      ADD_FAILURE() << "devia falhar: " << caso.programa.toStdString();
    } catch (const ErroMavik& e) {
      EXPECT_TRUE(e.mensagem().startsWith(caso.inicio)) << e.mensagem().toStdString();
      EXPECT_TRUE(e.mensagem().contains(QStringLiteral("a.pdf"))) << e.mensagem().toStdString();
    }
    EXPECT_FALSE(QFile::exists(c.fOutput));
  }
}

TEST_F(CompressaoPDF, PastaSemPdfNadaAcontece) {
  Pasta p;
  p.gravar(QStringLiteral("PESSOAS.TXT"), "cabecalho");
  p.gravar(QStringLiteral("pdf"), "sem extensão");
  // What a run killed while compressing left behind goes, not to the court.
  p.gravar(QStringLiteral("PDFCompactado-x1Y2z3.tmp"), "%PDF-1.4\n1 0 obj <<");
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

// Ghostscript's exit status alone is not trusted: on a full disk it prints "ERROR: ioerror
// ... on closing pdfwrite device", exits 0 and leaves a cut file. A result is taken only
// without an error in the messages, with the end-of-file mark, and when it reads back.
TEST_F(CompressaoPDF, ResultadoIncompletoOuComErroMantemOOriginal) {
  const struct {
    const char* caso;
    QString corpo;
  } casos[] = {
      {"cabeçalho só", QStringLiteral("printf '%%PDF-1.4\\n1 0 obj <<' > \"$out\"")},
      {"erro de E/S com status 0",
       QStringLiteral("\"$GS\" \"$@\" >/dev/null 2>&1\n"
                      "echo 'GPL Ghostscript 10.00.0: ERROR: ioerror in --closefile-- on closing pdfwrite "
                      "device'\nexit 0")},
      {"cortado", QStringLiteral("\"$GS\" \"$@\" >/dev/null 2>&1\nhead -c 3000 \"$out\" > \"$out.c\"\n"
                                 "mv \"$out.c\" \"$out\"")},
      {"marca final sem páginas legíveis",
       QStringLiteral("printf '%%PDF-1.4\\n1 0 obj\\n<< /Type /Catalog /Pages 9 0 R >>\\nendobj\\n"
                      "trailer\\n<< /Root 1 0 R >>\\n%%%%EOF\\n' > \"$out\"")},
  };
  const QByteArray digitalizada = demo::pdfDemo(QStringLiteral("Edital"), true);
  for (const auto& c : casos) {
    const GhostscriptFalso falso(c.corpo);
    Pasta p;
    p.gravar(QStringLiteral("Edital.pdf"), digitalizada);
    try {
      comprimirArquivosPDF(p.dir.path());
      ADD_FAILURE() << "devia falhar: " << c.caso;
    } catch (const ErroMavik& e) {
      EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Erro converter. Código:"))) << c.caso;
      EXPECT_TRUE(e.mensagem().contains(QStringLiteral("Edital.pdf"))) << c.caso;
    }
    EXPECT_EQ(p.ler(QStringLiteral("Edital.pdf")), digitalizada) << c.caso;
    EXPECT_EQ(p.arquivos(), QStringList{QStringLiteral("Edital.pdf")}) << c.caso;
  }
}

#ifndef _WIN32
// Cancel stops the interpreter at once (not after its time limit) and is honoured
// between files; the file in hand stays as it was.
TEST_F(CompressaoPDF, CancelarParaOGhostscriptEEntreArquivos) {
  const QByteArray digitalizada = demo::pdfDemo(QStringLiteral("Edital"), true);
  {
    // The interpreter writes its process id and then waits far longer than the test.
    QTemporaryDir marca;
    const QString pid = marca.filePath(QStringLiteral("pid"));
    const GhostscriptFalso lento(QStringLiteral("echo $$ > '%1'\nexec sleep 600").arg(pid));
    Pasta p;
    p.gravar(QStringLiteral("Edital.pdf"), digitalizada);
    EXPECT_THROW(comprimirArquivosPDF(p.dir.path(), {}, [&pid] { return QFile::exists(pid); }),
                 CanceladoPeloUsuario);
    QFile f(pid);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const pid_t processo = f.readAll().trimmed().toInt();
    ASSERT_GT(processo, 0);
    EXPECT_NE(::kill(processo, 0), 0) << "o Ghostscript continua rodando";
    EXPECT_EQ(p.ler(QStringLiteral("Edital.pdf")), digitalizada);
    EXPECT_EQ(p.arquivos(), QStringList{QStringLiteral("Edital.pdf")});
  }
  {
    Pasta p;
    p.gravar(QStringLiteral("A.pdf"), digitalizada);
    p.gravar(QStringLiteral("B.pdf"), digitalizada);
    QStringList avisos;
    // Cancel pressed once A was replaced: B is not started.
    const auto aposA = [&] { return p.ler(QStringLiteral("A.pdf")) != digitalizada; };
    EXPECT_THROW(comprimirArquivosPDF(
                     p.dir.path(), [&](const QString& a) { avisos << a; }, aposA),
                 CanceladoPeloUsuario);
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Comprimindo arquivo: A.pdf")});
    EXPECT_LT(p.ler(QStringLiteral("A.pdf")).size(), digitalizada.size());
    EXPECT_EQ(p.ler(QStringLiteral("B.pdf")), digitalizada);
  }
}
#endif
