// The desktop module's interaction port: the wait window and its Cancel.
#include "ui/InteracaoComBarra.h"
#include "ui/InteracaoQt.h"
#include "ui/TfrmAguardeVista.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

using namespace mavik;
using namespace mavik::ui;

// The wait window's own Cancel stops the job as the running screen's Cancel does: the
// screen's port (over the desktop one) answers cancelled, and the button is not pressed twice.
TEST(InteracaoQt, CancelarDaJanelaAguardePedeParada) {
  InteracaoQt qt;
  QProgressBar parte;
  QProgressBar total;
  QLabel status;
  InteracaoComBarra tela(&parte, &total, &status);
  EXPECT_FALSE(interacao().cancelado());

  interacao().aguarde(QStringLiteral("Aguarde..."));
  interacao().aguarde(QStringLiteral("Gerando arquivo: EMPENHO.TXT..."));
  TfrmAguardeVista* janela = qt.janelaAguarde();
  ASSERT_NE(janela, nullptr);
  EXPECT_EQ(janela->windowTitle(), QStringLiteral("Aguarde..."));
  EXPECT_EQ(janela->mensagem(), QStringLiteral("Gerando arquivo: EMPENHO.TXT..."));
  EXPECT_EQ(janela->btnCancelar()->text(), QStringLiteral("Cancelar"));
  janela->btnCancelar()->click();
  EXPECT_TRUE(qt.cancelado());
  EXPECT_TRUE(interacao().cancelado());
  EXPECT_FALSE(janela->btnCancelar()->isEnabled());

  // Progress and status go to the screen's bars and label; no maximum means busy.
  interacao().progresso(Barra::Parte, 300, 0);
  EXPECT_EQ(parte.maximum(), 0);
  interacao().progresso(Barra::Total, 2, 5);
  EXPECT_EQ(total.value(), 2);
  EXPECT_EQ(total.maximum(), 5);
  interacao().status(QStringLiteral("Geração concluída: 2 arquivo(s) gravado(s)."));
  EXPECT_EQ(status.text(), QStringLiteral("Geração concluída: 2 arquivo(s) gravado(s)."));

  interacao().aguarde(QString());
  EXPECT_EQ(qt.janelaAguarde(), nullptr);
}

// A message during a run stands over the wait window (a box behind it would wait unseen
// and hold the run); a question whose Sim writes data answers Não to Enter.
TEST(InteracaoQt, MensagemSobreAJanelaAguardeENaoPorPadrao) {
  InteracaoQt qt;
  interacao().aguarde(QStringLiteral("Gerando arquivo: EMPENHO.TXT..."));
  ASSERT_NE(qt.janelaAguarde(), nullptr);
  QWidget* pai = nullptr;
  QString padrao;
  QTimer::singleShot(0, [&] {
    auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!caixa) return;
    pai = caixa->parentWidget();
    padrao = caixa->defaultButton() ? caixa->defaultButton()->text() : QString();
    if (const QString captura = qEnvironmentVariable("MAVIK_CAPTURA_MENSAGEM"); !captura.isEmpty())
      caixa->grab().save(captura);
    // The run keeps telling its progress meanwhile; the box stays the one in front.
    interacao().aguarde(QStringLiteral("Gerando arquivo: LIQUIDAC.TXT..."));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(caixa, &enter);
  });
  EXPECT_EQ(interacao().mensagem(QStringLiteral("Confirma importar os arquivos do ano anterior?"), {},
                                 TipoMensagem::Confirmacao, Botoes::NaoSim),
            Resposta::Nao);
  EXPECT_EQ(pai, qt.janelaAguarde());
  EXPECT_EQ(padrao, QStringLiteral("&Não"));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  interacao().aguarde(QString());
}
