#pragma once
// A long operation (a generation run with its validation queries) on a thread of its own,
// while the calling GUI thread keeps its event loop going: the windows are painted, timers
// fire and the Cancel buttons are noticed even while the database works on one query.
//
// On its thread the operation has its own attachment to the current-year database
// (Tdm::Conexao answers it there) and an interaction port that hands everything to the
// caller's port on the caller's thread: messages and questions wait for the person's
// answer, the wait window's text, the status line and the progress are queued in the
// order they were told. The stop flag is read from the caller's port, which keeps it
// thread-safe.

#include <QString>
#include <functional>
#include <memory>

namespace mavik {

class Interacao;
class Tdm;

class ExecucaoEmSegundoPlano {
 public:
  // `destino`: the port the run talks to, on the calling thread. With `dm`, the run gets
  // its own attachment to dm's current-year database; without it, no database.
  ExecucaoEmSegundoPlano(Interacao& destino, Tdm* dm);
  ~ExecucaoEmSegundoPlano();
  ExecucaoEmSegundoPlano(const ExecucaoEmSegundoPlano&) = delete;
  ExecucaoEmSegundoPlano& operator=(const ExecucaoEmSegundoPlano&) = delete;

  // Runs `operacao` on the thread and returns once it ended, running the caller's events
  // meanwhile; an exception it raised is raised here. When the caller's event loop is told
  // to quit meanwhile (the application ends), the operation is asked to stop, questions
  // it asks get their default answer (Não, Cancelar, Ok) and it is waited for: it stops
  // after the file being built, never in the middle of one.
  void executar(const std::function<void()>& operacao);

  // From the operation: `acao` on the caller's thread, waited for (what the screen shows
  // between the steps of a run). Skipped once the caller stopped listening.
  void naThreadDaTela(const std::function<void()>& acao);

  // True while an operation runs (on the GUI thread): nothing else may start meanwhile.
  static bool emAndamento();

 private:
  class Ponte;
  std::unique_ptr<Ponte> ponte_;
  Tdm* dm_;
};

}  // namespace mavik
