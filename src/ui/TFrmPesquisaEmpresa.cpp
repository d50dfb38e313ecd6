/*
 * Sets up the shared search dialog for entities; empresa() and nome() read the chosen row by
 * position, so EMPRESA and NOME must stay first.
 */
#include "ui/TFrmPesquisaEmpresa.h"

namespace mavik::ui {

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(ConexaoFB& conexao, QWidget* pai)
    : DialogoPesquisa(
          conexao, QStringLiteral("Pesquisa de Empresas"),
          QStringLiteral("SELECT EMPRESA, NOME, CODMUNTCE FROM TABEMPRESA ORDER BY EMPRESA"),
          {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Cód. Município TCE")}, pai) {
  setObjectName(QStringLiteral("FrmPesquisaEmpresa"));
}

}  // namespace mavik::ui
