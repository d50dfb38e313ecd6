// Firebird alone on the trial balances (BAL_VER and BVER_ENC) written the literal way: for
// each of the ten levels one statement over the synthetic accounts of the level, every
// account's figures from three correlated sub-queries over all the postings of the
// accounts beneath it (the opening entries, the year's debits, the year's credits; the
// closing balance follows from them); then the two statements of the analytic lines (the
// keys and the figures). Both files: the year's entries up to kind 30, then up to 34.
// Every row fetched into a buffer and dropped. The floor our writers, which read the
// postings once and roll the sums up in memory, are measured against (see
// bench/pad_razao.sh).
//
//   bench_sql_razao --config KLOV.INI --mes 12 --entidade 1 [--sql PASTA]
//
// --sql also writes each statement to PASTA/<NOME>.sql, ready for isql-fb -i.
#include "SessaoFB.h"
#include "app/banco/ConexaoFB.h"
#include "app/banco/Tdm.h"
#include "app/configuracao/Inicializacao.h"
#include "app/texto/Windows1252.h"
#include "pad/ContextoPAD.h"
#include "pad/TdmPAD.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

using namespace mavik;
using namespace mavik::bench;

namespace {

struct Periodo {
  QString inicio, fim;  // 'DD.MM.YYYY'
  QString filtroZ;      // the entity restriction on the postings' Z.UG
};

// Level k's synthetic accounts, each with its three correlated sums over the postings
// of every account Y with the same level-k ancestor.
QString sqlSinteticas(const Periodo& p, int k, int maxIe) {
  const QString n = QStringLiteral("N%1").arg(k);
  const auto soma = [&](const QString& expressao, const QString& condicao) {
    return QStringLiteral("(SELECT COALESCE(SUM(") + expressao +
           QStringLiteral("), 0) FROM CONDIA_TCE Z JOIN CONPLA_TCE Y ON Y.BALCO = Z.BALCO WHERE Y.") + n +
           QStringLiteral(" = A.") + n + QStringLiteral(" AND ") + condicao + p.filtroZ + u')';
  };
  const QString ano = QStringLiteral("Z.IE > 1 AND Z.IE <= %1 AND Z.DATAE BETWEEN '%2' AND '%3'")
                          .arg(maxIe)
                          .arg(p.inicio, p.fim);
  return QStringLiteral("SELECT A.BALCO, A.TITCO, A.TIPO, A.GRUPO,\n  ") +
         soma(QStringLiteral("Z.DEBIT - Z.CREDI"), QStringLiteral("Z.IE <= 1")) +
         QStringLiteral(" AS ABERTURA,\n  ") + soma(QStringLiteral("Z.DEBIT"), ano) +
         QStringLiteral(" AS DEBITO,\n  ") + soma(QStringLiteral("Z.CREDI"), ano) +
         QStringLiteral(" AS CREDITO\nFROM CONPLA_TCE A\nWHERE A.TIPO = 'S' AND A.BALCO = A.") + n +
         (k > 1 ? QStringLiteral(" AND A.%1 <> A.N%2").arg(n).arg(k - 1) : QString());
}

// The source rule in SQL: the posting's own source for the cash, investment and
// resource-control accounts and for a financial indicator.
const QString kPropria = QStringLiteral(
    "(C.BALCO STARTING '72111' OR C.BALCO STARTING '82111' OR C.BALCO STARTING '111' OR "
    "C.BALCO STARTING '114' OR C.BALCO STARTING '6221301' OR C.BALCO STARTING '6311' OR "
    "C.BALCO STARTING '6317' OR COALESCE(Z.ISF, C.IDENTIFICADOR_SUP_FINAN) = 'F')");

QString colunasChave() {
  return QStringLiteral(
             "T.TIPO_TCE4 AS UNIDADE, C.BALCO, C.TITCO, C.TIPO, C.GRUPO, C.D_C, "
             "COALESCE(Z.ISF, C.IDENTIFICADOR_SUP_FINAN) AS ISF, "
             "CASE WHEN %1 THEN COALESCE(Z.FONTE_STN, '0000') ELSE '0000' END AS FONTE, "
             "CASE WHEN %1 THEN COALESCE(Z.COMPFR_STN, '0') ELSE '0' END AS COMPLEMENTO")
      .arg(kPropria);
}

// The analytic keys: the analytic accounts with postings up to the end date.
QString sqlChaves(const Periodo& p, int maxIe) {
  return QStringLiteral(
             "SELECT DISTINCT %1\nFROM CONDIA_TCE Z JOIN CONPLA_TCE C ON C.BALCO = Z.BALCO "
             "JOIN TABEMPRESA T ON T.EMPRESA = Z.UG\nWHERE C.TIPO = 'A' AND Z.IE <= %2 AND Z.DATAE <= '%3' "
             "%4")
      .arg(colunasChave())
      .arg(maxIe)
      .arg(p.fim, p.filtroZ);
}

// The analytic figures: the three parts summed per key.
QString sqlValores(const Periodo& p, int maxIe) {
  const QString ano = QStringLiteral("Z.IE > 1 AND Z.IE <= %1 AND Z.DATAE BETWEEN '%2' AND '%3'")
                          .arg(maxIe)
                          .arg(p.inicio, p.fim);
  return QStringLiteral(
             "SELECT %1,\n"
             "  SUM(IIF(Z.IE <= 1, Z.DEBIT, 0)) AS ABERTURA_DEBITO, SUM(IIF(Z.IE <= 1, Z.CREDI, 0)) AS "
             "ABERTURA_CREDITO,\n"
             "  SUM(IIF(%2, Z.DEBIT, 0)) AS DEBITO, SUM(IIF(%2, Z.CREDI, 0)) AS CREDITO\n"
             "FROM CONDIA_TCE Z JOIN CONPLA_TCE C ON C.BALCO = Z.BALCO JOIN TABEMPRESA T ON T.EMPRESA = "
             "Z.UG\n"
             "WHERE C.TIPO = 'A' AND (Z.IE <= 1 OR (%2)) %3\n"
             "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9")
      .arg(colunasChave(), ano, p.filtroZ);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const OpcoesBench opcoes = lerOpcoesBench(
      app,
      QStringLiteral("Tempo do Firebird nas consultas literais de BAL_VER e BVER_ENC (linhas descartadas)."));
  const int mes = opcoes.mes;
  const int entidade = opcoes.entidade;

  try {
    QElapsedTimer total;
    total.start();
    registrarTdmPAD();
    auto contexto = iniciarAplicacao(opcoes.config);
    Tdm& dm = contexto->dm();
    ConexaoFB& conexao = dm.Conexao();
    ContextoPAD ctx;
    ctx.definirPeriodo(dm.Mexer.trimmed().toInt(), mes);
    const Periodo periodo{QStringLiteral("01.01.") + ctx.ANO, ctx.sDtFim,
                          QStringLiteral(" AND (Z.UG = '%1') ").arg(entidade)};

    struct Consulta {
      QString nome;
      QString sql;
    };
    std::vector<Consulta> consultas;
    // BVER_ENC is written in December only, as the run does.
    std::vector<std::pair<const char*, int>> arquivos{{"BAL_VER", 30}};
    if (mes == 12) arquivos.push_back({"BVER_ENC", 34});
    for (const auto& [arquivo, maxIe] : arquivos) {
      for (int k = 1; k <= 10; ++k)
        consultas.push_back(
            {QStringLiteral("%1_N%2").arg(QLatin1String(arquivo)).arg(k), sqlSinteticas(periodo, k, maxIe)});
      consultas.push_back(
          {QStringLiteral("%1_CHAVES").arg(QLatin1String(arquivo)), sqlChaves(periodo, maxIe)});
      consultas.push_back(
          {QStringLiteral("%1_VALORES").arg(QLatin1String(arquivo)), sqlValores(periodo, maxIe)});
    }

    if (!opcoes.pastaSql.isEmpty()) {
      const QDir pasta(opcoes.pastaSql);
      if (!pasta.mkpath(QStringLiteral(".")))
        falhar(QStringLiteral("Não foi possível criar a pasta das consultas."));
      for (const Consulta& c : consultas) {
        QFile f(pasta.filePath(c.nome + QStringLiteral(".sql")));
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
      std::printf("%-16s linhas %9lld  preparar %8.1f ms  executar+buscar %10.1f ms\n",
                  c.nome.toLatin1().constData(), static_cast<long long>(m.linhas), m.prepararMs,
                  m.executarMs);
    }
    std::printf("consultas %10.1f ms\n", somaMs);
    std::printf("processo  %10.1f ms (início da aplicação incluído)\n", total.nsecsElapsed() / 1e6);
    return 0;
  } catch (const std::exception& e) {
    falhar(QString::fromUtf8(e.what()));
  }
}
