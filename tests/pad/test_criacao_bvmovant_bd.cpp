// The previous year's ledger movements by bimester, built from that year's cumulative
// ledger files.
#include "pad/CriacaoBVMOVANT.h"
#include "support/ArquivoAnteriorTeste.h"
#include "support/BancoTeste.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>
#include <map>

using namespace mavik;
using mavik::teste::TesteBanco;

namespace {

// BAL_VER (and BVER_ENC) line: account at 1, organ at 21, cumulative movement debit at
// 51 and credit at 64; the balances around them are left at zero.
QString razao(const char* conta, qint64 debito, qint64 credito) {
  QString l = teste::linhaCampos(261, {{1, QString::fromLatin1(conta)}, {21, QStringLiteral("0001")}});
  // Zeroes the six 13-character amounts at offsets 24, 37, 50, 63, 76 and 89. This has to come
  // before the two movements are written, because they sit at offsets 50 and 63 and would be wiped
  // by it.
  for (int i = 0; i < 6; ++i) l.replace(24 + 13 * i, 13, teste::valorCampo(0));
  // Offsets count from 0, so column 51 is offset 50. Replacing 13 characters with 13 keeps the
  // record's width and the columns after it.
  l.replace(50, 13, teste::valorCampo(debito));
  l.replace(63, 13, teste::valorCampo(credito));
  return l;
}

// The year given here is the one being prepared; the files read for it carry the year before, so
// dono(2019) goes with headers of 2018. Type and code together are the key the rows are stored
// under.
DonoImportacao dono(int exercicio, int codigo = 1) {
  DonoImportacao d;
  d.tipo = QStringLiteral("E");
  d.codigo = codigo;
  d.cnpj = teste::kCnpjCamaraReal;
  d.exercicio = exercicio;
  return d;
}

// Debit and credit of bimesters 1 to 6 of one row, in cents.
using Bimestres = std::array<std::pair<qint64, qint64>, 6>;

// The header of the file of period `i` of `periodos` (6 bimesters or 12 months): the
// period's last month.
QString cabecalho(int anoAnterior, size_t periodos, size_t i, const QString& cnpj = teste::kCnpjCamaraReal) {
  // Index 0 is month 2 when there are six periods and month 1 when there are twelve; the last
  // index is December in both cases (2 * 6 or 12).
  return teste::cabecalhoAnterior(cnpj, QString::number(anoAnterior),
                                  int(periodos == 6 ? 2 * (i + 1) : i + 1));
}

// The tests write a set of files, run the import on them and read the table back through the
// helpers below. Google Test builds a new fixture for each test, so the temporary folder is not
// shared between them.
class CriacaoBVMOVANT : public TesteBanco {
 protected:
  // Writes one file per period with the given lines; answers their paths in order.
  QStringList gravarPeriodos(const std::vector<QStringList>& periodos, int anoAnterior) {
    QStringList caminhos;
    for (size_t i = 0; i < periodos.size(); ++i) {
      // Each period has a folder of its own because the file names repeat: in one folder, the
      // later BAL_VER.TXT would overwrite the earlier.
      const QString sub = QStringLiteral("p%1").arg(i + 1);
      QDir(pasta_.path()).mkpath(sub);
      const QString pasta = pasta_.filePath(sub);
      // The closing file exists only in a set of six, as its last. In a set of twelve December is
      // a BAL_VER.TXT like the others.
      const QString nome =
          i == 5 && periodos.size() == 6 ? QStringLiteral("BVER_ENC.TXT") : QStringLiteral("BAL_VER.TXT");
      // EXPECT and not ASSERT, since a fatal assertion returns without a value and does not
      // compile in a function that answers one.
      EXPECT_TRUE(
          teste::gravarArquivoAnterior(pasta, nome, periodos[i], cabecalho(anoAnterior, periodos.size(), i)));
      caminhos << QDir(pasta).filePath(nome);
    }
    return caminhos;
  }
  // Reads the single row of an account under organ 0001 and one owner. The select list must keep
  // debit and credit alternating from the first bimester to the sixth, because the loop below
  // finds them by position.
  Bimestres bimestres(const QString& conta, int codigo = 1, const QString& tipo = QStringLiteral("E")) {
    QSqlQuery q = conexao().consultar(
        QStringLiteral("SELECT MOVDEBPRIBIM, MOVCREPRIBIM, MOVDEBSEGBIM, MOVCRESEGBIM, MOVDEBTERBIM, "
                       "MOVCRETERBIM, MOVDEBQUABIM, MOVCREQUABIM, MOVDEBQUIBIM, MOVCREQUIBIM, MOVDEBSEXBIM, "
                       "MOVCRESEXBIM FROM MAVIK_BVMOVANT WHERE CODRECEITA = ? AND CODORGAO = '0001' AND "
                       "TIPO = ? AND CODENTGRP = ?"),
        {conta, tipo, codigo});
    Bimestres b{};
    // A missing row is reported here and answered as zeros, so a test that expects zeros still
    // fails.
    if (!q.next()) {
      ADD_FAILURE() << "sem linha para " << conta.toStdString();
      return b;
    }
    // Bimester i has its debit in column 2i and its credit in 2i + 1. Dividing the raw value by
    // 100 gives cents, the unit the expected tables use.
    for (int i = 0; i < 6; ++i)
      b[static_cast<size_t>(i)] = {Valor::deVariant(q.value(2 * i)).bruto() / 100,
                                   Valor::deVariant(q.value(2 * i + 1)).bruto() / 100};
    // A second row for the same account, organ and owner would mean that lines were stored without
    // being added together.
    EXPECT_FALSE(q.next());
    return b;
  }
  // Counts rows by owner, with type and code joined as the key: type E and code 7 give "E7".
  std::map<QString, int> porDono() {
    QSqlQuery q = conexao().consultar(
        QStringLiteral("SELECT TIPO || CODENTGRP, COUNT(*) FROM MAVIK_BVMOVANT GROUP BY TIPO, CODENTGRP"));
    std::map<QString, int> m;
    while (q.next()) m[q.value(0).toString()] = q.value(1).toInt();
    return m;
  }
  // A cheap fingerprint of the stored amounts, from three of the twelve columns. It notices
  // changed values where the row counts of porDono stay equal. The cast to text lets it be
  // compared exactly, without floating point.
  QString somas() {
    return conexao()
        .valor(QStringLiteral("SELECT CAST(SUM(MOVDEBPRIBIM + MOVCRESEGBIM + MOVDEBSEXBIM) AS VARCHAR(30)) "
                              "FROM MAVIK_BVMOVANT"))
        .toString();
  }
  QTemporaryDir pasta_;
};

}  // namespace

