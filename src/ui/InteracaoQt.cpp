/*
 * Carries an operation's questions, wait texts and progress to the Qt desktop, and registers
 * itself as the port in use when constructed. mensagem() and aguarde() share the wait window, the
 * busy cursor and the count of open boxes, because a box runs its own event loop in which
 * aguarde() can be called again. A wait that ends under an open box is therefore finished by
 * mensagem() after the last box closes. Status and progress go to callbacks and are dropped when
 * none is set.
 */
#include "ui/InteracaoQt.h"

#include "ui/TfrmAguardeVista.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace mavik::ui {

// The CRLF pairs go first: replacing lone CRs first would turn each pair into two line feeds.
// "a\r\nb\rc" becomes "a\nb\nc".
QString comQuebrasDeLinha(const QString& texto) {
  QString t = texto;
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}

InteracaoQt::InteracaoQt() { definirInteracao(this); }

InteracaoQt::~InteracaoQt() {
  // Ends a wait still showing, so that neither the window nor the busy cursor outlives the port.
  aguarde({});
  definirInteracao(nullptr);
}

Resposta InteracaoQt::mensagem(const QString& texto, const QString& titulo, TipoMensagem tipo,
                               Botoes botoes) {
  // Over the wait window while it is open: a box behind it would wait unseen for an
  // answer, and the run with it.
  QWidget* pai = janelaAguarde_ ? static_cast<QWidget*>(janelaAguarde_.data()) : QApplication::activeWindow();
  QMessageBox caixa(pai);
  QString legenda = titulo;
  switch (tipo) {
    case TipoMensagem::Informacao:
      caixa.setIcon(QMessageBox::Information);
      if (legenda.isEmpty()) legenda = QStringLiteral("Informação");
      break;
    case TipoMensagem::Aviso:
      caixa.setIcon(QMessageBox::Warning);
      if (legenda.isEmpty()) legenda = QStringLiteral("Atenção");
      break;
    case TipoMensagem::Erro:
      caixa.setIcon(QMessageBox::Critical);
      if (legenda.isEmpty()) legenda = QStringLiteral("Erro");
      break;
    case TipoMensagem::Confirmacao:
      caixa.setIcon(QMessageBox::Question);
      if (legenda.isEmpty()) legenda = QStringLiteral("Confirmação");
      break;
  }
  caixa.setWindowTitle(legenda);
  caixa.setText(comQuebrasDeLinha(texto));
  switch (botoes) {
    case Botoes::Ok:
      caixa.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
      break;
    case Botoes::OkCancelar:
      caixa.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
      caixa.setEscapeButton(caixa.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole));
      break;
    // Without a Cancel button, Esc and the title bar's close answer Não; with one, as in
    // SimNaoCancelar, they answer Cancelar.
    case Botoes::SimNao:
      caixa.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
      caixa.setEscapeButton(caixa.addButton(QStringLiteral("&Não"), QMessageBox::NoRole));
      break;
    case Botoes::SimNaoCancelar:
      caixa.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
      caixa.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
      caixa.setEscapeButton(caixa.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole));
      break;
    // Same buttons as SimNao, but Enter also answers Não, so a Sim has to be chosen on purpose.
    case Botoes::NaoSim: {
      caixa.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
      QPushButton* nao = caixa.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
      caixa.setDefaultButton(nao);
      caixa.setEscapeButton(nao);
      break;
    }
  }
  // Remembers whether this call took the busy cursor off, so the box shows a normal pointer and
  // only then is the cursor put back.
  const bool tinhaCursor = cursorEspera_;
  if (tinhaCursor) QApplication::restoreOverrideCursor();
  // A count and not a flag, since the event loop of one box can open another.
  ++caixasAbertas_;
  caixa.exec();
  // A wait window that ended meanwhile goes only now: it was the open box's parent.
  if (--caixasAbertas_ == 0 && aguardeAFechar_) aguardeAFechar_->close();
  // Back to busy only while the run still waits (it may have ended meanwhile).
  if (tinhaCursor && cursorEspera_) QApplication::setOverrideCursor(Qt::BusyCursor);
  // The role given to each button above decides the answer; RejectRole falls to the default.
  switch (caixa.buttonRole(caixa.clickedButton())) {
    case QMessageBox::AcceptRole:
      return Resposta::Ok;
    case QMessageBox::YesRole:
      return Resposta::Sim;
    case QMessageBox::NoRole:
      return Resposta::Nao;
    default:
      return Resposta::Cancelar;
  }
}

// A text opens the wait window or updates it; an empty text ends the wait. A stop asked for in the
// window stays set after that, until definirCancelado(false) clears it.
void InteracaoQt::aguarde(const QString& texto) {
  if (!texto.isEmpty()) {
    if (!janelaAguarde_) {
      janelaAguarde_ = new TfrmAguardeVista(QApplication::activeWindow());
      janelaAguarde_->setAttribute(Qt::WA_DeleteOnClose);
      // Its Cancel stops the running job as the screen's own Cancel does.
      QObject::connect(janelaAguarde_, &TfrmAguardeVista::cancelamentoPedido, janelaAguarde_,
                       [this] { cancelado_.pedir(); });
      janelaAguarde_->show();
    }
    janelaAguarde_->definirMensagem(texto == QLatin1String("Aguarde...") ? QString() : texto);
    // Never over an open message box (the run's texts keep coming while it waits).
    if (caixasAbertas_ == 0) janelaAguarde_->raise();
    // Qt stacks override cursors, so repeated texts must push only one, to match the single
    // restore at the end.
    if (!cursorEspera_) {
      QApplication::setOverrideCursor(Qt::BusyCursor);
      cursorEspera_ = true;
    }
    // Lets the window repaint while holding back clicks and keys; those are handled in
    // processarEventos(), which is where a click on Cancel gets through.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  } else {
    // Closing deletes the window, and with it the box that is its child and still inside exec(),
    // so the close is put off.
    if (janelaAguarde_ && caixasAbertas_ > 0) {
      aguardeAFechar_ = janelaAguarde_;
    } else if (janelaAguarde_) {
      janelaAguarde_->close();
    }
    janelaAguarde_ = nullptr;
    if (cursorEspera_) {
      // An open box took the busy cursor off already.
      if (caixasAbertas_ == 0) QApplication::restoreOverrideCursor();
      cursorEspera_ = false;
    }
  }
}

void InteracaoQt::status(const QString& texto) {
  if (aoStatus) aoStatus(texto);
}

void InteracaoQt::progresso(Barra barra, int posicao, int maximo) {
  if (aoProgresso) aoProgresso(barra, posicao, maximo);
}

void InteracaoQt::processarEventos() { QApplication::processEvents(); }

}  // namespace mavik::ui
