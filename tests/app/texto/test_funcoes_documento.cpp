/*
 * Exercises the document, SQL filter and general helpers with fixed inputs and exact expected
 * results. Document numbers are stripped first and their check digits validated afterwards, since
 * the validators throw on punctuation. The year set by definirExercicioDocumentos is state that
 * outlives the call and steers the one-argument SoNumeroCNPJ, so the order of those lines matters.
 * The folder checks also build on each other.
 */
#include "app/texto/FuncoesDocumento.h"
#include "app/texto/FuncoesGerais.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

using namespace mavik;
using namespace Qt::StringLiterals;

TEST(SoNumero, DigitosELetrasDoCNPJAlfanumerico) {
  const QString doc = u"12.ABC.345/0001-9X"_s;
  EXPECT_EQ(SoNumero(doc), u"1234500019"_s);
  EXPECT_EQ(SoNumeroCNPJ(doc, 2025), u"1234500019"_s);
  EXPECT_EQ(SoNumeroCNPJ(doc, 2026), u"12ABC34500019X"_s);
  EXPECT_EQ(SoNumeroCNPJ(u"ab-12"_s, 2026), u"12"_s);  // lower case is not part of a CNPJ

  // The one-argument overload follows the last year set: letters stay after 2026 and go after
  // 2024. The setting is not restored, so 2024 remains for later tests in the same process.
  definirExercicioDocumentos(2026);
  EXPECT_EQ(SoNumeroCNPJ(doc), u"12ABC34500019X"_s);
  definirExercicioDocumentos(2024);
  EXPECT_EQ(SoNumeroCNPJ(doc), u"1234500019"_s);
}

TEST(ValidaCPF, DigitosVerificadores) {
  // Weights 10 down to 2 over 529982247 sum to 295; 295 mod 11 is 9, so the first check digit is
  // 11 - 9 = 2.
  EXPECT_TRUE(ValidaCPF(u"52998224725"_s));
  EXPECT_FALSE(ValidaCPF(u"52998224726"_s));
  // The first check digit is wrong here and the last one above, so neither can go unchecked.
  EXPECT_FALSE(ValidaCPF(u"52998224715"_s));
  EXPECT_TRUE(ValidaCPF(u"00000000604"_s));  // first check digit: 11 - 1 = 10 counts as 0
  EXPECT_FALSE(ValidaCPF(u"00000000614"_s));
  EXPECT_FALSE(ValidaCPF(u"5299822472"_s));  // 10 digits
  EXPECT_THROW(ValidaCPF(u"529.982.247-25"_s), ErroConversao);
}

TEST(ValidaCNPJ, DigitosVerificadores) {
  EXPECT_TRUE(ValidaCNPJ(u"11222333000181"_s));
  EXPECT_FALSE(ValidaCNPJ(u"11222333000182"_s));
  EXPECT_FALSE(ValidaCNPJ(u"11222333000191"_s));
  EXPECT_FALSE(ValidaCNPJ(u"1122233300018"_s));
  EXPECT_THROW(ValidaCNPJ(u"11.222.333/0001-81"_s), ErroConversao);
  // Only digits are accepted, so the 14 characters SoNumeroCNPJ yields for 2026 throw instead of
  // returning false.
  EXPECT_THROW(ValidaCNPJ(u"12ABC34500019X"_s), ErroConversao);
}

TEST(FiltroLike, OuEETextoComApostrofo) {
  EXPECT_EQ(FiltroLikeOu(u"COL"_s, u"p1;p2"_s), u"(COL like 'P1%') OR  (COL like 'P2%')"_s);
  // every piece but the last is trimmed
  EXPECT_EQ(FiltroLikeOu(u"COL"_s, u"ab ; cd "_s), u"(COL like 'AB%') OR  (COL like ' CD %')"_s);
  EXPECT_EQ(FiltroLikeOu(u"COL"_s, u"x"_s), u"(COL like 'X%')"_s);
  // The first piece is anchored at the start of the name; the later one gets a leading % and
  // matches anywhere.
  EXPECT_EQ(FiltroLikeE(u"NOME"_s, u"jo;silva"_s),
            u" (Upper(NOME) like 'JO%') AND  (Upper(NOME) like '%SILVA%')"_s);
  // A typed apostrophe cannot close the literal.
  EXPECT_EQ(FiltroLikeE(u"NOME"_s, u"d'avila') or (1=1"_s), u" (Upper(NOME) like 'D''AVILA'') OR (1=1%')"_s);

  // The values must stay in the order of the ? marks, because they are bound by position.
  const FiltroSQL f = FiltroLikeEParametros(u"NOME"_s, u"jo;silva"_s);
  EXPECT_EQ(f.sql, u" (Upper(NOME) like ?) AND  (Upper(NOME) like ?)"_s);
  EXPECT_EQ(f.parametros, (QVariantList{u"JO%"_s, u"%SILVA%"_s}));
  const FiltroSQL g = FiltroLikeOuParametros(u"COL"_s, u"a;b"_s);
  EXPECT_EQ(g.sql, u"(COL like ?) OR  (COL like ?)"_s);
  EXPECT_EQ(g.parametros, (QVariantList{u"A%"_s, u"B%"_s}));
}

TEST(Gerais, SeSNPastaEVersao) {
  EXPECT_EQ(Se(true, 1, 2), 1);
  EXPECT_EQ(Se(false, u"a"_s, "b"), u"b"_s);
  EXPECT_EQ(BoolParaSN(true), u"S"_s);
  EXPECT_EQ(BoolParaSN(false), u"N"_s);
  EXPECT_TRUE(SNParaBool(u"S"_s));
  EXPECT_FALSE(SNParaBool(u"s"_s));
  EXPECT_FALSE(SNParaBool(u"N"_s));
  EXPECT_FALSE(SNParaBool(QString()));

  QTemporaryDir tmp;
  const QString nova = tmp.path() + u"/a/b/c"_s;
  EXPECT_TRUE(VerificaPasta(tmp.path(), false));
  // With false the folder is only looked for. This must run before the creating call, or the
  // missing folder could not be observed.
  EXPECT_FALSE(VerificaPasta(nova, false));
  EXPECT_FALSE(QDir(nova).exists());
  EXPECT_TRUE(VerificaPasta(nova, true));
  EXPECT_TRUE(QDir(nova).exists());
  EXPECT_FALSE(VerificaPasta(QString(), true));

  EXPECT_EQ(VersaoExecutavel(), QStringLiteral(MAVIK_VERSAO));
  EXPECT_EQ(VersaoExecutavel().count(u'.'), 3);
  EXPECT_EQ(VersaoExecutavel(u"MAVIK"_s), u"MAVIK ("_s + QStringLiteral(MAVIK_VERSAO) + u")"_s);
  // A blank name counts as no name, so no parentheses are added.
  EXPECT_EQ(VersaoExecutavel(u"   "_s), QStringLiteral(MAVIK_VERSAO));
}
