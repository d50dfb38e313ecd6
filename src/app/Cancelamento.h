#pragma once
// The silent abort of a run: raised after a file is complete when the person pressed
// Cancel. It is not an error (not an ErroMavik): the run catches it and reports
// "Operação Cancelada pelo Usuário!".

#include <QString>
#include <atomic>
#include <exception>

namespace mavik {

class CanceladoPeloUsuario : public std::exception {
 public:
  const char* what() const noexcept override { return "Operação Cancelada pelo Usuário!"; }
  static QString mensagem() { return QStringLiteral("Operação Cancelada pelo Usuário!"); }
};

// The stop request of a running operation: set on the GUI thread (a Cancel button, the
// wait window's Cancel, a signal) and read by the run on whatever thread it runs.
class PedidoParada {
 public:
  void pedir() noexcept { pedido_.store(true, std::memory_order_release); }
  void limpar() noexcept { pedido_.store(false, std::memory_order_release); }
  bool pedido() const noexcept { return pedido_.load(std::memory_order_acquire); }

 private:
  std::atomic<bool> pedido_{false};
};

}  // namespace mavik
