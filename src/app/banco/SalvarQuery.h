#pragma once
// TDmFD.SalvarQuery: the pending changes of several editable tables saved in one
// transaction, all or nothing.

#include <QList>
#include <QString>

namespace mavik {

class ConexaoFB;
class TabelaEditavel;

// Heading of the error raised when the save fails; %1 is the class, %2 the method.
extern const char* const CABECALHO_FALHA_SALVAR;

// Applies the pending changes of `tabelas`, in order, in one transaction (started
// unless one is active), passing `maxErros` to each apply (-1: no limit). When any
// change fails: every table's pending changes are cancelled, the transaction is rolled
// back and the answer is false. Otherwise commits, confirms the applied changes and
// answers true. An error raised meanwhile rolls back and is raised again as ErroMavik
// under the failure heading.
bool SalvarQuery(ConexaoFB& conexao, const QList<TabelaEditavel*>& tabelas, int maxErros = -1);

}  // namespace mavik
