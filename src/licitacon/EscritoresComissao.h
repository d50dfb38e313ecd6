#pragma once
// COMISSAO.TXT (commissions, their act written beside the file) and MEMCOMISSAO.TXT
// (their members).

#include "licitacon/ExecucaoLicitacon.h"

namespace mavik {

void GeraCOMISSAO(ExecucaoLicitacon& execucao);
void GeraMEMCOMISSAO(ExecucaoLicitacon& execucao);

// TP_CARGO from MEMBROS.CARGOTP and TP_ATRIBUICAO from MEMBROS.CARGO; empty when unknown.
QString tipoCargoMembro(const QString& cargotp);
QString tipoAtribuicaoMembro(const QString& cargo);

}  // namespace mavik
