#pragma once
// The parameter rows of MAVIK_PARAM as the "Parâmetros" screen edits them: the list of
// rows to choose from, the load of one row for editing and its save with the messages
// of the PAD data module's save.

#include "app/banco/TabelaEditavel.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace mavik {

class ConexaoFB;

class ParametrosMavik {
 public:
  explicit ParametrosMavik(ConexaoFB& conexao);

  // "CONSOLIDADO: 0", "EMPRESA:     <code> - <name>" per entity and
  // "GRUPO:       <code> - <description>" per group, sorted.
  QStringList CARREGA_COMBO_EMPRESA();
  // The kind ("C", "E" or "G") and code of a chooser line; no code for the consolidated.
  struct LinhaParametro {
    QString tipo;
    std::optional<int> empresa;
  };
  static LinhaParametro linhaEscolhida(const QString& linha);

  // Saves a changed row first (a failure is shown as an error), then loads the row of
  // (tipo, empresa) for editing, appending a new one when there is none.
  void CARREGA_DADOS(const QString& tipo, std::optional<int> empresa);
  // Saves the row being edited and shows the outcome; true when saved.
  bool SALVAR_PARAM();
  // Discards what was changed in the loaded row.
  void descartar();

  bool emEdicao() const { return emEdicao_; }
  bool alterado() const { return alterado_; }
  QVariant param(const QString& coluna) const;
  void definirParam(const QString& coluna, const QVariant& valor);
  TabelaEditavel& tabelaParam() { return param_; }

  // The help of FORMA_IMPORTA_ARQAUX: four paragraphs separated by two CR.
  static QString textoAjudaFormaImportacao();

 private:
  bool salvarParam(QString& mensagem, bool& erro);

  ConexaoFB& conexao_;
  TabelaEditavel param_;
  bool emEdicao_ = false;
  bool alterado_ = false;
};

}  // namespace mavik
