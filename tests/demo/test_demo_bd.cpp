// The demo municipality: the same seed gives the same databases, the scale multiplies
// the movement, and the data is consistent the way the PAD run expects it (balanced
// ledger, nothing paid beyond what was liquidated, valid CPF/CNPJ, posted ledger,
// open journal, no accounting sequence yet).
#include "GeradorDemo.h"
#include "app/banco/ConexaoFB.h"

#include "support/LinhasConsulta.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

using namespace mavik;
using namespace mavik::demo;

namespace {

using teste::linhasDaConsulta;
QStringList linhas(ConexaoFB& c, const QString& sql) { return linhasDaConsulta(c, sql); }

// Counts, sums and a few texts of every table the demo fills.
QStringList impressao(const QString& banco) {
  ConexaoFB c;
  c.definirBanco(banco);
  c.abrir();
  QStringList r;
  for (const char* sql :
       {"SELECT COUNT(*), SUM(VADEM), MIN(PRODU), MAX(PRODU) FROM DESPES",
        "SELECT COUNT(*), SUM(VADEM), MAX(DATAE) FROM VIEWLIQ",
        "SELECT COUNT(*), SUM(VAPAG), MAX(DTPAG) FROM VIEWVAPAG", "SELECT COUNT(*), SUM(VALOR) FROM NOTA",
        "SELECT COUNT(*), SUM(VAREC) FROM RECEIT",
        "SELECT COUNT(*), SUM(DEBIT), MIN(BALCO), MAX(DISCRI) FROM CONDIA_TCE",
        "SELECT COUNT(*), MIN(NOME), MAX(NOME), MAX(INSMF) FROM DESFOR",
        "SELECT COUNT(*), SUM(DOTAC), SUM(ALTDO) FROM DESDIS", "SELECT COUNT(*), SUM(VALCON) FROM CONTRATOS",
        "SELECT COUNT(*), SUM(VALOR), MAX(DTLAN), MAX(TIPOANULA) FROM DESALD",
        "SELECT COUNT(*), MAX(DECRETONUM), MAX(LEI), MIN(DTLEI) FROM CADDECRETO"})
    r << linhas(c, QString::fromLatin1(sql));
  return r;
}

bool cpfValido(const QString& d) {
  if (d.size() != 11) return false;
  for (int t = 9; t <= 10; ++t) {
    int soma = 0;
    for (int i = 0; i < t; ++i) soma += d.at(i).digitValue() * (t + 1 - i);
    const int dv = soma % 11 < 2 ? 0 : 11 - soma % 11;
    if (d.at(t).digitValue() != dv) return false;
  }
  return true;
}

bool cnpjValido(const QString& d) {
  if (d.size() != 14) return false;
  const int pesos[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  for (int t = 12; t <= 13; ++t) {
    int soma = 0;
    for (int i = 0; i < t; ++i) soma += d.at(i).digitValue() * pesos[i + 13 - t];
    const int dv = soma % 11 < 2 ? 0 : 11 - soma % 11;
    if (d.at(t).digitValue() != dv) return false;
  }
  return true;
}

ResultadoDemo criar(const QString& pasta, quint32 semente, int escala) {
  OpcoesDemo o;
  o.pasta = pasta;
  o.semente = semente;
  o.escala = escala;
  o.ano = 2025;
  return gerarDemo(o, Credenciais::doAmbiente());
}

}  // namespace

TEST(DemoMovimento, MesmaSementeMesmosBancosEEscalaMultiplicaOMovimento) {
  QTemporaryDir a, b, c;
  const ResultadoDemo ra = criar(a.path(), 7, 1);
  const ResultadoDemo rb = criar(b.path(), 7, 1);
  const ResultadoDemo rc = criar(c.path(), 8, 2);
  EXPECT_EQ(impressao(ra.bancoAtual), impressao(rb.bancoAtual));
  EXPECT_EQ(impressao(ra.bancoAnterior), impressao(rb.bancoAnterior));
  EXPECT_NE(impressao(ra.bancoAtual), impressao(rc.bancoAtual));

  // The year's own commitments (not reinforcements, annulments or previous-year ones)
  // are 400 per unit of scale: 300 city hall, 25 council, 20 pension fund, 55 autarchy.
  auto proprios = [](const QString& banco) {
    ConexaoFB con;
    con.definirBanco(banco);
    con.abrir();
    return linhas(
        con, QStringLiteral("SELECT EMPRESA, COUNT(*) FROM DESPES WHERE ANO_RESTO IS NULL AND "
                            "COALESCE(REFORCO, 'N') = 'N' AND VADEM > 0 GROUP BY EMPRESA ORDER BY EMPRESA"));
  };
  EXPECT_EQ(proprios(ra.bancoAtual), (QStringList{QStringLiteral("1|300"), QStringLiteral("2|25"),
                                                  QStringLiteral("3|20"), QStringLiteral("4|55")}));
  EXPECT_EQ(proprios(rc.bancoAtual), (QStringList{QStringLiteral("1|600"), QStringLiteral("2|50"),
                                                  QStringLiteral("3|40"), QStringLiteral("4|110")}));
  EXPECT_EQ(ra.movimento.empenhos, rb.movimento.empenhos);
  EXPECT_GT(rc.movimento.pagamentos, ra.movimento.pagamentos);
}

TEST(DemoMovimento, DadosConsistentesParaAGeracaoDoPad) {
  QTemporaryDir pasta;
  const ResultadoDemo r = criar(pasta.path(), 3, 1);
  ConexaoFB c;
  c.definirBanco(r.bancoAtual);
  c.abrir();

  // Every entity's ledger balances, and the postings reference accounts of the chart.
  EXPECT_EQ(
      linhas(c, QStringLiteral("SELECT UG FROM CONDIA_TCE GROUP BY UG HAVING SUM(DEBIT) <> SUM(CREDI)")),
      QStringList());
  EXPECT_EQ(
      c.valor(QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE Z WHERE NOT EXISTS (SELECT 1 FROM CONPLA_TCE P "
                             "WHERE P.BALCO = Z.BALCO AND P.TIPO = 'A')"))
          .toInt(),
      0);
  // Posted through the last month with entries, journal open, no sequence yet.
  EXPECT_EQ(
      linhas(
          c,
          QStringLiteral(
              "SELECT E.EMPRESA FROM TABEMPRESA E WHERE E.TRAVADIARIO IS NOT NULL OR E.TRAVA IS DISTINCT "
              "FROM (SELECT DATEADD(-1 DAY TO DATEADD(1 MONTH TO DATEADD(1 - EXTRACT(DAY FROM MAX(Z.DATAE)) "
              "DAY TO MAX(Z.DATAE)))) FROM CONDIA_TCE Z WHERE Z.UG = E.EMPRESA)")),
      QStringList());
  EXPECT_EQ(c.valor(QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE WHERE SEQ_SAGRES IS NOT NULL")).toInt(),
            0);

  // A whole ledger: every entity's entries balance month by month; the budget opens with
  // the appropriation, so the available credit never ends on the debit side; the closing
  // entries leave the classes 3 and 4 at zero and keep only this year's unpaid
  // commitments in the budget classes.
  EXPECT_EQ(linhas(c, QStringLiteral("SELECT UG, EXTRACT(MONTH FROM DATAE) FROM CONDIA_TCE GROUP BY 1, 2 "
                                     "HAVING SUM(DEBIT) <> SUM(CREDI)")),
            QStringList());
  EXPECT_EQ(linhas(c, QStringLiteral("SELECT UG FROM CONDIA_TCE WHERE BALCO STARTING '62211' AND IE <= 30 "
                                     "GROUP BY UG HAVING SUM(DEBIT) > SUM(CREDI)")),
            QStringList());
  EXPECT_EQ(linhas(c, QStringLiteral("SELECT DISTINCT SUBSTRING(BALCO FROM 1 FOR 4) FROM CONDIA_TCE "
                                     "WHERE BALCO >= '3' GROUP BY UG, BALCO, FONTE_STN, COMPFR_STN "
                                     "HAVING SUM(DEBIT) <> SUM(CREDI) ORDER BY 1")),
            (QStringList{QStringLiteral("5317"), QStringLiteral("5327"), QStringLiteral("6317"),
                         QStringLiteral("6327")}));
  // The entry kinds of the year and of its closing, with events of every document type of
  // the journal (commitment, liquidation, payment and the others), each posting with its
  // document and a block of the width the journal reads.
  EXPECT_EQ(linhas(c, QStringLiteral("SELECT DISTINCT IE FROM CONDIA_TCE ORDER BY 1")),
            (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                         QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("31"), QStringLiteral("32"),
                         QStringLiteral("33"), QStringLiteral("34")}));
  EXPECT_EQ(linhas(c, QStringLiteral("SELECT EVENTO FROM CONDIA_TCE WHERE EVENTO IN ('2.R.001', '3.R.040', "
                                     "'3.R.004', '1.R.001') GROUP BY EVENTO ORDER BY 1")),
            (QStringList{QStringLiteral("1.R.001"), QStringLiteral("2.R.001"), QStringLiteral("3.R.004"),
                         QStringLiteral("3.R.040")}));
  EXPECT_EQ(c.valor(QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE WHERE CHAR_LENGTH(BLCONT) <> 16 OR "
                                   "NDOC IS NULL OR ANO_DOC IS NULL"))
                .toInt(),
            0);

