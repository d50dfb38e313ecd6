#pragma once
// Database credentials are settings, never part of the source: Firebird's own
// environment variables ISC_USER and ISC_PASSWORD, or the [BANCO] section of the
// credentials file named by MAVIK_CREDENCIAIS (an INI file with Usuario= and Senha=).
// The embedded engine needs only a user name; SYSDBA is taken when none is set.

#include <QString>

namespace mavik {

struct Credenciais {
  QString usuario;
  QString senha;

  static Credenciais doAmbiente();
};

}  // namespace mavik
