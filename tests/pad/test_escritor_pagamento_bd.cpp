// PAGAMENT.TXT against pad_despesa_pagamento.sql; lines worked out field by field.

#include "pad/DespesaTeste.h"
#include "pad/EscritoresDespesa.h"

using namespace mavik;
using namespace mavik::teste;

namespace {

class PagamentoTeste : public DespesaTeste {
 protected:
  void SetUp() override {
    DespesaTeste::SetUp();
    for (const char* f :
         {"pad_despesa_empenho.sql", "pad_despesa_liquidacao.sql", "pad_despesa_pagamento.sql"})
      banco().carregarFixture(QString::fromLatin1(f));
  }
  QStringList gerarPagamento() { return gerar(PAGAMENT, QStringLiteral("PAGAMENT"), 673); }
};

QString linha(const QString& numero, const QString& ordem, const QString& data, const QString& valor,
              const QString& sinal, const QString& debito, const QString& codlo, const QString& credito,
              const QString& historico, const QString& numliq) {
  return numero +           // 1 commitment number
         ordem +            // 2 ORDPGSEQ in 20
         data +             // 3
         valor + sinal +    // 4, 5
         esp(120) +         // 6
         esp(30) +          // 7
         debito +           // 8 DEBITO in 20
         codlo +            // 9 organ + unit of the budget line
         credito +          // 10 bank account's ledger code in 20
         codlo +            // 11 again
         hist(historico) +  // 12 the commitment's description
         numliq;            // 13 NUMLIQ in 20
}

const QString kDebitoPadrao = QStringLiteral("00000000000213110100");  // BALCO_CREDITO not "2..."
const QString kBanco1 = QStringLiteral("00000000000111111901");
const QString kBanco2 = QStringLiteral("00000000000111111902");
const QString kLiq1 = QStringLiteral("00000000000000000001");

QStringList esperadasEntidade1() {
  const QString e42 = QStringLiteral(
      "000"
      "2025"
      "000042");
  const QString h42 = QStringLiteral("AQUISICAO DE MATERIAL DE EXPEDIENTE");
  const QString debito42 = QStringLiteral("00000000000213110200");  // BALCO_CREDITO 213110200
  return {
      // Commitment 7 (2022, 3211): its liquidation's annulment row does not double the payment.
      linha(QStringLiteral("000"
                           "2022"
                           "000007"),
            QStringLiteral("00000000000000000090"), QStringLiteral("15012025"),
            QStringLiteral("0000000030000"), QStringLiteral("+"), kDebitoPadrao, QStringLiteral("0301"),
            kBanco1, QStringLiteral("NADA INFORMADO"), kLiq1),
      // Commitment 42, order 100 split over the two bank accounts: one line per account.
      linha(e42, QStringLiteral("00000000000000000100"), QStringLiteral("30012025"),
            QStringLiteral("0000000060000"), QStringLiteral("+"), debito42, QStringLiteral("0301"), kBanco1,
            h42, kLiq1),
      linha(e42, QStringLiteral("00000000000000000100"), QStringLiteral("30012025"),
            QStringLiteral("0000000030000"), QStringLiteral("+"), debito42, QStringLiteral("0301"), kBanco2,
            h42, kLiq1),
      // Commitment 42, liquidation 2.
      linha(e42, QStringLiteral("00000000000000000110"), QStringLiteral("25022025"),
            QStringLiteral("0000000023450"), QStringLiteral("+"), debito42, QStringLiteral("0301"), kBanco1,
            h42, QStringLiteral("00000000000000000002")),
      // Commitment 44: an annulled payment on the last day (the April one is out).
      linha(QStringLiteral("000"
                           "2025"
                           "000044"),
            QStringLiteral("00000000000000000120"), QStringLiteral("31032025"),
            QStringLiteral("0000000005000"), QStringLiteral("-"), kDebitoPadrao, QStringLiteral("0301"),
            kBanco2, QStringLiteral("MANUTENCAO DE VEICULOS"), kLiq1),
      // Commitment 51 of 2024 on the 3212 line, unit 02; no liquidation row -> NUMLIQ 1.
      linha(QStringLiteral("000"
                           "2024"
                           "000051"),
            QStringLiteral("00000000000000000130"), QStringLiteral("10022025"),
            QStringLiteral("0000000007000"), QStringLiteral("+"), QStringLiteral("00000000000218810101"),
            QStringLiteral("0302"), kBanco1, QStringLiteral("RESTOS NAO PROCESSADOS"), kLiq1),
  };
}

}  // namespace

TEST_F(PagamentoTeste, UmaLinhaPorContaBancariaDoPagamento) {
  EXPECT_EQ(gerarPagamento(), esperadasEntidade1());
  EXPECT_FALSE(erros.comErros());
}

TEST_F(PagamentoTeste, ModoGrupoIncluiACamara) {
  modoGrupo();
  QStringList esperadas = esperadasEntidade1();
  esperadas << linha(QStringLiteral("000"
                                    "2025"
                                    "000005"),
                     QStringLiteral("00000000000000000005"), QStringLiteral("06032025"),
                     QStringLiteral("0000000010000"), QStringLiteral("+"), kDebitoPadrao,
                     QStringLiteral("0101"), kBanco1, QStringLiteral("SUBSIDIO DOS VEREADORES"), kLiq1);
  EXPECT_EQ(gerarPagamento(), esperadas);
}

// The executive entity keeps the payments of units mapped to the legislative code "02":
// the commitment and liquidation files keep them too.
TEST_F(PagamentoTeste, UnidadeLegislativaNaoSaiDoArquivoDoExecutivo) {
  banco().executar(
      QStringLiteral("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES (1, '03', 'SECRETARIA');\n"
                     "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, CODTCE) VALUES (1, '03', '01', "
                     "'010301', '02');\n"));
  EXPECT_EQ(gerarPagamento().size(), 6);
}
