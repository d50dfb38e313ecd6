#pragma once
// How an error that reached the top of the application is explained to the user.
// The classification is a pure function: the kind of error and its text give the
// message boxes to show and the actions to take, so that it is tested without a
// display. AppException.h shows them.

#include "app/Interacao.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <exception>
#include <optional>

namespace mavik {

// The kinds of error the handler tells apart, in the order it tests them.
enum class TipoExcecao {
  DriverBanco,     // ErroBanco: the Firebird server or client library refused something
  Dados,           // ErroDados: our result sets and edit layer
  Conversao,       // ErroConversao: a date or number that cannot be read
  ViolacaoAcesso,  // ErroInterno and std::logic_error: the program's own fault
  Outra,           // anything else
};

struct CaixaErro {
  QString texto;
  QString titulo;
  TipoMensagem icone = TipoMensagem::Informacao;

  bool operator==(const CaixaErro&) const = default;
};

// What the application knows about the main connection (Tdm.Conexao) when an error
// arrives. Absent when the data module or its connection does not exist (yet).
struct ConexaoPrincipalErro {
  QStringList parametros;  // one "name=value" pair per item
  QString usuario;         // the configured database user name, masked in the box
  QString senha;           // the configured password, masked in the box
};

struct ContextoErro {
  bool depurador = false;  // a debugger is attached to the process
  std::optional<ConexaoPrincipalErro> conexaoPrincipal;
};

struct ClassificacaoErro {
  QList<CaixaErro> caixas;         // shown in this order
  bool reconectarConexao = false;  // close and reopen the main connection afterwards
};

// The boxes and actions for an error of kind `tipo` whose text is `mensagem`.
ClassificacaoErro classificarExcecao(TipoExcecao tipo, const QString& mensagem, const ContextoErro& contexto);

// The kind and text of a caught exception.
struct ExcecaoIdentificada {
  TipoExcecao tipo = TipoExcecao::Outra;
  QString mensagem;
};
ExcecaoIdentificada identificarExcecao(std::exception_ptr excecao);

// The parameter text of a connection with the configured user name and password (and
// the value of any password pair) replaced by eleven asterisks, one pair per line.
QString parametrosMascarados(const ConexaoPrincipalErro& conexao);

// The whole explanation in one text, for the command line (stderr instead of boxes).
QString textoUnico(const ClassificacaoErro& classificacao);

// True while a debugger is attached to this process.
bool depuradorPresente();

}  // namespace mavik
