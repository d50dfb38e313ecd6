// BAL_DESP.TXT and DECRETO.TXT against pad_orcamento.sql (March 2025). Every expected
// line is written field by field from the fixture rows.

#include "pad/DespesaTeste.h"
#include "pad/EscritoresOrcamento.h"
#include "pad/TabelaArquivosPAD.h"

using namespace mavik;
using namespace mavik::teste;

namespace {

class OrcamentoTeste : public DespesaTeste {
 protected:
  void SetUp() override {
    DespesaTeste::SetUp();
    banco().carregarFixture(QStringLiteral("pad_orcamento.sql"));
  }
  QStringList gerarBalanco() { return gerar(BAL_DESP, QStringLiteral("BAL_DESP"), 264); }
  QStringList gerarDecreto() { return gerar(DECRETO, QStringLiteral("DECRETO"), 143); }
  QStringList entradas() const {
    QStringList r;
    for (const ErroPAD& e : erros.entradas())
      r << e.SEQ + QLatin1Char('|') + e.TIPO + QLatin1Char('|') + e.ID;
    return r;
  }
};

// ---- BAL_DESP -------------------------------------------------------------------------

// Amounts of one allocation, in cents.
struct Medidas {
  qint64 dotac = 0, suplPositivo = 0, suplEspecial = 0, suplExtra = 0, suplNegativo = 0, empenhado = 0,
         liquidado = 0, pago = 0, transferencia = 0, transposicao = 0, remanejamento = 0;
};

QString amt(qint64 centavos) { return QStringLiteral("%1").arg(centavos, 13, 10, QLatin1Char('0')); }

// The record of an allocation: the classification already in its fields' widths.
QString balanco(const QString& classificacao, const QString& catec, const QString& fonte, const Medidas& m) {
  return classificacao +           // 1-7 organ, unit, function, sub-function, programme, 000, action
         catec +                   // 8
         zer(4) +                  // 9
         amt(m.dotac) + zer(13) +  // 10, 11
         amt(m.suplPositivo) +     // 12
         amt(m.suplEspecial) +     // 13
         amt(m.suplExtra) +        // 14
         amt(m.suplNegativo) +     // 15 written without its sign
         zer(13) + zer(13) +       // 16, 17
         amt(m.empenhado) +        // 18
         amt(m.liquidado) +        // 19
         amt(m.pago) +             // 20
         zer(13) + zer(13) + zer(13) + zer(4) +  // 21-24
         amt(m.transferencia) +                  // 25
         amt(m.transposicao) +                   // 26
         amt(m.remanejamento) +                  // 27
         fonte + zer(4);                         // 28, 29
}

// Organ 03, unit 01, function 04, sub-function 122, programme 0010, "000", action 2005.
const QString kAcao = QStringLiteral("03") + "01" + "04" + "122" + "0010" + "000" + "02005";

// Line 10 (3.3.90.30, 1.500) for entity 1: appropriation 10000.00; supplements 1000.00
// (1001) + 2000.00 (1002) - 500.00 (1005 cancels part of 1002), the 5000.00 of April left
// out; reductions 250.00 (1006) + 80.00 (1008); transposition 120.00 (1007). Committed
// 1200.00 - 100.00 (the reinforcement 102 is inside 1200.00, the April commitment and
// entity 2's 300.00 on line 41 are out, and so is the extra-budgetary line 20 with the
// same key); liquidated 600.00 - 50.00; paid 300.00 + 100.00.
Medidas linha10Entidade1() {
  Medidas m;
  m.dotac = 1000000;
  m.suplPositivo = 250000;
  m.suplNegativo = 33000;
  m.empenhado = 110000;
  m.liquidado = 55000;
  m.pago = 40000;
  m.transposicao = 12000;
  return m;
}

TEST_F(OrcamentoTeste, BalancoDaDespesaUmaLinhaPorDotacaoComSuasMedidas) {
  Medidas fonte1501;  // commitment 104 made from source 1.501 on line 10: no appropriation
  fonte1501.empenhado = 50000;
  fonte1501.liquidado = 50000;
  fonte1501.pago = 50000;
  Medidas linha13;  // extraordinary: 700.00 + 100.00 of 1004
  linha13.suplExtra = 80000;
  Medidas linha11;  // 5000.00; 300.00 of 1002; reductions 1000.00 + 40.00 + 120.00; 250.00 and 80.00 received
  linha11.dotac = 500000;
  linha11.suplPositivo = 30000;
  linha11.suplNegativo = 116000;
  linha11.transferencia = 25000;
  linha11.remanejamento = 8000;
  Medidas linha12;  // special: 1500.00 of 1003 and the reopened 400.00 of 1009; 800.00 committed
  linha12.suplEspecial = 190000;
  linha12.empenhado = 80000;
  linha12.liquidado = 80000;  // paid only in April

  EXPECT_EQ(gerarBalanco(),
            (QStringList{
                balanco(kAcao, QStringLiteral("339030"), QStringLiteral("1500"), linha10Entidade1()),
                balanco(kAcao, QStringLiteral("339030"), QStringLiteral("1501"), fonte1501),
                balanco(kAcao, QStringLiteral("339036"), QStringLiteral("1700"), linha13),
                balanco(kAcao, QStringLiteral("339039"), QStringLiteral("1500"), linha11),
                balanco(kAcao, QStringLiteral("449052"), QStringLiteral("1500"), linha12),
            }));
  EXPECT_FALSE(erros.comErros());
}

// In the group, entity 2's line 41 joins line 10's allocation with its appropriation,
// its supplement and its execution; line 40 opens its own allocation (first in key order).
TEST_F(OrcamentoTeste, BalancoDaDespesaDoGrupoSomaAsEntidadesDaMesmaDotacao) {
  modoGrupo();
  const QStringList linhas = gerarBalanco();
  ASSERT_EQ(linhas.size(), 6);
  EXPECT_EQ(linhas.at(0), balanco(QStringLiteral("01") + "01" + "01" + "031" + "0001" + "000" + "02001",
                                  QStringLiteral("319011"), QStringLiteral("1500"), Medidas{}));
  Medidas m = linha10Entidade1();
  m.dotac += 70000;
  m.suplPositivo += 20000;
  m.empenhado += 30000;
  m.liquidado += 30000;
  m.pago += 30000;
  EXPECT_EQ(linhas.at(1), balanco(kAcao, QStringLiteral("339030"), QStringLiteral("1500"), m));
}

// ---- DECRETO --------------------------------------------------------------------------

struct Decreto {
  QString lei, dtlei, numero, dtlan;
  QString dtope() const { return dtlei; }
};
const Decreto d1001{"3500", "20122024", "1001", "15012025"};
const Decreto d1002{"3501", "30012025", "1002", "03022025"};
const Decreto d1003{"3502", "05022025", "1003", "10022025"};
const Decreto d1004{"3503", "18022025", "1004", "20022025"};
const Decreto d1006{"3505", "08032025", "1006", "10032025"};
const Decreto d1007{"3506", "11032025", "1007", "12032025"};
const Decreto d1009{"3507", "19032025", "1009", "20032025"};

// Fields 1 to 4: law, law date, decree, decree date.
QString cabeca(const Decreto& d) {
  return d.lei + esp(20 - d.lei.size()) + d.dtlei + d.numero + esp(20 - d.numero.size()) + d.dtlan;
}
// Fields 13 to 16: two fixed zeros, then the source of a credit and of a debit.
QString fontes(const QString& supl, const QString& red) { return zer(4) + zer(4) + supl + red; }

TEST_F(OrcamentoTeste, DecretoUmaLinhaPorAlteracaoNaOrdemDoNumeroDoDecreto) {
  const QString semReab = zer(8) + zer(13);  // fields 11, 12
  const QStringList esperadas{
      // 1001: supplement of line 10 (IE 1, TIPOANULA 1 -> resource 5) ...
      cabeca(d1001) + amt(100000) + zer(13) + "1" + "5" + "0" + zer(13) + semReab + fontes("1500", "0000") +
          d1001.dtope(),
      // ... by reducing line 11: the debit in field 6, the source as reduced.
      cabeca(d1001) + zer(13) + amt(100000) + "1" + "5" + "0" + zer(13) + semReab + fontes("0000", "1500") +
          d1001.dtope(),
      // 1002: surplus supplement of line 10 (IE 3 -> 1).
      cabeca(d1002) + amt(200000) + zer(13) + "1" + "1" + "0" + zer(13) + semReab + fontes("1500", "0000") +
          d1002.dtope(),
      // 1005's cancellation of it: shown under 1002's number and date, with 1005's law and
      // its own date as the operation date; "-" and twelve digits; the source as credited.
      QStringLiteral("3504") + esp(16) + "01032025" + "1002" + esp(16) + "03022025" + "-000000050000" +
          zer(13) + "1" + "1" + "0" + zer(13) + semReab + fontes("1500", "0000") + "03032025",
      // 1002: excess-revenue supplement of line 11 (IE 2 -> 2); line 11 comes after line 10.
      cabeca(d1002) + amt(30000) + zer(13) + "1" + "2" + "0" + zer(13) + semReab + fontes("1500", "0000") +
          d1002.dtope(),
      // 1003: the negative IE 4 on line 11 (credit operation -> 3), then the special credit
      // on line 12 (TIPO 2).
      cabeca(d1003) + zer(13) + amt(4000) + "1" + "3" + "0" + zer(13) + semReab + fontes("0000", "1500") +
          d1003.dtope(),
      cabeca(d1003) + amt(150000) + zer(13) + "2" + "3" + "0" + zer(13) + semReab + fontes("1500", "0000") +
          d1003.dtope(),
      // 1004: extraordinary line 13 (TIPO 3): without resource when ORIGEM is "EX", then IE 2.
      cabeca(d1004) + amt(70000) + zer(13) + "3" + "0" + "0" + zer(13) + semReab + fontes("1700", "0000") +
          d1004.dtope(),
      cabeca(d1004) + amt(10000) + zer(13) + "3" + "2" + "0" + zer(13) + semReab + fontes("1700", "0000") +
          d1004.dtope(),
      // 1006 transfer (ALT 1): line 10 gives 250.00, line 11 receives it in field 10.
      cabeca(d1006) + zer(13) + amt(25000) + "0" + "5" + "1" + zer(13) + semReab + fontes("0000", "1500") +
          d1006.dtope(),
      cabeca(d1006) + zer(13) + zer(13) + "0" + "5" + "1" + amt(25000) + semReab + fontes("1500", "0000") +
          d1006.dtope(),
      // 1007 transposition (ALT 2, TIPOANULA 2 -> 6): line 10 receives, line 11 gives.
      cabeca(d1007) + zer(13) + zer(13) + "0" + "6" + "2" + amt(12000) + semReab + fontes("1500", "0000") +
          d1007.dtope(),
      cabeca(d1007) + zer(13) + amt(12000) + "0" + "6" + "2" + zer(13) + semReab + fontes("0000", "1500") +
          d1007.dtope(),
      // 1008 reallocation (ALT 3) without law: "0000" and no dates of the law.
      QStringLiteral("0000") + esp(16) + zer(8) + "1008" + esp(16) + "14032025" + zer(13) + amt(8000) + "0" +
          "5" + "3" + zer(13) + semReab + fontes("0000", "1500") + zer(8),
      QStringLiteral("0000") + esp(16) + zer(8) + "1008" + esp(16) + "14032025" + zer(13) + zer(13) + "0" +
          "5" + "3" + amt(8000) + semReab + fontes("1500", "0000") + zer(8),
      // 1009: the reopened balance of the special credit, with its date and amount.
      cabeca(d1009) + amt(40000) + zer(13) + "2" + "1" + "0" + zer(13) + "20032025" + amt(40000) +
          fontes("1500", "0000") + d1009.dtope(),
  };
  EXPECT_EQ(gerarDecreto(), esperadas);
  // Logged, the lines written all the same; the missing law date of 1008 shares the
  // entry of its missing law.
  EXPECT_EQ(entradas(), (QStringList{QStringLiteral("DEC_10|DECRETO|DECRETO: 1003, FICHA: 11"),
                                     QStringLiteral("DEC_04|DECRETO|DECRETO: 1004, FICHA: 13"),
                                     QStringLiteral("DEC_05|DECRETO|DECRETO: 1008")}));
}

// A decree without its law's date, a cancellation that names no original decree and a
// reallocation that does not say where its resource comes from: the lines are written
// with zeros where data is missing, and each problem is logged once per decree (the
// missing date of the cancellation shares the entry of its missing number).
TEST_F(OrcamentoTeste, DecretoComDadosFaltandoRegistraEGravaALinha) {
  const char* const inclusoes[] = {
      "INSERT INTO CADDECRETO (DECRETO, EMPRESA, DECRETONUM, DTLAN, LEI, DTLEI, TIPOMOV) "
      "VALUES (20, 1, '1020', '2025-03-25', '3600', NULL, NULL)",
      "INSERT INTO CADDECRETO (DECRETO, EMPRESA, DECRETONUM, DTLAN, LEI, DTLEI, TIPOMOV) "
      "VALUES (21, 1, '1021', '2025-03-26', '3601', '2025-03-24', 'R')",
      "INSERT INTO DESALD (PK_DESALD, FICHA, DECRETO, DECRETO_ORIG, IE, VALOR, TIPOANULA, DTLAN) "
      "VALUES (30, 11, 20, NULL, 2, 20.00, NULL, '2025-03-25')",
      "INSERT INTO DESALD (PK_DESALD, FICHA, DECRETO, DECRETO_ORIG, IE, VALOR, TIPOANULA, DTLAN) "
      "VALUES (31, 10, 21, NULL, 3, -10.00, NULL, '2025-03-26')",
      "INSERT INTO DESALD (PK_DESALD, FICHA, DECRETO, DECRETO_ORIG, IE, VALOR, TIPOANULA, DTLAN) "
      "VALUES (32, 11, 21, NULL, 9, 5.00, NULL, '2025-03-26')",
  };
  for (const char* sql : inclusoes) conexao().executar(QString::fromLatin1(sql));
  const QStringList linhas = gerarDecreto();
  ASSERT_EQ(linhas.size(), 19);
  // No decree number sorts first; the operation date is the cancelling decree's.
  EXPECT_EQ(linhas.first(), QStringLiteral("3601") + esp(16) + "24032025" + esp(20) + zer(8) +
                                "-000000001000" + zer(13) + "1" + "1" + "0" + zer(13) + zer(8) + zer(13) +
                                fontes("1500", "0000") + "26032025");
  // A law without its date: zeros for the law date and the operation date.
  EXPECT_EQ(linhas.at(17), QStringLiteral("3600") + esp(16) + zer(8) + "1020" + esp(16) + "25032025" +
                               amt(2000) + zer(13) + "1" + "2" + "0" + zer(13) + zer(8) + zer(13) +
                               fontes("1500", "0000") + zer(8));
  // The reallocation without the kind of its reduction: no resource.
  EXPECT_EQ(linhas.at(18), QStringLiteral("3601") + esp(16) + "24032025" + "1021" + esp(16) + "26032025" +
                               zer(13) + zer(13) + "0" + "0" + "3" + amt(500) + zer(8) + zer(13) +
                               fontes("1500", "0000") + "24032025");
  EXPECT_EQ(entradas(), (QStringList{QStringLiteral("DEC_07|DECRETO|DECRETO: "),
                                     QStringLiteral("DEC_10|DECRETO|DECRETO: 1003, FICHA: 11"),
                                     QStringLiteral("DEC_04|DECRETO|DECRETO: 1004, FICHA: 13"),
                                     QStringLiteral("DEC_05|DECRETO|DECRETO: 1008"),
                                     QStringLiteral("DEC_06|DECRETO|DECRETO: 1020"),
                                     QStringLiteral("DEC_04a|DECRETO|DECRETO: 1021, FICHA: 11")}));
}

// Two entities number a decree 1001 on the same day: the rows follow the line, whichever
// order the database returns them in.
TEST_F(OrcamentoTeste, DecretoDoGrupoDesempataNumeroIgualPelaFicha) {
  modoGrupo();
  const QStringList linhas = gerarDecreto();
  ASSERT_EQ(linhas.size(), 17);
  EXPECT_EQ(linhas.at(2), QStringLiteral("77") + esp(18) + "10012025" + "1001" + esp(16) + "15012025" +
                              amt(20000) + zer(13) + "1" + "2" + "0" + zer(13) + zer(8) + zer(13) +
                              fontes("1500", "0000") + "10012025");
  EXPECT_EQ(linhas.at(0).mid(56, 13), amt(100000));  // 1001 on line 10: the credit
  EXPECT_EQ(linhas.at(1).mid(69, 13), amt(100000));  // on line 11: the debit
}

TEST_F(OrcamentoTeste, ArquivosNaListaDaGeracao) {
  for (const char* nome : {"BAL_DESP", "DECRETO"}) {
    const int i = indiceArquivoPAD(QLatin1String(nome));
    ASSERT_GE(i, 0);
    EXPECT_NE(arquivosPAD()[static_cast<size_t>(i)].escritor, nullptr) << nome;
  }
}

// ---- Mappings -------------------------------------------------------------------------

TEST(ClassificaAlteracao, OrigemDoRecursoETipoDeAlteracao) {
  using T = TipoDecreto;
  const QString nulo;
  const struct {
    T tipo;
    int ie;
    QString tipoAnula, origem, tipoMov;
    const char* recurso;
    const char* alteracao;
  } casos[] = {
      {T::Ordinario, 1, nulo, nulo, nulo, "5", "0"},
      {T::Ordinario, 1, "1", nulo, nulo, "5", "0"},
      {T::Ordinario, 1, " 2 ", nulo, nulo, "6", "0"},
      {T::Ordinario, 1, "3", nulo, nulo, "6", "0"},
      {T::Ordinario, 1, "4", nulo, nulo, "", "0"},
      {T::Ordinario, 2, "3", nulo, nulo, "2", "0"},
      {T::Ordinario, 3, nulo, nulo, nulo, "1", "0"},
      {T::Ordinario, 4, nulo, nulo, nulo, "3", "0"},
      {T::Ordinario, 3, nulo, "EX", nulo, "1", "0"},  // ORIGEM counts only on extraordinary lines
      {T::Especial, 2, nulo, "EX", nulo, "2", "0"},
      {T::Extraordinario, 2, nulo, nulo, nulo, "2", "0"},  // null ORIGEM reads "SU"
      {T::Extraordinario, 4, nulo, "SU", nulo, "3", "0"},
      {T::Extraordinario, 4, nulo, "EX", nulo, "", "0"},
      {T::Extraordinario, 1, "2", "EX ", nulo, "", "0"},
      {T::Realocacao, 9, "1", nulo, "F", "5", "1"},
      {T::Realocacao, 9, "2", nulo, "T", "6", "2"},
      {T::Realocacao, 9, "1", nulo, "R", "5", "3"},
      {T::Realocacao, 9, "3", nulo, "R", "", "3"},
      {T::Realocacao, 9, nulo, nulo, nulo, "", "0"},
      {T::Realocacao, 9, "1", nulo, "X", "5", "0"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::Message() << "tipo " << static_cast<int>(c.tipo) << " IE " << c.ie << " anula '"
                                      << c.tipoAnula.toStdString() << "' origem '" << c.origem.toStdString()
                                      << "' mov '" << c.tipoMov.toStdString() << "'");
    const ClassificacaoDecreto r = ClassificaAlteracao(c.tipo, c.ie, c.tipoAnula, c.origem, c.tipoMov);
    EXPECT_EQ(r.recurso, QLatin1String(c.recurso));
    EXPECT_EQ(r.alteracao, QLatin1String(c.alteracao));
  }
}

}  // namespace
