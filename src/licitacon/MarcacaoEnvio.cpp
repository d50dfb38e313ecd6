/*
 * Writes and clears the send marks with updates that share the entity filter and a test for a
 * closing event. The clearing step must come first: it looks for a CADLIC row without a send date,
 * which the marking step would fill in. A row it clears can be marked again in the same run if its
 * key is among those written.
 */
#include "licitacon/MarcacaoEnvio.h"

#include "app/banco/ConexaoFB.h"

#include <QSqlQuery>
#include <algorithm>

namespace mavik {
namespace {

// The procurement (CADLICITACAO.NLICITACAO in `nlicitacao`) has a closing event dated up
// to the bound date.
QString encerrada(const QString& nlicitacao) {
  // The argument is either a column name or a "?" mark. With a mark, the caller must bind the key
  // and then the date; with a column, only the date.
  return QStringLiteral(
             " AND EXISTS (SELECT 1 FROM MAVIK_EVENTO ee WHERE ee.TIPO = 'L' AND ee.NUMLIC = %1"
             " AND ee.DT_EVENTO <= ? AND SUBSTRING(ee.TIPO_EVENTO FROM 1 FOR 3) IN (%2))")
      .arg(nlicitacao, kEventosEncerramentoLicitacao);
}

int linhasAfetadas(ConexaoFB& conexao, const QString& sql, const QVariantList& parametros) {
  QSqlQuery q = conexao.consultar(sql, parametros);
  // Qt returns -1 when the number of affected rows is unknown; the floor of zero keeps that from
  // lowering the totals.
  return std::max(0, q.numRowsAffected());
}

}  // namespace

ResultadoMarcacao marcarEnviados(ConexaoFB& conexao, const ContextoLicitacon& ctx) {
  ResultadoMarcacao r;
  TransacaoFB t(conexao);

  // 1. Sent, but the purchasing record says it is not: cleared, to be reported again.
  conexao.executar(
      QStringLiteral("UPDATE CADLICITACAO SET CADLIC = 'S', ENVIOU_TCE = NULL, DTENVIO_TCE = NULL "
                     "WHERE CADLICITACAO.DTENVIO_TCE IS NOT NULL") +
          encerrada(QStringLiteral("CADLICITACAO.NLICITACAO")) +
          QStringLiteral(" AND EXISTS (SELECT 1 FROM CADLIC cl WHERE cl.NUMLIC = CADLICITACAO.NUMLIC"
                         " AND cl.DTENVIO_TCE IS NULL)") +
          ctx.filtroSobre(QStringLiteral("CADLICITACAO")),
      {ctx.DtFim});

  // 2 and 3, one procurement at a time: the keys are bound, never spliced into the text.
  QList<int> licitacoes(ctx.licitacoesEscritas.cbegin(), ctx.licitacoesEscritas.cend());
  std::sort(licitacoes.begin(), licitacoes.end());
  // The collected keys are NLICITACAO values, while CADLIC is found by NUMLIC, hence the
  // subselect.
  const QString sqlCadlic =
      QStringLiteral(
          "UPDATE CADLIC SET ENVIOTCE = 'S', DTENVIO_TCE = ? WHERE CADLIC.DTENVIO_TCE IS NULL "
          "AND CADLIC.NUMLIC = (SELECT z.NUMLIC FROM CADLICITACAO z WHERE z.NLICITACAO = ?)") +
      encerrada(QStringLiteral("?")) + ctx.filtroSobre(QStringLiteral("CADLIC"));
  const QString sqlCadlicitacao =
      QStringLiteral(
          "UPDATE CADLICITACAO SET CADLIC = 'S', ENVIOU_TCE = 'S', DTENVIO_TCE = ? "
          "WHERE CADLICITACAO.DTENVIO_TCE IS NULL AND CADLICITACAO.NLICITACAO = ?") +
      encerrada(QStringLiteral("?")) + ctx.filtroSobre(QStringLiteral("CADLICITACAO"));
  for (const int n : licitacoes) {
    // Bound in the order of the marks: date to write, key of the row, then key and date of the
    // closing event. This count is dropped so that a procurement is not counted once per table.
    linhasAfetadas(conexao, sqlCadlic, {ctx.DtFim, n, n, ctx.DtFim});
    r.licitacoes += linhasAfetadas(conexao, sqlCadlicitacao, {ctx.DtFim, n, n, ctx.DtFim});
  }

  // 4. Contracts.
  QStringList contratos(ctx.contratosEscritos.cbegin(), ctx.contratosEscritos.cend());
  contratos.sort();
  // The event is matched through CONTRATOS.CODIGO, so here the key is bound once, between the two
  // dates.
  const QString sqlContrato =
      QStringLiteral(
          "UPDATE CONTRATOS SET ENVIOU_TCE = 'S', DTENVIO_TCE = ? WHERE CONTRATOS.DTENVIO_TCE IS NULL "
          "AND CONTRATOS.CODIGO = ? AND EXISTS (SELECT 1 FROM MAVIK_EVENTO ee WHERE ee.TIPO = 'C' "
          "AND ee.CONTRATO = CONTRATOS.CODIGO AND ee.DT_EVENTO <= ? "
          "AND SUBSTRING(ee.TIPO_EVENTO FROM 1 FOR 3) IN (") +
      kEventosEncerramentoContrato + QStringLiteral("))") + ctx.filtroSobre(QStringLiteral("CONTRATOS"));
  for (const QString& codigo : contratos)
    r.contratos += linhasAfetadas(conexao, sqlContrato, {ctx.DtFim, codigo, ctx.DtFim});

  // An exception in any update above skips this line, so no partial set of marks is confirmed.
  t.confirmar();
  return r;
}

}  // namespace mavik
