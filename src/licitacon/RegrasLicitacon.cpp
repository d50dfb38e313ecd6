/*
 * Builds the selection conditions as SQL text with bound values, to be appended to a query that
 * already has a WHERE clause. The list of reportable procurements is made from the same
 * conditions.
 */
#include "licitacon/RegrasLicitacon.h"

#include "app/banco/ConexaoFB.h"

#include <QSqlQuery>

namespace mavik {

CondicaoSQL condicaoLicitacaoReportavel(const ContextoLicitacon& ctx, const RegrasReportavel& regras,
                                        const QString& cadlic, const QString& cadlicitacao) {
  CondicaoSQL c;
  const QString& a = cadlic;
  const QString& z = cadlicitacao;
  // Each rule adds its value together with its "?" mark, so the two stay in step when a rule is
  // off. With R1 and R2 on, the reference date comes first and the start year second.
  if (regras.r1) {
    c.sql += QStringLiteral(" AND %1.%2 <= ?")
                 .arg(a, regras.r1PorDataReal ? QStringLiteral("DTREAL") : QStringLiteral("DATAE"));
    c.parametros << ctx.DtFim;
  }
  if (regras.r2) {
    c.sql += QStringLiteral(" AND EXTRACT(YEAR FROM %1.DATAE) >= ?").arg(a);
    c.parametros << ctx.anoInicialLicitacao;
  }
  if (regras.r3)
    c.sql +=
        QStringLiteral(
            " AND EXISTS (SELECT 1 FROM MAVIK_EVENTO r3 WHERE r3.TIPO = 'L' AND r3.NUMLIC = %1.NLICITACAO"
            " AND COALESCE(TRIM(r3.TIPO_DOCUMENTO), '') <> '')")
            .arg(z);
  if (regras.r4)
    c.sql += QStringLiteral(
                 " AND EXISTS (SELECT 1 FROM CADPRO_STATUS r4 WHERE r4.NUMLIC = %1.NUMLIC"
                 " AND COALESCE(TRIM(r4.TELAFINAL), '') <> '')")
                 .arg(a);
  // The null test is needed because in SQL a comparison of NULL with 'S' is not true, and rows
  // never sent would drop out.
  if (regras.r5) c.sql += QStringLiteral(" AND (%1.ENVIOU_TCE IS NULL OR %1.ENVIOU_TCE <> 'S')").arg(z);
  if (regras.r6) c.sql += ctx.filtroSobre(a);
  return c;
}

QList<int> licitacoesReportaveis(ConexaoFB& conexao, const ContextoLicitacon& ctx,
                                 const RegrasReportavel& regras) {
  const CondicaoSQL c = condicaoLicitacaoReportavel(ctx, regras);
  // "1 = 1" gives the " AND ..." pieces something to follow even when every rule is off. DISTINCT
  // keeps a procurement joined to several CADLICITACAO rows from being listed twice.
  QSqlQuery q = conexao.consultar(
      QStringLiteral("SELECT DISTINCT a.NUMLIC FROM CADLIC a JOIN CADLICITACAO z ON z.NUMLIC = a.NUMLIC "
                     "WHERE 1 = 1") +
          c.sql + QStringLiteral(" ORDER BY a.NUMLIC"),
      c.parametros);
  QList<int> r;
  while (q.next()) r << q.value(0).toInt();
  return r;
}

QString condicaoContratoPendente(const QString& contrato) {
  return QStringLiteral(
             " AND EXISTS (SELECT 1 FROM MAVIK_EVENTO rc WHERE rc.TIPO = 'C' AND rc.CONTRATO = %1.CODIGO"
             " AND COALESCE(TRIM(rc.TIPO_DOCUMENTO), '') <> '')"
             " AND (%1.ENVIOU_TCE IS NULL OR %1.ENVIOU_TCE <> 'S')")
      .arg(contrato);
}

}  // namespace mavik
