#pragma once
// The supplier search: by name (pieces separated by ";") or by CPF/CNPJ, in a striped
// grid sorted by a click on a column title. The caller reads codif() after "Confirmar".

#include <QDialog>

class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QSqlQueryModel;
class QTableView;

namespace mavik {
class ConexaoFB;
}

namespace mavik::ui {

class TFrmpesqFor : public QDialog {
  Q_OBJECT
 public:
  explicit TFrmpesqFor(ConexaoFB& conexao, QWidget* pai = nullptr);

  // 99: natural persons only.
  void setTag(int tag) { tag_ = tag; }
  int tag() const { return tag_; }
  // An extra condition written by the calling screen.
  QString CODIF_LISTA;

  QLineEdit* edNome() const { return edNome_; }
  QLineEdit* edDocumento() const { return edDocumento_; }
  QTableView* grade() const { return grade_; }
  QPushButton* btnIncluir() const { return btnIncluir_; }
  int quantidade() const;
  // CODIF of the selected row; 0 when none.
  int codif() const;

 public slots:
  void procurar();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  // Leaving the document field: checked and masked; false when invalid (message shown).
  bool verificarDocumento();

  ConexaoFB& conexao_;
  int tag_ = 0;
  QLineEdit* edNome_;
  QLineEdit* edDocumento_;
  QSqlQueryModel* modelo_;
  QSortFilterProxyModel* ordenado_;
  QTableView* grade_;
  QPushButton* btnIncluir_;
  bool verificando_ = false;
};

}  // namespace mavik::ui
