/*
 * Builds the wait window and relays its Cancelar button. The window stops nothing itself: a click
 * only emits cancelamentoPedido(), so the owner of the run must connect to that signal and close
 * the window when the run ends.
 */
#include "ui/TfrmAguardeVista.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mavik::ui {

// Naming only the title hint leaves out the close button a dialog normally asks for.
TfrmAguardeVista::TfrmAguardeVista(QWidget* pai) : QDialog(pai, Qt::Dialog | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("frmAguardeVista"));
  setWindowTitle(QStringLiteral("Aguarde..."));
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  auto* titulo = new QLabel(QStringLiteral("Aguarde..."), this);
  QFont fonte = titulo->font();
  fonte.setBold(true);
  fonte.setPointSizeF(fonte.pointSizeF() * 1.2);
  titulo->setFont(fonte);
  titulo->setAlignment(Qt::AlignCenter);
  mensagem_ = new QLabel(this);
  mensagem_->setObjectName(QStringLiteral("lblMensagem"));
  mensagem_->setAlignment(Qt::AlignCenter);
  mensagem_->setMinimumWidth(320);
  mensagem_->setWordWrap(true);
  layout->addWidget(titulo);
  layout->addWidget(mensagem_);
  cancelar_ = new QPushButton(QStringLiteral("Cancelar"), this);
  cancelar_->setObjectName(QStringLiteral("btnCancelarAguarde"));
  cancelar_->setAutoDefault(false);
  // Child widgets inherit the busy cursor set on the dialog below; the arrow shows that this
  // button can still be clicked.
  cancelar_->setCursor(Qt::ArrowCursor);
  auto* linha = new QHBoxLayout;
  linha->addStretch(1);
  linha->addWidget(cancelar_);
  linha->addStretch(1);
  layout->addLayout(linha);
  // Once asked, the run stops after the file being built: the button says so.
  connect(cancelar_, &QPushButton::clicked, this, [this] {
    // Nothing here enables the button again, so a second run needs a new window to be cancellable.
    cancelar_->setEnabled(false);
    emit cancelamentoPedido();
  });
  setCursor(Qt::BusyCursor);
}

void TfrmAguardeVista::definirMensagem(const QString& texto) { mensagem_->setText(texto); }

QString TfrmAguardeVista::mensagem() const { return mensagem_->text(); }

}  // namespace mavik::ui
