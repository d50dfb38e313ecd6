/*
 * Specifies Valor, a signed 64-bit count of ten-thousandths, from reading text and query values
 * through arithmetic to rounding and printing. Results that need more than four decimals round
 * half away from zero, and those beyond the 64-bit range throw ErroEstouro instead of wrapping.
 * Text that is no number and division by zero throw ErroConversao. Most checks build their
 * operands from text, so the parsing tests underpin the rest.
 */
#include "app/texto/Valor.h"

#include <gtest/gtest.h>

#include <limits>

using namespace mavik;
using namespace Qt::StringLiterals;

namespace {
Valor v(const char16_t* texto) { return Valor::deTexto(QString::fromUtf16(texto)); }
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
// The negative range reaches one unit further than the positive one, which is why several limits
// below are not symmetric.
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
}  // namespace

// The raw count is the value times 10000: 1.23456 is 12345.6 units and rounds to 12346. Empty text
// reads as zero, and exponents are applied before rounding, so 5e-05 is half a unit and becomes 1.
TEST(Valor, LeOTextoExatoDoBanco) {
  const struct {
    QString texto;
    std::int64_t bruto;
  } casos[] = {
      {u"1234.5600"_s, 12345600},
      {u"-0.5"_s, -5000},
      {u"+3"_s, 30000},
      {u".25"_s, 2500},
      {u"1234,56"_s, 12345600},
      {u"  7  "_s, 70000},
      {QString(), 0},
      {u"0.00005"_s, 1},  // fifth decimal 5: half away from zero
      {u"-0.00005"_s, -1},
      {u"0.00004999"_s, 0},
      {u"1.23456"_s, 12346},
      {u"922337203685477.5807"_s, kMax},
      {u"-922337203685477.5808"_s, kMin},
      // The driver hands NUMERIC columns over as the shortest text of a double:
      {u"1234567.8900000001"_s, 12345678900},
      {u"1e+05"_s, 1000000000},
      {u"-2.5E-3"_s, -25},
      {u"5e-05"_s, 1},
  };
  for (const auto& c : casos) EXPECT_EQ(Valor::deTexto(c.texto).bruto(), c.bruto) << c.texto.toStdString();
}

TEST(Valor, RecusaTextoQueNaoEValor) {
  // Blanks are tolerated around a number but not inside it, and an exponent needs digits on both
  // sides.
  for (const QString& t : {u"abc"_s, u"1.2.3"_s, u"1e"_s, u"e5"_s, u"-"_s, u"."_s, u"1 000"_s, u"12a"_s, u"--1"_s})
    EXPECT_THROW(Valor::deTexto(t), ErroConversao) << t.toStdString();
  // One unit above kMax; the same digits with a minus sign are accepted as kMin.
  EXPECT_THROW(Valor::deTexto(u"922337203685477.5808"_s), ErroEstouro);
  EXPECT_THROW(Valor::deTexto(u"99999999999999999999"_s), ErroEstouro);
}

TEST(Valor, LeOValorDeUmaConsulta) {
  EXPECT_TRUE(Valor::deVariant(QVariant()).ehZero());
  EXPECT_TRUE(Valor::deVariant(QVariant(QMetaType(QMetaType::QString))).ehZero());  // NULL column
  EXPECT_EQ(Valor::deVariant(QVariant(qlonglong(5))), Valor::deInteiro(5));
  EXPECT_EQ(Valor::deVariant(QVariant(u"12.3400"_s)), v(u"12.34"));
  EXPECT_EQ(Valor::deVariant(QVariant(0.1)), v(u"0.1"));  // never 0.1000000000000000055...
}

TEST(Valor, SomaESubtracaoSaoExatas) {
  EXPECT_EQ(v(u"0.1") + v(u"0.2"), v(u"0.3"));
  EXPECT_EQ(v(u"1000000.01") - v(u"0.02"), v(u"999999.99"));
  EXPECT_EQ(-v(u"2.5"), v(u"-2.5"));
  EXPECT_LT(v(u"-0.0001"), Valor());
  EXPECT_THROW(Valor::deBruto(kMax) + Valor::deBruto(1), ErroEstouro);
  EXPECT_THROW(Valor::deBruto(kMin) - Valor::deBruto(1), ErroEstouro);
  // The positive counterpart of kMin would be kMax + 1, which does not fit.
  EXPECT_THROW(-Valor::deBruto(kMin), ErroEstouro);
  // Scaling by 10000 overflows here although the integer itself fits: kMax / 1000 times 10000 is
  // about ten times kMax.
  EXPECT_THROW(Valor::deInteiro(kMax / 1000), ErroEstouro);
}

