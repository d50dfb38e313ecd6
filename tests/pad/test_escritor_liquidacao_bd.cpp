// LIQUIDAC.TXT against pad_despesa_liquidacao.sql; lines worked out field by field.

#include "pad/DespesaTeste.h"
#include "pad/EscritoresDespesa.h"

using namespace mavik;
using namespace mavik::teste;

namespace {

class LiquidacaoTeste : public DespesaTeste {
 protected:
  void SetUp() override {
    DespesaTeste::SetUp();
    banco().carregarFixture(QStringLiteral("pad_despesa_empenho.sql"));
    banco().carregarFixture(QStringLiteral("pad_despesa_liquidacao.sql"));
  }
  QStringList gerarLiquidacao() { return gerar(LIQUIDAC, QStringLiteral("LIQUIDAC"), 709); }
};

// The contract fields 9-12 of a commitment without contract.
QString semContrato(const char* existeCT) {
  return QString() + existeCT +  // 9 EXISTECT
         zer(20) +               // 10 NUMERO_TCE empty
         esp(20) +               // 11 NUMERO empty
         "0000";                 // 12 ANOC empty
}

// Commitment 7 (3211 line): 500.00 and its 200.00 annulment of the same day and (empty)
// description summed into one line.
QString linha7() {
  return QString() + "000" + "2022" + "000007" +  // 1 commitment number
         "00000000000000000001" +                 // 2 NUMSUB
         "10012025" +                             // 3
         "0000000030000" + "+" +                  // 4, 5 500.00 - 200.00
         esp(165) + zer(30) +                     // 6, 7
         hist("NADA INFORMADO") +                 // 8
         semContrato("N") +                       // 9-12 CATEC_ANT 3.3...: not personnel
         "N" + zer(9) + esp(3) +                  // 13-15 no invoice
         "X";                                     // 16 no instrument
}

// Commitment 42 with contract 0012/25 (contract number 12/2025, year 2025, instrument CON).
QString linha42(const QString& numsub, const QString& data, const QString& valor, const QString& sinal,
                const QString& historico, const QString& nota, const QString& serie, bool porCodigo) {
  return QString() + "000" + "2025" + "000042" +  // 1
         numsub +                                 // 2
         data +                                   // 3
         valor + sinal +                          // 4, 5
         esp(165) + zer(30) +                     // 6, 7
         hist(historico) +                        // 8
         "S" +                                    // 9 has a contract
         (porCodigo ? "00000000000000000012"      // 10 first four of the code: 0012
                    : "00000000000000122025") +   //    or the contract number 12/2025
         (porCodigo ? "0012" + esp(16)            // 11 the same as text
                    : "12/2025" + esp(13)) +      //
         "2025" +                                 // 12 CTR.ANO
         "S" +
         nota + serie +  // 13-15
         "C";            // 16 CON, first character
}

// Commitment 44 with contract 0003/24 (no number, no year, price-register minutes).
QString linha44(bool porCodigo) {
  return QString() + "000" + "2025" + "000044" +  // 1
         "00000000000000000001" +                 // 2
         "31032025" +                             // 3
         "0000000500000" + "+" +                  // 4, 5
         esp(165) + zer(30) +                     // 6, 7
         hist("SERVICOS PRESTADOS") +             // 8
         "S" +                                    // 9
         (porCodigo ? "00000000000000000003"      // 10 0003
                    : zer(20)) +                  //    null number -> 0000
         (porCodigo ? "0003" : "0000") +
         esp(16) +               // 11
         "0000" +                // 12 null year -> 0000
         "N" + zer(9) + "X  " +  // 13-15 invoice "0" is no invoice; series X
         "N";                    // 16 ARP -> N
}

// Commitment 50: personnel (3.1) without contract.
QString linha50() {
  return QString() + "000" + "2025" + "000050" + "00000000000000000001" + "05022025" +  // 1-3
         "0000000030000" + "+" + esp(165) + zer(30) +                                   // 4-7
         hist("FOLHA") +                                                                // 8
         semContrato("X") +                                                             // 9-12
         "N" + zer(9) + esp(3) + "X";                                                   // 13-16
}

QStringList esperadas(bool porCodigo) {
  return {
      linha7(),
      linha42("00000000000000000001", "20012025", "0000000100000", "+", "LIQUIDACAO PARCIAL", "000000123",
              esp(3), porCodigo),
      linha42("00000000000000000001", "25012025", "0000000010000", "-", "ESTORNO", "000000123", esp(3),
              porCodigo),
      linha42("00000000000000000002", "20022025", "0000000023450", "+", "LIQUIDACAO FINAL", "000004567",
              "A1 ", porCodigo),
      linha44(porCodigo),
      linha50(),
  };
}

}  // namespace

TEST_F(LiquidacaoTeste, ContratoPeloCodigoENotaSemSerieRegistradaUmaVez) {
  const QStringList linhas = gerarLiquidacao();
  EXPECT_EQ(linhas, esperadas(true));

  // Invoice 123 without series is on two lines of liquidation 42/1: one entry.
  ASSERT_EQ(erros.entradas().size(), 1);
  const ErroPAD& e = erros.entradas().first();
  EXPECT_EQ(e.SEQ, QStringLiteral("LIQ_01"));
  EXPECT_EQ(e.STATUS, QStringLiteral("E"));
  EXPECT_EQ(e.TIPO, QStringLiteral("LIQUIDACAO"));
  EXPECT_EQ(e.ID, QStringLiteral("Empenho: 42 Liquidação:1"));
  EXPECT_EQ(e.ERRO, QStringLiteral("Liquidação sem série da nota informada"));
  EXPECT_EQ(e.SOLUCAO,
            QStringLiteral("Para correção acesse CONTAS >> Despesa >> Liquidação. Localize a "
                           "liquidação informada e altere os dados da nota fiscal e insira o número "
                           "da série, caso não há informação na Nota, informe 0"));
}

TEST_F(LiquidacaoTeste, ContratoPeloNumero) {
  parametros.contratoPad = QStringLiteral("CTR.CONTRATONUM");
  EXPECT_EQ(gerarLiquidacao(), esperadas(false));
}

TEST_F(LiquidacaoTeste, ExpressaoDeContratoDesconhecidaNaoChegaAoSQL) {
  parametros.contratoPad = QStringLiteral("1) OR (1=1");
  EXPECT_EQ(gerarLiquidacao(), esperadas(false));
}

TEST_F(LiquidacaoTeste, ModoGrupoIncluiACamara) {
  modoGrupo();
  const QStringList linhas = gerarLiquidacao();
  ASSERT_EQ(linhas.size(), 7);
  // Entity 1's lines come first (grouping order), then commitment 5 of entity 2.
  EXPECT_EQ(linhas.mid(0, 6), esperadas(true));
  EXPECT_EQ(linhas[6], QString() + "000" + "2025" + "000005" + "00000000000000000001" + "06032025" +
                           "0000000010000" + "+" + esp(165) + zer(30) + hist("SUBSIDIO MARCO") +
                           semContrato("X") +  // 3.1.90.11.00, no contract
                           "N" + zer(9) + esp(3) + "X");
}