TEST(PeriodosBVMOVANT, BimestresAte2019MesesDepois) {
  // The argument is the year being prepared, while the labels name the one before it.
  const auto ate = periodosBVMOVANT(2019);
  ASSERT_EQ(ate.size(), 6u);
  EXPECT_EQ(ate[0].rotulo,
            QStringLiteral("  Caminho do Arquivo 4.3.8. Arquivo BAL_VER.TXT - 1º Bimestre de 2018"));
  EXPECT_EQ(ate[5].rotulo,
            QStringLiteral("  Caminho do Arquivo 4.3.9. Arquivo BVER_ENC.TXT - 6º Bimestre de 2018"));
  const auto depois = periodosBVMOVANT(2020);
  ASSERT_EQ(depois.size(), 12u);
  EXPECT_EQ(depois[0].rotulo,
            QStringLiteral("  Caminho do Arquivo 4.3.8. Arquivo BAL_VER.TXT - Mês Janeiro de 2019"));
  const int bimestre[12] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
  // The index counts from 0, so months 0 and 1 fall in bimester 1 and months 10 and 11 in bimester
  // 6.
  for (int m = 0; m < 12; ++m) EXPECT_EQ(depois[static_cast<size_t>(m)].bimestre, bimestre[m]) << m;
}

TEST_F(CriacaoBVMOVANT, ValidarPedeUmArquivoExistentePorPeriodo) {
  const QStringList ok = gravarPeriodos(std::vector<QStringList>(6, QStringList{razao("1", 0, 0)}), 2018);
  EXPECT_TRUE(ValidaArquivosBVMOVANT(2019, ok).isEmpty());

  // Each list below is the good one with a single defect, so that exactly one message can be
  // expected from it.
  QStringList faltando = ok;
  faltando[0].clear();
  QStringList ausente = ok;
  ausente[2] = pasta_.filePath(QStringLiteral("NAO_EXISTE.TXT"));
  QStringList repetido = ok;
  // The second bimester's path takes the fifth's place; the file exists, so only the repetition is
  // left to complain about.
  repetido[4] = ok[1];
  const struct {
    const char* nome;
    QStringList arquivos;
    QString mensagem;
  } casos[] = {
      {"não informado", faltando,
       QStringLiteral("Arquivo referente ao 1º bimestre de 2018, não foi informado")},
      {"poucos", ok.mid(0, 5), QStringLiteral("Arquivo referente ao 6º bimestre de 2018, não foi informado")},
      {"não encontrado", ausente,
       QStringLiteral("Arquivo %1, referente ao 3º bimestre de 2018, não foi encontrado")
           .arg(QDir::toNativeSeparators(ausente[2]))},
      {"repetido", repetido,
       QStringLiteral("Arquivo : %1, já informado para períodos diferentes.")
           .arg(QDir::toNativeSeparators(ok[1]))},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Compares the whole list, so an extra message fails as well. The list cut to five paths gets
    // the same kind of message as an empty path: the sixth period was not given.
    EXPECT_EQ(ValidaArquivosBVMOVANT(2019, c.arquivos), QStringList{c.mensagem});
  }
  // A seventh file has no period.
  EXPECT_EQ(ValidaArquivosBVMOVANT(2019, ok + QStringList{ok[0]}),
            QStringList{QStringLiteral("Foram informados 7 arquivos; são 6 períodos.")});
  // From 2020 the periods are months.
  EXPECT_EQ(ValidaArquivosBVMOVANT(2020, ok).first(),
            QStringLiteral("Arquivo referente ao mês de Julho de 2019, não foi informado"));
}

