/*
 * Checks the monthly numbering of journal entries, for one entity or for a group. executar
 * validates a PedidoSequencia, puts the optional question, writes SEQ_SAGRES in CONDIA_TCE and
 * moves TRAVADIARIO in TABEMPRESA to the end of the month. Counting goes on from the highest
 * number of the earlier months, so months have to be run in order, and a completed run locks its
 * month against another. The tests read both tables through numeros and travas, mostly as whole
 * maps, so that a change to the wrong entry or entity shows as well.
 */
#include "app/EscolhaEntidade.h"
#include "app/erros/Erros.h"
#include "mapping/SequenciaContabil.h"
#include "support/BancoTeste.h"
#include "support/InteracaoGravada.h"

#include <gtest/gtest.h>
#include <QMap>
#include <QSqlQuery>

using namespace mavik;
using mavik::teste::InteracaoGravada;
using mavik::teste::TesteBanco;

namespace {

// SEQ_SAGRES by entry key; -1 for null.
QMap<int, int> numeros(ConexaoFB& c) {
  // Reads every entry of every entity, so comparing the whole map also catches numbers written
  // outside the scope of the run.
  QMap<int, int> m;
  QSqlQuery q = c.consultar(QStringLiteral("SELECT PK_CONDIA_TCE, SEQ_SAGRES FROM CONDIA_TCE"));
  while (q.next()) m.insert(q.value(0).toInt(), q.value(1).isNull() ? -1 : q.value(1).toInt());
  return m;
}

// TRAVADIARIO by entity, "" for null.
QMap<int, QString> travas(ConexaoFB& c) {
  // A null date converts to an invalid QDate, whose text is empty; this is where the "" comes
  // from.
  QMap<int, QString> m;
  QSqlQuery q = c.consultar(QStringLiteral("SELECT EMPRESA, TRAVADIARIO FROM TABEMPRESA"));
  while (q.next()) m.insert(q.value(0).toInt(), q.value(1).toDate().toString(Qt::ISODate));
  return m;
}

// The last member is left empty and such a run goes ahead without asking. A test that wants the
// question sets confirmar afterwards.
PedidoSequencia entidade(int mes, const QString& codigo) { return {mes, kPorEntidade, codigo, 2024, {}}; }
PedidoSequencia grupo(int mes, const QString& codigo) { return {mes, kPorGrupo, codigo, 2024, {}}; }

class SequenciaContabilBd : public TesteBanco {
 protected:
  void SetUp() override {
    TesteBanco::SetUp();
    banco().carregarFixture(QStringLiteral("sequencia_base.sql"));
  }
  // Collects the messages of the run and can also make it stop, through cancelar.
  InteracaoGravada interacao;
};

// Untouched by the March runs of entity 1 (other months, other entities, type 3).
const QMap<int, int> kIntocados = {{1, 7},    {2, 9},   {11, 120}, {12, -1}, {13, 500},
                                   {31, 999}, {32, -1}, {33, -1},  {41, 77}};

// Takes the expected March numbers by value and adds the entries that must not move, so each test
// spells out only its own six.
QMap<int, int> comIntocados(QMap<int, int> marco) {
  for (auto it = kIntocados.begin(); it != kIntocados.end(); ++it) marco.insert(it.key(), it.value());
  return marco;
}

}  // namespace

