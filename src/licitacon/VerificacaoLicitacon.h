#pragma once
// The consistency checks made before anything is written (VerificaInconsistencias):
// procurement events without their file (LIC01), contract events without their file
// (CTR01), and contracts without items, budget line or person responsible, or whose
// value differs from their items' total (CTR03 to CTR05).

#include "licitacon/ExecucaoLicitacon.h"

#include <QStringList>

namespace mavik {

// Records every problem found; true when any was recorded.
bool verificarInconsistencias(ExecucaoLicitacon& execucao);

// The problem pane's form of the list: per entry an empty line, "Erro: ", "Tipo: ",
// "Identificação: " and "Solução: ".
QStringList linhasPainelErros(const LogErrosPAD& erros);

// The refusal when a procurement's commission has no act: "A licitação: <PROCLIC> está
// sem portária informada.", one per procurement, by PROCLIC.
QStringList licitacoesSemPortaria(ExecucaoLicitacon& execucao);

}  // namespace mavik