  // The balance-sheet accounts open as the previous year closed (its result among the
  // previous years' results), and the commitments it enrolled open as carried over.
  ConexaoFB anterior;
  anterior.definirBanco(r.bancoAnterior);
  anterior.abrir();
  const QString saldos = QStringLiteral(
      "SELECT UG, TRIM(IIF(BALCO STARTING '23711', '2371201000000', %1)), COALESCE(FONTE_STN, ''), "
      "COALESCE(COMPFR_STN, ''), CAST(SUM(DEBIT - CREDI) * 100 AS BIGINT) FROM CONDIA_TCE WHERE %2 "
      "GROUP BY 1, 2, 3, 4 HAVING SUM(DEBIT - CREDI) <> 0 ORDER BY 1, 2, 3, 4");
  const QStringList fechamento = linhas(
      anterior, saldos.arg(QStringLiteral("BALCO"),
                           QStringLiteral("BALCO < '3' OR BALCO STARTING '5317' OR BALCO STARTING '5327' OR "
                                          "BALCO STARTING '6317' OR BALCO STARTING '6327'")));
  const QStringList abertura =
      linhas(c, saldos.arg(QStringLiteral("IIF(BALCO < '3', BALCO, OVERLAY(BALCO PLACING '7' FROM 4))"),
                           QStringLiteral("IE = 1")));
  EXPECT_GT(abertura.size(), 10);
  EXPECT_EQ(abertura, fechamento);

