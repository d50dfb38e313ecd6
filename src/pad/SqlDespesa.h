#pragma once
// The SELECT statements of the expenditure execution writers (EMPENHO, LIQUIDAC,
// PAGAMENT), built from the run context and the screen settings exactly as each writer
// runs it. Public so that the statements can be examined and timed on their own.

#include "pad/ExecucaoPAD.h"

#include <QString>

namespace mavik {

// One row per commitment of the period, ordered by number.
QString sqlEmpenho(const ExecucaoPAD& execucao);
// The liquidations summed per commitment, liquidation, date, description and invoice.
QString sqlLiquidacao(const ExecucaoPAD& execucao);
// One row per bank-account share of a payment.
QString sqlPagamento(const ExecucaoPAD& execucao);

}  // namespace mavik
