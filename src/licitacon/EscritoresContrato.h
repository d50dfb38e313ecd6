#pragma once
// The contract files, each over the reportable contracts with their contractor in both
// procurement branches (with and without the procurement's court record).

#include "licitacon/ConsultaContratos.h"
#include "licitacon/ExecucaoLicitacon.h"

namespace mavik {

void GeraCONTRATO(ExecucaoLicitacon& execucao);
// DOTACAO_CON.TXT: the budget lines of the reportable contracts that generate expense (a
// contract without one gives a line with the budget fields empty, and its problems).
void GeraDOTACAO_CON(ExecucaoLicitacon& execucao);

}  // namespace mavik