TEST_F(CriacaoBVMOVANT, BimestreEADiferencaDosAcumulados) {
  // Account 111 cumulative debit 10, 25, 25, 40, 60 and 100 for the year (credit half of
  // it, once in two lines); 222 appears in bimester 3 with 5, is absent from bimester 4,
  // 8 in bimester 5 and 8 at the close; 333 decreases (a reversal): -2 in bimester 2.
  const std::vector<QStringList> periodos{
      {razao("111", 1000, 500), razao("333", 700, 0)},
      {razao("111", 2500, 1000), razao("111", 0, 250), razao("333", 500, 0)},
      {razao("111", 2500, 1250), razao("222", 500, 100), razao("333", 500, 0)},
      {razao("111", 4000, 2000), razao("333", 500, 0)},
      {razao("111", 6000, 3000), razao("222", 800, 100), razao("333", 500, 0)},
      {razao("111", 10000, 5000), razao("222", 800, 100), razao("333", 500, 0)},
  };
  const QStringList arquivos = gravarPeriodos(periodos, 2018);
  // The lines of one account in a file are added before the previous file is subtracted: in
  // bimester 2 the credit of 111 is 1000 + 250 = 1250, less 500, which gives 750.
  const ResultadoImportacao r = CriaArquivoBVMOVANT(conexao(), dono(2019), arquivos);
  ASSERT_TRUE(r.ok) << r.mensagens.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(bimestres(QStringLiteral("111")),
            (Bimestres{{{1000, 500}, {1500, 750}, {0, 0}, {1500, 750}, {2000, 1000}, {4000, 2000}}}));
  // Absence from a file counts as no movement, not as a fall to zero: bimester 4 is 0 and the 500
  // is carried on, so bimester 5 is 800 - 500 = 300. Taking the absence as zero would give -500
  // and then 800.
  EXPECT_EQ(bimestres(QStringLiteral("222")),
            (Bimestres{{{0, 0}, {0, 0}, {500, 100}, {0, 0}, {300, 0}, {0, 0}}}));
  // A fall in the cumulative value is kept with its sign, 500 - 700 = -200, and is not cut to
  // zero.
  EXPECT_EQ(bimestres(QStringLiteral("333")),
            (Bimestres{{{700, 0}, {-200, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}}));
  // One entry per file (lines used; the header and trailer are not), then the table.
  ASSERT_EQ(r.arquivos.size(), 7u);
  // The second file has three lines for two accounts, so this counts lines read and not rows made;
  // the rows are counted in the table's entry, one for each of the three accounts.
  EXPECT_EQ(r.arquivos[1].linhasUsadas, 3);
  EXPECT_EQ(r.arquivos[6].tabela, QStringLiteral("MAVIK_BVMOVANT"));
  EXPECT_EQ(r.arquivos[6].incluidas, 3);
}

TEST_F(CriacaoBVMOVANT, MesesSomamNoBimestre) {
  // From 2020, twelve monthly files: account 111 cumulative 1, 3, 6, 10 ... (month m
  // moves m), so bimester b holds (2b-1) + 2b.
  std::vector<QStringList> periodos;
  // The credit is twice the debit throughout, so exchanged sides would show. Bimester 2 takes
  // months 3 and 4: 3 + 4 = 7 of debit and 14 of credit.
  qint64 acumulado = 0;
  for (int m = 1; m <= 12; ++m) {
    acumulado += m;
    periodos.push_back({razao("111", acumulado, 2 * acumulado)});
  }
  const ResultadoImportacao r = CriaArquivoBVMOVANT(conexao(), dono(2020), gravarPeriodos(periodos, 2019));
  ASSERT_TRUE(r.ok) << r.mensagens.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(bimestres(QStringLiteral("111")),
            (Bimestres{{{3, 6}, {7, 14}, {11, 22}, {15, 30}, {19, 38}, {23, 46}}}));
}

TEST_F(CriacaoBVMOVANT, SoOsRegistrosDoDonoSaoSubstituidos) {
  const auto linhaAntiga = [](const char* tipo, int codigo) {
    return QStringLiteral(
               "INSERT INTO MAVIK_BVMOVANT (CODRECEITA, CODORGAO, MOVDEBPRIBIM, TIPO, CODENTGRP) "
               "VALUES ('999', '0001', 1, '%1', %2)")
        .arg(QString::fromLatin1(tipo))
        .arg(codigo);
  };
  // The old rows differ from the imported owner, E1, by nothing, by code alone and by type alone.
  // A delete that left out either half of the key would remove a second row.
  for (const auto& [tipo, codigo] : {std::pair{"E", 1}, std::pair{"E", 7}, std::pair{"G", 1}})
    conexao().executar(linhaAntiga(tipo, codigo));
  const QStringList arquivos =
      gravarPeriodos(std::vector<QStringList>(6, QStringList{razao("111", 100, 0)}), 2018);
  const ResultadoImportacao r = CriaArquivoBVMOVANT(conexao(), dono(2019), arquivos);
  ASSERT_TRUE(r.ok) << r.mensagens.join(QLatin1Char('\n')).toStdString();
  // The one row removed is the old row of E1; the table's entry is the last of the list.
  EXPECT_EQ(r.arquivos.back().excluidas, 1);
  EXPECT_EQ(porDono(), (std::map<QString, int>{
                           {QStringLiteral("E1"), 1}, {QStringLiteral("E7"), 1}, {QStringLiteral("G1"), 1}}));
  // The counts are the same before and after, so the account code is what proves the replacement:
  // 999 has given way to 111.
  EXPECT_EQ(conexao()
                .valor(QStringLiteral("SELECT CODRECEITA FROM MAVIK_BVMOVANT WHERE TIPO = 'E' AND "
                                      "CODENTGRP = 1"))
                .toString(),
            QStringLiteral("111"));
  // Created again: replaced, not doubled.
  ASSERT_TRUE(CriaArquivoBVMOVANT(conexao(), dono(2019), arquivos).ok);
  // If the key were absent, operator[] would answer 0 and the check would fail too.
  EXPECT_EQ(porDono()[QStringLiteral("E1")], 1);
}

TEST_F(CriacaoBVMOVANT, ArquivoRecusadoDeixaATabelaComoEstava) {
  const std::vector<QStringList> bons(6, QStringList{razao("111", 100, 50), razao("222", 10, 0)});
  ASSERT_TRUE(CriaArquivoBVMOVANT(conexao(), dono(2019), gravarPeriodos(bons, 2018)).ok);
  // A row of another owner, so that the comparisons below also cover data the import must not
  // touch.
  conexao().executar(
      QStringLiteral("INSERT INTO MAVIK_BVMOVANT (CODRECEITA, CODORGAO, MOVDEBPRIBIM, TIPO, CODENTGRP) "
                     "VALUES ('9', '0001', 3, 'E', 7)"));
  const auto antes = porDono();
  const QString somaAntes = somas();

  const struct {
    const char* nome;
    // The functions receive the paths but leave the list as it is: the first four rewrite a file
    // in place, and the last changes the table.
    std::function<void(QStringList&)> estragar;
    const char* trecho;
  } casos[] = {
      {"outro cnpj",
       [](QStringList& a) {
         teste::gravarArquivoAnterior(QFileInfo(a[3]).absolutePath(), QStringLiteral("BAL_VER.TXT"),
                                      {razao("111", 1, 1)},
                                      cabecalho(2018, 6, 3, QStringLiteral("11222333000181")));
       },
       "CNPJ do arquivo : 11222333000181"},
      {"outro ano",
       [](QStringList& a) {
         teste::gravarArquivoAnterior(
             QFileInfo(a[5]).absolutePath(), QStringLiteral("BVER_ENC.TXT"), {},
             teste::cabecalhoAnterior(teste::kCnpjCamaraReal, QStringLiteral("2019")));
       },
       "Ano do arquivo : 2019"},
      {"valor ilegível",
       [](QStringList& a) {
         teste::gravarArquivoAnterior(
             QFileInfo(a[1]).absolutePath(), QStringLiteral("BAL_VER.TXT"),
             {razao("111", 1, 1), razao("222", 1, 1).replace(55, 1, QLatin1Char('x'))},
             cabecalho(2018, 6, 1));
       },
       "Arquivo BAL_VER.TXT, linha 3: valor inválido"},
      // The third bimester's place holds the second's file.
      {"período trocado",
       [](QStringList& a) {
         // Index 1 in the header means month 4, hence 30/04/2018, while the file stands in the
         // place of the third bimester.
         teste::gravarArquivoAnterior(QFileInfo(a[2]).absolutePath(), QStringLiteral("BAL_VER.TXT"),
                                      {razao("111", 100, 50)}, cabecalho(2018, 6, 1));
       },
       "pois o mesmo não pertence ao período informado\n\nPeríodo do arquivo : até 30/04/2018\n"
       "Período esperado : 3º bimestre de 2018"},
      {"registro recusado",
       [this](QStringList&) {
         // This case has to stay last, because the constraint remains on the table. Firebird does
         // not test the rows already stored when a check is added, so the existing 222 is accepted
         // and it is the new insert that is refused.
         conexao().executar(QStringLiteral(
             "ALTER TABLE MAVIK_BVMOVANT ADD CONSTRAINT CK_TESTE CHECK (CODRECEITA <> '222')"));
       },
       "linha 3: o banco de dados recusou o registro"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Written again for each case, over the same paths, so that the damage of one case does not
    // reach the next.
    QStringList arquivos = gravarPeriodos(bons, 2018);
    c.estragar(arquivos);
    const ResultadoImportacao r = CriaArquivoBVMOVANT(conexao(), dono(2019), arquivos);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagens.join(QLatin1Char('\n')).contains(QString::fromUtf8(c.trecho)))
        << r.mensagens.join(QLatin1Char('\n')).toStdString();
    // In the database case the refusal comes while rows are being stored, so equal counts and sums
    // show that the old rows outlived a replacement already under way.
    EXPECT_EQ(porDono(), antes);
    EXPECT_EQ(somas(), somaAntes);
  }
}

// Twelve copies of December's file given as the twelve months: the first whose header is
// not of its month is named, and nothing is stored.
TEST_F(CriacaoBVMOVANT, DozeCopiasDeDezembroSaoRecusadas) {
  // This row belongs to the owner being imported, so an import that deleted first and then gave up
  // would lose it.
  conexao().executar(
      QStringLiteral("INSERT INTO MAVIK_BVMOVANT (CODRECEITA, CODORGAO, MOVDEBPRIBIM, TIPO, CODENTGRP) "
                     "VALUES ('9', '0001', 3, 'E', 1)"));
  QDir(pasta_.path()).mkpath(QStringLiteral("bv"));
  QStringList arquivos;
  // The names run from BAL_VER_01.TXT to BAL_VER_12.TXT. Twelve different paths are needed, since
  // a repeated path is already turned down by the validation and the headers would not be reached.
  for (int m = 1; m <= 12; ++m) {
    const QString nome = QStringLiteral("BAL_VER_%1.TXT").arg(m, 2, 10, QLatin1Char('0'));
    ASSERT_TRUE(teste::gravarArquivoAnterior(pasta_.filePath(QStringLiteral("bv")), nome,
                                             {razao("111", 1200, 600)}, cabecalho(2019, 12, 11)));
    arquivos << pasta_.filePath(QStringLiteral("bv/") + nome);
  }
  // The validation accepts the set because it goes by the paths; the wrong months are found when
  // the import reads the headers.
  ASSERT_TRUE(ValidaArquivosBVMOVANT(2020, arquivos).isEmpty());
  // The header check does not stop at the first wrong file: January to November give one message
  // each, eleven in all.
  const ResultadoImportacao r = CriaArquivoBVMOVANT(conexao(), dono(2020), arquivos);
  EXPECT_FALSE(r.ok);
  const QString texto = r.mensagens.join(QLatin1Char('\n'));
  EXPECT_TRUE(
      texto.contains(QStringLiteral("Verifique o arquivo : %1\n\npois o mesmo não pertence ao período "
                                    "informado\n\nPeríodo do arquivo : até 31/12/2019\nPeríodo "
                                    "esperado : mês de Janeiro de 2019")
                         .arg(QDir::toNativeSeparators(arquivos[0]))))
      << texto.toStdString();
  // Only December's place holds its file.
  EXPECT_EQ(r.mensagens.size(), 11);
  EXPECT_EQ(porDono(), (std::map<QString, int>{{QStringLiteral("E1"), 1}}));
  // Expects the 3 of the row inserted above. That row names only the first debit column, so the
  // result needs the columns left out to hold zero: a null in one of them would make the whole sum
  // null.
  EXPECT_EQ(somas(), QStringLiteral("3.00"));
}
