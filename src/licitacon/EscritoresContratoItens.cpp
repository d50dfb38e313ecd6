/*
 * Writes the lots and the items of the reported contracts as text files, one line per row of a
 * query. Both writers build their SQL from the same seven key columns and the same origin and
 * filter, so a lot and its items carry the same key, which chaveLote turns into the first seven
 * fields of a line. The reference date of the context is the one value bound, and each writer
 * closes its file after the last row.
 */
#include "licitacon/EscritoresContratoItens.h"

#include "app/Interacao.h"
#include "app/banco/ConexaoFB.h"
#include "licitacon/ArquivoLicitacon.h"
#include "licitacon/ConsultaContratos.h"

#include <QSqlQuery>

namespace mavik {
namespace {

QString aparado(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

// A number field written as an integer ("0010" -> "10"); a text that is not a number
// stays as it is, and an empty one is `vazio`.
QString inteiro(const QVariant& v, const QString& vazio = {}) {
  // The text is trimmed before the conversion; a number too large for qlonglong fails it and stays
  // as text, like "12A".
  const QString t = aparado(v);
  if (t.isEmpty()) return vazio;
  bool ok = false;
  const qlonglong n = t.toLongLong(&ok);
  return ok ? QString::number(n) : campoTexto(t);
}

// The items of the reported contracts that name their lot (both files read the same rows).
QString origemItens(const ContextoLicitacon& ctx) {
  // COALESCE keeps a contract whose contractor has no document, which a comparison with null would
  // drop; a null VIGENI does drop the contract.
  return origemContrato(RamoContrato::ComLicitacao) +
         QStringLiteral(
             " JOIN CONTRATOSITEMLICIT i ON i.CONTRATO = a.CODIGO WHERE i.LOTELIC IS NOT NULL"
             " AND EXTRACT(YEAR FROM a.VIGENI) > 2015 AND COALESCE(") +
         documentoContratadoSQL() + QStringLiteral(", '') <> '") + kContratadoSemLicitacao +
         QLatin1Char('\'') + condicaoContratoReportavel(ctx, RamoContrato::ComLicitacao);
}

// The order is fixed: chaveLote reads these columns by index, GROUP BY repeats the same text, and
// the ORDER BY numbers count on seven columns here.
QString colunasProcurementEContrato(const ContextoLicitacon& ctx) {
  return QStringLiteral("l.NUMPRO, l.ANOMOD, SUBSTRING(l.TIPOOBJETO_TCE FROM 1 FOR 3), ") +
         ctx.expressaoContrato + QStringLiteral(", a.ANO, a.INSTRUMENTO, i.LOTELIC");
}

// NR_LICITACAO | ANO_LICITACAO | modality | NR_CONTRATO | ANO_CONTRATO | TP_INSTRUMENTO |
// NR_LOTE, from the first seven columns.
QStringList chaveLote(const QSqlQuery& q) {
  return {inteiro(q.value(0)),
          campoTexto(aparado(q.value(1))),
          campoTexto(aparado(q.value(2))),
          campoTexto(aparado(q.value(3))),
          campoTexto(aparado(q.value(4))),
          campoTexto(aparado(q.value(5))),
          inteiro(q.value(6), QStringLiteral("0"))};
}

}  // namespace

void GeraLOTE_CON(ExecucaoLicitacon& x) {
  interacao().aguarde(QStringLiteral("Gerando arquivo: LOTE_CON.TXT..."));
  const QString chave = colunasProcurementEContrato(x.ctx);
  // The items of a lot collapse into one row: totals of 100 and 50 give 150 in the eighth column.
  QSqlQuery q = x.conexao.consultar(QStringLiteral("SELECT ") + chave + QStringLiteral(", SUM(i.VLTOTAL)") +
                                        origemItens(x.ctx) + QStringLiteral(" GROUP BY ") + chave +
                                        QStringLiteral(" ORDER BY 3, 2, 1, 5, 4, 7"),
                                    {x.ctx.DtFim});
  ArquivoLicitacon arq(x.ctx, QStringLiteral("LOTE_CON"));
  while (q.next()) arq.gravar(chaveLote(q) << campoValor(q.value(7)));
  arq.fechar();
}

void GeraITEM_CON(ExecucaoLicitacon& x) {
  interacao().aguarde(QStringLiteral("Gerando arquivo: ITEM_CON.TXT..."));
  QSqlQuery q = x.conexao.consultar(
      QStringLiteral("SELECT DISTINCT ") + colunasProcurementEContrato(x.ctx) +
          QStringLiteral(", i.ITEM, i.QTD, i.VLUNIT, i.VLTOTAL, i.PERC_BDI, i.PERC_ENCSOC, l.OBRA") +
          origemItens(x.ctx) + QStringLiteral(" ORDER BY 3, 2, 1, 5, 4, 7, 8"),
      {x.ctx.DtFim});
  ArquivoLicitacon arq(x.ctx, QStringLiteral("ITEM_CON"));
  while (q.next()) {
    const bool obra = aparado(q.value(13)) == u"S";
    const QString item = inteiro(q.value(7));
    const QStringList chave = chaveLote(q);
    arq.gravar(chave + QStringList{item, campoValor(q.value(8)), campoValor(q.value(9)),
                                   campoValor(q.value(10)), obra ? campoValor(q.value(11)) : QString(),
                                   obra ? campoValor(q.value(12)) : QString()});
    // The line is already written when this check runs, so a missing item number is reported but
    // does not hold the item back.
    if (item.isEmpty())
      x.RegistraErro(
          QStringLiteral("ICON08"),
          QStringLiteral("INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES > 04.11.CADASTRO DE CONTRATOS > "
                         "ABA: ITENS LIC. > IMPORTE OS ITENS DE LICITAÇÃO"),
          QStringLiteral("Número do Item não Informado."),
          QStringLiteral("CONTRATO: ") + chave.at(3) + QLatin1Char('/') + chave.at(4),
          QStringLiteral("ITEM_CON"));
  }
  arq.fechar();
}

}  // namespace mavik
