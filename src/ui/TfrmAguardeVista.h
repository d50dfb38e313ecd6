#pragma once
// The wait window of the long runs: a small non-modal dialog captioned "Aguarde..." with
// one message line, shown with the busy cursor. The screen behind stays usable, so its
// Cancel button can be pressed while the run goes on.

#include <QDialog>

class QLabel;

namespace mavik::ui {

class TfrmAguardeVista : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmAguardeVista(QWidget* pai = nullptr);
  void definirMensagem(const QString& texto);
  QString mensagem() const;

 private:
  QLabel* mensagem_;
};

}  // namespace mavik::ui
