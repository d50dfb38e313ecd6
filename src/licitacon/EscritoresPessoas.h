#pragma once
// PESSOAS.TXT (every person of a reported procurement or contract) and MEMBROCONS.TXT
// (header only).

#include "licitacon/ExecucaoLicitacon.h"

namespace mavik {

void GeraPESSOAS(ExecucaoLicitacon& execucao);
void GeraMEMBROCONS(ExecucaoLicitacon& execucao);

}  // namespace mavik
