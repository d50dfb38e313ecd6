#pragma once
// The queries of the journal and of the extra-budgetary balances: each writer reads one
// aggregation and builds its lines in memory.

#include "pad/ExecucaoPAD.h"

#include <QString>

namespace mavik {

// The postings of the run's entities with their sequence (IE 2 to 34, up to the period's
// end) on accounts of the chart, summed per the columns the record is built from: entity,
// account, sequence, date, document number, year and event, block, financial indicator
// (the posting's, else the account's), source and complement, with the account's kind and
// group and the entity's unit.
QString sqlDiario(const ExecucaoPAD& ex);

// The descriptions of the postings of the run's entities that carry a sequence, in the
// order they were recorded within each (entity, sequence).
QString sqlHistoricoDiario(const ExecucaoPAD& ex);

// The debits and the credits from 1 January to the period's end of the extra-budgetary
// accounts of the run's entities whose court code begins 1138 or 2188, per account code
// and unit (the entity of the account's budget line).
QString sqlSaldosExtra(const ExecucaoPAD& ex);

}  // namespace mavik
