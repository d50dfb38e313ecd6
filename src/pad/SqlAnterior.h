#pragma once
// The queries of the previous-period files: the choice's rows of each previous-year table,
// and the ledger aggregation of BVMOVANT option 1.

#include "pad/ExecucaoPAD.h"

#include <QString>

namespace mavik {

// The rows of MAVIK_BREC_ANT, MAVIK_REC_ANT, MAVIK_BVER_ANT or MAVIK_BVMOVANT of the run's
// choice (TIPO and CODENTGRP), in key order. Raises ErroConversao for a type other than
// "E" or "G", so nothing else can reach the SQL text.
QString sqlBrecAnt(const ExecucaoPAD& execucao);
QString sqlRecAnt(const ExecucaoPAD& execucao);
QString sqlBverAnt(const ExecucaoPAD& execucao);
QString sqlBvmovAnt(const ExecucaoPAD& execucao);
// The rows of MAVIK_BRUB_ANT of the choice grouped by their eleven budget-line columns,
// with the eighteen amounts summed, ordered by those columns.
QString sqlBrubAnt(const ExecucaoPAD& execucao);

// The chart of the court: code, kind and ancestors N1 to N10.
QString sqlPlanoBVMOVANT();
// The postings of the year `ano` on accounts of the chart, with the entity restriction
// `filtro` (on the posting's entity), summed per (has an entity row, unit, account): the
// opening entries (IE up to 1) whatever their date and those of bimester 1, and the
// debit and credit of each bimester of the other entries.
QString sqlMovimentoBVMOVANT(int ano, const QString& filtro);

}  // namespace mavik
