#pragma once
// The register files: the code lists the movement files refer to. ORGAO, UNIORCAM,
// FUNCAO, SUBFUNC (SUBFUNCAO.TXT), PROGRAMA and PROJATIV unite the codes the court
// already received (the auxiliary tables of the choice) with this year's registers;
// RUBRICA the expense codes; RECURSO lists the resource sources and CREDOR the creditors
// of the commitments; CTA_DISP the bank accounts with postings; CTA_OPER has no records.

#include "pad/ExecucaoPAD.h"

#include <QString>
#include <optional>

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
// The responsible persons of the run's entities (468 characters a record); answers the
// OBS of the last row read (nullopt when there was none), which LEIAME writes: OBS in
// 1024, or "Sem Informações" in 100 when it is empty or missing. The two run together,
// right after the journal file.
std::optional<QString> CADASTRO(ExecucaoPAD& execucao);
void LEIAME(ExecucaoPAD& execucao, const std::optional<QString>& obs);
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
