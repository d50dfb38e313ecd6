#pragma once
// Why a database could not be opened, said in Portuguese: from what the Firebird client
// library reported (its error codes, their text arguments, the operating system's error
// number) and from how the attempt went (the time limit, a missing password). The
// library's own text is kept beside it for support; the password never appears.

#include "app/erros/Erros.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace mavik {

// What the client library said about one failed attachment.
struct FalhaAnexacao {
  QList<qint64> codigos;     // its error codes, in order
  QStringList argumentos;    // the text arguments of those codes, in order
  qint64 erroSistema = 0;    // the operating system's error number, when one came (0: none)
  bool erroWindows = false;  // that number is Windows' (else a Unix errno)
  QString texto;             // the library's own text, one line per message
  bool semResposta = false;  // the server accepted the connection and never answered
  int tempoLimite = 0;       // seconds the server had to answer
  bool semSenha = false;     // no password was configured
};

// The cause, one or two Portuguese sentences ("Usuário ou senha inválidos.", ...).
QString causaFalhaAnexacao(const FalhaAnexacao& falha);

// The cause of a database error raised during an operation, from the client library's
// English text (all that is left of it once the operation failed): a lost connection, a
// connection shut down, a conflict with another user's update, a database closed for
// maintenance. Empty when the text is none of these.
QString causaErroBancoPorTexto(const QString& texto);

// A database that could not be opened: which one (its text as configured) and why. The
// message leads with both and ends with the client library's own text.
class ErroConexao : public ErroBanco {
 public:
  ErroConexao(const QString& banco, const QString& causa, const QString& textoBiblioteca = {});

  const QString& banco() const { return banco_; }
  const QString& causa() const { return causa_; }
  // The database file itself is not there (not another cause: password, file in use ...).
  bool naoEncontrada() const;
  // "Base de dados: <banco>" CR "Causa: <causa>" (the first line only when known).
  QString explicacao() const;

 private:
  QString banco_;
  QString causa_;
};

// The explanation of a failure to open `banco` with the cause `causa`, in the form of
// ErroConexao::explicacao.
QString explicacaoFalhaConexao(const QString& banco, const QString& causa);

}  // namespace mavik