TEST_F(SequenciaContabilBd, MarcoContinuaDoMaiorNumeroDeFevereiro) {
  SequenciaContabil s(conexao());
  // The fixture has the journal of entity 1 locked up to 2024-01-31, which leaves March open.
  // February's highest number for the entity is 120, on entry 11; the 500 on entry 13 belongs to
  // the council and does not count.
  ASSERT_EQ(s.executar(entidade(3, QStringLiteral("1"))), ResultadoSequencia::Concluida);
  // IE 0 counts as 1 and null EVENTO/CHAVE as "NC": 24 and 25 share 121. Then IE 2 by
  // date: 26 (day 2) is 122; on day 5 the same event and key in account groups 1 (21, 23)
  // and 2 (22) get 123 and 124.
  EXPECT_EQ(numeros(conexao()),
            comIntocados({{21, 123}, {22, 124}, {23, 123}, {24, 121}, {25, 121}, {26, 122}}));
  // Only the entity of the run is locked, and up to the last day of the month, whatever the date
  // of its last entry.
  EXPECT_EQ(travas(conexao()), (QMap<int, QString>{{1, "2024-03-31"}, {2, ""}, {3, ""}, {4, ""}}));
  EXPECT_EQ(s.grupos(), 4);
  EXPECT_EQ(s.primeiro(), 121);
  // Entries that share a number count once: six entries form four groups, so the last number is
  // 121 + 4 - 1 = 124.
  EXPECT_EQ(s.ultimo(), 124);
  EXPECT_EQ(s.lancamentos(), 6);
  EXPECT_EQ(s.travaDiario(), QDate(2024, 3, 31));
  ASSERT_EQ(interacao.mensagens.size(), 1);
  EXPECT_EQ(interacao.mensagens[0].texto,
            QStringLiteral("Acerto de Sequencial do Lançamento efetuado com sucesso!!!\r\r"
                           "Lançamentos numerados: 6\rDiário travado até: 31/03/2024"));
}

// A chart that stores the nature of information as the court's letters numbers as one
// that numbers it: on day 5 the patrimonial accounts (21, 23) before the budgetary one
// (22), though "O" comes before "P".
TEST_F(SequenciaContabilBd, NaturezaEmLetraNumeraComoEmNumero) {
  banco().executar(QStringLiteral("UPDATE CONPLA_TCE SET GRUPO = 'P' WHERE BALCO STARTING '1'"));
  banco().executar(QStringLiteral("UPDATE CONPLA_TCE SET GRUPO = 'O' WHERE BALCO STARTING '5'"));
  SequenciaContabil s(conexao());
  // Sorted as plain text, "O" would come first and entry 22 would take 123, leaving 124 to entries
  // 21 and 23. The letters have to be ranked like the numbers they replace.
  ASSERT_EQ(s.executar(entidade(3, QStringLiteral("1"))), ResultadoSequencia::Concluida);
  EXPECT_EQ(numeros(conexao()),
            comIntocados({{21, 123}, {22, 124}, {23, 123}, {24, 121}, {25, 121}, {26, 122}}));
  EXPECT_EQ(s.grupos(), 4);
}

