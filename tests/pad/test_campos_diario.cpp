// The pieces of the journal and extra-budgetary records.

#include "pad/CamposDespesa.h"
#include "pad/EscritoresDiario.h"

#include <gtest/gtest.h>

using namespace mavik;
using namespace Qt::StringLiterals;

TEST(CamposDiario, TipoDoDocumentoPeloEvento) {
  struct Caso {
    const char* evento;
    const char* tipo;
  } casos[] = {
      {"2.R.001", "1"}, {"2.R.009", "1"},   {"2.R.055.1", "1"}, {"2.R.055.2", "1"}, {" 2.R.002 ", "1"},
      {"3.R.040", "2"}, {"3.R.0511", "2"},  {"3.R.510", "2"},   {"4.R.27", "2"},    {"3.R.055", "2"},
      {"3.R.004", "3"}, {"3.R.020.1", "3"}, {"3.R.054", "3"},   {"3.R.009", "3"},   {"2.R.003", "0"},
      {"2.R.055", "0"}, {"3.R.051", "0"},   {"", "0"},          {"2.r.001", "0"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(TipoDocumentoDiario(QString::fromLatin1(c.evento)), QString::fromLatin1(c.tipo)) << c.evento;
}

// A commitment's document is its commitment number, exactly as the expenditure files
// write it; any other document N(13) of its number.
TEST(CamposDiario, CampoDoDocumento) {
  struct Caso {
    bool porEntidade;
    const char* tipo;
    QVariant ndoc, ano;
    qint64 entidade;
    const char* esperado;
  } casos[] = {
      {true, "1", u"1234"_s, 2024, 2, "0002024201234"},   // CARAA, entity 2
      {true, "1", u"1234"_s, 2024, 12, "0020241201234"},  // entity 12: one zero less, still 13
      {false, "1", u"1234"_s, 2024, 12, "0002024001234"},
      {true, "1", u"1234567"_s, 2024, 2, "0002024234567"},   // N(5): rightmost five
      {true, "1", u"42"_s, QVariant(), 2, "0000000200042"},  // no year: four zeros
      {true, "2", u"42/1"_s, 2025, 2, "0000000000421"},      // not a commitment: no entity code
      {false, "0", u"ABC-77"_s, QVariant(), 1, "0000000000077"},
      {false, "3", QVariant(), 2025, 1, "0000000000000"},
  };
  for (const Caso& c : casos) {
    // Number 1234, year 2024 and entity 2 join as 2024, 2 and 01234, padded on the left to 13.
    // With porEntidade false, entity 12 leaves no trace. For the other types the year is ignored
    // too, and 42/1 keeps only its digits, 421.
    const QString d = DocumentoDiario(c.porEntidade, QString::fromLatin1(c.tipo), c.ndoc, c.ano, c.entidade);
    EXPECT_EQ(d, QString::fromLatin1(c.esperado)) << c.esperado;
    EXPECT_EQ(d.size(), 13);
  }
  // Ties the two functions together: a change of the commitment layout in one alone fails here.
  EXPECT_EQ(DocumentoDiario(true, u"1"_s, u"42"_s, 2025, 12),
            NumeroEmpenhoPAD(u"CARAA"_s, u"2025"_s, 12, 42));
}

TEST(CamposDiario, BlocoEHistorico) {
  EXPECT_EQ(BlocoDiario(u"BLC-202500000123"_s), u"202500000123"_s);
  EXPECT_EQ(BlocoDiario(u"BLC-202500000123XYZ"_s), u"202500000123"_s);  // characters 5 to 16
  // QString compares null and empty as equal, so these rows accept either.
  EXPECT_EQ(BlocoDiario(u"BLC-"_s), QString());
  EXPECT_EQ(BlocoDiario(u"BLC-    "_s), QString());
  EXPECT_EQ(BlocoDiario(QString()), QString());
  EXPECT_EQ(HistoricoDiario(QString()), QString(150, u' '));
  // Each control character becomes one space: 7 characters plus 143 blanks make 150.
  EXPECT_EQ(HistoricoDiario(u"A\nB\tC\rD"_s), u"A B C D"_s + QString(143, u' '));
  EXPECT_EQ(HistoricoDiario(QString(200, u'X')), QString(150, u'X'));
}

// The first rule that holds.
TEST(CamposDiario, TipoDaContaExtraorcamentaria) {
  // The fifth character is free for 04: 2188101, 2188201 and 2188X01 all match. A code that no
  // rule takes gives 07, even one as short as 218801.
  struct Caso {
    const char* conta;
    const char* tipo;
  } casos[] = {
      {"2188103010000", "03"}, {"2188104000000", "03"}, {"2188101000000", "04"}, {"2188201010000", "04"},
      {"2188X01", "04"},       {"2188108000000", "06"}, {"2188102000000", "07"}, {"2188109000000", "07"},
      {"1138101000000", "07"}, {"218801", "07"},        {" 2188103", "03"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(TipoExtra(QString::fromLatin1(c.conta)), QString::fromLatin1(c.tipo)) << c.conta;
}
