// The pieces the commitment, liquidation and payment files share.

#include "app/erros/Erros.h"
#include "pad/CamposDespesa.h"

#include <gtest/gtest.h>

using namespace mavik;
using namespace Qt::StringLiterals;

// The number is zeros, year, entity and five digits of the commitment: 000 + 2024 + 3 + 00042.
// Outside the municipalities that number by entity, the entity is ignored and its place stays
// zero, so entities 3 and 12 of PORTO ALEGRE give the same text. A null commitment number counts
// as zero.
TEST(CamposDespesa, NumeroDoEmpenho) {
  struct Caso {
    QString municipio, ano;
    qint64 empresa;
    QVariant nempg;
    QString esperado;
  } casos[] = {
      {u"ANTONIO PRADO"_s, u"2024"_s, 3, 42, u"0002024300042"_s},
      {u"antonio prado"_s, u"2024"_s, 3, 42, u"0002024300042"_s},  // compared in upper case
      {u"SERAFINA"_s, u"2021"_s, 1, 123456, u"0002021123456"_s},   // N(5): rightmost five
      {u"PORTO ALEGRE"_s, u"2024"_s, 3, 42, u"0002024000042"_s},
      {u""_s, u"2025"_s, 1, QVariant(), u"0002025000000"_s},
      {u"ANTONIO PRADO "_s, u"2024"_s, 3, 42, u"0002024000042"_s},  // as stored: no trimming
      // A longer entity code takes the place of leading zeros: still 13 characters.
      {u"ANTONIO PRADO"_s, u"2024"_s, 12, 42, u"0020241200042"_s},
      {u"CARAA"_s, u"2024"_s, 123, 42, u"0202412300042"_s},
      {u"CARAA"_s, u"2024"_s, 1234, 42, u"2024123400042"_s},
      {u"PORTO ALEGRE"_s, u"2024"_s, 12, 42, u"0002024000042"_s},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(NumeroEmpenhoPAD(c.municipio, c.ano, c.empresa, c.nempg), c.esperado)
        << c.municipio.toStdString() << " " << c.empresa;
    EXPECT_EQ(NumeroEmpenhoPAD(c.municipio, c.ano, c.empresa, c.nempg).size(), 13);
  }
  // For these names the entity code is part of the number, which keeps commitment 42 of two
  // entities apart.
  for (const char* m : {"SERAFINA", "ILOPOLIS", "IBIRAPUITA", "JAQUIRANA", "CARAA", "FAZENDA VILANOVA",
                        "MARIANA PIMENTEL", "MUITOS CAPOES", "ANTONIO PRADO"})
    EXPECT_TRUE(NumeraEmpenhoPorEntidade(QString::fromLatin1(m))) << m;
}

// The change falls between 2022 and 2023, so both sides of it are checked.
TEST(CamposDespesa, AnoDasFontesAntigas) {
  EXPECT_TRUE(AnoComFontesAntigas(u"2021"_s));
  EXPECT_TRUE(AnoComFontesAntigas(u"2022"_s));
  EXPECT_FALSE(AnoComFontesAntigas(u"2023"_s));
  EXPECT_FALSE(AnoComFontesAntigas(u"2025"_s));
}

// The digits hold the absolute amount in cents, zero-filled to 13, and the sign travels in a field
// of its own: -1500.75 gives 150075 and a minus. Zero counts as positive.
TEST(CamposDespesa, ValorESinal) {
  struct Caso {
    const char* valor;
    const char* digitos;
    const char* sinal;
  } casos[] = {
      {"1234.5", "0000000123450", "+"},
      {"-1500.75", "0000000150075", "-"},
      {"0", "0000000000000", "+"},
      {"99999999999.99", "9999999999999", "+"},
      {"0.005", "0000000000001", "+"},            // two decimals, half away from zero
  };
  for (const Caso& c : casos) {
    const Valor v = Valor::deTexto(QString::fromLatin1(c.valor));
    EXPECT_EQ(ValorPAD(v), QString::fromLatin1(c.digitos)) << c.valor;
    EXPECT_EQ(SinalPAD(v), QString::fromLatin1(c.sinal)) << c.valor;
  }
}

