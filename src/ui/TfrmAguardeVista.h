#pragma once
// The wait window of the long runs: a small non-modal dialog captioned "Aguarde..." with
// one message line, shown with the busy cursor, and a "Cancelar" button that asks the run
// to stop as the screen's own Cancel does. The screen behind stays usable too.

#include <QDialog>

class QLabel;
class QPushButton;

namespace mavik::ui {

class TfrmAguardeVista : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmAguardeVista(QWidget* pai = nullptr);
  void definirMensagem(const QString& texto);
  QString mensagem() const;
  QPushButton* btnCancelar() const { return cancelar_; }

 signals:
  // The person asked the run to stop.
  void cancelamentoPedido();

 private:
  QLabel* mensagem_;
  QPushButton* cancelar_;
};

}  // namespace mavik::ui
