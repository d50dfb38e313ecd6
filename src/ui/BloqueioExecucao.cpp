/*
 * Disables the given controls for this object's lifetime and swallows close events of the window
 * around tela; the destructor undoes both.
 */
#include "ui/BloqueioExecucao.h"

#include <QEvent>

namespace mavik::ui {

BloqueioExecucao::BloqueioExecucao(QWidget* tela, const QList<QWidget*>& controles) {
  for (QWidget* w : controles) {
    if (!w || !w->isEnabled()) continue;
    w->setEnabled(false);
    bloqueados_ << w;
  }
  // A tela that is itself the window gets no filter.
  if (tela->window() != tela) {
    janela_ = tela->window();
    janela_->installEventFilter(this);
  }
}

BloqueioExecucao::~BloqueioExecucao() {
  for (const QPointer<QWidget>& w : bloqueados_)
    if (w) w->setEnabled(true);
  if (janela_) janela_->removeEventFilter(this);
}

bool BloqueioExecucao::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == janela_ && evento->type() == QEvent::Close) {
    evento->ignore();
    return true;
  }
  return QObject::eventFilter(objeto, evento);
}

}  // namespace mavik::ui
