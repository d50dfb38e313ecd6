// The expenditure, revenue and ledger part of the database substitute, checked against
// the small municipality of tests/fixtures/pad_base.sql (figures worked out by hand
// from the comments at the top of that file).
#include "support/BancoTeste.h"
#include "support/LinhasConsulta.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

using namespace mavik;
using mavik::teste::TesteBanco;

namespace {

using teste::linhasDaConsulta;
// Gives one string per row with the columns joined by "|". Dates appear as year-month-day, and a
// null column as an empty piece, which is why some expected rows end in several bars.
QStringList linhas(ConexaoFB& c, const QString& sql) { return linhasDaConsulta(c, sql); }

}  // namespace

class Movimento : public TesteBanco {
 protected:
  // Loads the municipality after the base SetUp has made the database ready. The expected figures
  // below rest on this fixture, so a changed amount there can break several tests at once.
  void SetUp() override {
    TesteBanco::SetUp();
    banco().carregarFixture(QStringLiteral("pad_base.sql"));
  }
};

// Commitment 13 has the key 5. Its reversal comes out as a row of its own, with a negative amount
// and ESTORNO 'S', so a plain sum already gives the net value: 500.00 - 100.00 = 400.00. The
// second query has no entity filter and adds up the whole municipality.
TEST_F(Movimento, ViewLiqSinalizaEstornosETrazOEmpenho) {
  EXPECT_EQ(linhas(conexao(),
                   QStringLiteral("SELECT NEMPG, NUMSUB, DATAE, VADEM, ESTORNO, FICHA, EMPRESA FROM VIEWLIQ "
                                  "WHERE PKEMP = 5 ORDER BY DATAE")),
            (QStringList{QStringLiteral("13|1|2025-03-12|500.00|N|101|1"),
                         QStringLiteral("13|1|2025-03-25|-100.00|S|101|1")}));
  // Up to the end of March: everything but the April liquidation of commitment 15.
  EXPECT_EQ(linhas(conexao(), QStringLiteral("SELECT SUM(VADEM) FROM VIEWLIQ WHERE DATAE <= '31.03.2025'")),
            QStringList{QStringLiteral("71400.00")});
}

// One row per payment order, ORDPGSEQ, whatever the number of accounts it was paid from. PKEMP is
// the key and NEMPG the commitment's number, and the two can differ widely, as 8 and 480 do in
// order 1004. Order 1007 is the reversal of 1006 and stays a separate row with -400.00.
TEST_F(Movimento, ViewVapagSomaAsContasDeUmPagamento) {
  EXPECT_EQ(
      linhas(conexao(),
             QStringLiteral("SELECT ORDPGSEQ, PKEMP, NUMSUB, DTPAG, VAPAG, NEMPG, EMPRESA FROM VIEWVAPAG "
                            "ORDER BY ORDPGSEQ")),
      (QStringList{QStringLiteral("1001|1|1|2025-01-25|1500.00|10|1"),
                   QStringLiteral("1002|2|1|2025-02-20|7000.00|11|1"),
                   QStringLiteral("1003|3|1|2025-02-05|45000.00|12|1"),
                   QStringLiteral("1004|8|1|2025-01-20|3000.00|480|1"),
                   QStringLiteral("1005|7|1|2025-02-25|2500.00|5|2"),
                   QStringLiteral("1006|5|1|2025-03-28|400.00|13|1"),
                   QStringLiteral("1007|5|1|2025-03-30|-400.00|13|1")}));
}

