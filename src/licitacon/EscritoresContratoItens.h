#pragma once
// The contract files of what a contract buys: its lots with their value and its items.
// Only contracts whose procurement has its court record, valid from 2016 on, with items
// that name their lot; never the contracts of the contractor that marks a contract
// without procurement.

#include "licitacon/ExecucaoLicitacon.h"

namespace mavik {

// LOTE_CON.TXT: per procurement, contract and lot, the sum of the items' totals.
void GeraLOTE_CON(ExecucaoLicitacon& execucao);
// ITEM_CON.TXT: the items; the BDI and social-charges rates only for works.
void GeraITEM_CON(ExecucaoLicitacon& execucao);

}  // namespace mavik
