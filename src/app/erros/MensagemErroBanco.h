#pragma once
// MensagemErroBanco: explains a database error text (save and reconcile errors of the
// editable tables, report computations) in one or more message boxes. Two of its
// checks read the current-year database through a check connection of their own.

#include "app/erros/ClassificacaoErros.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace mavik {

class ConexaoFB;

struct VerificacaoErroBanco {
  // A new connection to the current-year database, configured but not necessarily
  // open; it is opened, read and closed by the check. Unset: those checks fail.
  std::function<std::unique_ptr<ConexaoFB>()> conexaoVerificacao;
  // The client row's multi-database restriction FiltraDB("A", "AND").
  std::function<QString()> filtroDB;
};

// Installs the sources of the checks (the start-up wires them once).
void definirVerificacaoErroBanco(VerificacaoErroBanco verificacao);
const VerificacaoErroBanco& verificacaoErroBanco();

// The boxes for the error text `mensagem`, in the order they are shown.
QList<CaixaErro> explicarErroBanco(const QString& mensagem, const VerificacaoErroBanco& verificacao);

// Shows the boxes of explicarErroBanco through the interaction port, letting pending
// events run before each. Always answers true.
bool MensagemErroBanco(const QString& mensagem);

}  // namespace mavik
