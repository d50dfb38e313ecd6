#pragma once
// The expenditure execution files: EMPENHO.TXT (commitments, 741-character records),
// LIQUIDAC.TXT (liquidations, 709) and PAGAMENT.TXT (payments, 673). Each writer runs one
// forward-only query on the current year's database, cumulative from 1 January to the
// period's end, and writes one line per row between the header and the trailer.

#include "pad/ExecucaoPAD.h"

namespace mavik {

void EMPENHO(ExecucaoPAD& execucao);
void LIQUIDAC(ExecucaoPAD& execucao);
void PAGAMENT(ExecucaoPAD& execucao);

}  // namespace mavik
