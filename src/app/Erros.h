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

}  // namespace mavik
