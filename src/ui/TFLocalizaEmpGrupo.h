#pragma once
// The group lookup: code and description of every entity group.

#include "ui/DialogoPesquisa.h"

namespace mavik::ui {

class TFLocalizaEmpGrupo : public DialogoPesquisa {
  Q_OBJECT
 public:
  explicit TFLocalizaEmpGrupo(ConexaoFB& conexao, QWidget* pai = nullptr);
  int grupo() const { return valorEscolhido(0).toInt(); }
  QString descricao() const { return valorEscolhido(1).toString().trimmed(); }
};

}  // namespace mavik::ui
