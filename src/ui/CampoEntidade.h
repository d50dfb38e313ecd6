#pragma once
// The entity or group field of the generation screens: a code box, a lookup button and
// the name label. Leaving the box looks the code up; an unknown code clears the box and
// opens the lookup; an entity without TIPO gets the warning and is not confirmed.

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace mavik {
class ConexaoFB;
}

namespace mavik::ui {

class CampoEntidade : public QWidget {
  Q_OBJECT
 public:
  enum class Modo { Entidade, Grupo };

  CampoEntidade(ConexaoFB& conexao, Modo modo, QWidget* pai = nullptr);

  Modo modo() const { return modo_; }
  QString codigo() const;
  QString nome() const;
  QLineEdit* caixa() const { return caixa_; }
  QLabel* rotulo() const { return rotulo_; }

  // The lookup shown for an unknown code or the button: answers the chosen code and
  // name, or nothing when cancelled. Replaceable (tests).
  using Pesquisa = std::function<std::optional<std::pair<int, QString>>(QWidget* pai)>;
  void definirPesquisa(Pesquisa pesquisa) { pesquisa_ = std::move(pesquisa); }

 public slots:
  // A remembered code: shown with its name when it still exists, else the box stays
  // empty. Silent (no lookup, no message, no signal).
  void restaurar(const QString& codigo);
  // What leaving the box does.
  void sair();
  void pesquisar();

 signals:
  // A known entity with its TIPO, or a known group: the screen goes on with its loading.
  void confirmado(int codigo);
  void limpo();

 private:
  ConexaoFB& conexao_;
  Modo modo_;
  QLineEdit* caixa_;
  QToolButton* botao_;
  QLabel* rotulo_;
  Pesquisa pesquisa_;
};

}  // namespace mavik::ui
