#pragma once
// The entity lookup: code, name and the court's municipality code of every entity.

#include "ui/DialogoPesquisa.h"

namespace mavik::ui {

class TFrmPesquisaEmpresa : public DialogoPesquisa {
  Q_OBJECT
 public:
  explicit TFrmPesquisaEmpresa(ConexaoFB& conexao, QWidget* pai = nullptr);
  int empresa() const { return valorEscolhido(0).toInt(); }
  QString nome() const { return valorEscolhido(1).toString().trimmed(); }
};

}  // namespace mavik::ui
