// Qt's own texts in Portuguese once the translations are installed: a separate program, so
// that the other screens' tests keep the untranslated Qt.
#include "app/configuracao/LinhaComando.h"
#include "app/configuracao/Traducoes.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QThread>

using namespace mavik;

TEST(Traducoes, TextosDoQtEmPortugues) {
  if (!instalarTraducoes(*qApp))
    GTEST_SKIP() << "qtbase_pt_BR.qm não está instalado (pacote qt6-translations-l10n): "
                 << pastasTraducoes().join(QStringLiteral(", ")).toStdString();

  QDialogButtonBox botoes(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
  EXPECT_EQ(botoes.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
  EXPECT_EQ(botoes.button(QDialogButtonBox::Save)->text(), QStringLiteral("Salvar"));

  // The context menu of every text field.
  QLineEdit campo;
  campo.setText(QStringLiteral("texto"));
  campo.selectAll();
  std::unique_ptr<QMenu> menu(campo.createStandardContextMenu());
  QStringList textos;
  for (QAction* a : menu->actions())
    if (!a->isSeparator()) textos << a->text().section(QLatin1Char('\t'), 0, 0);
  EXPECT_TRUE(textos.contains(QStringLiteral("&Copiar"))) << textos.join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(textos.contains(QStringLiteral("Selecionar tudo")))
      << textos.join(QStringLiteral(" | ")).toStdString();
  EXPECT_FALSE(textos.contains(QStringLiteral("&Copy")));

  // Qt's own file chooser (the one used where the platform has none).
  {
    QFileDialog escolha(nullptr, QStringLiteral("Pasta do ano anterior"));
    escolha.setOption(QFileDialog::DontUseNativeDialog);
    escolha.setFileMode(QFileDialog::Directory);
    escolha.setAcceptMode(QFileDialog::AcceptOpen);
    QStringList rotulos;
    for (QLabel* l : escolha.findChildren<QLabel*>()) rotulos << l->text();
    for (QPushButton* b : escolha.findChildren<QPushButton*>()) rotulos << b->text();
    const QString todos = rotulos.join(QStringLiteral(" | "));
    EXPECT_TRUE(rotulos.contains(QStringLiteral("Cancelar"))) << todos.toStdString();
    EXPECT_FALSE(rotulos.contains(QStringLiteral("Look in:"))) << todos.toStdString();
    EXPECT_FALSE(rotulos.contains(QStringLiteral("Cancel"))) << todos.toStdString();
    // MAVIK_CAPTURAS=FOLDER keeps an image of the whole screen with the chooser open.
    if (const QString pasta = qEnvironmentVariable("MAVIK_CAPTURAS"); !pasta.isEmpty()) {
      escolha.setDirectory(QDir::homePath());
      escolha.resize(820, 500);
      escolha.show();
      for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(50);
      }
      QPixmap imagem = QGuiApplication::primaryScreen()->grabWindow(0);
      if (imagem.isNull()) imagem = escolha.grab();
      imagem.save(pasta + QStringLiteral("/seletor_pasta.png"));
    }
  }

  // Dates written by the default locale.
  EXPECT_EQ(QLocale().toString(QDate(2025, 3, 1), QLocale::LongFormat),
            QStringLiteral("sábado, 1 de março de 2025"));
  EXPECT_EQ(QLocale().toString(QDate(2025, 3, 1), QLocale::ShortFormat), QStringLiteral("01/03/2025"));

  // The command line's own messages still come out right once Qt speaks Portuguese.
  struct Caso {
    QStringList argumentos;
    QString erro;
  } casos[] = {
      {{"--mes"}, "Falta o valor da opção --mes."},
      {{"--sim=S"}, "A opção --sim não aceita valor."},
  };
  for (const Caso& c : casos) {
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("mes"), QStringLiteral("Mês."), QStringLiteral("MM")});
    parser.addOption({{QStringLiteral("s"), QStringLiteral("sim")}, QStringLiteral("Responde sim.")});
    QString erro;
    EXPECT_FALSE(analisarLinhaComando(parser, QStringList{QStringLiteral("prog")} + c.argumentos, erro));
    EXPECT_EQ(erro, c.erro);
  }
}
