// The ledger postings as the journal reads them: the accounting block is sixteen
// characters (a four-character prefix and the twelve-character block).
#include "support/BancoTeste.h"
#include "support/LinhasConsulta.h"

using namespace mavik;

namespace {

class Razao : public teste::TesteBanco {};

TEST_F(Razao, BlocoContabilCabeInteiro) {
  banco().executar(
      QStringLiteral("INSERT INTO CONDIA_TCE (UG, DATAE, IE, BALCO, DEBIT, CREDI, BLCONT) "
                     "VALUES (1, '01.03.2025', 2, '1111101000000', 10.00, 0, 'BLC-202500000123')"));
  EXPECT_EQ(
      teste::linhasDaConsulta(conexao(), QStringLiteral("SELECT BLCONT, SUBSTRING(BLCONT FROM 5 FOR 12) "
                                                        "FROM CONDIA_TCE")),
      QStringList{QStringLiteral("BLC-202500000123|202500000123")});
}

}  // namespace
