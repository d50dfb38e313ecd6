#pragma once
// Modal dialogs over a dimmed background: a borderless dark-grey window covering the work
// area, five levels deep.

#include <QDialog>

namespace mavik::ui {

constexpr int kNiveisFundo = 5;

// The dimmed background of one level.
class TFrmFundo : public QDialog {
  Q_OBJECT
 public:
  TFrmFundo(QDialog* form, int nivel);
  int nivel() const { return nivel_; }

 public slots:
  void reject() override;  // Esc does not close the background

 protected:
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;

 private:
  void mostrarForm();

  QDialog* form_;
  int nivel_;
  bool agendado_ = false;
  bool encerrando_ = false;
};

// Shows `form` modally over the first free background level and answers its result
// (its "tag" property is copied to the background); 0 when all five levels are in use.
// The caller keeps ownership of `form`.
int MostraSobreFundo(QDialog* form);

// How many background levels are showing now.
int niveisDeFundoEmUso();

}  // namespace mavik::ui