  // Nothing liquidated beyond the commitment, nothing paid beyond the liquidation.
  EXPECT_EQ(
      linhas(c, QStringLiteral(
                    "SELECT E.PKEMP FROM DESPES E WHERE COALESCE(E.REFORCO, 'N') = 'N' AND E.VADEM > 0 AND "
                    "(SELECT COALESCE(SUM(L.VADEM), 0) FROM VIEWLIQ L WHERE L.PKEMP = E.PKEMP) > "
                    "(SELECT SUM(X.VADEM) FROM DESPES X WHERE X.NEMPG = E.NEMPG AND X.FICHA = E.FICHA AND "
                    "X.ANO_RESTO IS NOT DISTINCT FROM E.ANO_RESTO)")),
      QStringList());
  EXPECT_EQ(linhas(c, QStringLiteral(
                          "SELECT P.PKEMP, P.NUMSUB FROM VIEWVAPAG P GROUP BY P.PKEMP, P.NUMSUB HAVING "
                          "SUM(P.VAPAG) > (SELECT SUM(L.VADEM) FROM VIEWLIQ L WHERE L.PKEMP = P.PKEMP AND "
                          "L.NUMSUB = P.NUMSUB)")),
            QStringList());
  // Payments are drawn on accounts of the commitment's own entity.
  EXPECT_EQ(
      c.valor(QStringLiteral("SELECT COUNT(*) FROM RATEIO_PAGAMENTO R JOIN DESPES E ON E.PKEMP = R.PKEMP "
                             "JOIN DESCON D ON D.CONTA = R.CONTA WHERE D.EMPRESA <> E.EMPRESA"))
          .toInt(),
      0);

