#pragma once
// A PAD file read back as the court reads it: the reader of the Conferência, under the
// name the tests use.

#include "pad/conferencia/LeituraArquivoPAD.h"

namespace mavik::teste {

using ArquivoPADLido = conferencia::LeituraArquivoPAD;
using conferencia::centavosDaLinha;
using conferencia::centavosSinalizados;

}  // namespace mavik::teste
