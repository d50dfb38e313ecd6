// Firebird alone on the statements of a run of the expenditure execution files: the
// three checks the run makes before any file, then the statements of EMPENHO, LIQUIDAC
// and PAGAMENT; the same SELECT texts the run executes for a month and an entity,
// executed through the client library with every row fetched into a buffer and thrown
// away. The floor the writers are measured against (see bench/pad_despesa.sh).
//
//   bench_sql_despesa --config KLOV.INI --mes 12 --entidade 1 [--sql PASTA]
//
// --sql also writes each statement to PASTA/<ARQUIVO>.sql, ready for isql-fb -i.
#include "SessaoFB.h"
#include "app/banco/ConexaoFB.h"
#include "app/banco/Tdm.h"
#include "app/configuracao/Inicializacao.h"
#include "app/erros/Erros.h"
#include "app/texto/Windows1252.h"
#include "pad/SqlDespesa.h"
#include "pad/TdmPAD.h"
#include "pad/ValidacaoInformacoes.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

using namespace mavik;

using namespace mavik::bench;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const OpcoesBench opcoes = lerOpcoesBench(
      app, QStringLiteral(
               "Tempo do Firebird nas consultas de EMPENHO, LIQUIDAC e PAGAMENT (linhas descartadas)."));
  const int mes = opcoes.mes;
  const int entidade = opcoes.entidade;

  try {
    QElapsedTimer total;
    total.start();
    registrarTdmPAD();
    auto contexto = iniciarAplicacao(opcoes.config);
    Tdm& dm = contexto->dm();
    // The settings the run reads before the writers: the 'C' row of MAVIK_PARAM, then
    // the contract setting of the entity's own row, read by the PAD module itself.
    auto* pad = contexto->moduloComo<TdmPAD>(Modulo::PAD);
    pad->lerParametrosGerais();
    pad->aplicarParametroDaEscolha(QStringLiteral("E"), entidade);
    ConexaoFB& conexao = dm.Conexao();

    ContextoPAD ctx;
    ctx.definirPeriodo(dm.Mexer.trimmed().toInt(), mes);
    ctx.TipoEntidade = QStringLiteral("E");
    ctx.CodGrpEnt = entidade;
    ctx.FILTRO_EMPRESA = QStringLiteral(" AND (TABEMPRESA.EMPRESA = '%1') ").arg(entidade);
    const ParametrosPAD parametros = pad->parametros;
    LogErrosPAD erros;
    ExecucaoPAD ex{ctx, conexao, parametros, erros};

    struct Consulta {
      const char* arquivo;
      QString sql;
    };
    const Consulta consultas[] = {{"REC_01", sqlReceitasSemVinculoTCE(ex)},
                                  {"LIC_01", sqlLicitacoesSemInciso14133(ex)},
                                  {"lanc_01", sqlLancamentosForaDaDataRecebimento(ex)},
                                  {"EMPENHO", sqlEmpenho(ex)},
                                  {"LIQUIDAC", sqlLiquidacao(ex)},
                                  {"PAGAMENT", sqlPagamento(ex)}};

    if (!opcoes.pastaSql.isEmpty()) {
      const QDir pasta(opcoes.pastaSql);
      if (!pasta.mkpath(QStringLiteral(".")))
        falhar(QStringLiteral("Não foi possível criar a pasta das consultas."));
      for (const Consulta& c : consultas) {
        QFile f(pasta.filePath(QLatin1String(c.arquivo) + QStringLiteral(".sql")));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
          falhar(QStringLiteral("Não foi possível gravar ") + f.fileName());
        f.write(paraWindows1252(c.sql.trimmed() + QStringLiteral(";\n")));
      }
    }

    SessaoFB sessao(conexao.textoBanco(), conexao.credenciais());
    double somaMs = 0;
    for (const Consulta& c : consultas) {
      const SessaoFB::Medida m = sessao.executar(c.sql);
      somaMs += m.prepararMs + m.executarMs;
      std::printf("%-9s linhas %9lld  preparar %8.1f ms  executar+buscar %10.1f ms\n", c.arquivo,
                  static_cast<long long>(m.linhas), m.prepararMs, m.executarMs);
    }
    std::printf("consultas %10.1f ms\n", somaMs);
    std::printf("processo  %10.1f ms (início da aplicação incluído)\n", total.nsecsElapsed() / 1e6);
    return 0;
  } catch (const std::exception& e) {
    falhar(QString::fromUtf8(e.what()));
  }
}
