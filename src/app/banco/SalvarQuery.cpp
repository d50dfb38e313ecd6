/*
 * Saves the pending changes of several tables in one transaction: applies them in list order, then
 * either commits and confirms them, or cancels them and rolls back.
 */
#include "app/banco/SalvarQuery.h"

#include "app/banco/ConexaoFB.h"
#include "app/erros/Erros.h"
#include "app/banco/TabelaEditavel.h"

namespace mavik {

const char* const CABECALHO_FALHA_SALVAR =
    "<b>Classe: %1</b>\r<b>Método: %2</b>\r<b>Descrição do erro:</b>\r";

bool SalvarQuery(ConexaoFB& conexao, const QList<TabelaEditavel*>& tabelas, int maxErros) {
  // With true, tables without pending changes are skipped; after an exception every table is
  // cancelled.
  auto cancelarTodas = [&](bool soComPendencias) {
    for (TabelaEditavel* t : tabelas)
      if (!soComPendencias || t->temPendencias()) t->cancelarPendencias();
  };
  try {
    if (!conexao.emTransacao()) conexao.iniciarTransacao();
    int erros = 0;
    for (TabelaEditavel* t : tabelas)
      if (t->temPendencias()) erros += t->aplicar(maxErros);
    if (erros != 0) {
      cancelarTodas(true);
      conexao.desfazer();
      return false;
    }
    conexao.confirmar();
    // Confirmation waits for the commit, so a commit that throws finds no table already confirmed.
    for (TabelaEditavel* t : tabelas)
      if (t->temPendencias()) t->confirmarAplicadas();
    return true;
  } catch (const std::exception& e) {
    // Without an active transaction there is nothing to roll back, and pending changes are kept.
    if (conexao.emTransacao()) {
      cancelarTodas(false);
      conexao.desfazer();
    }
    const auto* m = dynamic_cast<const ErroMavik*>(&e);
    const QString texto = m ? m->mensagem() : QString::fromLocal8Bit(e.what());
    throw ErroMavik(QString::fromUtf8(CABECALHO_FALHA_SALVAR)
                        .arg(QStringLiteral("TDmFD"), QStringLiteral("SalvarQuery")) +
                    texto);
  }
}

}  // namespace mavik
