#pragma once
// Re-compression of the PDF documents of a LicitaCon output folder through Ghostscript.
// The interpreter runs as a child process (the `gs` program, an argument list, no shell,
// -dSAFER, a time limit): a crash or a hang of it cannot take the module down, and it
// stays a separate program. A conversion writes to a temporary name the folder pass
// never takes as input; the input is replaced only by an atomic rename of a result that
// is smaller and proven whole (no error in the interpreter's messages, the PDF's end
// mark, read back by the interpreter), is left untouched on any failure, and the
// temporary file is removed in every case. A Cancel stops the interpreter at once.

#include <QString>
#include <QStringList>
#include <functional>

namespace mavik {

// The program started for a conversion; the environment variable MAVIK_GS names another.
QString programaGhostscript();

class TCompressaoPDF {
 public:
  TCompressaoPDF() = default;

  QString fOutput;  // file to produce
  QString fInput;   // PDF to read
  quint32 fResolutionColor = 200;
  quint32 fResolutionGray = 200;
  quint32 fResolutionMono = 200;
  QString fDetectDuplicateImages = QStringLiteral("true");

  QString programa = programaGhostscript();
  int limiteSegundos = 300;  // a conversion taking longer is stopped and fails
  // Asked while the interpreter runs: true stops it and raises CanceladoPeloUsuario.
  std::function<bool()> cancelado;

  // The interpreter's switches, in their order (-dPDFSTOPONERROR added before the output).
  QStringList argumentos() const;
  // Runs one conversion; true on success. Raises ErroMavik "Erro instanciar. Código: N"
  // when the program cannot be started (with a plain word that Ghostscript is missing
  // when it is not found) and "Erro converter. Código:N" when the conversion fails (exit
  // status, crash, time limit, an error the interpreter reported even with status 0),
  // followed by the file and the last lines the interpreter wrote (all of them are kept
  // in `mensagens`). Raises CanceladoPeloUsuario when `cancelado` answered true.
  bool Executar();
  QString mensagens;
};

// Whether the interpreter's messages report an error ("ERROR: ioerror ... on closing
// pdfwrite device" comes with exit status 0 on a full disk).
bool mensagensComErro(const QString& mensagens);

// Whether `caminho` is a whole PDF: its signature first, its end-of-file mark last and
// the interpreter reads every page of it without an error.
bool pdfCompleto(const QString& caminho, int limiteSegundos = 300,
                 const std::function<bool()>& cancelado = {});

// Compresses one PDF in place: true when the smaller result replaced it. Raises
// ErroMavik as Executar does (also when the result is not a whole PDF), and ErroArquivo
// when the result cannot take the input's place; the input is then unchanged.
bool comprimirArquivoPDF(const QString& entrada, int limiteSegundos = 300,
                         const std::function<bool()>& cancelado = {});

// The name of the temporary files of a conversion; a pass removes those that a killed
// run left behind in its folder (they would go to the court with the set).
inline constexpr char kPrefixoTemporarioPDF[] = "PDFCompactado-";
void removerTemporariosPDF(const QString& pasta);

// Every file of `pasta` whose extension, in upper case, is ".PDF", in name order; `aviso`
// gets "Comprimindo arquivo: " + name before each one. Returns how many were replaced.
// The first failure ends the pass; `cancelado` is asked before each file and while the
// interpreter runs (CanceladoPeloUsuario then ends the pass, the file in hand unchanged).
int comprimirArquivosPDF(const QString& pasta, const std::function<void(const QString&)>& aviso = {},
                         const std::function<bool()>& cancelado = {});

}  // namespace mavik
