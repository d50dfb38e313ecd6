/*
 * Shows a dialog on top of a translucent full-area window, which stands in for it as the outer
 * modal dialog. MostraSobreFundo() takes a free level and runs the background, whose first show
 * schedules the real dialog; when that one ends, its result becomes the background's own and
 * travels back to the caller. Until then the background refuses to close. The table of levels is
 * shared by all calls, so nested dialogs stack.
 */
#include "ui/MostraSobreFundo.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <array>

namespace mavik::ui {
namespace {

std::array<bool, kNiveisFundo> niveisOcupados{};

}  // namespace

TFrmFundo::TFrmFundo(QDialog* form, int nivel) : QDialog(nullptr), form_(form), nivel_(nivel) {
  // Level 1 has no number in its name: "FrmFundo", then "FrmFundo2" up to "FrmFundo5".
  setObjectName(nivel == 1 ? QStringLiteral("FrmFundo") : QStringLiteral("FrmFundo%1").arg(nivel));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setModal(true);
  setAttribute(Qt::WA_NoSystemBackground, false);
  QPalette paleta = palette();
  paleta.setColor(QPalette::Window, QColor(83, 82, 83));
  setPalette(paleta);
  setAutoFillBackground(true);
  setWindowOpacity(200.0 / 255.0);
  // The work area of the screen; the whole screen when it cannot be read.
  if (QScreen* tela = QGuiApplication::primaryScreen()) {
    const QRect area = tela->availableGeometry();
    setGeometry(area.isValid() && !area.isEmpty() ? area : tela->geometry());
  }
}

void TFrmFundo::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // The delay lets the background appear before the dialog; the flag keeps a second show event
  // from running the dialog twice.
  if (agendado_) return;
  agendado_ = true;
  QTimer::singleShot(100, this, [this] { mostrarForm(); });
}

void TFrmFundo::mostrarForm() {
  const int resultado = form_->exec();
  setProperty("tag", form_->property("tag"));
  // Must be set before done(), as reject() and closeEvent() ignore requests while it is false.
  encerrando_ = true;
  done(resultado);
}

void TFrmFundo::reject() {
  if (encerrando_) QDialog::reject();
}

void TFrmFundo::closeEvent(QCloseEvent* evento) {
  if (encerrando_)
    QDialog::closeEvent(evento);
  else
    evento->ignore();  // Alt+F4 and the window manager's close are swallowed
}

void TFrmFundo::keyPressEvent(QKeyEvent* evento) {
  if (evento->key() == Qt::Key_F4 && (evento->modifiers() & Qt::AltModifier)) {
    evento->accept();
    return;
  }
  QDialog::keyPressEvent(evento);
}

int MostraSobreFundo(QDialog* form) {
  if (!form) return 0;
  int livre = -1;
  for (int i = 0; i < kNiveisFundo; ++i)
    if (!niveisOcupados[i]) {
      livre = i;
      break;
    }
  // The 0 returned here and for a null form equals QDialog::Rejected, so callers read it as a
  // cancelled dialog.
  if (livre < 0) return 0;
  niveisOcupados[livre] = true;
  int resultado = 0;
  {
    TFrmFundo fundo(form, livre + 1);
    resultado = fundo.exec();
  }
  // Freed only after the background is destroyed, so two live backgrounds never share a level.
  niveisOcupados[livre] = false;
  return resultado;
}

int niveisDeFundoEmUso() {
  int n = 0;
  for (bool ocupado : niveisOcupados) n += ocupado ? 1 : 0;
  return n;
}

}  // namespace mavik::ui