  // Previous-year commitments sit on the extra-budgetary lines 3211/3212 of their entity.
  const QStringList restos =
      linhas(c, QStringLiteral("SELECT DISTINCT E.ANO_RESTO, SUBSTRING(B.BALCO FROM 1 FOR 4), "
                               "TRIM(IIF(E.EMPRESA = B.EMPRESA, 'S', 'N')), "
                               "TRIM(IIF(E.CATEC_ANT IS NULL, 'N', 'S')) "
                               "FROM DESPES E JOIN DESDIS B ON B.FICHA = E.FICHA "
                               "WHERE E.ANO_RESTO IS NOT NULL ORDER BY 2"));
  EXPECT_EQ(restos, (QStringList{QStringLiteral("2024|3211|S|S"), QStringLiteral("2024|3212|S|S")}));
  // 3211 holds what was not yet liquidated: its liquidations are this year's, and some
  // were made. 3212 holds what last year liquidated: its liquidation keeps last year's date.
  EXPECT_EQ(linhas(c, QStringLiteral("SELECT SUBSTRING(B.BALCO FROM 1 FOR 4), EXTRACT(YEAR FROM L.DATAE) "
                                     "FROM DESSUB L JOIN DESPES E ON E.PKEMP = L.PKEMP "
                                     "JOIN DESDIS B ON B.FICHA = E.FICHA WHERE E.ANO_RESTO IS NOT NULL "
                                     "GROUP BY 1, 2 ORDER BY 1, 2")),
            (QStringList{QStringLiteral("3211|2025"), QStringLiteral("3212|2024")}));
  EXPECT_EQ(linhas(c, QStringLiteral("SELECT DISTINCT B.BALCO, B.DESCRICAO FROM DESDIS B "
                                     "WHERE B.BALCO STARTING '321' ORDER BY 1")),
            (QStringList{QStringLiteral("321100000|RESTOS A PAGAR NÃO PROCESSADOS"),
                         QStringLiteral("321200000|RESTOS A PAGAR PROCESSADOS")}));
  // Per carried-over commitment, nothing liquidated beyond what was carried, nothing paid
  // beyond what was liquidated (last year's liquidation included).
  EXPECT_EQ(
      linhas(c, QStringLiteral(
                    "SELECT E.PKEMP FROM DESPES E WHERE E.ANO_RESTO IS NOT NULL AND "
                    "((SELECT COALESCE(SUM(L.VADEM), 0) FROM VIEWLIQ L WHERE L.PKEMP = E.PKEMP) > E.VADEM "
                    "OR (SELECT COALESCE(SUM(P.VAPAG), 0) FROM VIEWVAPAG P WHERE P.PKEMP = E.PKEMP) > "
                    "(SELECT COALESCE(SUM(L.VADEM), 0) FROM VIEWLIQ L WHERE L.PKEMP = E.PKEMP))")),
      QStringList());

  // Each entity reports under a court unit of its own: the council is organ 01, as in RS
  // municipalities, and the executive's bodies follow.
  EXPECT_EQ(
      linhas(c, QStringLiteral("SELECT EMPRESA, TIPO_TCE4 FROM TABEMPRESA WHERE EMPRESA <= 4 ORDER BY 1")),
      (QStringList{QStringLiteral("1|0201"), QStringLiteral("2|0101"), QStringLiteral("3|1001"),
                   QStringLiteral("4|1101")}));

