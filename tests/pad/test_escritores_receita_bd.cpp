// BAL_REC.TXT and RECEITA.TXT against pad_receita.sql, for March 2025. Every expected
// line is written field by field from the fixture rows (the sums are worked out in the
// comments).

#include "pad/DespesaTeste.h"
#include "pad/EscritoresReceita.h"

using namespace mavik;
using namespace mavik::teste;

namespace {

class ReceitaTeste : public DespesaTeste {
 protected:
  void SetUp() override {
    DespesaTeste::SetUp();
    banco().carregarFixture(QStringLiteral("pad_receita.sql"));
  }
};

const QString z13 = zer(13);
const QString z12 = zer(12);

// A BAL_REC record: code digits in 20, unit, estimate, collected, zeros, name in 170,
// type, level, deduction type, updated estimate, zeros, source, complement, zeros.
QString balanco(const QString& codigo, const QString& unidade, const QString& orcada,
                const QString& realizada, const QString& nome, const QString& tipo, const QString& nivel,
                const QString& ref, const QString& atualizada, const QString& fonte,
                const QString& complemento) {
  return QStringLiteral("0000") + codigo + unidade + orcada + realizada + zer(4) + nome +
         esp(170 - nome.size()) + tipo + nivel + ref + atualizada + zer(4) + fonte + complemento + zer(4);
}

// A RECEITA record: code, unit, the twelve months, the six bimesters, deduction type,
// zeros, zeros, source, complement, zeros.
QString mensal(const QString& codigo, const QString& unidade, QStringList meses, QStringList bimestres,
               const QString& ref, const QString& fonte, const QString& complemento) {
  while (meses.size() < 12) meses << z13;
  return QStringLiteral("0000") + codigo + unidade + meses.join(QString()) + bimestres.join(QString()) + ref +
         zer(8) + fonte + complemento + zer(4);
}

const QString kFpm = QStringLiteral("1711511100000000");
const QString kIss = QStringLiteral("1114511100000000");
const QString kJuros = QStringLiteral("1321001100000000");

}  // namespace

TEST(TipoDeducaoReceita, PrefixosDoCodigoDaDeducao) {
  const std::pair<const char*, const char*> casos[] = {
      {"9111.25.0.1.00.00.00.00", "101"},
      {"9200.00.0.0.00.00.00.00", "102"},
      {"9317.00.0.0.00.00.00.00", "103"},
      {"9517.11.5.1.11.00.00.00", "105"},
      {"9617.00.0.0.00.00.00.00", "106"},
      {"9817.00.0.0.00.00.00.00", "108"},
      {"9911.00.0.0.00.00.00.00", "109"},
      {"9900.00.0.0.00.00.00.00", "000"},
      {"9417.00.0.0.00.00.00.00", "000"},
      {"1711.51.1.1.00.00.00.00", "000"},
      {"", "000"},
  };
  for (const auto& [codigo, tipo] : casos)
    EXPECT_EQ(TipoDeducaoReceita(QString::fromLatin1(codigo)), QString::fromLatin1(tipo)) << codigo;
}

