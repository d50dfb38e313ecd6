#pragma once
// SIGTERM (and Ctrl+C in the terminal that started the module) ends the desktop module
// cleanly: the signal only writes a byte to a pipe, and the event loop, woken by it,
// runs `aoPedido` (which stops a running job after its current file and closes the main
// window). The Firebird client library's own reaction to these signals, which would shut
// the connections down under the open windows, is handed to the same pipe. Nothing is
// installed on Windows, where these signals do not reach a windowed program.

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace mavik::desktop {

class EncerramentoPorSinal : public QObject {
 public:
  // Installs the handlers; create it once, before any database connection opens.
  explicit EncerramentoPorSinal(std::function<void()> aoPedido, QObject* pai = nullptr);
  ~EncerramentoPorSinal() override;

 private:
  void lerPedidos();
  std::function<void()> aoPedido_;
  QSocketNotifier* aviso_ = nullptr;
};

}  // namespace mavik::desktop
