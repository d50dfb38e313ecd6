// The list of what was sent to the court, its search and the release of one or all.
#include "app/texto/FuncoesNumero.h"
#include "licitacon/SelecaoLicitEnviados.h"
#include "support/BancoTeste.h"
#include "support/ImpressaoQString.h"
#include "support/LinhasConsulta.h"

#include <gtest/gtest.h>

using namespace mavik;

namespace {

// The fragment opens with AND and names TABEMPRESA, so it only fits after an existing condition in
// a query that includes that table. Each selection in these tests gets it in the constructor, and
// it bounds what is listed as well as what may be released.
const QString kEntidade1 = QStringLiteral(" AND TABEMPRESA.EMPRESA = '1' ");

// The fixture licitacon_enviados.sql: entity 1 has procurements 201 and 202 and
// contracts 0001/25 and 0002/25 sent.
class SelecaoLicit : public teste::TesteBanco {
 protected:
  // The base SetUp has to run first because banco() and conexao() come from it; the fixture is
  // then loaded for each test, so what one test releases does not reach the next.
  void SetUp() override {
    TesteBanco::SetUp();
    banco().carregarFixture(QStringLiteral("licitacon_enviados.sql"));
  }

  // Reads the tables directly instead of the selection's own lists, so a test sees what was really
  // written. Each row becomes one string with its columns joined by a bar and null as nothing:
  // "201|||S||" is procurement 201 with both flags and both dates cleared and CADLIC still "S".
  // Procurements come first, then contracts.
  QStringList estado() {
    return teste::linhasDaConsulta(
               conexao(),
               QStringLiteral(
                   "SELECT z.NLICITACAO, z.ENVIOU_TCE, z.DTENVIO_TCE, z.CADLIC, l.ENVIOTCE, "
                   "l.DTENVIO_TCE FROM CADLICITACAO z JOIN CADLIC l ON l.NUMLIC = z.NUMLIC ORDER BY 1")) +
           teste::linhasDaConsulta(
               conexao(), QStringLiteral("SELECT CODIGO, ENVIOU_TCE, DTENVIO_TCE FROM CONTRATOS ORDER BY 1"));
  }
};

// Keeps the order of the list, so comparing the result checks the sorting as well as the content.
QList<int> chaves(const SelecaoLicitEnviados& s) {
  QList<int> r;
  for (const LicitacaoEnviada& l : s.licitacoes()) r << l.NLICITACAO;
  return r;
}
QStringList codigos(const SelecaoLicitEnviados& s) {
  QStringList r;
  for (const ContratoEnviado& k : s.contratos()) r << k.CODIGO;
  return r;
}

}  // namespace

TEST(SelecaoLicitTextos, ProcessoEContratoNormalizadosEModalidades) {
  const struct {
    const char* digitado;
    const char* processo;
    const char* contrato;
  } casos[] = {
      {"12/5", "000012/05", "0012/05"},
      {"12", "000012/25", "0012/25"},
      {"/", "/", "/"},
      {"", "/", "/"},
      {"  7  /  ", "000007/25", "0007/25"},
      {"000021/24", "000021/24", "0021/24"},
      {"1'2/2;5", "000012/25", "0012/25"},
  };
  // Both functions read the same typed text and differ in the padding, six digits for a process
  // and four for a contract. A missing year comes from the second argument: "12" with 2025 gives
  // "000012/25". Characters that are neither digit nor slash drop out, so "1'2/2;5" reads as
  // 12/25, and a text without a number gives a bare "/".
  for (const auto& c : casos) {
    EXPECT_EQ(normalizaProcesso(QString::fromLatin1(c.digitado), 2025), QString::fromLatin1(c.processo))
        << c.digitado;
    EXPECT_EQ(normalizaContrato(QString::fromLatin1(c.digitado), 2025), QString::fromLatin1(c.contrato))
        << c.digitado;
  }
  EXPECT_EQ(codigoModalidade(QStringLiteral("PREGÃO ELETRÔNICO")), QStringLiteral("PE01"));
  EXPECT_EQ(codigoModalidade(QStringLiteral("MAT / SERV - TOMADA")), QStringLiteral("TOM3"));
  EXPECT_EQ(codigoModalidade(QStringLiteral("OBRA CONCORRENCIA")), QStringLiteral("CON7"));
  EXPECT_EQ(codigoModalidade(QStringLiteral("LEILÃO")), QStringLiteral("LEIL"));
  // An unknown name gives an empty text and no default code. QString compares null and empty as
  // equal, so this does not tell the two apart.
  EXPECT_EQ(codigoModalidade(QStringLiteral("X")), QString());
  EXPECT_EQ(situacaoDoComp(QStringLiteral("0")), QStringLiteral("INICIADA"));
  EXPECT_EQ(situacaoDoComp(QStringLiteral("7")), QStringLiteral("REVOGADA"));
  EXPECT_EQ(situacaoDoComp(QStringLiteral("8")), QString());
}

