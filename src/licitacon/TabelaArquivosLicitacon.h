#pragma once
// The 22 LicitaCon files in the order the run writes them, each with its writer. A file
// whose writer is not part of this version has none: the run skips it and its final
// message names it.

#include "licitacon/ExecucaoLicitacon.h"

#include <span>

namespace mavik {

struct ArquivoLicitaconDaLista {
  const char* nome;  // "PESSOAS.TXT"
  EscritorLicitacon escritor;
};

std::span<const ArquivoLicitaconDaLista> arquivosLicitacon();

}  // namespace mavik
