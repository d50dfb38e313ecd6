/*
 * Fixes the exact output of the text cleaning and fixed-width routines, character by character.
 * Cleaning cases run as a parameterised suite, while the padding routines share a table that calls
 * each through one signature. The main distinction to preserve is which end survives when a text
 * is too long: numeric fields keep the right end, codes and plain texts the left.
 */
#include "app/texto/FuncoesTexto.h"

#include <gtest/gtest.h>

#include <functional>

using namespace mavik;
using namespace Qt::StringLiterals;

namespace {

struct Caso {
  QString entrada;
  QString esperado;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Caso.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Caso& c, std::ostream* os) { *os << '"' << c.entrada.toStdString() << '"'; }

}  // namespace

class LimpezaTCE : public ::testing::TestWithParam<Caso> {};

TEST_P(LimpezaTCE, LimpaComoOTribunalPede) {
  EXPECT_EQ(TIRACARACTERTCE(GetParam().entrada), GetParam().esperado);
}

// Each Caso becomes a test of its own, so one failure does not hide the others. Expected spacing
// depends on the single pass over pairs: collapsing runs completely would turn "A B  C  D" into "A
// B C D" and break the second case.
INSTANTIATE_TEST_SUITE_P(
    Casos, LimpezaTCE,
    ::testing::Values(
        // apostrophe and slash become spaces, hyphen and dot go, accents folded, upper case
        Caso{u"José D'Ávila-Souza/ME."_s, u"JOSE D AVILASOUZA ME"_s},
        // pairs of spaces in one pass: two -> one, three -> two, four -> two
        Caso{u"  a  b   c    d  "_s, u"A B  C  D"_s},
        Caso{u"a / b"_s, u"A  B"_s},    // " / " is three spaces after step 4
        Caso{u"a\nb"_s, u"A\nB"_s},     // LF kept
        Caso{u"x\ty"_s, u"X\tY"_s},     // TAB kept
        Caso{u"a\r\nb"_s, u"A \nB"_s},  // CR becomes a space, LF stays
        Caso{u"\t a \n"_s, u"A"_s},     // trim takes control characters at the ends
        Caso{u"ação ñ ª º § ø"_s, u"ACAO N ª º § ø"_s}, Caso{u"1–2_3.4`5´6"_s, u"123456"_s},
        Caso{u"\"Fulano\""_s, u"FULANO"_s}, Caso{u"C:\\pasta"_s, u"C: PASTA"_s}, Caso{u"'''"_s, QString()},
        Caso{QString(), QString()}));

TEST(LimpaSemEspaco, TiraTodosOsEspacos) {
  EXPECT_EQ(LimpaSemEspaco(u"José D'Ávila-Souza/ME."_s), u"JOSEDAVILASOUZAME"_s);
  EXPECT_EQ(LimpaSemEspaco(u" 12.345-6 "_s), u"123456"_s);
  // Only spaces are removed; the line feed survives here just as it does in TIRACARACTERTCE.
  EXPECT_EQ(LimpaSemEspaco(u"a\nb c"_s), u"A\nBC"_s);
}

TEST(TiraAcento, TabelaCompletaEOResto) {
  EXPECT_EQ(TiraAcento(u"áâãàäåÁÂÃÀÄÅéêèëÉÊÈËíîìïÍÎÌÏóôõòöÓÔÕÒÖúûùüÚÛÙÜçÇñÑýÿÝ"_s),
            u"aaaaaaAAAAAAeeeeEEEEiiiiIIIIoooooOOOOOuuuuUUUUcCnNyyY"_s);
  // Not in the table: stays as it is.
  EXPECT_EQ(TiraAcento(u"ª º ° § Æ ø ß Ð x"_s), u"ª º ° § Æ ø ß Ð x"_s);
}

// Text before a break is trimmed at both ends, then the separator is added, then the rest follows
// untouched. For "a  \r\n  b" that is "a", one space and "  b", hence three spaces. A tab counts
// as a break too, and text without any break keeps its trailing space.
TEST(TrocaQuebraLinha, AparaOQueVeioAntesEAcrescentaOSeparador) {
  const struct {
    QString texto, separador, esperado;
  } casos[] = {
      {u"linha 1\r\nlinha 2"_s, u" "_s, u"linha 1 linha 2"_s},  // CR LF -> one space
      {u"a  \r\n  b"_s, u" "_s, u"a   b"_s},                    // what follows the break is not trimmed
      {u"\tx"_s, u"|"_s, u"|x"_s},
      {u"x\n"_s, u";"_s, u"x;"_s},
      {u"  a\rb"_s, u"-"_s, u"a-b"_s},  // the leading spaces go with the trim
      {u"sem quebra "_s, u" "_s, u"sem quebra "_s},
  };
  for (const auto& c : casos)
    EXPECT_EQ(TrocaQuebraLinha(c.texto, c.separador), c.esperado) << c.texto.toStdString();
  // Then the cleaning: the free-text fields of the files.
  EXPECT_EQ(TIRACARACTERTCE(TrocaQuebraLinha(u"Obs.:\r\nlinha\tdois"_s, u" "_s)), u"OBS: LINHA DOIS"_s);
}

