#pragma once
// The revenue files: BAL_REC.TXT (revenue balance, 259-character records: estimate,
// updated estimate and collected revenue per code, cumulative to the period's end) and
// RECEITA.TXT (275: collected revenue month by month and the bimonthly forecast). Both
// read the revenue procedures of the database and roll the budget lines up to the codes
// of the code table; synthetic codes are totals over their descendants' lines.

#include "pad/ExecucaoPAD.h"

#include <QString>

namespace mavik {

void BAL_REC(ExecucaoPAD& execucao);
void RECEITA(ExecucaoPAD& execucao);

// The deduction type of a deduction's own code: "91" -> "101", "92" -> "102", "93" ->
// "103", "95" -> "105", "96" -> "106", "98" -> "108", "991" -> "109"; else "000".
QString TipoDeducaoReceita(const QString& codreRef);

}  // namespace mavik
