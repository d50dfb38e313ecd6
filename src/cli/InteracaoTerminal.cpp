/*
 * Serves the interaction port on stderr and turns stop signals into a flag that the running
 * operation polls through cancelado(). The constructor installs the handlers and registers the
 * object as the current port; the destructor undoes both. Status and progress leave a line without
 * a newline, remembered in linhaAberta_, and limparLinha erases it before the next write. The flag
 * and the saved handlers belong to the process, not to the object.
 */
#include "cli/InteracaoTerminal.h"

#include "app/banco/DesligamentoFB.h"
#include "app/banco/VigiaChamadasFB.h"

#include <atomic>
#include <csignal>
#include <cstdio>

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

namespace mavik::cli {
namespace {

// Set from signal handlers and not reset here, so once a stop is requested cancelado() stays true
// until the process ends.
std::atomic<bool> pedidoParada{false};

// A database call that keeps waiting is cancelled too (VigiaChamadasFB): a server that
// stopped answering must not hold the stop.
extern "C" void aoInterromper(int) {
  // The flag is set before the notice goes out, so code woken by the notice already sees the stop.
  pedidoParada = true;
  avisarPedidoParada();
}

// The Firebird client library's own reaction to the signal, handed back to us.
void aoSinalDoFirebird() {
  pedidoParada = true;
  avisarPedidoParada();
}

using Tratador = void (*)(int);
Tratador anteriorInt = SIG_DFL;
Tratador anteriorTerm = SIG_DFL;

}  // namespace

QString umaLinha(const QString& texto) {
  QString t = texto;
  t.replace(QLatin1String("\r\n"), QLatin1String(" "));
  t.replace(QLatin1Char('\r'), QLatin1Char(' '));
  t.replace(QLatin1Char('\n'), QLatin1Char(' '));
  // simplified() also trims the ends and collapses runs of blanks: " a\r\n  b " becomes "a b".
  return t.simplified();
}

InteracaoTerminal::InteracaoTerminal(bool responderSim)
    : responderSim_(responderSim), terminal_(isatty(fileno(stderr)) != 0) {
  // Ctrl+C, and a polite kill, stop the run after its current file as Cancel does.
  anteriorInt = std::signal(SIGINT, aoInterromper);
  anteriorTerm = std::signal(SIGTERM, aoInterromper);
  desviarDesligamentoPorSinal(aoSinalDoFirebird);
  definirInteracao(this);
}

InteracaoTerminal::~InteracaoTerminal() {
  limparLinha();
  definirInteracao(nullptr);
  desviarDesligamentoPorSinal(nullptr);
  // SIG_ERR means that installing the handler failed; it is not a handler that can be restored, so
  // the default action is used.
  std::signal(SIGINT, anteriorInt == SIG_ERR ? SIG_DFL : anteriorInt);
  std::signal(SIGTERM, anteriorTerm == SIG_ERR ? SIG_DFL : anteriorTerm);
}

void InteracaoTerminal::limparLinha() {
  if (!linhaAberta_) return;
  // Returns to column one and erases to the end of the line, so a shorter text leaves no remains
  // of a longer one.
  std::fputs("\r\033[K", stderr);
  linhaAberta_ = false;
}

Resposta InteracaoTerminal::mensagem(const QString& texto, const QString& titulo, TipoMensagem tipo,
                                     Botoes botoes) {
  limparLinha();
  QString rotulo = titulo;
  if (rotulo.isEmpty()) {
    switch (tipo) {
      case TipoMensagem::Erro:
        rotulo = QStringLiteral("Erro");
        break;
      case TipoMensagem::Aviso:
        rotulo = QStringLiteral("Aviso");
        break;
      case TipoMensagem::Confirmacao:
        rotulo = QStringLiteral("Confirmação");
        break;
      case TipoMensagem::Informacao:
        rotulo = QStringLiteral("Informação");
        break;
    }
  }
  const bool pergunta = botoes != Botoes::Ok;
  QString linha = rotulo + QStringLiteral(": ") + umaLinha(texto);
  Resposta r = Resposta::Ok;
  if (pergunta) {
    const bool simNao =
        botoes == Botoes::SimNao || botoes == Botoes::SimNaoCancelar || botoes == Botoes::NaoSim;
    // With --sim the answer is Sim, or Ok for buttons without a yes. Otherwise it is Nao only for
    // the two-button yes/no forms; SimNaoCancelar gives Cancelar.
    if (responderSim_)
      r = simNao ? Resposta::Sim : Resposta::Ok;
    else
      r = botoes == Botoes::SimNao || botoes == Botoes::NaoSim ? Resposta::Nao : Resposta::Cancelar;
    linha += responderSim_ ? QStringLiteral(" [resposta: sim]") : QStringLiteral(" [resposta: não]");
  }
  std::fprintf(stderr, "%s\n", linha.toLocal8Bit().constData());
  return r;
}

void InteracaoTerminal::aguarde(const QString& texto) {
  if (texto.isEmpty() || !terminal_) return;
  status(texto);
}

void InteracaoTerminal::status(const QString& texto) {
  // When stderr is redirected no redrawn line is written, so linhaAberta_ stays false and no
  // escape codes reach the file.
  if (!terminal_) return;
  limparLinha();
  std::fprintf(stderr, "%s", umaLinha(texto).toLocal8Bit().constData());
  linhaAberta_ = true;
}

void InteracaoTerminal::progresso(Barra barra, int posicao, int maximo) {
  if (!terminal_ || barra != Barra::Total || maximo <= 0) return;
  limparLinha();
  // The 64-bit factor avoids overflow: 30000000 of 40000000 passes through 3000000000, beyond a
  // 32-bit int, and prints 75%. maximo is above zero here, so the division is defined.
  std::fprintf(stderr, "%d%%", static_cast<int>(100LL * posicao / maximo));
  linhaAberta_ = true;
}

void InteracaoTerminal::escreverLinha(const QString& texto) {
  limparLinha();
  std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
}

bool InteracaoTerminal::cancelado() const { return pedidoParada.load(); }

}  // namespace mavik::cli
