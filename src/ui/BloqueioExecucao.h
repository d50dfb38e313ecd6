#pragma once
// A screen while a background run lasts: its choices disabled, so that only the progress
// and Cancel act, and the window holding it (the main window) kept from closing. Undone
// when the object goes, whatever way the run ended.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace mavik::ui {

class BloqueioExecucao : public QObject {
 public:
  // Disables those of `controles` that are enabled now (only those are enabled again).
  BloqueioExecucao(QWidget* tela, const QList<QWidget*>& controles);
  ~BloqueioExecucao() override;
  BloqueioExecucao(const BloqueioExecucao&) = delete;
  BloqueioExecucao& operator=(const BloqueioExecucao&) = delete;

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  QList<QPointer<QWidget>> bloqueados_;
  QPointer<QWidget> janela_;  // its close refused meanwhile
};

}  // namespace mavik::ui
