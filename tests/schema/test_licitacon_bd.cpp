// The price quotations' winner is computed by VCADORC, never stored: the supplier with the
// lowest price above zero of each line (the lowest code on a tie), following any change.
#include "support/BancoTeste.h"
#include "support/ImpressaoQString.h"
#include "support/LinhasConsulta.h"

using namespace mavik;

namespace {

class Cotacao : public teste::TesteBanco {};

TEST_F(Cotacao, VencedorCalculadoPorLinha) {
  banco().executar(
      QStringLiteral("INSERT INTO CADORC (ID_CADORC, NUMLIC, LIBERADO_TELA) VALUES (1, 10, 'L')"));
  const char* precos[] = {"(1, 1, 700, 10.00)", "(1, 1, 701, 8.50)", "(1, 1, 702, 0)",
                          "(1, 2, 700, 5.00)",  "(1, 2, 701, 5.00)", "(1, 3, 702, 0)"};
  for (const char* p : precos)
    banco().executar(QStringLiteral("INSERT INTO ICADORC (ID_CADORC, ITEM, CODIF, VLRUNI) VALUES ") +
                     QString::fromLatin1(p));
  const QString consulta = QStringLiteral(
      "SELECT ITEM, CODIF, COALESCE(CAST(GANHOU AS VARCHAR(10)), '-') FROM VCADORC WHERE ID_CADORC = 1 ORDER "
      "BY ITEM, CODIF");
  EXPECT_EQ(teste::linhasDaConsulta(conexao(), consulta),
            (QStringList{"1|700|701", "1|701|701", "1|702|701", "2|700|700", "2|701|700", "3|702|-"}));
  // A changed price moves the winner.
  banco().executar(QStringLiteral("UPDATE ICADORC SET VLRUNI = 12 WHERE ITEM = 1 AND CODIF = 701"));
  EXPECT_EQ(teste::linhasDaConsulta(conexao(), consulta).first(), QStringLiteral("1|700|700"));
}

}  // namespace
