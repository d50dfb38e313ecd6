#pragma once
// The relations between a year's transmitted files and the previous-period files written
// from them in the following year, whatever the data: each BREC_ANT line is a BAL_REC line
// rearranged (REC_ANT from RECEITA likewise), BRUB_ANT's committed amounts per budget line
// and bimester are the signed sums of last year's commitments in EMPENHO, BVER_ANT keeps
// BVER_ENC's lines, and BVMOVANT is last year's BVMOVANT_<year> whose six bimesters add
// up to BVER_ANT's movement. Checked with gtest assertions.

#include "pad/LogErrosPAD.h"

#include <QString>

namespace mavik::teste {

// `anterior`: the folder of last year's files (BAL_REC, RECEITA, EMPENHO, BVER_ENC and
// BVMOVANT_<anoAnterior>); `novo`: the folder with this year's previous-period files.
// A budget line whose amount S11 cannot hold must be missing from BRUB_ANT and named in
// `erros` (BRUB_01).
void conferirArquivosAnteriores(const QString& anterior, const QString& novo, int anoAnterior,
                                const LogErrosPAD& erros);

}  // namespace mavik::teste
