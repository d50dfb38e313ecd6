#pragma once
// The contract files. CONTRATO.TXT: every reportable contract with its contractor, in
// both procurement branches (with and without the procurement's court record).

#include "licitacon/ExecucaoLicitacon.h"

namespace mavik {

// The contractor that marks a contract without procurement: its procurement reference
// becomes "999999", "2099", "NSA".
inline const QString kContratadoSemLicitacao = QStringLiteral("92802784000190");

void GeraCONTRATO(ExecucaoLicitacon& execucao);

}  // namespace mavik
