#pragma once
// The seven auxiliary-register tabs of the PAD screen: each a striped read-only grid of
// its table for the chosen entity or group, "&Incluir", "&Alterar", "&Excluir", and an
// editing panel with "&Confirmar" and "Cancela&r". The work is CadastroAuxiliar's.

#include "pad/CadastroAuxiliar.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace mavik {
class TdmPAD;
}

namespace mavik::ui {

class AbaAuxiliar : public QWidget {
  Q_OBJECT
 public:
  AbaAuxiliar(TdmPAD& pad, const DefinicaoAuxiliar& definicao, QWidget* pai = nullptr);

  CadastroAuxiliar& cadastro() { return cadastro_; }
  bool emEdicao() const { return linhaEditada_.has_value() || incluindo_; }
  QTableWidget* grade() const { return grade_; }
  QLineEdit* campo(const QString& coluna) const;
  QPushButton* botao(const QString& texto) const;
  // "&Incluir" needs a valid choice: asked here first (its message shown when not).
  std::function<bool()> escolhaValida;

  // The owner's rows (the choice was entered); closes an open panel first.
  void abrir(const QString& tipo, int codigo);
  void fechar();

 public slots:
  void incluir();
  void alterar();
  void excluir();
  void confirmar();
  void cancelar();

 private:
  void recarregarGrade();
  void mostrarPainel(const QVariantMap& valores);
  void esconderPainel();

  TdmPAD& pad_;
  CadastroAuxiliar cadastro_;
  bool incluindo_ = false;
  std::optional<int> linhaEditada_;
  QTableWidget* grade_ = nullptr;
  QWidget* painel_ = nullptr;
  QList<QLineEdit*> campos_;
  QPushButton* btnIncluir_ = nullptr;
  QPushButton* btnAlterar_ = nullptr;
  QPushButton* btnExcluir_ = nullptr;
  QPushButton* btnConfirmar_ = nullptr;
  QPushButton* btnCancelar_ = nullptr;
};

// The seven tabs, added to `abas` after its own.
class AbasAuxiliares : public QObject {
  Q_OBJECT
 public:
  AbasAuxiliares(TdmPAD& pad, QTabWidget* abas);

  const QList<AbaAuxiliar*>& abas() const { return abas_; }
  // Given to every tab (see AbaAuxiliar::escolhaValida).
  void definirEscolhaValida(const std::function<bool()>& f);
  // Some tab's editing panel is open: imports and the run are refused.
  bool emEdicao() const;
  // Opens the seven tables for the owner; false (with "Ocorreu erro na abertura dos
  // arquivos auxiliares!") when one fails.
  bool abrir(const QString& tipo, int codigo);
  void fechar();

 private:
  QList<AbaAuxiliar*> abas_;
};

// The refusal while a tab is being edited.
QString mensagemCadastroEmEdicao();

}  // namespace mavik::ui
