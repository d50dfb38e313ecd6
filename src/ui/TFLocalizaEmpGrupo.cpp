/*
 * Lists the groups by code in the shared lookup dialog; the query must keep GRUPO first and
 * DESCRICAO second, as grupo() and descricao() read by position.
 */
#include "ui/TFLocalizaEmpGrupo.h"

namespace mavik::ui {

TFLocalizaEmpGrupo::TFLocalizaEmpGrupo(ConexaoFB& conexao, QWidget* pai)
    : DialogoPesquisa(conexao, QStringLiteral("Entidades Contábeis Grupo"),
                      QStringLiteral("select GRUPO, DESCRICAO  from TABEMPGRUPO order by GRUPO"),
                      {QStringLiteral("Grupo"), QStringLiteral("Descrição")}, pai) {
  setObjectName(QStringLiteral("FLocalizaEmpGrupo"));
}

}  // namespace mavik::ui