// Synthetic codes first (net of deductions), then analytic ones (gross, per unit and
// source, the deduction a line of type 105 after its code's own line).
TEST_F(ReceitaTeste, BalancoDaReceita) {
  const QStringList linhas = gerar(BAL_REC, QStringLiteral("BAL_REC"), 259);
  const QStringList esperadas = {
      // 1: FPM net (60000 - 12000), interest (nothing), ISSQN 20000 + 3000 = 71000.00;
      // collected (15200 - 3040) + 4500 + (300 - 450.75) = 16509.25; updated estimate
      // (66000 - 12000) + 20000 + 3000 = 77000.00.
      balanco(QStringLiteral("1000000000000000"), zer(4), QStringLiteral("0000007100000"),
              QStringLiteral("0000001650925"), QStringLiteral("RECEITAS CORRENTES"), QStringLiteral("S"),
              QStringLiteral("01"), QStringLiteral("000"), QStringLiteral("0000007700000"), zer(4), zer(4)),
      // 11: the two ISSQN lines; 4500.00 - 150.75.
      balanco(QStringLiteral("1100000000000000"), zer(4), QStringLiteral("0000002300000"),
              QStringLiteral("0000000434925"), QStringLiteral("IMPOSTOS, TAXAS E CONTRIBUICOES"),
              QStringLiteral("S"), QStringLiteral("02"), QStringLiteral("000"),
              QStringLiteral("0000002300000"), zer(4), zer(4)),
      // 13 and 1321: only the interest line's October forecast keeps them (existence).
      // 1321 is its ancestor at levels 4 and 5: one line.
      balanco(QStringLiteral("1300000000000000"), zer(4), z13, z13, QStringLiteral("RECEITA PATRIMONIAL"),
              QStringLiteral("S"), QStringLiteral("02"), QStringLiteral("000"), z13, zer(4), zer(4)),
      balanco(QStringLiteral("1321000000000000"), zer(4), z13, z13,
              QStringLiteral("JUROS E CORRECOES MONETARIAS"), QStringLiteral("S"), QStringLiteral("04"),
              QStringLiteral("000"), z13, zer(4), zer(4)),
      // 17: FPM net: 48000.00, 12160.00, 54000.00.
      balanco(QStringLiteral("1700000000000000"), zer(4), QStringLiteral("0000004800000"),
              QStringLiteral("0000001216000"), QStringLiteral("TRANSFERENCIAS CORRENTES"),
              QStringLiteral("S"), QStringLiteral("02"), QStringLiteral("000"),
              QStringLiteral("0000005400000"), zer(4), zer(4)),
      // ISSQN under source 1.500 and under 1.600 (complement "2" padded to 0002), the
      // second with a negative collection: 300.00 - 450.75.
      balanco(kIss, QStringLiteral("0301"), QStringLiteral("0000002000000"), QStringLiteral("0000000450000"),
              QStringLiteral("ISSQN - PRINCIPAL"), QStringLiteral("A"), QStringLiteral("07"),
              QStringLiteral("000"), QStringLiteral("0000002000000"), QStringLiteral("1500"), zer(4)),
      balanco(kIss, QStringLiteral("0301"), QStringLiteral("0000000300000"), QStringLiteral("-000000015075"),
              QStringLiteral("ISSQN - PRINCIPAL"), QStringLiteral("A"), QStringLiteral("07"),
              QStringLiteral("000"), QStringLiteral("0000000300000"), QStringLiteral("1600"),
              QStringLiteral("0002")),
      // Interest: no unit, all zero, kept by its forecast.
      balanco(kJuros, zer(4), z13, z13, QStringLiteral("REMUNERACAO DE DEPOSITOS BANCARIOS"),
              QStringLiteral("A"), QStringLiteral("07"), QStringLiteral("000"), z13, QStringLiteral("1500"),
              zer(4)),
      // FPM gross: re-estimate of 20.02 in the updated estimate.
      balanco(kFpm, QStringLiteral("0301"), QStringLiteral("0000006000000"), QStringLiteral("0000001520000"),
              QStringLiteral("COTA-PARTE DO FPM"), QStringLiteral("A"), QStringLiteral("07"),
              QStringLiteral("000"), QStringLiteral("0000006600000"), QStringLiteral("1500"), zer(4)),
      // Its FUNDEB deduction: -12000.00 and -3040.00.
      balanco(kFpm, QStringLiteral("0301"), QStringLiteral("-000001200000"), QStringLiteral("-000000304000"),
              QStringLiteral("COTA-PARTE DO FPM"), QStringLiteral("A"), QStringLiteral("07"),
              QStringLiteral("105"), QStringLiteral("-000001200000"), QStringLiteral("1500"), zer(4)),
  };
  EXPECT_EQ(linhas, esperadas);
  EXPECT_TRUE(erros.entradas().isEmpty());
}

