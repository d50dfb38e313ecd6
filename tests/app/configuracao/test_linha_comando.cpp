/*
 * Feeds a table of argument lists to analisarLinhaComando, with a new parser for each row that
 * knows --mes with a value and -s/--sim without one, and checks both the verdict and the
 * Portuguese error text.
 */
#include "app/configuracao/LinhaComando.h"

#include <gtest/gtest.h>

using mavik::analisarLinhaComando;

namespace {

struct Caso {
  QStringList argumentos;
  bool aceita;
  QString erro;
};

}  // namespace

TEST(LinhaComando, ErrosDoAnalisadorEmPortugues) {
  const Caso casos[] = {
      {{"--mes", "12", "pad"}, true, {}},
      {{"--mes=12", "-s"}, true, {}},
      {{"--mess", "12"}, false, "Opção desconhecida: --mess."},
      {{"-x", "--outra"}, false, "Opções desconhecidas: -x, --outra."},
      {{"--mes"}, false, "Falta o valor da opção --mes."},
      {{"--sim=S"}, false, "A opção --sim não aceita valor."},
  };
  for (const Caso& c : casos) {
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("mes"), QStringLiteral("Mês."), QStringLiteral("MM")});
    parser.addOption({{QStringLiteral("s"), QStringLiteral("sim")}, QStringLiteral("Responde sim.")});
    // Starts with text in it, so the accepted rows, which expect an empty string, also show that
    // success clears what an earlier call left.
    QString erro = QStringLiteral("resto de uma chamada anterior");
    const bool aceita =
        analisarLinhaComando(parser, QStringList{QStringLiteral("mavik-cli")} + c.argumentos, erro);
    EXPECT_EQ(aceita, c.aceita) << c.argumentos.join(u' ').toStdString();
    EXPECT_EQ(erro, c.erro) << c.argumentos.join(u' ').toStdString();
  }
}
