#pragma once
// The module's exceptions. Every error that ends an operation is one of these; the
// error handler explains them in Portuguese at the edge of the desktop module or of
// the command line.

#include <QString>
#include <stdexcept>

namespace mavik {

class ErroMavik : public std::runtime_error {
 public:
  explicit ErroMavik(const QString& mensagem)
      : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
  const QString& mensagem() const { return mensagem_; }

 private:
  QString mensagem_;
};

// Raised by the data layer: carries the Firebird server's own text.
class ErroBanco : public ErroMavik {
 public:
  using ErroMavik::ErroMavik;
};

// A value that cannot be converted (a date, a number typed or read).
class ErroConversao : public ErroMavik {
 public:
  using ErroMavik::ErroMavik;
};

// Raised by our own result sets and edit layer (a field that is not in the result, a
// required value missing, a closed result used). Their texts are the ones the error
// handler recognises (see ErrosDados.h), so keep them as they are.
class ErroDados : public ErroMavik {
 public:
  using ErroMavik::ErroMavik;
};

// A broken internal invariant: the program's own fault, not the user's nor the data's.
// The handler shows it only while a debugger is attached.
class ErroInterno : public ErroMavik {
 public:
  using ErroMavik::ErroMavik;
};

}  // namespace mavik