TEST_F(Movimento, ReceitaNivelCalculaValoresDoPeriodo) {
  // March alone, and January to March: (initial, updated, net updated, previous, month
  // without annulments, month, net month, to date, initial and amended March forecast).
  const QString sql = QStringLiteral(
      "SELECT FICHA, ORCADA_INICIAL, ORCADA_INICIAL_LIQUIDO, ORCADA_ATUAL, ORCADA_ATUAL_LIQUIDO, ANTERIOR, "
      "MES_SEM_ANU, MES, MES_LIQUIDO, ATUAL, PREV_INICIAL_MAR, PREV_ALT_MAR, PREV_INICIAL_DEZ "
      "FROM RECEITA_NIVEL('%1', '31.03.2025') ORDER BY FICHA");
  EXPECT_EQ(
      linhas(conexao(), sql.arg(QStringLiteral("01.03.2025"))),
      (QStringList{
          QStringLiteral("1001|100000.00|100000.00|105000.00|105000.00|57000.00|12000.00|11500.00|11500.00|"
                         "68500.00|13000.00|5000.00|3000.00"),
          QStringLiteral(
              "1002|1200000.00|960000.00|1200000.00|960000.00|199000.00|99500.00|99500.00|79600.00|"
              "298500.00|100000.00|0.00|100000.00"),
          QStringLiteral("1003|-240000.00|0.00|-240000.00|0.00|-39800.00|-19900.00|-19900.00|0.00|-59700.00|"
                         "-20000.00|0.00|-20000.00")}));
  // The same data with the period starting in January: nothing is left for ANTERIOR, and what was
  // previous moves into the month columns. For 1001, 57000 + 12000 = 69000 before the annulled
  // 500. For 1002, 298500 less 59700 of deductions gives 238800 net.
  EXPECT_EQ(linhas(conexao(),
                   QStringLiteral("SELECT FICHA, ANTERIOR, MES_SEM_ANU, MES, MES_LIQUIDO, ATUAL FROM "
                                  "RECEITA_NIVEL('01.01.2025', '31.03.2025') WHERE FICHA IN (1001, 1002) "
                                  "ORDER BY FICHA")),
            (QStringList{QStringLiteral("1001|0.00|69000.00|68500.00|68500.00|68500.00"),
                         QStringLiteral("1002|0.00|298500.00|298500.00|238800.00|298500.00")}));
  // The far-future range of the monthly revenue file collects nothing but keeps forecasts.
  EXPECT_EQ(linhas(conexao(), QStringLiteral("SELECT MES, PREV_INICIAL_JAN FROM RECEITA_NIVEL('01.01.2999', "
                                             "'01.01.2999') WHERE FICHA = 1001")),
            QStringList{QStringLiteral("0.00|40000.00")});
}

TEST_F(Movimento, ReceitaNivelDaAHierarquiaDoCodigo) {
  // Each level keeps the code down to its own part and fills the rest with zeros, so N1 is 1000
  // and N4 is 1112. Where the next part is itself zero, the level repeats the one above: N6 equals
  // N5, and N11 equals N7 and takes the same name.
  EXPECT_EQ(
      linhas(conexao(), QStringLiteral("SELECT CODRE, N1, N4, N5, N6, N7, N11, NOME1, NOME5, NOME7, NOME11 "
                                       "FROM RECEITA_NIVEL('01.01.2025', '31.01.2025') WHERE FICHA = 1001")),
      QStringList{QStringLiteral(
          "1112.50.0.1.00.00.00.00|1000.00.0.0.00.00.00.00|1112.00.0.0.00.00.00.00|1112.50.0.0.00.00.00.00|"
          "1112.50.0.0.00.00.00.00|1112.50.0.1.00.00.00.00|1112.50.0.1.00.00.00.00|RECEITAS CORRENTES|"
          "IMPOSTO SOBRE A PROPRIEDADE PREDIAL E TERRITORIAL URBANA|IPTU - PRINCIPAL|IPTU - PRINCIPAL")});
  // The deduction is reported under "9" + the deducted code, with its own code beside it.
  EXPECT_EQ(linhas(conexao(),
                   QStringLiteral("SELECT FICHA, CODRE, CODRE_REF, N1, N7, NOME7, ORCADA_INICIAL, MES, "
                                  "MES_LIQUIDO FROM RECEITA_NIVEL_DEDUCOES_TCE('01.03.2025', '31.03.2025')")),
            QStringList{QStringLiteral(
                "1003|91711.51.1.1.00.00.00.00|9517.11.5.1.00.00.00.00|"
                "91000.00.0.0.00.00.00.00|91711.51.1.1.00.00.00.00|COTA-PARTE DO FPM - PRINCIPAL|"
                "-240000.00|-19900.00|-19900.00")});
}

