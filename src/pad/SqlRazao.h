#pragma once
// The queries of the ledger balance files: the chart and one aggregation of the postings,
// from which the writer builds every line in memory.

#include "pad/ExecucaoPAD.h"

#include <QString>

namespace mavik {

// The court's chart: code, title, kind, group and financial indicator of every account,
// with its ancestors N1 to N10.
QString sqlPlanoRazao();

// The postings of the run's entities on accounts of the chart, summed per (unit, account,
// financial indicator, source, complement): the opening entries (IE up to 1) whatever
// their date, and the movement (IE 2 to `maxIe`) from 1 January to the period's end.
QString sqlSaldosRazao(const ExecucaoPAD& ex, int maxIe);

}  // namespace mavik
