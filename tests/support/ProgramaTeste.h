#pragma once
// The module's programs (mavik-cli, mavik) run as a person runs them, in a process of
// their own, and interrupted by a signal at a chosen moment: the way to see what Ctrl+C
// and a kill really do, with the Firebird client library's own signal handling in place.
// Signals and the process's open files are POSIX (Linux) matters.

#include "GeradorDemo.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

namespace mavik::teste {

// The path of a program of this build ("mavik-cli", "mavik").
QString caminhoPrograma(const QString& nome);

struct ExecucaoPrograma {
  bool iniciou = false;
  bool terminou = false;     // ended on its own (after the signal, when one was sent)
  bool saidaNormal = false;  // ended by returning from main or exit(), not by a signal
  int codigo = -1;           // exit status when saidaNormal
  bool sinalEnviado = false;
  QString erros;  // everything on stderr
  QStringList linhasErros() const;
};

// When to send the signal: asked with the lines the program wrote on stderr so far and
// its process id, after each line and every few milliseconds while it runs.
using MomentoDoSinal = std::function<bool(const QStringList& linhas, qint64 pid)>;

// Runs `programa` with `argumentos` in `pasta`; the first time `momento` answers true the
// program receives `sinal` (when it never does, no signal is sent). A program that has
// not ended `limiteMs` after the start (or after the signal) is killed and reported as
// not ended: a safeguard against a hung test, never a measure.
ExecucaoPrograma executarPrograma(
    const QString& programa, const QStringList& argumentos, const QString& pasta, int sinal,
    const MomentoDoSinal& momento,
    const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment(), int limiteMs = 300000);

// Whether the process has a file of that name open (Linux: its /proc entry).
bool processoComArquivoAberto(qint64 pid, const QString& nomeArquivo);

// The demo municipality in a temporary folder, for programs run on it: nothing of this
// process keeps its databases open.
class DemoParaPrograma {
 public:
  explicit DemoParaPrograma(int escala = 1);
  const demo::ResultadoDemo& demo() const { return demo_; }
  QString pasta() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
  demo::ResultadoDemo demo_;
};

// The demo's KLOV.INI with the databases reached through the Firebird server at
// `servidor` ("127.0.0.1/3050") instead of the embedded engine; the demo's folders are
// opened to the server's user.
void apontarDemoParaServidor(const QString& klovIni, const QString& servidor);

}  // namespace mavik::teste
