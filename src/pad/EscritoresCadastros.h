#pragma once
// The register files: the code lists the movement files refer to. ORGAO, UNIORCAM,
// FUNCAO, SUBFUNC (SUBFUNCAO.TXT), PROGRAMA and PROJATIV unite the codes the court
// already received (the auxiliary tables of the choice) with this year's registers;
// RUBRICA the expense codes; RECURSO lists the resource sources and CREDOR the creditors
// of the commitments; CTA_DISP the bank accounts with postings; CTA_OPER has no records.

#include "pad/ExecucaoPAD.h"

#include <QString>

namespace mavik {

void ORGAO(ExecucaoPAD& execucao);
void UNIORCAM(ExecucaoPAD& execucao);
void FUNCAO(ExecucaoPAD& execucao);
void SUBFUNC(ExecucaoPAD& execucao);
void PROGRAMA(ExecucaoPAD& execucao);
void PROJATIV(ExecucaoPAD& execucao);
void RUBRICA(ExecucaoPAD& execucao);
void RECURSO(ExecucaoPAD& execucao);
void CREDOR(ExecucaoPAD& execucao);
void CTA_DISP(ExecucaoPAD& execucao);
void CTA_OPER(ExecucaoPAD& execucao);

// The union queries of the organ and unit files for an entity type (2 the legislative
// entity: only units of court code "02"; any other type: only the others).
QString sqlOrgao(const ExecucaoPAD& ex, int tipoEntidade);
QString sqlUnidadeOrcamentaria(const ExecucaoPAD& ex, int tipoEntidade);

// The level an expense code (its 14 digits) stands for: 1 when characters 2-14 are all
// "0", 2 for 3-14, 3 for 4-14, 4 for 5-14, 5 for 7-14, 6 for 9-14, 7 for 11-14, 8 for
// 13-14; otherwise 0.
int NivelDoCodigo(const QString& codigo);
QString sqlRubrica(const ExecucaoPAD& ex);
// The bank account number field (20): digits and X; bank 104 "00000000006" + 9 of them.
QString NumeroContaPAD(const QString& banco, const QString& conta);

}  // namespace mavik
