#pragma once
// The common shape of the lookup dialogs: a title, a read-only striped grid over one
// query, "&Confirmar" and "Cancela&r" (Esc); a double-click confirms.

#include <QColor>
#include <QDialog>
#include <QStyledItemDelegate>
#include <QVariant>

class QSqlQueryModel;
class QTableView;

namespace mavik {
class ConexaoFB;
}

namespace mavik::ui {

// Row colours of the lookup grids: odd record numbers (the first row is record 1) and
// even ones, and the selected or focused cell.
QColor corDaLinha(int linha);
inline QColor corSelecionada() { return QColor(247, 222, 156); }

class DelegadoListrado : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override;
};

class DialogoPesquisa : public QDialog {
  Q_OBJECT
 public:
  DialogoPesquisa(ConexaoFB& conexao, const QString& legenda, const QString& sql,
                  const QStringList& cabecalhos, QWidget* pai = nullptr);

  // The chosen row's column, after the dialog was confirmed.
  QVariant valorEscolhido(int coluna) const;
  QTableView* grade() const { return grade_; }
  QSqlQueryModel* modelo() const { return modelo_; }

 private:
  QSqlQueryModel* modelo_;
  QTableView* grade_;
};

}  // namespace mavik::ui