  // Clean input for the run's checks: one note per liquidation, each with its series;
  // receipts dated as typed; every revenue line mapped to a court unit.
  EXPECT_EQ(
      c.valor(QStringLiteral("SELECT COUNT(*) FROM (SELECT PKEMP, NUMSUB FROM NOTA GROUP BY PKEMP, NUMSUB "
                             "HAVING COUNT(*) > 1)"))
          .toInt(),
      0);
  EXPECT_EQ(c.valor(QStringLiteral("SELECT COUNT(*) FROM NOTA WHERE COALESCE(TRIM(SERIE), '') = ''")).toInt(),
            0);
  EXPECT_EQ(c.valor(QStringLiteral("SELECT COUNT(*) FROM RECEIT WHERE DTLAN <> DTREC")).toInt(), 0);
  EXPECT_EQ(c.valor(QStringLiteral("SELECT COUNT(*) FROM RECDIS WHERE TIPO_TCE IS NULL")).toInt(), 0);

  // Valid documents; accented names and descriptions with line breaks.
  // A foreigner has no Brazilian document: its own is in ESTRANGEIRO_DOC.
  EXPECT_EQ(c.valor(QStringLiteral("SELECT COUNT(*) FROM DESFOR WHERE ESTRANGEIRO = 'S' AND "
                                   "(INSMF IS NOT NULL OR COALESCE(TRIM(ESTRANGEIRO_DOC), '') = '')"))
                .toInt(),
            0);
  QSqlQuery q =
      c.consultar(QStringLiteral("SELECT INSMF, CODTIP FROM DESFOR WHERE COALESCE(ESTRANGEIRO, 'N') <> 'S'"));
  int documentos = 0;
  while (q.next()) {
    QString d = q.value(0).toString();
    d.remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char('-'));
    const bool fisica = q.value(1).toString() == QLatin1String("02");
    EXPECT_TRUE(fisica ? cpfValido(d) : cnpjValido(d)) << q.value(0).toString().toStdString();
    ++documentos;
  }
  EXPECT_GT(documentos, 40);
  EXPECT_GT(
      c.valor(QStringLiteral(
                  "SELECT COUNT(*) FROM DESPES WHERE PRODU CONTAINING ASCII_CHAR(13) || ASCII_CHAR(10)"))
          .toInt(),
      0);
  EXPECT_GT(
      c.valor(QStringLiteral("SELECT COUNT(*) FROM DESFOR WHERE NOME SIMILAR TO '%[ÁÂÃÉÊÍÓÔÕÚÇÜ]%'")).toInt(),
      0);
  // Realised revenue gross and its deductions apart: the realised account holds what the
  // revenue lines collected, each deduction account what its own lines deducted (FUNDEB
  // "95", restitutions "91"), every one with something in it.
  const QString razaoReceita = QStringLiteral(
      "SELECT CAST(SUM(CREDI - DEBIT) * 100 AS BIGINT) FROM CONDIA_TCE WHERE IE <= 30 AND BALCO = '%1'");
  const QString receitas = QStringLiteral(
      "SELECT CAST(SUM(R.VAREC) * 100 AS BIGINT) FROM RECEIT R JOIN RECDIS D ON D.FICHA = R.FICHA WHERE %1");
  for (const auto& [conta, linhasReceita] : {std::pair{"6212100000000", "D.CODRE NOT STARTING '9'"},
                                             std::pair{"6213101000000", "D.CODRE STARTING '95'"},
                                             std::pair{"6213102000000", "D.CODRE STARTING '91'"}}) {
    const qint64 noRazao = c.valor(razaoReceita.arg(QLatin1String(conta))).toLongLong();
    EXPECT_NE(noRazao, 0) << conta;
    EXPECT_EQ(noRazao, c.valor(receitas.arg(QLatin1String(linhasReceita))).toLongLong()) << conta;
  }

  // The revenue procedure sees the year's receipts.
  EXPECT_EQ(
      c.valor(QStringLiteral("SELECT SUM(MES) FROM RECEITA_NIVEL('01.01.2025', '31.12.2025')")).toString(),
      c.valor(QStringLiteral("SELECT SUM(VAREC) FROM RECEIT")).toString());
}