// The question comes once every check has passed, with what the renumbering will do;
// declined, nothing is numbered nor locked and no message follows.
TEST_F(SequenciaContabilBd, PerguntaAntesDeRenumerarEDesistir) {
  const QMap<int, int> antes = numeros(conexao());
  const QMap<int, QString> travasAntes = travas(conexao());
  std::vector<ResumoSequencia> perguntas;
  PedidoSequencia pedido = entidade(3, QStringLiteral("1"));
  // The callback keeps each summary and declines. It captures perguntas by reference, so the
  // vector has to outlive the run.
  pedido.confirmar = [&](const ResumoSequencia& r) {
    perguntas.push_back(r);
    return false;
  };
  SequenciaContabil s(conexao());
  EXPECT_EQ(s.executar(pedido), ResultadoSequencia::Desistida);
  // Stops here if the question was not put exactly once, since the next line reads the first
  // element.
  ASSERT_EQ(perguntas.size(), 1u);
  // Refers to an element inside the vector. The later runs push more summaries and may move the
  // storage, so r must not be used after them.
  const ResumoSequencia& r = perguntas[0];
  EXPECT_EQ(r.mes, 3);
  EXPECT_EQ(r.exercicio, 2024);
  EXPECT_EQ(r.escopo, QStringLiteral("Entidade: 1 - PREFEITURA MUNICIPAL"));
  EXPECT_EQ(r.lancamentos, 6);
  EXPECT_EQ(r.grupos, 4);
  EXPECT_EQ(r.primeiro, 121);
  EXPECT_EQ(r.travaDiario, QDate(2024, 3, 31));
  // The text gives six entries but only the numbers 121 to 124: the end of the range comes from
  // the groups, not from the entries.
  EXPECT_EQ(textoPerguntaSequencia(r),
            QStringLiteral("Confirma a geração da sequência contábil?\r\rMês: 03 - MARÇO/2024\r"
                           "Entidade: 1 - PREFEITURA MUNICIPAL\r\r6 lançamento(s) do mês receberão os "
                           "números de 121 a 124.\rO Diário será travado até 31/03/2024: os lançamentos até "
                           "essa data não poderão mais ser alterados.\r\rEsta operação não pode ser desfeita "
                           "e o módulo será finalizado."));
  EXPECT_EQ(numeros(conexao()), antes);
  EXPECT_EQ(travas(conexao()), travasAntes);
  EXPECT_TRUE(interacao.mensagens.isEmpty());
  // Declining must leave no transaction open, or the connection would go on holding it after the
  // run.
  EXPECT_FALSE(conexao().emTransacao());

  // A refused month is never asked about.
  pedido = entidade(1, QStringLiteral("1"));
  // This callback would accept, so the refusal can only come from the checks: January is already
  // locked in the fixture. The count below stays at one because the question was never reached.
  pedido.confirmar = [&](const ResumoSequencia& r) {
    perguntas.push_back(r);
    return true;
  };
  EXPECT_EQ(s.executar(pedido), ResultadoSequencia::Recusada);
  EXPECT_EQ(perguntas.size(), 1u);

  // A group names its description; accepted, the run goes on.
  pedido = grupo(3, QStringLiteral("10"));
  pedido.confirmar = [&](const ResumoSequencia& r) {
    perguntas.push_back(r);
    return true;
  };
  // The same object has by now been declined once and refused once; neither result may stop a
  // later run.
  EXPECT_EQ(s.executar(pedido), ResultadoSequencia::Concluida);
  ASSERT_EQ(perguntas.size(), 2u);
  EXPECT_EQ(perguntas[1].escopo, QStringLiteral("Grupo de Entidade: 10 - PREFEITURA E CONSORCIO"));
  EXPECT_EQ(numeros(conexao())[21], 123);
}

