/*
 * Builds the installation settings in two steps: the [MAVIK] section of the credentials file, when
 * one is named, fills the fields first, and the environment variables then override them one by
 * one.
 */
#include "app/configuracao/Ajustes.h"

#include "app/configuracao/ArquivoIni.h"

#include <QProcessEnvironment>

namespace mavik {

Ajustes Ajustes::doAmbiente() {
  const auto ambiente = QProcessEnvironment::systemEnvironment();
  Ajustes a;
  const QString arquivo = ambiente.value(QStringLiteral("MAVIK_CREDENCIAIS"));
  if (!arquivo.isEmpty()) {
    const ArquivoIni ini(arquivo);
    a.dominioInterno = ini.ler(QStringLiteral("MAVIK"), QStringLiteral("DominioInterno"));
    a.autorRelatorio = ini.ler(QStringLiteral("MAVIK"), QStringLiteral("AutorRelatorio"));
  }
  // Tests that the variable exists, not that it has text, so one set to nothing blanks the file's
  // value.
  if (ambiente.contains(QStringLiteral("MAVIK_DOMINIO_INTERNO")))
    a.dominioInterno = ambiente.value(QStringLiteral("MAVIK_DOMINIO_INTERNO"));
  if (ambiente.contains(QStringLiteral("MAVIK_AUTOR_RELATORIO")))
    a.autorRelatorio = ambiente.value(QStringLiteral("MAVIK_AUTOR_RELATORIO"));
  return a;
}

}  // namespace mavik