// Deductions first, then analytic codes, then synthetic ones. After March no collection,
// but the year's forecasts in the bimesters.
TEST_F(ReceitaTeste, ReceitaMesAMes) {
  const QStringList linhas = gerar(RECEITA, QStringLiteral("RECEITA"), 275);
  const QString b0 = z12;
  const QStringList esperadas = {
      mensal(
          kFpm, QStringLiteral("0301"),
          {QStringLiteral("-000000100000"), QStringLiteral("-000000100000"), QStringLiteral("-000000104000")},
          QStringList(6, QStringLiteral("-00000200000")), QStringLiteral("105"), QStringLiteral("1500"),
          zer(4)),
      // The ISSQN code under two sources: two lines, not one summed under the first.
      mensal(
          kIss, QStringLiteral("0301"),
          {QStringLiteral("0000000200000"), QStringLiteral("0000000100000"), QStringLiteral("0000000150000")},
          QStringList(6, b0), QStringLiteral("000"), QStringLiteral("1500"), zer(4)),
      mensal(kIss, QStringLiteral("0301"),
             {z13, QStringLiteral("0000000030000"), QStringLiteral("-000000045075")},
             {b0, QStringLiteral("000000100000"), QStringLiteral("000000100000"), b0,
              QStringLiteral("000000100000"), b0},
             QStringLiteral("000"), QStringLiteral("1600"), QStringLiteral("0002")),
      mensal(kJuros, zer(4), {}, {b0, b0, b0, b0, QStringLiteral("000000040000"), b0}, QStringLiteral("000"),
             QStringLiteral("1500"), zer(4)),
      mensal(
          kFpm, QStringLiteral("0301"),
          {QStringLiteral("0000000500000"), QStringLiteral("0000000500000"), QStringLiteral("0000000520000")},
          QStringList(6, QStringLiteral("000001000000")), QStringLiteral("000"), QStringLiteral("1500"),
          zer(4)),
      // 1: months net of the deduction: 4000 + 2000; 4000 + 1000 + 300; 4160 + 1500 -
      // 450.75. Bimesters: FPM 10000 each, ISSQN 1.600 1000 in the 2nd, 3rd and 5th,
      // interest 400 in the 5th.
      mensal(
          QStringLiteral("1000000000000000"), zer(4),
          {QStringLiteral("0000000600000"), QStringLiteral("0000000530000"), QStringLiteral("0000000520925")},
          {QStringLiteral("000001000000"), QStringLiteral("000001100000"), QStringLiteral("000001100000"),
           QStringLiteral("000001000000"), QStringLiteral("000001140000"), QStringLiteral("000001000000")},
          QStringLiteral("000"), zer(4), zer(4)),
      mensal(
          QStringLiteral("1100000000000000"), zer(4),
          {QStringLiteral("0000000200000"), QStringLiteral("0000000130000"), QStringLiteral("0000000104925")},
          {b0, QStringLiteral("000000100000"), QStringLiteral("000000100000"), b0,
           QStringLiteral("000000100000"), b0},
          QStringLiteral("000"), zer(4), zer(4)),
      mensal(QStringLiteral("1300000000000000"), zer(4), {},
             {b0, b0, b0, b0, QStringLiteral("000000040000"), b0}, QStringLiteral("000"), zer(4), zer(4)),
      mensal(QStringLiteral("1321000000000000"), zer(4), {},
             {b0, b0, b0, b0, QStringLiteral("000000040000"), b0}, QStringLiteral("000"), zer(4), zer(4)),
      mensal(
          QStringLiteral("1700000000000000"), zer(4),
          {QStringLiteral("0000000400000"), QStringLiteral("0000000400000"), QStringLiteral("0000000416000")},
          QStringList(6, QStringLiteral("000001000000")), QStringLiteral("000"), zer(4), zer(4)),
  };
  EXPECT_EQ(linhas, esperadas);

  // The interest code without court unit: one entry, however many months it has rows.
  ASSERT_EQ(erros.entradas().size(), 1);
  const ErroPAD& e = erros.entradas().first();
  EXPECT_EQ(e.SEQ, QStringLiteral("REC_01"));
  EXPECT_EQ(e.TIPO, QStringLiteral("RECEITA"));
  EXPECT_EQ(e.ID, QStringLiteral(" RECEITA: 1321.00.1.1.00.00.00.00"));
  EXPECT_EQ(e.ERRO, QStringLiteral("Receita sem vinculo TCE"));
  EXPECT_TRUE(e.SOLUCAO.startsWith(QStringLiteral("Para correção acesse VORELA >> Relacionamento")));
}

// Over entities 1 and 2 the council's ISSQN line is the same code under another unit: a
// line of its own in both files, and the synthetic totals take it in.
TEST_F(ReceitaTeste, GrupoSeparaAsUnidades) {
  modoGrupo();
  const QStringList balancoGrupo = gerar(BAL_REC, QStringLiteral("BAL_REC"), 259);
  EXPECT_TRUE(balancoGrupo.contains(
      balanco(kIss, QStringLiteral("0101"), QStringLiteral("0000000010000"), QStringLiteral("0000000005000"),
              QStringLiteral("ISSQN - PRINCIPAL"), QStringLiteral("A"), QStringLiteral("07"),
              QStringLiteral("000"), QStringLiteral("0000000010000"), QStringLiteral("1500"), zer(4))));
  ASSERT_FALSE(balancoGrupo.isEmpty());
  // 71000.00 + 100.00; 16509.25 + 50.00; 77000.00 + 100.00.
  EXPECT_EQ(
      balancoGrupo.first(),
      balanco(QStringLiteral("1000000000000000"), zer(4), QStringLiteral("0000007110000"),
              QStringLiteral("0000001655925"), QStringLiteral("RECEITAS CORRENTES"), QStringLiteral("S"),
              QStringLiteral("01"), QStringLiteral("000"), QStringLiteral("0000007710000"), zer(4), zer(4)));

  porta.aguardes.clear();
  const QStringList receitaGrupo = gerar(RECEITA, QStringLiteral("RECEITA"), 275);
  // 0101 sorts before 0301 among the ISSQN lines of source 1.500.
  const QString conselho = mensal(kIss, QStringLiteral("0101"), {QStringLiteral("0000000005000")},
                                  QStringList(6, z12), QStringLiteral("000"), QStringLiteral("1500"), zer(4));
  ASSERT_GE(receitaGrupo.size(), 3);
  EXPECT_EQ(receitaGrupo.at(1), conselho);
  EXPECT_TRUE(receitaGrupo.at(2).startsWith(QStringLiteral("0000") + kIss + QStringLiteral("0301")));
}