// These queries join the way the validation and the commitment file do. Inner joins drop rows
// without a match, while the LEFT JOINs of the last query keep commitments without procurement or
// contract, such as 12, with empty columns. COALESCE on REFORCO matters because NULL <> 'S' is not
// true in SQL and would lose commitments where it is null. Only zero amounts are excluded, so the
// -300.00 of commitment 13 stays, ahead of its 800.00 by the order on VADEM.
TEST_F(Movimento, ConsultasDaValidacaoEncontramOsCasosDoCadastro) {
  // Ledger entries still without an accounting sequence, up to March, per entity.
  EXPECT_EQ(linhas(conexao(),
                   QStringLiteral("SELECT TABEMPRESA.EMPRESA, COUNT(*) FROM CONDIA_TCE "
                                  "JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CONDIA_TCE.UG "
                                  "JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO "
                                  "WHERE CONDIA_TCE.SEQ_SAGRES IS NULL AND CONDIA_TCE.IE BETWEEN 2 AND 34 "
                                  "AND CONDIA_TCE.DATAE <= '31.03.2025' GROUP BY 1 ORDER BY 1")),
            (QStringList{QStringLiteral("1|19"), QStringLiteral("2|4")}));
  // Liquidations with more than one fiscal note.
  EXPECT_EQ(linhas(conexao(),
                   QStringLiteral(
                       "SELECT P.NEMPG, A.PKEMP, A.NUMSUB FROM VIEWLIQ A "
                       "JOIN DESPES P ON P.PKEMP = A.PKEMP JOIN DESDIS B ON B.FICHA = P.FICHA "
                       "JOIN DESFOR C ON C.CODIF = P.CODIF "
                       "JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO AND V.VINCODIGO = B.VINCODIGO "
                       "JOIN NOTA N ON N.PKEMP = A.PKEMP AND N.NUMSUB = A.NUMSUB "
                       "WHERE A.DATAE <= '31.03.2025' AND (B.EXTRA = 'N' OR B.BALCO STARTING WITH '3211' "
                       "OR B.BALCO STARTING WITH '3212') AND COALESCE(P.REFORCO, 'N') <> 'S' "
                       "AND A.VADEM <> 0.00 AND (B.EMPRESA = '1') "
                       "GROUP BY P.NEMPG, A.PKEMP, A.NUMSUB HAVING COUNT(N.PK_NOTA) > 1")),
            QStringList{QStringLiteral("11|2|2")});
  // Commitments the commitment file reads for the city hall up to March (zero amounts,
  // reinforcements and April left out), with their procurement and contract joins.
  EXPECT_EQ(linhas(conexao(),
                   QStringLiteral(
                       "SELECT A.NEMPG, A.VADEM, E.TIPOOBJETO_TCE, CTR.CONTRATONUM, LC.CNPJ FROM DESPES A "
                       "JOIN DESDIS B ON B.FICHA = A.FICHA "
                       "LEFT JOIN CADLICITACAO D ON D.NLICITACAO = A.NUMLIC "
                       "LEFT JOIN CADLIC E ON E.NUMLIC = D.NUMLIC "
                       "LEFT JOIN CONTRATOS CTR ON CTR.CODIGO = A.CONTRATO "
                       "LEFT JOIN CADLIC_COMPARTILHADA LC ON LC.PK_CADLIC_COMPARTILHADA = "
                       "A.FK_CADLIC_COMPARTILHADA "
                       "WHERE A.VADEM <> 0.00 AND COALESCE(A.REFORCO, 'N') <> 'S' AND (B.EXTRA = 'N' OR "
                       "B.BALCO STARTING WITH '3211' OR B.BALCO STARTING WITH '3212') "
                       "AND (B.EMPRESA = '1') AND A.DATAE <= '31.03.2025' ORDER BY A.NEMPG, A.VADEM")),
            (QStringList{QStringLiteral("10|1500.00|PRE-MPR-COM|1/2025|"),
                         QStringLiteral("11|12000.00|DPV-NSA-SER||"), QStringLiteral("12|45000.00|||"),
                         QStringLiteral("13|-300.00|||87.612.826/0001-90"),
                         QStringLiteral("13|800.00|||87.612.826/0001-90"), QStringLiteral("300|2000.00|||"),
                         QStringLiteral("480|3000.00|||")}));
}

TEST_F(Movimento, FixtureDeixaAsSequenciasAdianteDasChavesDadas) {
  // Key 0 asks the database for the next value.
  conexao().executar(
      QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM) VALUES (0, 99, 101, "
                     "'2025-05-02', 10)"));
  // The value 101 shows that the sequence goes on beyond the keys the fixture writes explicitly.
  // Were it still at its start, the new commitment would collide with one already loaded, for
  // instance the one with key 1.
  EXPECT_EQ(conexao().valor(QStringLiteral("SELECT PKEMP FROM DESPES WHERE NEMPG = 99")).toLongLong(), 101);
}

