#pragma once
// The checks the PAD run makes before it writes any file (ValidaInformacoes): each
// finding is an entry of the run's error log; nothing stops the run.
//  1. revenue budget lines without the court's budget unit (REC_01);
//  2. procurements of the Lei 14.133 modalities without a legal basis of that law (LIC_01);
//  3. revenue entries typed on a day other than their receipt date (lanc_01).

#include "pad/ExecucaoPAD.h"

namespace mavik {

void ValidaInformacoes(ExecucaoPAD& execucao);

// The statements of the three checks, in that order (also timed by the benchmarks).
QString sqlReceitasSemVinculoTCE(const ExecucaoPAD& execucao);
QString sqlLicitacoesSemInciso14133(const ExecucaoPAD& execucao);
QString sqlLancamentosForaDaDataRecebimento(const ExecucaoPAD& execucao);

}  // namespace mavik
