#pragma once
// The suite user who started the module (handed over on the command line), held for the
// life of the process.

#include <QString>

namespace mavik {

struct UsuarioSuite {
  QString login;
  QString nome;  // display name (written to the session log)
  QString codigo;
  QString nivel;  // permission level

  bool completo() const {
    return !login.isEmpty() && !nome.isEmpty() && !codigo.isEmpty() && !nivel.isEmpty();
  }
  // The Parameters screen is for MASTER, the maker's staff (login with "@") and level 1.
  bool podeVerParametros() const {
    return nome == QLatin1String("MASTER") || login.contains(QLatin1Char('@')) || nivel == QLatin1String("1");
  }
};

const UsuarioSuite& usuarioSuite();
void definirUsuarioSuite(const UsuarioSuite& usuario);

// The message shown when the module is started without its user.
QString mensagemUsuarioAusente();

}  // namespace mavik
