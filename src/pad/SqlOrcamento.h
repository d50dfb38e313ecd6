#pragma once
// The SELECT statements of the expenditure balance and decree writers (BAL_DESP,
// DECRETO), built from the run context exactly as each writer runs them. Public so that
// the statements can be examined and timed on their own.

#include "pad/ExecucaoPAD.h"

#include <QString>

namespace mavik {

// The allocations of the balance: every budgetary line of the entity, and every other
// source its commitments were made from, with the appropriation summed per allocation
// key (organ, unit, function, sub-function, programme, action, element, source).
QString sqlBaseBalancoDespesa(const ExecucaoPAD& execucao);
// Committed, liquidated and paid from 1 January to the period's end, per allocation key
// with the commitment's source. `medida` is "EMPENHADO", "LIQUIDADO" or "PAGO".
QString sqlExecucaoBalancoDespesa(const ExecucaoPAD& execucao, const QString& medida);
// The budget alterations of the year to the period's end per allocation key, one column
// per measure (SUPLPOSITIVO, SUPLESPECIAL, SUPLEXTRA, SUPLNEGATIVO, TRANSFERENCIA,
// TRANSPOSICAO, REMANEJAMENTO).
QString sqlAlteracoesBalancoDespesa(const ExecucaoPAD& execucao);
// One row per alteration of the decrees up to the period's end, ordered by the decree
// number the file shows.
QString sqlDecreto(const ExecucaoPAD& execucao);

}  // namespace mavik