TEST_F(SelecaoLicit, ListasDaEntidadeComColunasCalculadasEValoresDoContrato) {
  SelecaoLicitEnviados s(conexao(), kEntidade1);
  // Fills both lists, procurements and contracts; the tests call it before they read either one.
  s.AbreTabela_SelecaoLicit();
  // 2025 before 2024; entity 2 and the procurement not sent are not listed.
  ASSERT_EQ(chaves(s), (QList<int>{201, 202}));
  const LicitacaoEnviada& l = s.licitacoes().first();
  EXPECT_EQ(l.ANO, QStringLiteral("25"));
  EXPECT_EQ(l.NUMERO, QStringLiteral("000021"));
  EXPECT_EQ(l.CODTCE, QStringLiteral("21"));
  EXPECT_EQ(l.SITUACAO, QStringLiteral("ENCERRADA"));
  EXPECT_EQ(l.TIPOLIC, QStringLiteral("LOTE"));
  EXPECT_EQ(l.REGPRECO, QStringLiteral("Sim"));
  EXPECT_EQ(l.DESC_CARONA, QStringLiteral("Não"));
  EXPECT_EQ(l.DTPRAZO, QDate(2025, 12, 31));
  EXPECT_EQ(FormataDecimal(2, l.VALORCOT), QStringLiteral("100,00"));
  EXPECT_EQ(FormataDecimal(2, l.VALORLIC), QStringLiteral("90,50"));
  EXPECT_EQ(s.licitacoes().last().SITUACAO, QStringLiteral("ANULADA"));
  EXPECT_EQ(s.licitacoes().last().TIPOLIC, QStringLiteral("ITEM"));

  ASSERT_EQ(codigos(s), (QStringList{"0001/25", "0002/25"}));
  const ContratoEnviado& k = s.contratos().first();
  // Amounts are compared as text with two decimals. The two balances follow from the other
  // columns: to commit, 1000,00 + 200,00 - 550,00 - 300,00 = 350,00; to liquidate, 550,00 + 300,00
  // - 300,00 - 250,00 = 300,00.
  auto f = [](Valor v) { return FormataDecimal(2, v); };
  // Committed 600,00 - 50,00 (the reinforcement row is inside the 600,00); 300,00 carried
  // over; liquidated 400,00 - 100,00 and 250,00; amended by 200,00.
  EXPECT_EQ((QStringList{f(k.VALCON), f(k.EMPENHADO), f(k.EMPENHADOANT), f(k.LIQUIDADO), f(k.LIQUIDADOANT),
                         f(k.ADITADO), f(k.SALDOEMPENHAR), f(k.SALDOLIQUIDAR)}),
            (QStringList{"1000,00", "550,00", "300,00", "300,00", "250,00", "200,00", "350,00", "300,00"}));
  // With 0,00 committed, the whole 80,00 is still to be committed and nothing is left to
  // liquidate. Sums that find no rows must count as zero here, or the balances would be lost with
  // them.
  const ContratoEnviado& vazio = s.contratos().last();
  EXPECT_EQ((QStringList{f(vazio.EMPENHADO), f(vazio.SALDOEMPENHAR), f(vazio.SALDOLIQUIDAR)}),
            (QStringList{"0,00", "80,00", "0,00"}));
}

