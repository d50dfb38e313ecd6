#pragma once
// The previous-period files: BREC_ANT.TXT (last year's revenue balance, 242 characters),
// REC_ANT.TXT (last year's revenue per month, 199), BRUB_ANT.TXT (last year's
// expenditure per budget line and bimester, 250), BVER_ANT.TXT (last year's closing trial
// balance, 257) and BVMOVANT.TXT (last year's ledger movement per bimester, 180), each
// re-formatted from the rows the previous-year import stored for the choice.
//
// BVMOVANT has a second mode: option 1 computes this year's movement per bimester from
// the ledger into BVMOVANT_<year>.TXT, which next year's import reads back.

#include "app/texto/Valor.h"
#include "pad/ExecucaoPAD.h"

#include <QString>

namespace mavik {

void BREC_ANT(ExecucaoPAD& execucao);
void REC_ANT(ExecucaoPAD& execucao);
// A budget line with an amount that S11 cannot hold (more than 999.999.999,99, less
// than -99.999.999,99) is left out and logged (BRUB_01), never written cut.
void BRUB_ANT(ExecucaoPAD& execucao);
void BVER_ANT(ExecucaoPAD& execucao);

// Nothing at all (not even a header) unless ctx.ImpArqAntTabela is on. Option 1: this
// year's bimesters from the ledger into CaminhoTXT/BVMOVANT_<ANO>.TXT, then the message
// "Arquivo : <CaminhoTXT>/BVMOVANT_<ANO>.TXT, gerado com sucesso!"; option 2: the rows of MAVIK_BVMOVANT into
// BVMOVANT.TXT; any other option: BVMOVANT.TXT with no record.
void BVMOVANT(ExecucaoPAD& execucao, int opcao);
// The item of the run's list: option 2.
void BVMOVANT_ANTERIOR(ExecucaoPAD& execucao);

// ---- Pieces of the records ----------------------------------------------------------------

// A code field copied from a stored column at its fixed width `w`: a value of full width
// as stored; a shorter one of digits zero-filled on the left, any other filled with spaces
// on the right (the previous-year import keeps codes trimmed); a longer one cut to its
// first w characters.
QString CampoArmazenadoPAD(const QString& texto, int w);

// The expense class of a BRUB_ANT line (15): in SANTA CLARA DO SUL the stored text cut to
// 15 and filled with "0" on the right; elsewhere N(15) of "0" followed by it.
QString CatecAnteriorPAD(const QString& municipio, const QString& catec);

// The last day of February of `ano` (28 or 29).
int UltimoDiaFevereiro(int ano);

// The entity restriction of BVMOVANT option 1: FILTRO_EMPRESA, except that in group mode
// in the municipalities whose commitments are numbered per entity entity 4 is always
// included (" OR TABEMPRESA.EMPRESA = 4) " in place of the closing parenthesis).
QString FiltroBVMOVANT(const QString& filtroEmpresa, const QString& municipio, bool modoGrupo);

}  // namespace mavik
