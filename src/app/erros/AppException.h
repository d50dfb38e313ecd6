#pragma once
// The application-wide error handler (TfrmAppException.AppException): every exception
// that reaches the event loop of the desktop module ends here and is explained through
// the interaction port; the command line uses the same explanation as one text.

#include "app/erros/ClassificacaoErros.h"

#include <exception>
#include <functional>
#include <optional>

namespace mavik {

class ConexaoFB;

// What the handler needs from the rest of the application; the start-up wires it.
struct AmbienteExcecao {
  // The main connection's parameters and configured credentials; nullopt while the
  // data module or its connection does not exist.
  std::function<std::optional<ConexaoPrincipalErro>()> conexaoPrincipal;
  // Closes and reopens the main connection (running its before-connect steps again).
  std::function<void()> reconectar;
  std::function<bool()> depurador = depuradorPresente;
};

// The parameter list of a connection as the handler shows it, with its credentials.
ConexaoPrincipalErro descreverConexao(const ConexaoFB& conexao);

// An environment built on a getter of the main connection (nullptr while it does not
// exist): its parameters, and a reconnect that closes and opens it again. Pass
// `reconectar` to run the application's own open routine instead.
AmbienteExcecao ambienteDaConexao(std::function<ConexaoFB*()> conexaoPrincipal,
                                  std::function<void()> reconectar = {});

class TfrmAppException {
 public:
  // The single instance, created on first use and kept until the process ends.
  static TfrmAppException& instancia();

  void definirAmbiente(AmbienteExcecao ambiente);
  const AmbienteExcecao& ambiente() const { return ambiente_; }

  // Explains `excecao` with message boxes and reconnects when the server could not be
  // reached. Never raises.
  void AppException(std::exception_ptr excecao) noexcept;

  // The context of the classification for this application right now.
  ContextoErro contexto() const;

 private:
  TfrmAppException() = default;
  AmbienteExcecao ambiente_;
};

// Shows the boxes through the interaction port, in order, then runs the reconnect when
// asked (a failed reconnect is only logged: the user has just been told to try again).
void mostrarClassificacao(const ClassificacaoErro& classificacao, const std::function<void()>& reconectar);

// The command line's one message for a failure (stderr instead of boxes). Never
// empty: an internal fault, which the desktop hides outside a debugger, is reported.
QString mensagemLinhaComando(std::exception_ptr excecao);

}  // namespace mavik
