#pragma once
// The interaction port: everything a core operation needs from a person goes through
// here, so that no core code ever opens a window. The desktop module answers with
// dialogs, the command line with stderr and its flags, the tests with a script.

#include <QString>

namespace mavik {

enum class TipoMensagem { Informacao, Aviso, Erro, Confirmacao };
// NaoSim: the Sim/Não question whose Sim replaces or writes data; Não is the default
// button (Enter answers Não).
enum class Botoes { Ok, OkCancelar, SimNao, SimNaoCancelar, NaoSim };
enum class Resposta { Ok, Cancelar, Sim, Nao };
// The two progress bars of a run: the current part (a file) and the whole run.
enum class Barra { Parte, Total };

class Interacao {
 public:
  virtual ~Interacao() = default;

  // A message box. `titulo` empty means the caption of the kind of box.
  virtual Resposta mensagem(const QString& texto, const QString& titulo, TipoMensagem tipo,
                            Botoes botoes) = 0;
  // The wait window's text; an empty text closes the wait window.
  virtual void aguarde(const QString& texto) = 0;
  // The status line of a run.
  virtual void status(const QString& texto) = 0;
  virtual void progresso(Barra barra, int posicao, int maximo) = 0;
  // Lets pending events (a Cancel click, Ctrl+C) reach the run.
  virtual void processarEventos() = 0;
  // True once the person asked the running operation to stop. A run moved off the GUI
  // thread asks this from its own thread: implementations keep the flag thread-safe
  // (PedidoParada).
  virtual bool cancelado() const = 0;
};

// The port in use. Until one is installed, a silent one answers Ok/Sim to everything.
Interacao& interacao();
// Installs `porta` (not owned; it must outlive its use). nullptr restores the silent one.
void definirInteracao(Interacao* porta);
// The port of the calling thread alone, over the one installed for all (a run on a thread
// of its own talks to the person through the GUI thread). nullptr removes it.
void definirInteracaoDaThread(Interacao* porta);

}  // namespace mavik