// Loads no movement fixture, unlike Movimento, because the test below expects generated keys to
// begin at 1 in each table.
class Chaves : public TesteBanco {};

// The rule under test: a key that is null, zero or negative is provisional and is replaced by the
// next value of the table's sequence, while a positive key is kept as given. A table added to the
// substitute with a generated key needs a line in this list to be covered.
TEST_F(Chaves, ChaveProvisoriaRecebeOProximoValorEmCadaTabela) {
  // Table, key column and the other required columns of a minimal row.
  const struct {
    const char* tabela;
    const char* chave;
    // Only the columns a row cannot do without, besides the key; their order must match valores.
    const char* colunas;
    // SQL literals, already quoted. A %1 in them becomes the number of the insert, 1 to 4, for
    // columns whose value should differ from row to row: '000%1/25' gives '0001/25' first and
    // '0004/25' last.
    const char* valores;
  } casos[] = {
      {"DESPES", "PKEMP", "NEMPG, FICHA, DATAE", "1, 1, '2025-01-02'"},
      {"DESSUB", "PK_DESSUB", "PKEMP, NUMSUB, DATAE", "500, 1, '2025-01-02'"},
      {"NOTA", "PK_NOTA", "PKEMP, NUMSUB", "1, 1"},
      {"RATEIO_PAGAMENTO", "PK_RATEIO_PAGAMENTO", "PKEMP, NUMSUB, ORDPGSEQ, DTLAN, CONTA",
       "1, 1, 1, '2025-01-02', 1"},
      {"CONDIA_TCE", "PK_CONDIA_TCE", "UG, DATAE, BALCO", "1, '2025-01-02', '1'"},
      {"RECEIT", "PK_RECEIT", "NLANC, FICHA, DTREC", "1, 1, '2025-01-02'"},
      {"PREREC", "PK_PREREC", "FICHA", "1"},
      {"RECALP", "PK_RECALP", "FICHA, DATA", "1, '2025-01-02'"},
      {"RECORC_DEDUCOES", "PK_RECORC_DEDUCOES", "FICHA, FICHA_DEDUCAO", "1, 2"},
      {"CONTRATOS", "PK_CONTRATOS", "CODIGO", "'000%1/25'"},
      {"CONSORCIO", "PK_CONSORCIO", "CODIGO", "%1"},
      {"CADLIC_COMPARTILHADA", "PK_CADLIC_COMPARTILHADA", "CNPJ", "'x'"},
      {"MAVIK_CADASTRO", "PK_MAVIK_CADASTRO", "EMPRESA", "1"},
      {"CADDECRETO", "DECRETO", "DECRETONUM", "'%1'"},
      {"DESALD", "PK_DESALD", "FICHA, IE, DTLAN", "1, 1, '2025-01-02'"},
  };
  // DESSUB refers to a commitment: the one that the first case leaves with key 500.
  conexao().executar(
      QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE) VALUES (500, 9, 9, '2025-01-02')"));
  // The commitment with key 500 is in place before the loop starts, so the DESSUB rows have
  // something to refer to. As that key was given, it does not move the sequence: DESPES still
  // hands out 1, 2 and 3.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tabela);
    // The first three must be replaced; 70 must survive unchanged.
    const QStringList provisorias{QStringLiteral("NULL"), QStringLiteral("0"), QStringLiteral("-3"),
                                  QStringLiteral("70")};
    // The order of the inserts does not show in the result, which is sorted by key. The number
    // replaces %1 in the values before they are put into the statement, whose own %1 is the table
    // name.
    for (int i = 0; i < provisorias.size(); ++i)
      conexao().executar(
          QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4, %5)")
              .arg(QLatin1String(c.tabela), QLatin1String(c.chave), QLatin1String(c.colunas),
                   provisorias.at(i),
                   QString::fromLatin1(c.valores).replace(QLatin1String("%1"), QString::number(i + 1))));
    // Three generated keys and the given one. The filter leaves out the helper commitment 500,
    // which exists only in DESPES and has no effect on the other tables.
    EXPECT_EQ(
        linhas(conexao(), QStringLiteral("SELECT %1 FROM %2 WHERE %1 <> 500 ORDER BY 1")
                              .arg(QLatin1String(c.chave), QLatin1String(c.tabela))),
        (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("70")}));
  }
}
