#pragma once
// The budget files: BAL_DESP.TXT (expenditure balance, 264-character records, one per
// budget allocation with its appropriation, alterations and execution from 1 January)
// and DECRETO.TXT (budget alterations with their decree and law, 143 characters).

#include "pad/ExecucaoPAD.h"

#include <QString>

namespace mavik {

void BAL_DESP(ExecucaoPAD& execucao);
void DECRETO(ExecucaoPAD& execucao);

// ---- Decree mappings ------------------------------------------------------------------

// The four kinds of rows of the decree file (TIPO): reallocations between lines, credits
// and cancellations on ordinary lines, on special-credit lines, on extraordinary ones.
enum class TipoDecreto { Realocacao = 0, Ordinario = 1, Especial = 2, Extraordinario = 3 };

// What the court's fields 8 and 9 say of an alteration row.
struct ClassificacaoDecreto {
  QString recurso;    // origin of the resource, "1" to "6", or empty when none applies
  QString alteracao;  // ALT_ORCAMENTARIA: "0" credits; "1" transfer, "2" transposition, "3" reallocation
};

// From the row's kind and its IE, TIPOANULA, ORIGEM and its decree's TIPOMOV (null texts
// as null QStrings; all compared trimmed). Credits and cancellations (IE 1 to 4): IE 1
// with TIPOANULA null or "1" "5", with "2" or "3" "6"; IE 2 "2"; IE 3 "1"; IE 4 "3"; on an
// extraordinary line none when ORIGEM (null read as "SU") is "EX". Reallocations: TIPOANULA
// "1" "5", "2" "6", else none; TIPOMOV "F" "1", "T" "2", "R" "3", else "0".
ClassificacaoDecreto ClassificaAlteracao(TipoDecreto tipo, int ie, const QString& tipoAnula,
                                         const QString& origem, const QString& tipoMov);

}  // namespace mavik