TEST_F(SelecaoLicit, PesquisaComCadaCriterioETextoLiteral) {
  SelecaoLicitEnviados s(conexao(), kEntidade1);
  s.AbreTabela_SelecaoLicit();
  const struct {
    const char* caso;
    // Members not named in a case keep their defaults, so nearly every case tries one criterion
    // alone and a wrong result points to it.
    CriteriosLicitacao c;
    QList<int> esperado;
  } casos[] = {
      {"vazio", {}, {201, 202}},
      {"código TCE", {.codTce = QStringLiteral(" 21 ")}, {201}},
      {"nº modalidade", {.nroModalidade = QStringLiteral("22")}, {202}},
      {"envio de", {.dtEnvioDe = QDate(2025, 6, 1)}, {202}},
      {"envio até", {.dtEnvioAte = QDate(2025, 5, 31)}, {201}},
      {"situação", {.situacao = QStringLiteral("ANULADA")}, {202}},
      {"aberta", {.situacao = QStringLiteral("ABERTA")}, {}},
      {"modalidade", {.modalidade = QStringLiteral("PREGÃO ELETRÔNICO")}, {201}},
      {"ano", {.ano = QStringLiteral("2024")}, {202}},
      {"processo", {.licitacao = QStringLiteral("000021/25")}, {201}},
      {"máscara vazia", {.licitacao = QStringLiteral("/")}, {201, 202}},
      {"proc. admin.", {.procAno = QStringLiteral("2025"), .procAdm = QStringLiteral("77")}, {201}},
      {"objeto sem caixa", {.desc = QStringLiteral("  CAFÉ ")}, {201}},
      {"percentual literal", {.desc = QStringLiteral("50%")}, {201}},
      {"só o percentual", {.desc = QStringLiteral("%")}, {201}},
      {"sublinhado literal", {.desc = QStringLiteral("_")}, {}},
      {"aspa", {.desc = QStringLiteral("'extra'")}, {201}},
      {"aspa que fecharia o texto", {.desc = QStringLiteral("x') OR (1=1")}, {}},
  };
  // The same object runs all the cases, so a search has to replace the one before it: "máscara
  // vazia" finds both procurements right after "processo" found only 201. Text is trimmed, matched
  // without regard to case and taken literally. As a LIKE wildcard "%" or "_" would match any
  // object; taken literally "%" finds only 201 and "_" finds nothing.
  for (const auto& c : casos) {
    s.pesquisa_licitacao(c.c);
    EXPECT_EQ(chaves(s), c.esperado) << c.caso;
  }
  const struct {
    const char* caso;
    CriteriosContrato c;
    QStringList esperado;
  } contratos[] = {
      {"código", {.contrato = QStringLiteral("0002/25")}, {"0002/25"}},
      {"detalhado", {.contratoDet = QStringLiteral("1/2025")}, {"0001/25"}},
      {"aspa", {.contrato = QStringLiteral("0001/25' OR '1'='1")}, {}},
      {"objeto com %", {.desc = QStringLiteral("100%")}, {"0001/25"}},
      {"processo", {.licitacao = QStringLiteral("000022/24")}, {"0002/25"}},
      {"período", {.dtEnvioDe = QDate(2025, 5, 31), .dtEnvioAte = QDate(2025, 5, 31)}, {"0001/25"}},
  };
  // Contracts follow the same rules. The period with 2025-05-31 at both ends still finds 0001/25,
  // sent on that day, so both limits are inclusive. The code with quotes is compared as one value
  // and matches no contract.
  for (const auto& c : contratos) {
    s.pesquisa_contrato(c.c);
    EXPECT_EQ(codigos(s), c.esperado) << c.caso;
  }
}

TEST_F(SelecaoLicit, DesbloquearUmVoltaAReportar) {
  SelecaoLicitEnviados s(conexao(), kEntidade1);
  s.AbreTabela_SelecaoLicit();
  // A release clears the flag and the date in CADLICITACAO and also in the linked CADLIC row,
  // while the CADLIC column keeps its "S". For a contract the two columns of CONTRATOS are
  // cleared.
  EXPECT_TRUE(s.desbloqueiaLicitacao(201)) << s.MsgErro.toStdString();
  EXPECT_TRUE(s.desbloqueiaContrato(QStringLiteral("0002/25"))) << s.MsgErro.toStdString();
  EXPECT_EQ(estado(),
            (QStringList{"201|||S||", "202|S|2025-06-30|S|S|2025-06-30", "203|S|2025-05-31|S||", "204|N||||",
                         "0001/25|S|2025-05-31", "0002/25||", "0003/25|S|2025-05-31"}));
  // The released rows leave the lists.
  EXPECT_EQ(chaves(s), (QList<int>{202}));
  EXPECT_EQ(codigos(s), (QStringList{"0001/25"}));

  // Released meanwhile elsewhere: the message, nothing else changes.
  conexao().executar(QStringLiteral("UPDATE CADLICITACAO SET ENVIOU_TCE = NULL WHERE NLICITACAO = 202"));
  EXPECT_FALSE(s.desbloqueiaLicitacao(202));
  EXPECT_EQ(s.MsgErro, QStringLiteral("Licitação não Enviada ao TCE!!!"));
  EXPECT_TRUE(s.licitacoes().isEmpty());
  // 0003/25 is still marked as sent, as estado showed above, so only the entity filter can refuse
  // it. A release by code has to apply that filter just as the lists do.
  EXPECT_FALSE(s.desbloqueiaContrato(QStringLiteral("0003/25")));  // another entity's
  EXPECT_EQ(s.MsgErro, QStringLiteral("Contrato não Enviado ao TCE!!!"));
}

