#include "app/banco/DesligamentoFB.h"

#include "app/erros/Erros.h"

#include <ibase.h>

#include <QString>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace mavik {
namespace {

std::atomic<void (*)()> destino{nullptr};

// Asked before the library shuts anything down (the confirmation step); a non-zero
// answer there cancels the whole shutdown. Only a signal's shutdown is refused: the
// one of a process that exits must run.
int aoDesligar(const int motivo, const int, void*) {
  if (motivo != fb_shutrsn_signal) return 0;
  void (*aoSinal)() = destino.load();
  if (!aoSinal) return 0;
  aoSinal();
  return 1;
}

}  // namespace

void desviarDesligamentoPorSinal(void (*aoSinal)()) {
  destino = aoSinal;
  static std::once_flag registro;
  std::call_once(registro, [] {
    ISC_STATUS_ARRAY status{};
    if (fb_shutdown_callback(status, aoDesligar, fb_shut_confirmation, nullptr) != 0)
      throw ErroBanco(QStringLiteral("Não foi possível registrar o tratamento de interrupção do Firebird."));
  });
}

void encerrarSemDesanexar(const int codigo) {
  std::fflush(nullptr);
  std::_Exit(codigo);
}

}  // namespace mavik
