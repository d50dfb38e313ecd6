/*
 * Builds the SQL fragments that a contract query is put together from, and the reference fields of
 * its lines. The fragments share the aliases a, f, z and l, so the columns and the condition only
 * work with the FROM clause of the same branch.
 */
#include "licitacon/ConsultaContratos.h"

#include "licitacon/ArquivoLicitacon.h"
#include "licitacon/RegrasLicitacon.h"

namespace mavik {

// These are inner joins: a contract without its contractor or its process yields no row.
QString origemContrato(RamoContrato ramo) {
  QString sql = QStringLiteral(
      " FROM CONTRATOS a JOIN DESFOR f ON f.CODIF = a.CODIF JOIN CADLICITACAO z ON z.NLICITACAO = a.NUMLIC");
  if (ramo == RamoContrato::ComLicitacao) sql += QStringLiteral(" JOIN CADLIC l ON l.NUMLIC = z.NUMLIC");
  return sql;
}

QString documentoContratadoSQL() {
  return QStringLiteral(
      "TRIM(CASE WHEN TRIM(COALESCE(f.ESTRANGEIRO, 'N')) = 'S' THEN f.ESTRANGEIRO_DOC "
      "ELSE f.AUDESP_NUMERO END)");
}

// Without the court record, number and year are cut from PROCLIC: "000123/24" gives "000123" and,
// from positions 8 and 9, "2024".
QString colunasChaveContrato(RamoContrato ramo, const ContextoLicitacon& ctx) {
  const QString referencia =
      ramo == RamoContrato::ComLicitacao
          ? QStringLiteral(
                "l.NUMPRO AS NR_LICITACAO, CAST(l.ANOMOD AS VARCHAR(4)) AS ANO_LICITACAO, "
                "SUBSTRING(l.TIPOOBJETO_TCE FROM 1 FOR 3) AS MODALIDADE, ")
          : QStringLiteral(
                "SUBSTRING(a.PROCLIC FROM 1 FOR 6) AS NR_LICITACAO, "
                "'20' || SUBSTRING(a.PROCLIC FROM 8 FOR 2) AS ANO_LICITACAO, "
                "SUBSTRING(z.TIPOOBJETO_TCE FROM 1 FOR 3) AS MODALIDADE, ");
  return referencia + documentoContratadoSQL() + QStringLiteral(" AS DOC_CONTRATADO, ") +
         ctx.expressaoContrato + QStringLiteral(" AS NR_CONTRATO, a.ANO AS ANO_CONTRATO, a.INSTRUMENTO");
}

QString condicaoContratoReportavel(const ContextoLicitacon& ctx, RamoContrato ramo,
                                   const QString& aliasEntidade) {
  QString sql =
      QStringLiteral(" AND a.DTASSI <= ?") + condicaoContratoPendente() + ctx.filtroSobre(aliasEntidade);
  // The other branch joins CADLIC on this same NUMLIC, so this test keeps a contract from
  // appearing in both.
  if (ramo == RamoContrato::SemLicitacao)
    sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM CADLIC sl WHERE sl.NUMLIC = z.NUMLIC)");
  return sql;
}

QStringList referenciaContrato(const QVariant& nrLicitacao, const QVariant& anoLicitacao,
                               const QVariant& modalidade, const QVariant& documentoContratado) {
  // The document is trimmed before the comparison; a null one keeps the row's own reference.
  if (!documentoContratado.isNull() && documentoContratado.toString().trimmed() == kContratadoSemLicitacao)
    return {QStringLiteral("999999"), QStringLiteral("2099"), QStringLiteral("NSA")};
  return {campoTexto(nrLicitacao), campoTexto(anoLicitacao), campoTexto(modalidade)};
}

}  // namespace mavik
