#pragma once
// The main window: an MDI parent with the vertical bar of button groups, "Sair" and the
// status bar (exercise, municipality, version).

#include "ui/BotoesPrincipal.h"

#include <QMainWindow>

class QLabel;
class QMdiArea;
class QPushButton;

namespace mavik {
class ContextoAplicacao;
}

namespace mavik::ui {

class TFrmPrincipalRS : public QMainWindow {
  Q_OBJECT
 public:
  explicit TFrmPrincipalRS(ContextoAplicacao& contexto, QWidget* pai = nullptr);

  QMdiArea* mdi() const { return mdi_; }
  QPushButton* botao(const QString& id) const;
  QLabel* painel(int indice) const { return paineis_[indice]; }

  // Opens the screen of a button the way its table row says.
  void abrir(const BotaoPrincipal& botao);

 public slots:
  void sair();

 protected:
  void showEvent(QShowEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;

 private:
  QWidget* criarBarra();
  // A child screen is open and active, or holds the focus.
  bool telaAtiva() const;

  ContextoAplicacao& contexto_;
  QMdiArea* mdi_;
  QLabel* paineis_[4];
};

}  // namespace mavik::ui
