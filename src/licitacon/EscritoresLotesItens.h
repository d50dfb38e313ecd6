#pragma once
// What was bought and what each bidder offered: LOTE.TXT (lots), ITEM.TXT (items),
// PROPOSTA.TXT (proposals), LOTE_PROP.TXT (proposal per lot) and ITEM_PROP.TXT (proposal
// per item).
//
// Every procurement is judged one of three ways, and each file reads it accordingly:
//   GLOBAL  all items together ("GLOBAL" in DISCR7, status row without item and lot);
//   LOTE    per lot ("GLOBAL" in DISCR7, status row per lot);
//   ITEM    per item (no "GLOBAL"; status row per item).
// An item-judged procurement writes one ITEM line per item, whether its items carry a
// lot or not (the common per-item auction has none): lot = the status row's ITEMP, else
// the item number; values from the item itself and its final result.

#include "licitacon/ExecucaoLicitacon.h"

namespace mavik {

void GeraLOTE(ExecucaoLicitacon& execucao);
void GeraITEM(ExecucaoLicitacon& execucao);
void GeraPROPOSTA(ExecucaoLicitacon& execucao);
void GeraLOTE_PROP(ExecucaoLicitacon& execucao);
void GeraITEM_PROP(ExecucaoLicitacon& execucao);

}  // namespace mavik
