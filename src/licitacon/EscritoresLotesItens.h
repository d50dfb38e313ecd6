#pragma once
// What was bought: LOTE.TXT (lots) and ITEM.TXT (items), read per kind of judgement
// (JulgamentoLicitacon.h). A global judgement is one lot of all its items (or one per
// lot its items carry), its final value shared among them; lots judged together list
// their awarded items.
// An item-judged procurement writes one ITEM line per item, whether its items carry a
// lot or not (the common per-item auction has none): lot = the status row's ITEMP, else
// the item number; values from the item itself and its final result.

#include "licitacon/ExecucaoLicitacon.h"

namespace mavik {

void GeraLOTE(ExecucaoLicitacon& execucao);
void GeraITEM(ExecucaoLicitacon& execucao);

}  // namespace mavik
