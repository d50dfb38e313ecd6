/*
 * Pins down how decimal amounts become fixed-width text, how rounding treats halves, and how dates
 * are formatted, recognised as empty and bounded by month. Amounts start as exact text turned into
 * Valor, pass through FormataDecimal and, for the amount field, through ValorNumerico, which keeps
 * only the digits.
 */
#include "app/texto/FuncoesNumero.h"
#include "app/texto/FuncoesTexto.h"

#include <gtest/gtest.h>

using namespace mavik;
using namespace Qt::StringLiterals;

namespace {
// Building from text keeps halves exact; a double literal such as 1.005 is already slightly off
// before any rounding.
Valor v(const char16_t* texto) { return Valor::deTexto(QString::fromUtf16(texto)); }
}  // namespace

// Halves move away from zero on both sides, and a negative that rounds to zero loses its sign:
// -0.004 gives 0,00.
TEST(FormataDecimal, CasasFixasComVirgula) {
  const struct {
    int casas;
    const char16_t* valor;
    QString esperado;
  } casos[] = {
      {2, u"-1234.5", u"-1234,50"_s}, {2, u"0.005", u"0,01"_s},  {2, u"-0.005", u"-0,01"_s},
      {2, u"0.0049", u"0,00"_s},      {0, u"2.5", u"3"_s},       {0, u"-2.5", u"-3"_s},
      {4, u"1", u"1,0000"_s},         {2, u"-0.004", u"0,00"_s}, {2, u"1234567890.1", u"1234567890,10"_s},
  };
  for (const auto& c : casos)
    EXPECT_EQ(FormataDecimal(c.casas, v(c.valor)), c.esperado) << QString::fromUtf16(c.valor).toStdString();
}

TEST(FormataDecimal, ValorEmCentavosDoCampoDeQuantia) {
  // The amount field: digits of the two-decimal text, 13 wide, sign elsewhere.
  EXPECT_EQ(ValorNumerico(FormataDecimal(2, v(u"-1234.5")), 13), u"0000000123450"_s);
  // Rounding comes before the padding: 0.005 becomes 0,01, whose digits 001 are filled to 13
  // places.
  EXPECT_EQ(ValorNumerico(FormataDecimal(2, v(u"0.005")), 13), u"0000000000001"_s);
  EXPECT_EQ(ValorNumerico(FormataDecimal(2, Valor()), 13), u"0000000000000"_s);
}

TEST(Arredonda, MeioParaLongeDoZero) {
  EXPECT_EQ(Arredonda(2, v(u"1.005")), v(u"1.01"));
  EXPECT_EQ(Arredonda(2, v(u"-1.005")), v(u"-1.01"));
  EXPECT_EQ(Arredonda(2, v(u"1.0049")), v(u"1"));
  EXPECT_EQ(Arredonda(1, v(u"0.05")), v(u"0.1"));
}

TEST(Datas, FormataDataVaziaEUltimoDia) {
  EXPECT_EQ(FormataData(QDate(2025, 3, 5)), u"05032025"_s);
  EXPECT_EQ(FormataData(QDate(2024, 12, 31)), u"31122024"_s);
  // A null date still fills the eight positions, so the field keeps its width.
  EXPECT_EQ(FormataData(QDate()), u"00000000"_s);

  // The date 30/12/1899 counts as empty in either day and month order, with slashes or dots and
  // with blanks around it.
  for (const QString& t : {u"30/12/1899"_s, u"00000000"_s, QString(), u"   "_s, u" 30.12.1899 "_s, u"/  /"_s,
                           u"12/30/1899"_s, u"00.00.0000"_s})
    EXPECT_TRUE(DataVazia(t)) << t.toStdString();
  // The very next day is a real date, and a lone zero is not taken as an empty date.
  for (const QString& t : {u"01/01/2025"_s, u"31/12/1899"_s, u"0"_s})
    EXPECT_FALSE(DataVazia(t)) << t.toStdString();

  EXPECT_EQ(UltimoDiaMes(2, 2024), 29);
  EXPECT_EQ(UltimoDiaMes(12, 2025), 31);
  EXPECT_EQ(UltimoDiaMes(2, 2025), 28);
  // A century year is a leap year only when divisible by 400, so 1900 has 28 days in February and
  // 2000 has 29.
  EXPECT_EQ(UltimoDiaMes(2, 1900), 28);
  EXPECT_EQ(UltimoDiaMes(2, 2000), 29);
  EXPECT_EQ(UltimoDiaMes(4, 2025), 30);
  EXPECT_THROW(UltimoDiaMes(0, 2025), ErroConversao);
  EXPECT_THROW(UltimoDiaMes(13, 2025), ErroConversao);
}
