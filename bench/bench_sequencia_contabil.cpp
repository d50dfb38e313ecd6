// Renumbering one month of 50,000 ledger entries (two entities of one group, events of
// two to three postings in accounts of two groups), every number rewritten.
#include "app/EscolhaEntidade.h"
#include "app/banco/ConexaoFB.h"
#include "app/banco/EsquemaBanco.h"
#include "mapping/SequenciaContabil.h"

#include <benchmark/benchmark.h>
#include <QTemporaryDir>

using namespace mavik;

namespace {

// Fills a scratch Firebird database once, then times SequenciaContabil over the same rows, cleared
// again before each pass. This count bounds the insert loop and also feeds the item total, so the
// reported rate stays per ledger entry when it changes.
constexpr int kLancamentos = 50000;

void BM_SequenciaContabil(benchmark::State& s) {
  // Declared before the connection, so it is destroyed after it and the folder outlives the open
  // database.
  QTemporaryDir tmp;
  const QString caminho = tmp.path() + QStringLiteral("/SEQUENCIA.FDB");
  const Credenciais credenciais = Credenciais::doAmbiente();
  criarBancoDados(caminho, credenciais);
  ConexaoFB conexao;
  conexao.definirBanco(caminho);
  conexao.definirCredenciais(credenciais);
  conexao.abrir();
  aplicarEsquema(conexao);
  conexao.executar(QStringLiteral(
      "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, TRAVA) VALUES (1, 'PREFEITURA', 1, '2025-12-31')"));
  conexao.executar(QStringLiteral(
      "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, TRAVA) VALUES (2, 'CAMARA', 2, '2025-12-31')"));
  conexao.executar(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (1, 'CONSOLIDADO')"));
  conexao.executar(
      QStringLiteral("INSERT INTO TABEMPREL (PK_TABEMPREL, GRUPO, EMPRESA) VALUES (NULL, 1, 1)"));
  conexao.executar(
      QStringLiteral("INSERT INTO TABEMPREL (PK_TABEMPREL, GRUPO, EMPRESA) VALUES (NULL, 1, 2)"));
  conexao.executar(QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, GRUPO) VALUES ('1111101000000', 1)"));
  conexao.executar(QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, GRUPO) VALUES ('5221100000000', 2)"));
  // Integer division forms the events. I = 10 gives DOC 3, entity 2, 2 March and IE 2; I = 11 is
  // still DOC 3 but has IE 3, so that event's three rows do not share one IE. The days run from 0
  // to 30, which keeps every row in March.
  conexao.executar(QStringLiteral(R"(
EXECUTE BLOCK AS
DECLARE I INTEGER = 0;
BEGIN
  WHILE (I < %1) DO
  BEGIN
    INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, DATAE, IE, EVENTO, CHAVE, BALCO, DEBIT, CREDI)
    VALUES (:I + 1, 1 + MOD(:I / 3, 2), DATEADD(MOD(:I / 6, 31) DAY TO DATE '2025-03-01'),
            2 + MOD(:I / 11, 5), 'E' || MOD(:I / 3, 40), 'DOC ' || (:I / 3),
            IIF(MOD(:I, 3) = 0, '5221100000000', '1111101000000'), 10, 0);
    I = I + 1;
  END
END)")
                       .arg(kLancamentos));

  for (auto _ : s) {
    // Both resets stay outside the measured time; without them, later passes would start from rows
    // already numbered.
    s.PauseTiming();
    conexao.executar(QStringLiteral("UPDATE CONDIA_TCE SET SEQ_SAGRES = NULL"));
    conexao.executar(QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = NULL"));
    s.ResumeTiming();
    SequenciaContabil sequencia(conexao);
    // Month, group and year must match the rows inserted above.
    const auto r = sequencia.executar({3, kPorGrupo, QStringLiteral("1"), 2025});
    if (r != ResultadoSequencia::Concluida) s.SkipWithError("renumbering refused");
    benchmark::DoNotOptimize(sequencia.ultimo());
  }
  s.SetItemsProcessed(s.iterations() * kLancamentos);
}
// Three fixed passes make 150,000 items.
BENCHMARK(BM_SequenciaContabil)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
