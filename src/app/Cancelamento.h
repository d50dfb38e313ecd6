#pragma once
// The silent abort of a run: raised after a file is complete when the person pressed
// Cancel. It is not an error (not an ErroMavik): the run catches it and reports
// "Operação Cancelada pelo Usuário!".

#include <QString>
#include <exception>

namespace mavik {

class CanceladoPeloUsuario : public std::exception {
 public:
  const char* what() const noexcept override { return "Operação Cancelada pelo Usuário!"; }
  static QString mensagem() { return QStringLiteral("Operação Cancelada pelo Usuário!"); }
};

}  // namespace mavik