TEST(Valor, ProdutoEQuocienteArredondamMeioParaLongeDoZero) {
  EXPECT_EQ(v(u"1.5") * v(u"1.5"), v(u"2.25"));
  // In raw units this is 1 * 5000 / 10000 = 0.5, which rounds up to 1; with 4999 it would fall to
  // 0.
  EXPECT_EQ(v(u"0.0001") * v(u"0.5"), v(u"0.0001"));  // 0.00005 -> 0.0001
  EXPECT_EQ(v(u"-0.0001") * v(u"0.5"), v(u"-0.0001"));
  EXPECT_EQ(v(u"0.0001") * v(u"0.4999"), Valor());
  EXPECT_EQ(v(u"12.34") * 3, v(u"37.02"));
  EXPECT_EQ(v(u"1") / v(u"3"), v(u"0.3333"));
  EXPECT_EQ(v(u"2") / v(u"3"), v(u"0.6667"));
  EXPECT_EQ(v(u"-2") / v(u"3"), v(u"-0.6667"));
  EXPECT_EQ(v(u"2") / std::int64_t(-3), v(u"-0.6667"));
  EXPECT_THROW(v(u"1") / Valor(), ErroConversao);
  EXPECT_THROW(v(u"1") / std::int64_t(0), ErroConversao);
  EXPECT_THROW(Valor::deBruto(kMax) * v(u"2"), ErroEstouro);
  EXPECT_THROW(Valor::deBruto(kMax) * 2, ErroEstouro);
}

TEST(Valor, DividirArredondaOQuocienteExato) {
  // 0.4999 / 100 = 0.004999: rounded straight to two decimals it is 0.00; rounding the
  // four-decimal quotient (0.0050) again would give 0.01.
  EXPECT_EQ(dividir(v(u"0.4999"), v(u"100"), 2), Valor());
  EXPECT_EQ((v(u"0.4999") / v(u"100")).arredondado(2), v(u"0.01"));
  EXPECT_EQ(dividir(v(u"-1"), v(u"8"), 2), v(u"-0.13"));  // -0.125
  // Zero decimals rounds to a whole number: 0.125 gives 0.
  EXPECT_EQ(dividir(v(u"1"), v(u"8"), 0), Valor());
}

TEST(Valor, ArredondaETextoFixo) {
  EXPECT_EQ(v(u"1.005").arredondado(2), v(u"1.01"));
  EXPECT_EQ(v(u"-1.005").arredondado(2), v(u"-1.01"));
  EXPECT_EQ(v(u"1.0049").arredondado(2), v(u"1"));
  EXPECT_EQ(v(u"2.5").arredondado(0), v(u"3"));
  EXPECT_EQ(v(u"-2.5").arredondado(0), v(u"-3"));
  // Asking for more than the four stored decimals changes nothing.
  EXPECT_EQ(v(u"1.2345").arredondado(6), v(u"1.2345"));

  EXPECT_EQ(v(u"-1234.5").texto(2), u"-1234.50"_s);
  EXPECT_EQ(v(u"-1234.5").texto(), u"-1234.5000"_s);
  // With no decimals the separator is left out as well.
  EXPECT_EQ(v(u"0.5").texto(0, u','), u"1"_s);
  EXPECT_EQ(v(u"-0.004").texto(2), u"0.00"_s);  // rounds to zero: no sign
  EXPECT_EQ(v(u"1.5").texto(6, u','), u"1,500000"_s);
  // The magnitude of kMin does not fit in a signed 64-bit integer, so printing cannot simply
  // negate the raw count first.
  EXPECT_EQ(Valor::deBruto(kMin).texto(), u"-922337203685477.5808"_s);
  EXPECT_EQ(Valor::deBruto(kMax).texto(2), u"922337203685477.58"_s);
}
