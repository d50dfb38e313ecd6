#pragma once
// The ledger balance files: BAL_VER.TXT (trial balance of the court's chart up to the end
// of the period, 277-character records) and BVER_ENC.TXT (the same with the year-end
// closing entries, December only). Synthetic accounts level by level, then the analytic
// accounts per unit, source, complement and financial indicator.

#include "app/texto/Valor.h"
#include "pad/ExecucaoPAD.h"

#include <QString>

namespace mavik {

void BAL_VER(ExecucaoPAD& execucao);
void BVER_ENC(ExecucaoPAD& execucao);

// ---- Pieces of the record ---------------------------------------------------------------

// The level of an account from its code: the first position from which the code is all
// zeros (2, 3, 4, 5, 6, 8, 10 or 12, giving levels 1 to 8), else 9. Codes shorter than 13
// read as followed by zeros.
int NivelConta(const QString& balco);

// Source and complement of a posting: for the accounts of cash, investments, budget
// control of resources (prefixes 72111, 82111, 111, 114, 6221301, 6311, 6317) or a
// financial indicator "F", the posting's own (null: "0000" and "0"); otherwise "0000" and
// "0". Both come back as their 4-digit fields, so a null complement and "0000" are one.
struct FonteRazao {
  QString fonte;
  QString complemento;
};
FonteRazao FonteDoLancamento(const QString& balco, const QString& isf, const QString& fonteStn,
                             const QString& compfrStn);

// Debit and credit balance of a set of postings: the larger side less the other, on its
// own side; a credit balance when they are equal (both zero).
struct SaldoRazao {
  Valor debito;
  Valor credito;
};
SaldoRazao LadosDoSaldo(Valor debitos, Valor creditos);

}  // namespace mavik
