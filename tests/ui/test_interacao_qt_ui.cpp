// The desktop module's interaction port: the wait window and its Cancel.
#include "ui/InteracaoComBarra.h"
#include "ui/InteracaoQt.h"
#include "ui/TfrmAguardeVista.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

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
