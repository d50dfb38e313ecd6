/*
 * Holds the process's single copy of the suite user; until definirUsuarioSuite() runs its fields
 * are empty and completo() answers false.
 */
#include "app/UsuarioSuite.h"

namespace mavik {
namespace {
UsuarioSuite usuarioAtual;
}

const UsuarioSuite& usuarioSuite() { return usuarioAtual; }

void definirUsuarioSuite(const UsuarioSuite& usuario) { usuarioAtual = usuario; }

QString mensagemUsuarioAusente() {
  return QStringLiteral(
      "O MAVIK deve ser iniciado pelo módulo principal do KLOV, que informa o usuário em uso.\n"
      "Informe --login, --nome, --codigo e --nivel na linha de comando.");
}

}  // namespace mavik
