/*
 * Fills the login in layers, each overriding the one before: the INI file first, then the ISC_
 * variables, with the default user name last for a name still empty.
 */
#include "app/configuracao/Credenciais.h"

#include <QProcessEnvironment>
#include <QSettings>

namespace mavik {

Credenciais Credenciais::doAmbiente() {
  const auto ambiente = QProcessEnvironment::systemEnvironment();
  Credenciais c;
  const QString arquivo = ambiente.value(QStringLiteral("MAVIK_CREDENCIAIS"));
  if (!arquivo.isEmpty()) {
    QSettings ini(arquivo, QSettings::IniFormat);
    c.usuario = ini.value(QStringLiteral("BANCO/Usuario")).toString();
    c.senha = ini.value(QStringLiteral("BANCO/Senha")).toString();
  }
  // contains() tests presence, not content, so a variable set to an empty text still replaces the
  // file's value.
  if (ambiente.contains(QStringLiteral("ISC_USER")))
    c.usuario = ambiente.value(QStringLiteral("ISC_USER"));
  if (ambiente.contains(QStringLiteral("ISC_PASSWORD")))
    c.senha = ambiente.value(QStringLiteral("ISC_PASSWORD"));
  if (c.usuario.isEmpty()) c.usuario = QStringLiteral("SYSDBA");
  return c;
}

}  // namespace mavik
