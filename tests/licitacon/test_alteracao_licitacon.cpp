// The amendment line's rules on their own: the operation codes of both tables, the
// amounts and percentages of each kind, the day count only with both dates, and the
// names of the contract documents.
#include "licitacon/EscritoresContratoAlteracao.h"
#include "licitacon/EscritoresContratoEventos.h"
#include "support/ImpressaoQString.h"

#include <gtest/gtest.h>

using namespace mavik;

// The flag picks the table, so one number can mean two things: 19 gives "RPC" with `aditivo` true
// and "OUT" with it false. Zero, a null and a number outside the table fall back to "OUT" instead
// of failing. A type stored as text with a leading space, " 16", is still read as 16.
TEST(AlteracaoLicitacon, CodigoDaOperacaoPorTabela) {
  const struct {
    QVariant tipo;
    bool aditivo;
    const char* codigo;
  } casos[] = {
      {1, true, "ACA"},
      {5, false, "ANR"},
      {11, true, "PPC"},
      {13, false, "REN"},
      {14, true, "RJP"},
      {18, true, "REP"},
      {19, true, "RPC"},
      {19, false, "OUT"},
      {99, true, "OUT"},
      {0, true, "OUT"},
      {20, false, "OUT"},
      {QVariant(), true, "OUT"},
      {QStringLiteral(" 16"), false, "RVS"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(codigoOperacaoAlteracao(c.tipo, c.aditivo), QString::fromLatin1(c.codigo))
        << c.tipo.toString().toStdString() << " " << c.aditivo;
}

TEST(AlteracaoLicitacon, CamposPorTipoDeOperacao) {
  const Valor mil = Valor::deInteiro(1000);
  // Expected values sit in field order: code, text, days, amount up, amount down, percentage up,
  // percentage down, then field 17. A renewal at 900 against 1000 keeps "900,00" in the up column
  // and only its "10,00" moves to the down side, while a REP of -30 moves both and loses its sign.
  // The days are a plain difference, so 1 January to 31 December gives 364.
  const struct {
    const char* caso;
    TermoAlteracao termo;
    Valor atual;
    QStringList campos;  // fields 8 to 14 and 17
  } casos[] = {
      {"renovação para cima",
       {"REN", "", QDate(2025, 1, 1), QDate(2025, 12, 31), Valor::deInteiro(1100), mil},
       mil,
       {"REN", "", "364", "1100,00", "", "10,00", "", ""}},
      {"renovação para baixo",
       {"REN", "", {}, {}, Valor::deInteiro(900), mil},
       mil,
       {"REN", "", "", "900,00", "", "", "10,00", ""}},
      {"renovação sem valor anterior",
       {"REN", "", {}, {}, Valor::deInteiro(900), Valor()},
       mil,
       {"REN", "", "", "900,00", "", "0,00", "", ""}},
      {"reajuste",
       {"RJP", "IPCA", {}, {}, Valor::deInteiro(50), Valor()},
       mil,
       {"RJP", "", "", "50,00", "", "5,00", "", "IPCA"}},
      {"repactuação para baixo",
       {"REP", "CCT", {}, {}, Valor::deInteiro(-30), Valor()},
       mil,
       {"REP", "", "", "", "30,00", "", "3,00", "CCT"}},
      {"reajuste sobre valor zero",
       {"RJP", "", {}, {}, Valor::deInteiro(50), Valor()},
       Valor(),
       {"RJP", "", "", "50,00", "", "0,00", "", ""}},
      {"reequilíbrio sem valor",
       {"REF", "Texto", {}, {}, Valor(), Valor()},
       mil,
       {"REF", "", "", "", "", "", "", "Texto"}},
      {"acréscimo negativo",
       {"ACA", "", {}, {}, Valor::deInteiro(-5), Valor()},
       mil,
       {"ACA", "", "", "0,00", "", "", "", ""}},
      {"supressão",
       {"RVS", "", {}, {}, Valor::deInteiro(-5), Valor()},
       mil,
       {"RVS", "", "", "", "5,00", "", "", ""}},
      {"prorrogação",
       {"PPC", "", QDate(2025, 3, 1), QDate(2025, 4, 1), Valor(), Valor()},
       mil,
       {"PPC", "", "31", "", "", "", "", ""}},
      {"prorrogação sem fim",
       {"RPC", "", QDate(2025, 3, 1), {}, Valor(), Valor()},
       mil,
       {"RPC", "", "", "", "", "", "", ""}},
      {"outra",
       {"OUT", "Troca\tdo\r\ngestor", {}, {}, Valor::deInteiro(7), Valor()},
       mil,
       {"OUT", "Troca do gestor", "", "", "", "", "", ""}},
  };
  for (const auto& c : casos) {
    int consultas = 0;
    // The callback lets the test count lookups. A renewal never calls it: it compares with the
    // previous value held in the term itself, which is why a missing one gives "0,00" although
    // `atual` is 1000.
    const QStringList r = camposAlteracao(c.termo, [&] {
      ++consultas;
      return c.atual;
    });
    // Fatal on purpose, since the checks below index up to 13.
    ASSERT_EQ(r.size(), 14) << c.caso;
    EXPECT_EQ(r.mid(0, 7) << r.at(9), c.campos) << c.caso;
    // These are fields 15, 16 and 18 to 21; with the comparison above, all fourteen are covered.
    for (const int vazio : {7, 8, 10, 11, 12, 13}) EXPECT_TRUE(r.at(vazio).isEmpty()) << c.caso;
    // The current value is looked up only for the percentages that need it.
    const bool precisa = (c.termo.codigo == u"RJP" || c.termo.codigo == u"REP") && c.termo.valor != Valor();
    EXPECT_EQ(consultas, precisa ? 1 : 0) << c.caso;
  }
}

TEST(AlteracaoLicitacon, NomeDoDocumentoDoContrato) {
  EXPECT_EQ(nomeAnexoContrato(QStringLiteral("0901/25"), QStringLiteral("2"), QStringLiteral("pdf")),
            QStringLiteral("Contrato_0901_25_2.pdf"));
  // An empty second part still leaves its underscore, and the extension's own leading dot is not
  // doubled.
  EXPECT_EQ(nomeAnexoContrato(QStringLiteral("1.2-3"), QString(), QStringLiteral(".p/df")),
            QStringLiteral("Contrato_1_2_3_.p_df"));
  // No extension stored: no final dot (Windows would drop it from the file's name).
  EXPECT_EQ(nomeAnexoContrato(QStringLiteral("0001/25"), QStringLiteral("1"), QString()),
            QStringLiteral("Contrato_0001_25_1"));
}
