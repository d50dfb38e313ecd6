#pragma once
// The PAD file list: its fixed order is the order in which the run writes the files.

#include "pad/ExecucaoPAD.h"

#include <QString>
#include <span>

namespace mavik {

enum class CondicaoArquivoPAD {
  Sempre,
  TipoNao2,    // not for entities of type 2
  Dezembro,    // only when month 12 is chosen
};

struct ArquivoDaLista {
  const char* item;            // the name shown in the list (and accepted by --arquivos)
  CondicaoArquivoPAD condicao;
  EscritorPAD escritor;        // nullptr: the writer is not built yet
};

// The 27 items in their fixed order.
std::span<const ArquivoDaLista> arquivosPAD();
// The index of an item name (case-insensitive), or -1.
int indiceArquivoPAD(const QString& item);

}  // namespace mavik
