/*
 * Turns an exception into Portuguese text and decides where it goes. A termination request only
 * raises a flag, which finalizacaoSolicitada reads back. Anything else goes to the exception
 * dialog or, when no exception is in flight, to a plain message.
 */
#include "app/erros/TratadorErros.h"

#include "app/erros/AppException.h"
#include "app/erros/Erros.h"
#include "app/erros/Finalizacao.h"
#include "app/Interacao.h"

namespace mavik {
namespace {
// Never set back to false: once raised, it holds until the process ends.
bool finalizar = false;
}

QString textoDaExcecao(const std::exception& erro) {
  if (const auto* m = dynamic_cast<const ErroMavik*>(&erro)) {
    // Tested before the general return, which would show a database error without its prefix.
    if (dynamic_cast<const ErroBanco*>(&erro))
      return QStringLiteral("Erro no banco de dados:\n") + m->mensagem();
    return m->mensagem();
  }
  return QStringLiteral("Erro inesperado: ") + QString::fromLocal8Bit(erro.what());
}

void tratarExcecao(const std::exception& erro) {
  if (dynamic_cast<const PedidoFinalizacao*>(&erro)) {
    finalizar = true;
    return;
  }
  // Called from inside a catch block: the handler classifies the exception in flight.
  std::exception_ptr atual = std::current_exception();
  if (atual)
    TfrmAppException::instancia().AppException(atual);
  else
    interacao().mensagem(textoDaExcecao(erro), QStringLiteral("Erro"), TipoMensagem::Erro, Botoes::Ok);
}

bool finalizacaoSolicitada() { return finalizar; }

}  // namespace mavik
