#pragma once
// The contract files, each over the reportable contracts with their contractor in both
// procurement branches (with and without the procurement's court record).

#include "licitacon/ExecucaoLicitacon.h"

namespace mavik {

// The contractor that marks a contract without procurement: its procurement reference
// becomes "999999", "2099", "NSA".
inline const QString kContratadoSemLicitacao = QStringLiteral("92802784000190");

void GeraCONTRATO(ExecucaoLicitacon& execucao);
// DOTACAO_CON.TXT: the budget lines of the reportable contracts that generate expense (a
// contract without one gives a line with the budget fields empty, and its problems).
void GeraDOTACAO_CON(ExecucaoLicitacon& execucao);

}  // namespace mavik
