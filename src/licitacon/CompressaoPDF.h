#pragma once
// Re-compression of the PDF documents of a LicitaCon output folder through Ghostscript.
// The interpreter runs as a child process (the `gs` program, an argument list, no shell,
// -dSAFER, a time limit): a crash or a hang of it cannot take the module down, and it
// stays a separate program. A conversion writes to a temporary name the folder pass
// never takes as input; the input is replaced only by an atomic rename of a successful
// and smaller result, is left untouched on any failure, and the temporary file is
// removed in every case.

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

  // The interpreter's switches, in their order (-dPDFSTOPONERROR added before the output).
  QStringList argumentos() const;
  // Runs one conversion; true on success. Raises ErroMavik "Erro instanciar. Código: N"
  // when the program cannot be started and "Erro converter. Código:N" when the
  // conversion fails (exit status, crash, time limit), followed by the file and the last
  // lines the interpreter wrote (all of them are kept in `mensagens`).
  bool Executar();
  QString mensagens;
};

// Compresses one PDF in place: true when the smaller result replaced it. Raises
// ErroMavik as Executar does, and ErroArquivo when the result cannot take the input's
// place; the input is then unchanged.
bool comprimirArquivoPDF(const QString& entrada, int limiteSegundos = 300);

// Every file of `pasta` whose extension, in upper case, is ".PDF", in name order; `aviso`
// gets "Comprimindo arquivo: " + name before each one. Returns how many were replaced.
// The first failure ends the pass.
int comprimirArquivosPDF(const QString& pasta, const std::function<void(const QString&)>& aviso = {});

}  // namespace mavik
