#pragma once
// The register files: the code lists the movement files refer to. ORGAO, UNIORCAM,
// FUNCAO, SUBFUNC (SUBFUNCAO.TXT), PROGRAMA and PROJATIV unite the codes the court
// already received (the auxiliary tables of the choice) with this year's registers;
// RECURSO lists the resource sources and CREDOR the creditors of the commitments.

#include "pad/ExecucaoPAD.h"

#include <QString>

namespace mavik {

void ORGAO(ExecucaoPAD& execucao);
void UNIORCAM(ExecucaoPAD& execucao);
void FUNCAO(ExecucaoPAD& execucao);
void SUBFUNC(ExecucaoPAD& execucao);
void PROGRAMA(ExecucaoPAD& execucao);
void PROJATIV(ExecucaoPAD& execucao);
void RECURSO(ExecucaoPAD& execucao);
void CREDOR(ExecucaoPAD& execucao);

// The union queries of the organ and unit files for an entity type (2 the legislative
// entity: only units of court code "02"; any other type: only the others).
QString sqlOrgao(const ExecucaoPAD& ex, int tipoEntidade);
QString sqlUnidadeOrcamentaria(const ExecucaoPAD& ex, int tipoEntidade);

}  // namespace mavik
