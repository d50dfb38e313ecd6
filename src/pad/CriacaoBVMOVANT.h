#pragma once
// The previous year's ledger movements by bimester (MAVIK_BVMOVANT) assembled from the
// ledger files transmitted during that year: up to exercise 2019 the BAL_VER of
// bimesters 1 to 5 and the closing BVER_ENC; from 2020 the BAL_VER of each month.
//
// Those files carry movements cumulative from January, so a period's movement is its
// file's figure less the previous period's. The owner's rows are replaced in one
// transaction once every file has been read; other owners' rows are never touched.

#include "pad/ImportacaoAuxiliar.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace mavik {

class ConexaoFB;

struct PeriodoBVMOVANT {
  int bimestre = 0;   // 1..6: the columns the period's movement goes to
  QString descricao;  // "1º bimestre", "mês de Janeiro" (messages)
  QString rotulo;     // the caption of the period's row on the screen
};

// The periods of the builder for `exercicio`, in order: six bimesters up to 2019,
// twelve months from 2020.
std::vector<PeriodoBVMOVANT> periodosBVMOVANT(int exercicio);

// "Validar": one file per period (`arquivos` in period order), each existing, none given
// for two periods. The messages, empty when the files are accepted.
QStringList ValidaArquivosBVMOVANT(int exercicio, const QStringList& arquivos);

// "Criar": reads every file (header of the owner and of the previous year, its period
// ending in the month of its place in the list, frame checked whole), turns the
// cumulative movements into each period's and replaces the owner's MAVIK_BVMOVANT rows.
// One entry per file with its lines used, then one for the table with the rows added and
// removed. Nothing changes when a file fails or the person cancels.
ResultadoImportacao CriaArquivoBVMOVANT(ConexaoFB& conexao, const DonoImportacao& dono,
                                        const QStringList& arquivos);

}  // namespace mavik
