#pragma once
// "Arq. Suplementares": the register of responsible persons (MAVIK_CADASTRO), in browse
// mode (grid, read-only grey fields) or edit mode (after "Inserir" or "Alterar").

#include "mapping/CadastroSuplementar.h"

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace mavik::ui {

class TFrmCadastro : public QDialog {
  Q_OBJECT
 public:
  TFrmCadastro(ConexaoFB& conexao, QWidget* pai = nullptr);

  bool emEdicao() const { return emEdicao_; }
  CadastroSuplementar& cadastro() { return cadastro_; }
  QTableWidget* grade() const { return grade_; }
  QLineEdit* edSequencia() const { return edSequencia_; }
  QLineEdit* edEmpresa() const { return edEmpresa_; }
  QLabel* lbEmpresa() const { return lbEmpresa_; }
  QToolButton* btnPessoa(PessoaCadastro p) const { return pessoas_[static_cast<int>(p)].botao; }
  QLineEdit* edPessoa(PessoaCadastro p) const { return pessoas_[static_cast<int>(p)].codigo; }
  QLabel* lbPessoa(PessoaCadastro p) const { return pessoas_[static_cast<int>(p)].nome; }
  QLabel* lbPessoaExtra(PessoaCadastro p) const { return pessoas_[static_cast<int>(p)].extra; }
  QLineEdit* edObs30() const { return edObs30_; }
  QLabel* lbObs30() const { return lbObs30_; }
  QPlainTextEdit* edObs() const { return edObs_; }
  QPushButton* botao(const QString& nome) const;

  // The lookups (replaceable in tests): the chosen CODIF or entity code, or nothing.
  std::function<std::optional<int>(QWidget*)> pesquisarPessoa;
  std::function<std::optional<int>(QWidget*)> pesquisarEntidade;

 public slots:
  void inserir();
  void alterar();
  void confirmar();
  void excluir();
  void cancelar();
  // Leaving the entity field.
  void sairEmpresa();
  void escolherPessoa(PessoaCadastro p);

 private:
  struct CampoPessoa {
    QLineEdit* codigo = nullptr;
    QToolButton* botao = nullptr;
    QLabel* nome = nullptr;
    QLabel* extra = nullptr;
  };

  void modoNavegacao();
  void modoEdicao();
  void recarregarGrade();
  void mostrarLinha(int linha);
  void mostrarPessoa(PessoaCadastro p, const QVariant& codif);
  void gravarCampos();

  ConexaoFB& conexao_;
  CadastroSuplementar cadastro_;
  bool emEdicao_ = false;
  int linha_ = -1;
  std::optional<int> linhaAntesDeInserir_;  // while a new row is being edited
  QTableWidget* grade_;
  QLineEdit* edSequencia_;
  QLineEdit* edEmpresa_;
  QToolButton* btnEmpresa_;
  QLabel* lbEmpresa_;
  std::array<CampoPessoa, kPessoasCadastro> pessoas_;
  QLineEdit* edObs30_;
  QLabel* lbObs30_;
  QPlainTextEdit* edObs_;
};

}  // namespace mavik::ui
