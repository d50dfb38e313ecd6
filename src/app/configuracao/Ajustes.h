#pragma once
// Installation settings that do not belong in the source: the maker's in-house Windows
// domain (it turns on the per-municipality configuration copy under terminal services)
// and the author written into exported reports. They come from the [MAVIK] section
// (DominioInterno=, AutorRelatorio=) of the settings file named by MAVIK_CREDENCIAIS,
// or from the environment variables MAVIK_DOMINIO_INTERNO and MAVIK_AUTOR_RELATORIO.

#include <QString>

namespace mavik {

struct Ajustes {
  QString dominioInterno;
  QString autorRelatorio;

  static Ajustes doAmbiente();
};

}  // namespace mavik
