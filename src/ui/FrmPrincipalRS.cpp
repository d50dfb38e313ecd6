/*
 * Builds the application's main window, with the button bar on the left, an MDI area beside it and
 * a status bar below, and opens the screens. criarBarra() turns the table from botoesPrincipais()
 * into buttons, and a click passes its entry to abrir(), which shows the screen as an MDI child or
 * a dialog. The status panels and the Parametros button are refreshed from the database and the
 * user's rights whenever the window is shown. Sair and Esc both take an active MDI screen into
 * account before closing the window.
 */
#include "ui/FrmPrincipalRS.h"

#include "app/ContextoAplicacao.h"
#include "app/ExecucaoEmSegundoPlano.h"
#include "app/Mensagens.h"
#include "app/UsuarioSuite.h"
#include "app/configuracao/MavikParamPadrao.h"
#include "app/texto/FuncoesGerais.h"
#include "ui/IconeAplicacao.h"
#include "ui/MostraSobreFundo.h"

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSqlQuery>
#include <QStatusBar>
#include <QVBoxLayout>

namespace mavik::ui {

TFrmPrincipalRS::TFrmPrincipalRS(ContextoAplicacao& contexto, QWidget* pai)
    : QMainWindow(pai), contexto_(contexto) {
  setObjectName(QStringLiteral("FrmPrincipalRS"));
  setWindowTitle(QStringLiteral("Tribunal de Contas do Estado do Rio Grande do Sul"));
  setWindowIcon(iconeMavik());

  auto* central = new QWidget(this);
  auto* layout = new QHBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(criarBarra());
  mdi_ = new QMdiArea(central);
  mdi_->setBackground(QColor(0x3C, 0x5A, 0x78));
  layout->addWidget(mdi_, 1);
  setCentralWidget(central);

  for (int i = 0; i < 4; ++i) {
    paineis_[i] = new QLabel(this);
    paineis_[i]->setContentsMargins(6, 0, 6, 0);
    // Panel 1 takes the spare width; the others stay as wide as their text.
    statusBar()->addWidget(paineis_[i], i == 1 ? 1 : 0);
  }
  paineis_[2]->clear();
  paineis_[3]->setText(QStringLiteral("Versão : ") + VersaoExecutavel());

  garantirMavikParamPadrao(contexto_.dm().Conexao());
}

// The bar is returned without a parent and gets one when the constructor adds it to its layout.
QWidget* TFrmPrincipalRS::criarBarra() {
  auto* barra = new QWidget;
  barra->setObjectName(QStringLiteral("barraBotoes"));
  auto* vertical = new QVBoxLayout(barra);
  vertical->setContentsMargins(6, 6, 6, 6);

  auto* rolagem = new QScrollArea(barra);
  rolagem->setWidgetResizable(true);
  rolagem->setFrameShape(QFrame::NoFrame);
  rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* grupos = new QWidget(rolagem);
  auto* layoutGrupos = new QVBoxLayout(grupos);
  layoutGrupos->setContentsMargins(0, 0, 0, 0);

  QGroupBox* grupoAtual = nullptr;
  QVBoxLayout* layoutAtual = nullptr;
  for (const BotaoPrincipal& b : botoesPrincipais()) {
    // Compares with the latest box only, so a group that came back later in the table would get a
    // second box.
    if (!grupoAtual || grupoAtual->title() != b.grupo) {
      grupoAtual = new QGroupBox(b.grupo, grupos);
      // The box is named after the first button of its group, for example "grupoGerarSiapc".
      grupoAtual->setObjectName(QStringLiteral("grupo") + b.id);
      QFont fonte = grupoAtual->font();
      fonte.setBold(true);
      grupoAtual->setFont(fonte);
      layoutAtual = new QVBoxLayout(grupoAtual);
      layoutAtual->setContentsMargins(6, 4, 6, 6);
      layoutAtual->setSpacing(4);
      layoutGrupos->addWidget(grupoAtual);
    }
    auto* botao = new QPushButton(b.texto, grupoAtual);
    QFont normal = botao->font();
    // The button inherits the bold font of its group box, so bold is switched off again.
    normal.setBold(false);
    botao->setFont(normal);
    botao->setObjectName(QStringLiteral("btn") + b.id);
    botao->setMinimumHeight(26);
    QString dica = b.dica;
    // Hints may hold a carriage return as their line break; the tooltip needs a newline, so the
    // LICITACON hint shows on two lines.
    dica.replace(QChar(13), QLatin1Char('\n'));
    if (b.abrir) {
      // Capturing b by reference works because the entries live in a static table, not in a local
      // copy.
      connect(botao, &QPushButton::clicked, this, [this, &b] { abrir(b); });
    } else {
      botao->setEnabled(false);
      dica = dica.isEmpty() ? dicaEmConstrucao() : dica + QLatin1Char('\n') + dicaEmConstrucao();
    }
    botao->setToolTip(dica);
    layoutAtual->addWidget(botao);
  }
  layoutGrupos->addStretch(1);
  rolagem->setWidget(grupos);
  vertical->addWidget(rolagem, 1);

  auto* sair = new QPushButton(QStringLiteral("Sair"), barra);
  sair->setObjectName(QStringLiteral("btnSair"));
  sair->setMinimumHeight(34);
  connect(sair, &QPushButton::clicked, this, &TFrmPrincipalRS::sair);
  vertical->addWidget(sair);
  // Room for the scroll bar, so that a short screen never covers the buttons.
  barra->setMinimumWidth(grupos->sizeHint().width() + rolagem->verticalScrollBar()->sizeHint().width() + 16);
  return barra;
}

// Finds a button by the id in its table entry: "Parametros" looks for "btnParametros". Gives null
// when there is none.
QPushButton* TFrmPrincipalRS::botao(const QString& id) const {
  return findChild<QPushButton*>(QStringLiteral("btn") + id);
}

void TFrmPrincipalRS::showEvent(QShowEvent* evento) {
  QMainWindow::showEvent(evento);
  // The LEFT JOIN keeps the CADCLI row even when TABEMPRESA has no match. Just the first row is
  // used, and without one both panels keep their text.
  QSqlQuery q = contexto_.dm().Conexao().consultar(QStringLiteral(
      "SELECT T.TIPO, C.CLNT1, C.MEXER FROM CADCLI C LEFT JOIN TABEMPRESA T ON T.EMPRESA = C.EMPRESA"));
  if (q.next()) {
    paineis_[0]->setText(q.value(2).toString().trimmed());
    paineis_[1]->setText(q.value(1).toString().trimmed());
  }
  if (QPushButton* parametros = botao(QStringLiteral("Parametros")))
    parametros->setVisible(usuarioSuite().podeVerParametros());
}

void TFrmPrincipalRS::abrir(const BotaoPrincipal& b) {
  // A std::function made from nullptr is empty, and calling it would throw.
  if (!b.abrir) return;
  // A generation running in the background owns its screen's data until it ends.
  if (ExecucaoEmSegundoPlano::emAndamento()) {
    Mensagem(
        QStringLiteral("Aguarde o término da geração em andamento (ou cancele-a) para abrir outra tela."),
        TipoMensagem::Aviso);
    return;
  }
  switch (b.abertura) {
    case Abertura::Mdi: {
      // The active screen is asked to close before the next one is created.
      if (QMdiSubWindow* ativa = mdi_->activeSubWindow(); ativa && ativa->isVisible()) ativa->close();
      // Painting is held back until the new screen is maximised, so the user does not see it being
      // built and resized.
      setUpdatesEnabled(false);
      QWidget* tela = b.abrir(contexto_, nullptr);
      // Nothing here keeps a pointer to the screen, so it has to delete itself when closed.
      tela->setAttribute(Qt::WA_DeleteOnClose);
      QMdiSubWindow* janela = mdi_->addSubWindow(tela);
      janela->showMaximized();
      setUpdatesEnabled(true);
      break;
    }
    case Abertura::Esmaecido:
    case Abertura::Modal: {
      // The dialog has this window as its parent but is deleted on leaving this block; otherwise
      // each opening would leave one more dialog alive until the window ends.
      std::unique_ptr<QWidget> tela(b.abrir(contexto_, this));
      auto* dialogo = qobject_cast<QDialog*>(tela.get());
      // A screen that is not a QDialog cannot be run as one and is dropped without being shown.
      if (!dialogo) break;
      if (b.abertura == Abertura::Esmaecido)
        MostraSobreFundo(dialogo);
      else
        dialogo->exec();
      break;
    }
  }
}

// True with a visible active child, and also when the keyboard focus is anywhere inside the MDI
// area.
bool TFrmPrincipalRS::telaAtiva() const {
  if (QMdiSubWindow* ativa = mdi_->activeSubWindow(); ativa && ativa->isVisible()) return true;
  const QWidget* foco = QApplication::focusWidget();
  return foco && mdi_->isAncestorOf(foco);
}

// Esc reaches here only when no control of the focused chain took it. A key pressed inside a
// child screen climbs up to this window too, so the window closes only when no screen is
// active: Esc belongs to the screen the person is working in.
void TFrmPrincipalRS::keyPressEvent(QKeyEvent* evento) {
  if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
    if (!telaAtiva()) close();
    // Accepted in both cases, so with a screen active Esc ends here without effect. Esc with a
    // modifier goes to the base class.
    evento->accept();
    return;
  }
  QMainWindow::keyPressEvent(evento);
}

// Works in two steps: with a screen open the first click closes that screen, and the next one
// closes the window.
void TFrmPrincipalRS::sair() {
  if (QMdiSubWindow* ativa = mdi_->activeSubWindow(); ativa && ativa->isVisible()) {
    ativa->close();
    return;
  }
  close();
}

}  // namespace mavik::ui
