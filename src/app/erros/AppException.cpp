/*
 * Carries an exception from the event loop or the command line to the text the user reads. The
 * handler identifies the exception, classifies it with the context of the moment, shows the
 * resulting boxes and may then reconnect. The surroundings come in as functions, so
 * definirAmbiente must run before connection details or a reconnect are available. The
 * command-line path shares the classification but opens no boxes and never reconnects.
 */
#include "app/erros/AppException.h"

#include "app/banco/ConexaoFB.h"

#include <QDebug>

namespace mavik {

ConexaoPrincipalErro descreverConexao(const ConexaoFB& conexao) {
  ConexaoPrincipalErro d;
  // User and password are also kept apart from the list, because parametrosMascarados searches for
  // them inside each line.
  d.usuario = conexao.credenciais().usuario;
  d.senha = conexao.credenciais().senha;
  d.parametros = {QStringLiteral("DriverID=FB"),
                  QStringLiteral("Database=") + conexao.textoBanco(),
                  QStringLiteral("User_Name=") + d.usuario,
                  QStringLiteral("Password=") + d.senha,
                  QStringLiteral("CharacterSet=WIN1252"),
                  QStringLiteral("SQLDialect=3"),
                  QStringLiteral("RoleName=RoleName")};
  return d;
}

AmbienteExcecao ambienteDaConexao(std::function<ConexaoFB*()> conexaoPrincipal,
                                  std::function<void()> reconectar) {
  AmbienteExcecao a;
  // The getter is copied into the lambda and called at each error, so a connection created or
  // destroyed later is seen correctly.
  a.conexaoPrincipal = [conexaoPrincipal]() -> std::optional<ConexaoPrincipalErro> {
    ConexaoFB* c = conexaoPrincipal ? conexaoPrincipal() : nullptr;
    if (!c) return std::nullopt;
    return descreverConexao(*c);
  };
  if (reconectar) {
    a.reconectar = std::move(reconectar);
  } else {
    // The default reconnect asks for the connection again when it runs, and does nothing if there
    // is none.
    a.reconectar = [conexaoPrincipal] {
      if (ConexaoFB* c = conexaoPrincipal ? conexaoPrincipal() : nullptr) {
        c->fechar();
        c->abrir();
      }
    };
  }
  return a;
}

TfrmAppException& TfrmAppException::instancia() {
  static TfrmAppException unica;
  return unica;
}

void TfrmAppException::definirAmbiente(AmbienteExcecao ambiente) { ambiente_ = std::move(ambiente); }

ContextoErro TfrmAppException::contexto() const {
  ContextoErro ctx;
  try {
    // Evaluated before the connection, so the debugger answer is kept if describing the connection
    // throws.
    ctx.depurador = ambiente_.depurador && ambiente_.depurador();
    if (ambiente_.conexaoPrincipal) ctx.conexaoPrincipal = ambiente_.conexaoPrincipal();
  } catch (...) {
    // Without the connection's description the handler still explains the error.
  }
  return ctx;
}

void TfrmAppException::AppException(std::exception_ptr excecao) noexcept {
  try {
    const ExcecaoIdentificada e = identificarExcecao(excecao);
    // Logged here because outside a debugger the classification gives no box for this type, and
    // the fault would leave no trace.
    if (e.tipo == TipoExcecao::ViolacaoAcesso) qWarning().noquote() << "Erro interno:" << e.mensagem;
    mostrarClassificacao(classificarExcecao(e.tipo, e.mensagem, contexto()), ambiente_.reconectar);
  } catch (...) {
    qWarning() << "Falha ao explicar um erro";
  }
}

void mostrarClassificacao(const ClassificacaoErro& classificacao, const std::function<void()>& reconectar) {
  for (const CaixaErro& c : classificacao.caixas)
    interacao().mensagem(c.texto, c.titulo, c.icone, Botoes::Ok);
  // Tested after the loop, so the user has closed the boxes before a possibly slow reconnect
  // starts.
  if (!classificacao.reconectarConexao || !reconectar) return;
  try {
    reconectar();
  } catch (const std::exception& e) {
    qWarning().noquote() << "Falha ao reconectar:" << QString::fromLocal8Bit(e.what());
  } catch (...) {
    qWarning() << "Falha ao reconectar";
  }
}

QString mensagemLinhaComando(std::exception_ptr excecao) {
  const ExcecaoIdentificada e = identificarExcecao(excecao);
  ContextoErro ctx;
  // A headless run never fails silently: the internal-fault text is always given.
  ctx.depurador = true;
  // The context has no main connection, so a connection failure yields its message alone, without
  // the parameter list.
  QString texto = textoUnico(classificarExcecao(e.tipo, e.mensagem, ctx));
  // A database error with an empty message produces no box, and so an empty text.
  if (texto.isEmpty()) texto = QStringLiteral("Erro desconhecido.");
  return texto;
}

}  // namespace mavik
