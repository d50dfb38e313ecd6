// The extra-budgetary accounts and their movement over the ledger.
#include "app/erros/Erros.h"
#include "support/BancoTeste.h"
#include "support/LinhasConsulta.h"

using namespace mavik;

namespace {

class DiarioExtra : public teste::TesteBanco {
 protected:
  void SetUp() override {
    TesteBanco::SetUp();
    banco().carregarFixture(QStringLiteral("pad_despesa_base.sql"));
    banco().carregarFixture(QStringLiteral("pad_diario.sql"));
  }
};

// Per account, the debits and the credits of the entries of the year (IE 2 to 30) of its
// entity on its code between the two dates, never netted: the opening credit of INSS
// RETIDO and April's debit of IRRF fall outside; entity 2's entry on the same code is its
// own account's; an account without entries gives no row.
TEST_F(DiarioExtra, MovimentoDasContasEntreDuasDatas) {
  banco().executar(
      QStringLiteral("INSERT INTO CONDIA_TCE (UG, DATAE, IE, BALCO, DEBIT, CREDI) VALUES (1, '31.03.2025', "
                     "31, '2188201010000', 1.00, 0)"));
  banco().executar(
      QStringLiteral("INSERT INTO EXTRA (EXTRA, EMPRESA, DESCRICAO, BALCO_TCE) VALUES (7, 1, 'SEM "
                     "MOVIMENTO', '2188109000000')"));
  EXPECT_EQ(teste::linhasDaConsulta(conexao(), QStringLiteral("SELECT EXTRA, DEBIT, CREDI FROM "
                                                              "SALDO_EXTRA_DATA('01.01.2025', '31.03.2025') "
                                                              "ORDER BY EXTRA")),
            (QStringList{"1|0.00|150.00", "2|40.00|40.00", "3|5.00|20.00", "4|300.00|100.00", "5|0.00|10.00",
                         "6|0.00|70.00"}));
  EXPECT_EQ(teste::linhasDaConsulta(conexao(), QStringLiteral("SELECT EXTRA, DEBIT, CREDI FROM "
                                                              "SALDO_EXTRA_DATA('01.02.2025', '28.02.2025') "
                                                              "ORDER BY EXTRA")),
            (QStringList{"1|0.00|100.00", "2|0.00|40.00", "4|300.00|0.00"}));
}

// The ledger tells an entity's accounts apart only by their code: a second account of
// the same entity and code is refused; another entity may use the code.
TEST_F(DiarioExtra, UmaContaPorCodigoNaEntidade) {
  EXPECT_THROW(banco().executar(QStringLiteral(
                   "INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO_TCE) VALUES (8, 1, '2188103010000')")),
               ErroMavik);
  EXPECT_NO_THROW(banco().executar(
      QStringLiteral("INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO_TCE) VALUES (9, 12, '2188103010000')")));
}

}  // namespace