// S13 and S12: the sign inside the field, taking one of its digits when negative.
TEST(CamposDespesa, ValorSinalizado) {
  // The width includes the sign: -1234.5 is 123450 cents, so in 12 positions it is a minus and 11
  // digits. The sign is decided after rounding, which is why -0.004 carries none and -0.005 does.
  struct Caso {
    const char* valor;
    int largura;
    const char* esperado;
  } casos[] = {
      {"-150.75", 13, "-000000015075"},
      {"150.75", 13, "0000000015075"},
      {"0", 13, "0000000000000"},
      {"-0.004", 13, "0000000000000"},  // rounds to zero cents: no sign
      {"-0.005", 13, "-000000000001"},  // half away from zero, then signed
      {"-9999999999.99", 13, "-999999999999"},
      {"1234.5", 12, "000000123450"},
      {"-1234.5", 12, "-00000123450"},
      {"9999999999.99", 12, "999999999999"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(ValorSinalizadoPAD(Valor::deTexto(QString::fromLatin1(c.valor)), c.largura),
              QString::fromLatin1(c.esperado))
        << c.valor << " em " << c.largura;
}

// The field is 400 wide: NADA INFORMADO takes 14 and 386 spaces fill the rest. Text made only of
// line breaks counts as empty; otherwise a line break becomes one space, double quotes go and
// letters are raised to upper case.
TEST(CamposDespesa, Historico) {
  EXPECT_EQ(HistoricoPAD(u"\r\n\r\n"_s), u"NADA INFORMADO"_s + QString(386, u' '));
  EXPECT_EQ(HistoricoPAD({}), u"NADA INFORMADO"_s + QString(386, u' '));
  EXPECT_EQ(HistoricoPAD(u"Compra de \"papel\"\r\nA4"_s).trimmed(), u"COMPRA DE PAPEL A4"_s);
  const QString longo = HistoricoPAD(QString(450, u'a'));
  EXPECT_EQ(longo, QString(400, u'A'));
}

TEST(CamposDespesa, Modalidade) {
  const QVariant nulo;
  // The sources are tried in order: the first three letters of the object type, then the numeric
  // code, then the description. The description counts only when the code is null, so code 23
  // gives NSA even beside a DISPENSA text that alone would give DPV.
  EXPECT_EQ(ModalidadeLicitacao(u"PCE MPR OBR"_s, 8, nulo), u"PCE"_s);  // object type first
  EXPECT_EQ(ModalidadeLicitacao(nulo, 1, nulo), u"CHP"_s);
  EXPECT_EQ(ModalidadeLicitacao(nulo, 10, nulo), u"PRD"_s);
  EXPECT_EQ(ModalidadeLicitacao(nulo, 22, nulo), u"DPV"_s);
  EXPECT_EQ(ModalidadeLicitacao(nulo, nulo, u"DISPENSA (ART. 24)"_s), u"DPV"_s);
  EXPECT_EQ(ModalidadeLicitacao(nulo, 23, u"DISPENSA (ART. 24)"_s), u"NSA"_s);
  EXPECT_EQ(ModalidadeLicitacao(nulo, nulo, u"INEXIGIBILIDADE"_s), u"NSA"_s);
  EXPECT_EQ(ModalidadeLicitacao(nulo, nulo, nulo), u"NSA"_s);

  // The field is three wide: underscores stand for no modality, and a shorter code is filled with
  // a space on the right.
  EXPECT_EQ(CampoModalidadePAD(u"___"_s), u"NSA"_s);
  EXPECT_EQ(CampoModalidadePAD(u"PR"_s), u"PR "_s);
}

TEST(CamposDespesa, BaseLegal) {
  EXPECT_EQ(LegislacaoNum(u"A75II(Art. 75, inc. II, da Lei nº 14.133/21)"_s), u"08"_s);
  EXPECT_EQ(LegislacaoNum(u"A75IVB(Art. 75, inc. IV, alínea \"b\" da Lei n° 14.133/21 )"_s), u"08"_s);
  EXPECT_EQ(LegislacaoNum(u"A24II(Art. 24, inc. II, da Lei nº 8.666/93)"_s), u"01"_s);
  EXPECT_EQ(LegislacaoNum(u"A24III(Art. 24, inc. III, da Lei n° 8.666/93)"_s), u"01"_s);  // degree sign here
  EXPECT_EQ(LegislacaoNum(u"Art. 29, Lei 13.019/2014"_s), u"03"_s);
  EXPECT_EQ(LegislacaoNum(u"14628A4\tArt. 4º da Lei 14.628/23)"_s), u"06"_s);
  EXPECT_EQ(LegislacaoNum(u"Chamada Publica - Lei Federal 11.947/2009"_s), u"06"_s);
  // Whole text only, exactly as written.
  EXPECT_EQ(LegislacaoNum(u"A24II(Art. 24, inc. II, da Lei n° 8.666/93)"_s), u""_s);
  // One trailing space, or a space where the listed text has a tab, is enough to miss; a miss
  // gives empty text, which CampoLegislacaoPAD turns into 00 unless the modality decides.
  EXPECT_EQ(LegislacaoNum(u"A75II(Art. 75, inc. II, da Lei nº 14.133/21) "_s), u""_s);
  EXPECT_EQ(LegislacaoNum(u"14628A4 Art. 4º da Lei 14.628/23)"_s), u""_s);

  // The modality decides first: PCE and CCP give 08 even against a base of 01. For others the base
  // passes through.
  EXPECT_EQ(CampoLegislacaoPAD(u"PCE"_s, u""_s), u"08"_s);
  EXPECT_EQ(CampoLegislacaoPAD(u"C CP"_s, u"01"_s), u"08"_s);  // spaces removed first
  EXPECT_EQ(CampoLegislacaoPAD(u"PRE"_s, u"03"_s), u"03"_s);
  EXPECT_EQ(CampoLegislacaoPAD(u"PRE"_s, u""_s), u"00"_s);
  EXPECT_EQ(CampoLegislacaoPAD(u""_s, u""_s), u"00"_s);  // an empty modality is not in the list
}

// Four leading digits do not settle the class: 31901101 is F, 31901301 is O and 31909401 is I. An
// empty rubric falls to X.
TEST(CamposDespesa, ClasseDaDespesa) {
  struct Caso {
    const char* rubrica;
    const char* classe;
  } casos[] = {
      {"31900415000000", "O"},
      {"31901301000000", "O"},
      {"31909401000000", "I"},
      {"31901101000000", "F"},
      {"33903972000000", "I"},
      {"33903941000000", "I"},
      {"33901401000000", "I"},
      {"33903001000000", "X"},
      {"31711301000000", "O"},
      {"44905201000000", "X"},
      {"", "X"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(ClasseDespesa(QString::fromLatin1(c.rubrica)), QString::fromLatin1(c.classe)) << c.rubrica;
}

// The 14-digit code grows to 15 with one zero, placed after it for SANTA CLARA DO SUL and before
// it in the other cases here.
TEST(CamposDespesa, CodigoDaDespesa) {
  EXPECT_EQ(CodigoDespesaPAD(u"SANTA CLARA DO SUL"_s, u"33903000000000"_s), u"339030000000000"_s);
  EXPECT_EQ(CodigoDespesaPAD(u"CAXIAS DO SUL"_s, u"33903000000000"_s), u"033903000000000"_s);
  // What remains is the leading zero and the first 14 digits; the final 1 and 2 are both lost.
  EXPECT_EQ(CodigoDespesaPAD(u""_s, u"3390300000000012"_s), u"033903000000000"_s);  // cut to 15 first
  EXPECT_EQ(CodigoDespesaPAD(u""_s, u""_s), u"000000000000000"_s);
}

// The CNPJ, reduced to its digits, is written only after S. With N it gives way to 14 zeros even
// when supplied, and a null flag with a blank third argument gives X.
TEST(CamposDespesa, LicitacaoCompartilhada) {
  EXPECT_EQ(CompartilhadaPAD(u"S"_s, u"12.345.678/0001-90"_s, QVariant()), u"S12345678000190"_s);
  EXPECT_EQ(CompartilhadaPAD(u"N"_s, u"12.345.678/0001-90"_s, u"15/2025"_s), u"N00000000000000"_s);
  EXPECT_EQ(CompartilhadaPAD(QVariant(), QVariant(), u"  "_s), u"X00000000000000"_s);
}

// These texts are joined into a query, so their form is checked first. DataSQL throws on anything
// but a real date written dd.MM.yyyy, while ExpressaoContratoPAD does not throw: an expression it
// doesn't know becomes CTR.CONTRATONUM.
TEST(CamposDespesa, TextosQueEntramNoSQL) {
  EXPECT_EQ(DataSQL(u"31.03.2025"_s), u"31.03.2025"_s);
  for (const QString& ruim : {u"31/03/2025"_s, u"32.03.2025"_s, u"31.03.2025' OR '1'='1"_s, u""_s})
    EXPECT_THROW(DataSQL(ruim), ErroConversao) << ruim.toStdString();
  EXPECT_EQ(ExpressaoContratoPAD(u"SUBSTRING(CTR.CODIGO FROM 1 FOR 4)"_s),
            u"SUBSTRING(CTR.CODIGO FROM 1 FOR 4)"_s);
  EXPECT_EQ(ExpressaoContratoPAD(u"C"_s), u"SUBSTRING(CTR.CODIGO FROM 1 FOR 4)"_s);
  EXPECT_EQ(ExpressaoContratoPAD(u"CTR.CONTRATONUM"_s), u"CTR.CONTRATONUM"_s);
  EXPECT_EQ(ExpressaoContratoPAD(u"N"_s), u"CTR.CONTRATONUM"_s);
  EXPECT_EQ(ExpressaoContratoPAD(u"(SELECT 1 FROM RDB$DATABASE)"_s), u"CTR.CONTRATONUM"_s);
  EXPECT_EQ(FiltroEmpresaAlias(u" AND (TABEMPRESA.EMPRESA=1 OR TABEMPRESA.EMPRESA=2)"_s, u"C"_s),
            u" AND (C.EMPRESA=1 OR C.EMPRESA=2)"_s);
}

// An amount with more digits of cents than its field is refused, never cut to another
// figure: at the boundary of AMT (13), of S13 and S12 (one digit fewer when negative),
// and the journal's 17.
TEST(CamposDespesa, ValorQueNaoCabeNoCampoERecusado) {
  struct Caso {
    const char* valor;
    int largura;  // 0: AMT through ValorPAD
    bool cabe;
  } casos[] = {
      {"99999999999.99", 0, true},    {"100000000000.00", 0, false},  {"-99999999999.99", 0, true},
      {"-100000000000.00", 0, false}, {"99999999999.994", 0, true},   {"99999999999.995", 0, false},
      {"99999999999.99", 13, true},   {"100000000000.00", 13, false}, {"-9999999999.99", 13, true},
      {"-10000000000.00", 13, false}, {"9999999999.99", 12, true},    {"10000000000.00", 12, false},
      {"-999999999.99", 12, true},    {"-1000000000.00", 12, false},
  };
  // The limit applies to the rounded cents: 99999999999.994 fits in 13 digits, but 99999999999.995
  // rounds up to 14 and is refused.
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.valor) + " em " + std::to_string(c.largura));
    const Valor v = Valor::deTexto(QString::fromLatin1(c.valor));
    const auto formatar = [&] { return c.largura == 0 ? ValorPAD(v) : ValorSinalizadoPAD(v, c.largura); };
    if (c.cabe) {
      EXPECT_NO_THROW(formatar());
    } else {
      try {
        formatar();
        // Reached only when nothing was thrown; without it a value that was wrongly accepted would
        // pass unnoticed.
        ADD_FAILURE() << "gravou um valor que não cabe";
      } catch (const ValorForaDoCampo& e) {
        // The exception reports the whole field width, even when a minus takes one position:
        // -10000000000.00 in 13 reports 13, not 12.
        EXPECT_EQ(e.largura, c.largura == 0 ? 13 : c.largura);
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Valor "))) << e.mensagem().toStdString();
      }
    }
  }
  // The money type ends near 9.2 × 10^14: 17 digits of cents hold any amount it has.
  EXPECT_EQ(ValorSemSinalPAD(Valor::deTexto(QStringLiteral("900000000000000.00")), 17), QStringLiteral("90000000000000000"));
  // 10^14 is 10^16 in cents, a figure of 17 digits, one more than the 16 given here.
  EXPECT_THROW(ValorSemSinalPAD(Valor::deTexto(QStringLiteral("100000000000000.00")), 16), ValorForaDoCampo);
}