TEST_F(SequenciaContabilBd, JaneiroComecaEmUm) {
  // The fixture's lock reaches the end of January and would refuse that month, so it is removed
  // first.
  banco().executar(QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = NULL WHERE EMPRESA = 1"));
  SequenciaContabil s(conexao());
  ASSERT_EQ(s.executar(entidade(1, QStringLiteral("1"))), ResultadoSequencia::Concluida);
  const QMap<int, int> n = numeros(conexao());
  // Entries 1 and 2 had 7 and 9. January has no earlier month to go on from, so the old numbers
  // are replaced by 1 and 2.
  EXPECT_EQ(n[1], 1);
  EXPECT_EQ(n[2], 2);
  // Later months keep their numbers even though January now ends at 2; only the month asked for is
  // renumbered.
  EXPECT_EQ(n[11], 120);
  EXPECT_EQ(n[21], -1);
  EXPECT_EQ(travas(conexao())[1], QStringLiteral("2024-01-31"));
}

TEST_F(SequenciaContabilBd, GrupoDeixaAEntidadeSemTipoDeUnidadeComoEstava) {
  SequenciaContabil s(conexao());
  // Group 10 holds entity 1 and the consortium. The six entries get the numbers they would get for
  // entity 1 alone, and no other entry changes.
  ASSERT_EQ(s.executar(grupo(3, QStringLiteral("10"))), ResultadoSequencia::Concluida);
  EXPECT_EQ(numeros(conexao()),
            comIntocados({{21, 123}, {22, 124}, {23, 123}, {24, 121}, {25, 121}, {26, 122}}));
  // Both members locked up to March: the consortium's empty lock counts as the earliest.
  EXPECT_EQ(travas(conexao()), (QMap<int, QString>{{1, "2024-03-31"}, {2, ""}, {3, ""}, {4, "2024-03-31"}}));
}

TEST_F(SequenciaContabilBd, GrupoNumeraPorTipoDeUnidadeAntesDaData) {
  // The council is posted only up to February, which would refuse March for the whole group, so
  // its posting date is moved forward.
  banco().executar(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = '2024-12-31' WHERE EMPRESA = 2"));
  SequenciaContabil s(conexao());
  ASSERT_EQ(s.executar(grupo(3, QStringLiteral("11"))), ResultadoSequencia::Concluida);
  const QMap<int, int> n = numeros(conexao());
  // February's highest of the group is the council's 500; the council ("02") comes before
  // the FUNDEB fund ("03") although its entry is later in the month.
  EXPECT_EQ(n[33], 501);
  EXPECT_EQ(n[32], 502);
  // Entity 1 is not in group 11, so its March entry keeps the null it had, although the month is
  // the same.
  EXPECT_EQ(n[21], -1);
  EXPECT_EQ(travas(conexao()),
            (QMap<int, QString>{{1, "2024-01-31"}, {2, "2024-03-31"}, {3, "2024-03-31"}, {4, ""}}));
}

TEST_F(SequenciaContabilBd, RenumerarDeNovoDaOMesmoResultado) {
  SequenciaContabil s(conexao());
  ASSERT_EQ(s.executar(entidade(3, QStringLiteral("1"))), ResultadoSequencia::Concluida);
  const QMap<int, int> antes = numeros(conexao());
  // The lock now is March: move it back to run again.
  banco().executar(QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = '2024-02-29' WHERE EMPRESA = 1"));
  // The start is taken from February and not from the numbers that March already has. Counting
  // those in would begin the second run at 125.
  ASSERT_EQ(s.executar(entidade(3, QStringLiteral("1"))), ResultadoSequencia::Concluida);
  EXPECT_EQ(numeros(conexao()), antes);
}

// A month whose previous month was never numbered is refused; once that month is
// numbered, counting goes on from its highest number.
TEST_F(SequenciaContabilBd, MesPuladoSoDepoisDoAnterior) {
  // February's entries 11 and 12 stay in the table but lose their numbers, which is what makes the
  // month a gap. In the next test they are deleted and the result is the opposite.
  banco().executar(QStringLiteral("UPDATE CONDIA_TCE SET SEQ_SAGRES = NULL WHERE PK_CONDIA_TCE IN (11, 12)"));
  const QMap<int, int> antes = numeros(conexao());
  SequenciaContabil s(conexao());
  // January is numbered and February is not. March is refused rather than continued from January's
  // 9, because the February entries would later need those same numbers.
  EXPECT_EQ(s.executar(entidade(3, QStringLiteral("1"))), ResultadoSequencia::Recusada);
  EXPECT_EQ(numeros(conexao()), antes);
  EXPECT_EQ(travas(conexao())[1], QStringLiteral("2024-01-31"));
  ASSERT_EQ(interacao.mensagens.size(), 1);
  EXPECT_EQ(interacao.mensagens[0].texto, QStringLiteral("Gere primeiro a sequência contábil de 02/2024."));

  // Drops the refusal, so that the two messages counted at the end belong to the two completed
  // runs.
  interacao.mensagens.clear();
  // February goes on from January's 9: entry 11 (day 10) is 10, entry 12 (day 11) is 11.
  ASSERT_EQ(s.executar(entidade(2, QStringLiteral("1"))), ResultadoSequencia::Concluida);
  EXPECT_EQ(travas(conexao())[1], QStringLiteral("2024-02-29"));
  // March from February's 11: 24 and 25 share 12, 26 is 13, 21 and 23 are 14, 22 is 15.
  ASSERT_EQ(s.executar(entidade(3, QStringLiteral("1"))), ResultadoSequencia::Concluida);
  // The whole chain has moved: entry 11 goes from 120 to 10 and March follows from there. The old
  // number on entry 23 is overwritten too.
  EXPECT_EQ(numeros(conexao()), (QMap<int, int>{{1, 7},
                                                {2, 9},
                                                {11, 10},
                                                {12, 11},
                                                {13, 500},
                                                {21, 14},
                                                {22, 15},
                                                {23, 14},
                                                {24, 12},
                                                {25, 12},
                                                {26, 13},
                                                {31, 999},
                                                {32, -1},
                                                {33, -1},
                                                {41, 77}}));
  EXPECT_EQ(travas(conexao()), (QMap<int, QString>{{1, "2024-03-31"}, {2, ""}, {3, ""}, {4, ""}}));
  ASSERT_EQ(interacao.mensagens.size(), 2);
  EXPECT_EQ(interacao.mensagens[0].texto,
            QStringLiteral("Acerto de Sequencial do Lançamento efetuado com sucesso!!!\r\r"
                           "Lançamentos numerados: 2\rDiário travado até: 29/02/2024"));
}

// A month without any entry is no gap: March goes on from January's highest number 9.
TEST_F(SequenciaContabilBd, MesSemLancamentosNaoInterrompeAContagem) {
  // The rows themselves are removed. With no entry in February there is nothing to number first,
  // and the check must not ask for it.
  banco().executar(QStringLiteral("DELETE FROM CONDIA_TCE WHERE PK_CONDIA_TCE IN (11, 12)"));
  SequenciaContabil s(conexao());
  ASSERT_EQ(s.executar(entidade(3, QStringLiteral("1"))), ResultadoSequencia::Concluida);
  const QMap<int, int> n = numeros(conexao());
  // January ends at 9, so the first March group gets 10 and the four groups run up to 13.
  EXPECT_EQ(n[24], 10);
  EXPECT_EQ(n[25], 10);
  EXPECT_EQ(n[26], 11);
  EXPECT_EQ(n[21], 12);
  EXPECT_EQ(n[23], 12);
  EXPECT_EQ(n[22], 13);
}

// One refused request: the optional change made to the database beforehand, and the result and
// message that must come out of it.
struct CasoRecusa {
  const char* nome;
  const char* preparo;  // SQL run before, or empty
  PedidoSequencia pedido;
  ResultadoSequencia resultado;
  QString mensagem;
};

TEST_F(SequenciaContabilBd, RecusasNaoMudamNada) {
  // The message ends with the date of the lock as day, month and year, which each case adds.
  const QString travado = QStringLiteral(
      "Não é possivel acertar a numeração do lançamentos do diario, pois o mesmo esta travado até ");
  // A code made only of spaces counts as missing. The journal may not be locked on any day from
  // the start of the month on: a lock on 15/03 refuses March just as one on 31/05 does. When an
  // earlier month is unnumbered, the message names the first one to run, 01/2024 if nothing has a
  // number yet.
  const std::vector<CasoRecusa> casos = {
      {"sem mes", "", entidade(0, "1"), ResultadoSequencia::SemMes, "Informe o Mês!!!"},
      {"sem entidade", "", entidade(3, " "), ResultadoSequencia::SemEntidade, "Informe a Entidade Contábil!"},
      {"sem grupo", "", grupo(3, ""), ResultadoSequencia::SemGrupo, "Informe o Grupo de Entidade Contábil!"},
      {"grupo vazio", "", grupo(3, "12"), ResultadoSequencia::Recusada,
       "Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\")!"},
      {"razao nao lancado", "UPDATE TABEMPRESA SET TRAVA = NULL WHERE EMPRESA = 1", entidade(3, "1"),
       ResultadoSequencia::Recusada, "Diário Razão não lançado para a Entidade"},
      {"entidade inexistente", "", entidade(3, "99"), ResultadoSequencia::Recusada,
       "Entidade 99 não encontrada."},
      {"grupo inexistente", "", grupo(3, "99"), ResultadoSequencia::Recusada,
       "Grupo de Entidade Contábil 99 não encontrado!"},
      // The council (first member) is posted only up to February.
      {"razao antes do mes", "", grupo(3, "11"), ResultadoSequencia::Recusada,
       "Diário Razão não Lançado para o Mês"},
      {"diario travado no mes", "UPDATE TABEMPRESA SET TRAVADIARIO = '2024-03-15' WHERE EMPRESA = 1",
       entidade(3, "1"), ResultadoSequencia::Recusada, travado + "15/03/2024"},
      {"diario travado depois", "UPDATE TABEMPRESA SET TRAVADIARIO = '2024-05-31' WHERE EMPRESA = 1",
       entidade(3, "1"), ResultadoSequencia::Recusada, travado + "31/05/2024"},
      // A member other than the first with its journal locked keeps the group out.
      {"membro travado", "UPDATE TABEMPRESA SET TRAVADIARIO = '2024-04-30' WHERE EMPRESA = 4", grupo(3, "10"),
       ResultadoSequencia::Recusada, travado + "30/04/2024"},
      // February has entries and none has a number: March would count from 0 again.
      {"mes anterior sem numeracao",
       "UPDATE CONDIA_TCE SET SEQ_SAGRES = NULL WHERE PK_CONDIA_TCE IN (11, 12)", entidade(3, "1"),
       ResultadoSequencia::Recusada, "Gere primeiro a sequência contábil de 02/2024."},
      // Nothing numbered yet: the first month with entries is the one to number first.
      {"nenhum mes numerado", "UPDATE CONDIA_TCE SET SEQ_SAGRES = NULL WHERE PK_CONDIA_TCE IN (1, 2, 11, 12)",
       entidade(3, "1"), ResultadoSequencia::Recusada, "Gere primeiro a sequência contábil de 01/2024."},
      // April with March unnumbered (its one stale number cleared).
      {"abril sem marco", "UPDATE CONDIA_TCE SET SEQ_SAGRES = NULL WHERE PK_CONDIA_TCE = 23",
       entidade(4, "1"), ResultadoSequencia::Recusada, "Gere primeiro a sequência contábil de 03/2024."},
  };
  for (const CasoRecusa& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // Gives each case a fresh database by hand, since the framework sets up only once per test.
    // The calls stay balanced: the first TearDown closes the framework's SetUp, and the
    // framework's own TearDown closes the last SetUp made here.
    TearDown();
    SetUp();
    // An empty text starts with its terminating zero, so a case without preparation runs no SQL.
    if (*caso.preparo) banco().executar(QString::fromUtf8(caso.preparo));
    // Read after the preparation, so that the change made by the case itself is not taken for one
    // made by the run.
    const QMap<int, int> numerosAntes = numeros(conexao());
    const QMap<int, QString> travasAntes = travas(conexao());
    // interacao belongs to the test object and this TearDown and SetUp do not renew it, so the
    // messages of the case before have to be dropped here.
    interacao.mensagens.clear();
    SequenciaContabil s(conexao());
    EXPECT_EQ(s.executar(caso.pedido), caso.resultado);
    // Exactly one message means that the first failing check ends the run; it also guards the
    // index used next.
    ASSERT_EQ(interacao.mensagens.size(), 1);
    EXPECT_EQ(interacao.mensagens[0].texto, caso.mensagem);
    EXPECT_EQ(numeros(conexao()), numerosAntes);
    EXPECT_EQ(travas(conexao()), travasAntes);
  }
}

TEST_F(SequenciaContabilBd, FalhaNoMeioDeixaTudoComoEstava) {
  // Loaded on top of the base fixture; with it the run ends in a database error.
  banco().carregarFixture(QStringLiteral("sequencia_falha.sql"));
  const QMap<int, int> numerosAntes = numeros(conexao());
  const QMap<int, QString> travasAntes = travas(conexao());
  SequenciaContabil s(conexao());
  // A database error passes through to the caller as an exception instead of becoming a result, so
  // whoever calls executar has to catch it.
  EXPECT_THROW(s.executar(entidade(3, QStringLiteral("1"))), ErroBanco);
  EXPECT_FALSE(conexao().emTransacao());
  // Numbers and lock are compared with the state before the call: whatever had been written has to
  // be rolled back with the transaction.
  EXPECT_EQ(numeros(conexao()), numerosAntes);
  EXPECT_EQ(travas(conexao()), travasAntes);
  // The flag belongs to the session and not to the transaction, so a rollback does not restore it.
  // It must be put back to "S" on the error path too, or the connection would go on with its log
  // switched off.
  EXPECT_EQ(conexao()
                .valor(QStringLiteral("SELECT CAST(RDB$GET_CONTEXT('USER_SESSION', 'SESSION_LOG') AS "
                                      "VARCHAR(10)) FROM RDB$DATABASE"))
                .toString(),
            QStringLiteral("S"));
  // The exception is the only report of the failure; in particular, no success message has been
  // shown.
  EXPECT_TRUE(interacao.mensagens.isEmpty());
}

TEST_F(SequenciaContabilBd, LogDaSessaoDesligadoDuranteENoFimLigado) {
  banco().carregarFixture(QStringLiteral("sequencia_registra_log.sql"));
  SequenciaContabil s(conexao());
  ASSERT_EQ(s.executar(entidade(3, QStringLiteral("1"))), ResultadoSequencia::Concluida);
  QSqlQuery q = conexao().consultar(
      QStringLiteral("SELECT DISTINCT DISCRI FROM CONDIA_TCE WHERE PK_CONDIA_TCE BETWEEN 21 AND 26"));
  QStringList vistos;
  while (q.next()) vistos << q.value(0).toString();
  // DISTINCT folds entries 21 to 26 into one row, so a single entry holding something other than
  // "N" would lengthen the list and fail the test.
  EXPECT_EQ(vistos, QStringList{QStringLiteral("N")});
  EXPECT_EQ(conexao()
                .valor(QStringLiteral("SELECT CAST(RDB$GET_CONTEXT('USER_SESSION', 'SESSION_LOG') AS "
                                      "VARCHAR(10)) FROM RDB$DATABASE"))
                .toString(),
            QStringLiteral("S"));
}

TEST_F(SequenciaContabilBd, CanceladaNaoMudaNada) {
  // Set before the run, which then finds the request to cancel while it works.
  interacao.cancelar = true;
  const QMap<int, int> antes = numeros(conexao());
  SequenciaContabil s(conexao());
  EXPECT_EQ(s.executar(entidade(3, QStringLiteral("1"))), ResultadoSequencia::Cancelada);
  EXPECT_EQ(numeros(conexao()), antes);
  EXPECT_EQ(travas(conexao())[1], QStringLiteral("2024-01-31"));
  // Cancelling is reported with a message, unlike declining the question, which ends in silence
  // and with another result.
  ASSERT_EQ(interacao.mensagens.size(), 1);
  EXPECT_EQ(interacao.mensagens[0].texto, QStringLiteral("Operação Cancelada!"));
}

TEST(TipoUnidade, PeloNomeEDepoisPeloTipo) {
  struct Caso {
    QString nome;
    std::optional<int> tipo;
    QString esperado;
  };
  const std::vector<Caso> casos = {
      {"FUNDO DO FUNDEB", 1, "03"},
      {"FUNDEF", std::nullopt, "03"},
      {"PREFEITURA", 1, "01"},
      {"CAMARA", 2, "02"},
      {"X", 3, ""},
      {"X", 4, "04"},
      {"X", 5, "05"},
      {"X", 6, "06"},
      {"X", 7, "07"},
      {"X", 8, "09"},
      {"X", 9, "08"},
      {"X", 10, ""},
      {"X", 11, "11"},
      {"X", 12, "10"},
      {"X", 13, "11"},
      {"X", 14, "12"},
      {"X", 15, "13"},
      {"X", 16, "14"},
      {"X", 17, ""},
      {"X", std::nullopt, ""},
  };
  // The name is looked at first: "FUNDO DO FUNDEB" gives "03" although its type 1 alone would give
  // "01". The type is not simply copied with a zero in front: 8 gives "09", 9 gives "08", 12 gives
  // "10", and both 11 and 13 give "11". Types 3, 10 and 17, or no type at all, give an empty text.
  for (const Caso& c : casos)
    EXPECT_EQ(TipoUnidade(c.nome, c.tipo), c.esperado) << c.nome.toStdString() << " " << c.tipo.value_or(-1);
  // The month number is padded to two digits, as in the question put before renumbering.
  EXPECT_EQ(NomeMesSequencia(1), QStringLiteral("01 - JANEIRO"));
  EXPECT_EQ(NomeMesSequencia(3), QStringLiteral("03 - MARÇO"));
  EXPECT_EQ(NomeMesSequencia(12), QStringLiteral("12 - DEZEMBRO"));
}