TEST_F(SelecaoLicit, DesbloquearTodosPedeOPeriodoELiberaSoOFiltrado) {
  SelecaoLicitEnviados s(conexao(), kEntidade1);
  s.AbreTabela_SelecaoLicit();
  // Taken before any call, to prove that the two refusals below write nothing.
  const QStringList antes = estado();
  // One date missing: the message and nothing changed.
  EXPECT_FALSE(s.desbloqueiaLicitacaoTodos({.dtEnvioDe = QDate(2025, 1, 1)}));
  EXPECT_EQ(s.MsgErro, QStringLiteral("Período \"De\" e \"Até\" por Data de Envio obrigatório"));
  // The procurement call lacked the end date and this one lacks the start, so between them both
  // halves of the check are tried.
  EXPECT_FALSE(s.desbloqueiaContratoTodos({.dtEnvioAte = QDate(2025, 12, 31)}));
  EXPECT_EQ(s.MsgErro, QStringLiteral("Período \"De\" e \"Até\" por Data de Envio obrigatório"));
  EXPECT_EQ(estado(), antes);

  // A quote in the search: only what it finds, taken literally.
  EXPECT_TRUE(s.desbloqueiaLicitacaoTodos({.dtEnvioDe = QDate(2025, 1, 1),
                                           .dtEnvioAte = QDate(2025, 12, 31),
                                           .desc = QStringLiteral("'extra'")}));
  EXPECT_EQ(chaves(s), QList<int>{});  // the search stays, its row left the list
  // The designators must follow the order in which the members are declared, and the two criteria
  // types differ: here desc comes before the dates, for procurements after them. Copying a list
  // from one call to the other would not compile.
  EXPECT_TRUE(s.desbloqueiaContratoTodos({.desc = QStringLiteral("café 'EXTRA'"),
                                          .dtEnvioDe = QDate(2025, 1, 1),
                                          .dtEnvioAte = QDate(2025, 12, 31)}));
  // 202 and 0002/25 were sent on 2025-06-30, inside the period, and stay sent because the
  // description does not match them. The release needs all the criteria at once, not the dates
  // alone.
  EXPECT_EQ(estado(),
            (QStringList{"201|||S||", "202|S|2025-06-30|S|S|2025-06-30", "203|S|2025-05-31|S||", "204|N||||",
                         "0001/25||", "0002/25|S|2025-06-30", "0003/25|S|2025-05-31"}));

  // The period alone releases everything of the entity sent in it.
  EXPECT_TRUE(
      s.desbloqueiaLicitacaoTodos({.dtEnvioDe = QDate(2025, 6, 1), .dtEnvioAte = QDate(2025, 6, 30)}));
  EXPECT_TRUE(s.desbloqueiaContratoTodos({.dtEnvioDe = QDate(2025, 6, 1), .dtEnvioAte = QDate(2025, 6, 30)}));
  // The last day counts: rows sent on 2025-06-30 are released by a period that ends then. 203 and
  // 0003/25, sent on 2025-05-31, are left alone.
  EXPECT_EQ(estado(), (QStringList{"201|||S||", "202|||S||", "203|S|2025-05-31|S||", "204|N||||", "0001/25||",
                                   "0002/25||", "0003/25|S|2025-05-31"}));
  // Empty criteria drop the earlier search. Without this an empty list could merely mean that
  // nothing matches it, and not that no procurement of the entity is still marked as sent.
  s.pesquisa_licitacao({});
  EXPECT_TRUE(s.licitacoes().isEmpty());
}
