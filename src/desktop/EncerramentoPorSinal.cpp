#include "desktop/EncerramentoPorSinal.h"

#include "app/banco/DesligamentoFB.h"

#include <QSocketNotifier>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#endif

namespace mavik::desktop {
namespace {

#ifndef _WIN32
// Read end, write end. Written from the signal handler and from the client library's
// thread, read by the event loop. Never closed: a late write must not reach a descriptor
// the process reused; the process's end closes it.
int tubo[2] = {-1, -1};

// Only write() here: it is safe in a signal handler and from any thread.
void avisar() {
  if (tubo[1] < 0) return;
  const char byte = 1;
  const ssize_t escrito = ::write(tubo[1], &byte, 1);
  (void)escrito;  // a full pipe already holds a pending request
}

extern "C" void aoSinal(int) {
  const int erro = errno;
  avisar();
  errno = erro;
}

bool abrirTubo() {
  if (::pipe(tubo) != 0) return false;
  for (int fd : tubo) {
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  }
  return true;
}
#endif

}  // namespace

EncerramentoPorSinal::EncerramentoPorSinal(std::function<void()> aoPedido, QObject* pai)
    : QObject(pai), aoPedido_(std::move(aoPedido)) {
#ifndef _WIN32
  if (!abrirTubo()) return;
  aviso_ = new QSocketNotifier(tubo[0], QSocketNotifier::Read, this);
  connect(aviso_, &QSocketNotifier::activated, this, &EncerramentoPorSinal::lerPedidos);
  struct sigaction acao {};
  acao.sa_handler = aoSinal;
  sigemptyset(&acao.sa_mask);
  acao.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &acao, nullptr);
  ::sigaction(SIGINT, &acao, nullptr);
  desviarDesligamentoPorSinal(avisar);
#endif
}

EncerramentoPorSinal::~EncerramentoPorSinal() {
#ifndef _WIN32
  if (tubo[0] < 0) return;
  desviarDesligamentoPorSinal(nullptr);
  ::signal(SIGTERM, SIG_DFL);
  ::signal(SIGINT, SIG_DFL);
#endif
}

void EncerramentoPorSinal::lerPedidos() {
#ifndef _WIN32
  char bytes[64];
  while (::read(tubo[0], bytes, sizeof bytes) > 0) {
  }
#endif
  if (aoPedido_) aoPedido_();
}

}  // namespace mavik::desktop
