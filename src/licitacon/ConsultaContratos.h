#pragma once
// What the contract files share: the reportable contracts (alias a) with their contractor
// (f) and procurement process (z), in the branch whose process has its court record
// (CADLIC, alias l) and in the branch whose process has none; the key columns every
// contract line starts with; the procurement reference of the contractor that marks a
// contract without procurement.
//
// A contract is reported when it was signed up to the reference date, has a contract
// event with a document type, was not sent yet and its entity passes the filter.

#include "licitacon/ContextoLicitacon.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace mavik {

enum class RamoContrato { ComLicitacao, SemLicitacao };
inline constexpr RamoContrato kRamosContrato[] = {RamoContrato::ComLicitacao, RamoContrato::SemLicitacao};

// The contractor that marks a contract without procurement: its procurement reference
// becomes "999999", "2099", "NSA", and its items are not reported.
inline const QString kContratadoSemLicitacao = QStringLiteral("92802784000190");

// "FROM CONTRATOS a JOIN DESFOR f ... JOIN CADLICITACAO z ..." and, with the court
// record, "JOIN CADLIC l ...".
QString origemContrato(RamoContrato ramo);

// Seven columns, in this order: NR_LICITACAO, ANO_LICITACAO, MODALIDADE (from CADLIC, or
// from the contract's process number and the process's modality), DOC_CONTRATADO (the
// contractor's document, trimmed), NR_CONTRATO (the run's contract-number expression),
// ANO_CONTRATO, INSTRUMENTO.
QString colunasChaveContrato(RamoContrato ramo, const ContextoLicitacon& ctx);

// " AND ..." of a reportable contract in the branch; one bound value, the reference
// date. `aliasEntidade` is the table whose EMPRESA the entity filter tests.
QString condicaoContratoReportavel(const ContextoLicitacon& ctx, RamoContrato ramo,
                                   const QString& aliasEntidade = QStringLiteral("a"));

// The contractor's document as an SQL expression: ESTRANGEIRO_DOC for a foreigner, else
// AUDESP_NUMERO, trimmed.
QString documentoContratadoSQL();

// The first three fields of a contract line: the row's reference, or 999999|2099|NSA for
// the contractor that marks a contract without procurement.
QStringList referenciaContrato(const QVariant& nrLicitacao, const QVariant& anoLicitacao,
                               const QVariant& modalidade, const QVariant& documentoContratado);

}  // namespace mavik
