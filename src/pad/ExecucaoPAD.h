#pragma once
// What every PAD writer receives from the run: the run context, the current-year
// connection, the screen settings read from MAVIK_PARAM and the run's error log.
// A writer is a function named after its file (EMPENHO, LIQUIDAC, …) taking an
// ExecucaoPAD; the table of the file list (TabelaArquivosPAD.h) says which one the run
// calls for each item.

#include "pad/ContextoPAD.h"
#include "pad/LogErrosPAD.h"

#include <QString>

namespace mavik {

class ConexaoFB;

// The settings of the general row (TIPO 'C') of MAVIK_PARAM, as the screen keeps them.
struct ParametrosPAD {
  // The account-column expression: "a.CONTA, " when CTA_DISP is "R", else
  // "a.CONTAC as CONTA, ".
  QString contaDisp = QStringLiteral("a.CONTAC as CONTA, ");
  QString cadRelacFicha = QStringLiteral("N");  // "S" only when the row says so
  QString rubZeros = QStringLiteral("0");       // "0" when there is no 'C' row
  QString municipio;                            // upper case, without accents
  QString formaImportaArqAux;
  QString pathArquivoExecUG;  // base output folder of the PAD files
  QString pathArquivoMgsUG;   // second base folder
  // The contract-number expression: "SUBSTRING(CTR.CODIGO FROM 1 FOR 4)" when
  // CONTRATO_PAD is "C", else "CTR.CONTRATONUM".
  QString contratoPad = QStringLiteral("SUBSTRING(CTR.CODIGO FROM 1 FOR 4)");
};

struct ExecucaoPAD {
  ContextoPAD& ctx;
  ConexaoFB& conexao;
  const ParametrosPAD& parametros;
  LogErrosPAD& erros;
};

// A writer builds and closes its own file (ArquivoPAD) and records data problems in
// `erros`; database and file errors propagate.
using EscritorPAD = void (*)(ExecucaoPAD&);

}  // namespace mavik
