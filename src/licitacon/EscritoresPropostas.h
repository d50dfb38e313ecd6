#pragma once
// What each bidder offered: PROPOSTA.TXT (per procurement), LOTE_PROP.TXT (per lot) and
// ITEM_PROP.TXT (per item). Only bidders that were active or inactive in a session and
// were not replaced by another count, nor an invited bidder that took no part, nor any in
// a direct purchase or a price-register adhesion; a global judgement also leaves out the
// inactive and the disqualified. Per lot and item only classified proposals of the last
// session count; a rate auction (MTX) raises each unit value by the bidder's rate.

#include "licitacon/ExecucaoLicitacon.h"

namespace mavik {

void GeraPROPOSTA(ExecucaoLicitacon& execucao);
void GeraLOTE_PROP(ExecucaoLicitacon& execucao);
void GeraITEM_PROP(ExecucaoLicitacon& execucao);

}  // namespace mavik