TEST(TextoSimples, PontoEspacoBrancoENumero) {
  EXPECT_EQ(TiraPonto(u"1.234.5"_s), u"12345"_s);
  EXPECT_EQ(TiraEspaco(u" a b "_s), u"ab"_s);
  EXPECT_TRUE(EmBranco(QString()));
  EXPECT_TRUE(EmBranco(u"   "_s));
  EXPECT_FALSE(EmBranco(u" \t"_s));  // only character 32 counts as blank
  EXPECT_FALSE(EmBranco(u" a"_s));
  EXPECT_TRUE(EhNumero(u'5'));
  EXPECT_FALSE(EhNumero(u'a'));
  EXPECT_FALSE(EhNumero(QChar(0x0663)));  // an Arabic-Indic digit is not "0".."9"
}

// Non-digits are dropped first, then the result is cut or zero-filled to the width: "12.345-6"
// becomes 123456, and width 4 keeps 3456. The routines with X in the name also keep that letter,
// in upper case, so "1234-x" at width 6 gives 01234X. A sign is lost, so callers must carry it
// separately.
TEST(LarguraFixa, CampoNumericoGuardaOsDigitosDaDireita) {
  const struct {
    std::function<QString(const QString&, int)> rotina;
    const char* nome;
    QString texto;
    int w;
    QString esperado;
  } casos[] = {
      {STRZEROTCE, "STRZEROTCE", u"12.345-6"_s, 4, u"3456"_s},
      {STRZEROTCE, "STRZEROTCE", QString(), 3, u"000"_s},
      {STRZEROTCE, "STRZEROTCE", u"123"_s, 5, u"00123"_s},
      {STRZEROTCE, "STRZEROTCE", u"a1b2"_s, 2, u"12"_s},
      {STRZEROTCE, "STRZEROTCE", u"123"_s, 0, QString()},
      {STRZEROTCE, "STRZEROTCE", u"123456789012345"_s, 14, u"23456789012345"_s},
      {NUMERICOTCE, "NUMERICOTCE", u"12.345-6"_s, 8, u"00123456"_s},
      {NUMERICOTCE, "NUMERICOTCE", u"José 12"_s, 4, u"0012"_s},
      {ValorNumerico, "ValorNumerico", u"-1234,50"_s, 13, u"0000000123450"_s},
      {NUMERICOXTCE, "NUMERICOXTCE", u"1234-x"_s, 6, u"01234X"_s},
      {NUMERICOXTCE, "NUMERICOXTCE", u"12X"_s, 2, u"2X"_s},
      {NUMERICOXTCE, "NUMERICOXTCE", u"abc"_s, 3, u"000"_s},
      {StrZeroX, "StrZeroX", u"9.8x"_s, 4, u"098X"_s},
  };
  // All rows share this one assertion, so the routine's name and arguments are printed to tell
  // which row failed.
  for (const auto& c : casos)
    EXPECT_EQ(c.rotina(c.texto, c.w), c.esperado)
        << c.nome << "(" << c.texto.toStdString() << ", " << c.w << ")";

  EXPECT_EQ(IntZero(42, 5), u"00042"_s);
  // A number too wide for the field loses its leading digits without any error.
  EXPECT_EQ(IntZero(123456, 4), u"3456"_s);
  EXPECT_EQ(IntZero(72024, 6), u"072024"_s);
}

TEST(LarguraFixa, CodigosETextosGuardamOsCaracteresDaEsquerda) {
  // The same 15 digits go through both routines at width 14: this one drops the final 5,
  // STRZEROTCE drops the leading 1. Swapping one for the other changes data only when the input is
  // too long.
  EXPECT_EQ(ZeroEsquerda(u"123456789012345"_s, 14), u"12345678901234"_s);
  EXPECT_EQ(STRZEROTCE(u"123456789012345"_s, 14), u"23456789012345"_s);
  EXPECT_EQ(ZeroEsquerda(u"12"_s, 4), u"0012"_s);
  EXPECT_EQ(ZeroEsquerda(QString(), 2), u"00"_s);
  EXPECT_EQ(ZeroDireita(u"12"_s, 4), u"1200"_s);
  EXPECT_EQ(ZeroDireita(u"12345"_s, 3), u"123"_s);
  // The width comes first here, unlike in the zero-filling routines.
  EXPECT_EQ(EspacoDireita(5, u"ABCDEFG"_s), u"ABCDE"_s);
  EXPECT_EQ(EspacoDireita(5, u"AB"_s), u"AB   "_s);
  EXPECT_EQ(EspacoDireita(0, u"AB"_s), QString());
  EXPECT_EQ(Direita(u"ABCDE"_s, 2), u"DE"_s);
  // A text shorter than the requested length is returned as it is, without padding.
  EXPECT_EQ(Direita(u"AB"_s, 5), u"AB"_s);
  EXPECT_EQ(Direita(u"AB"_s, 0), QString());
  EXPECT_EQ(Replica(3, u'*'), u"***"_s);
  EXPECT_EQ(Replica(0, u'*'), QString());
  // A negative count behaves like zero, so a computed width minus length may go below zero.
  EXPECT_EQ(Replica(-1, u'*'), QString());
}
