#pragma once
// The SELECT statements of the revenue files (BAL_REC, RECEITA), built from the run
// context. Public so that the statements can be examined and timed on their own.

#include "pad/ExecucaoPAD.h"

#include <QDate>
#include <QString>

namespace mavik {

// The rows of a revenue procedure (RECEITA_NIVEL, or RECEITA_NIVEL_DEDUCOES_TCE when
// `deducoes`) for the range [de, ate], each with the court unit, source and source
// complement of its budget line, restricted to the run's entities, ordered by line.
QString sqlReceitaNivel(const ExecucaoPAD& execucao, bool deducoes, QDate de, QDate ate);
// The revenue code table: code, name, type ("S"/"A") and level.
QString sqlTabelaReceita();
// Per revenue code of the run's entities: the number of receipts (non-zero, up to the
// period's end), the total of the forecasts and the total of the estimate alterations.
QString sqlLancamentosReceita(const ExecucaoPAD& execucao);
QString sqlPrevisoesReceita(const ExecucaoPAD& execucao);
QString sqlAlteracoesReceita(const ExecucaoPAD& execucao);

}  // namespace mavik
