/*
 * Shows the result of one query in a grid and lets the user confirm a single row. The constructor
 * runs the query, loads all its rows and wires both the buttons and a double-click to the dialog's
 * result; DelegadoListrado paints the stripes. After exec() is accepted, callers read the columns
 * of the current row through valorEscolhido().
 */
#include "ui/DialogoPesquisa.h"

#include "app/banco/ConexaoFB.h"
#include "app/erros/Erros.h"
#include "ui/AjusteTela.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

namespace mavik::ui {

// linha counts from 0: row 0 is record 1 and gets the first colour, row 1 is record 2 and gets the
// second.
QColor corDaLinha(int linha) { return (linha + 1) % 2 == 1 ? QColor(239, 239, 230) : QColor(247, 247, 239); }

void DelegadoListrado::initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const {
  // The base call fills the option from the model, so it must come first or it would overwrite the
  // colours set below.
  QStyledItemDelegate::initStyleOption(opcao, indice);
  opcao->backgroundBrush = corDaLinha(indice.row());
  opcao->palette.setColor(QPalette::Text, Qt::black);
  opcao->palette.setColor(QPalette::Highlight, corSelecionada());
  opcao->palette.setColor(QPalette::HighlightedText, Qt::black);
  if (opcao->state & QStyle::State_HasFocus) opcao->backgroundBrush = corSelecionada();
}

// Throws ErroBanco when the query fails, so the dialog is then not created. A closed connection is
// opened here and left open.
DialogoPesquisa::DialogoPesquisa(ConexaoFB& conexao, const QString& legenda, const QString& sql,
                                 const QStringList& cabecalhos, QWidget* pai)
    : QDialog(pai) {
  setWindowTitle(legenda);
  ajustarATela(this, QSize(640, 420));
  auto* layout = new QVBoxLayout(this);
  auto* titulo = new QLabel(QStringLiteral("   PESQUISA DE ENTIDADES CONTÁBEIS"), this);
  QFont fonte = titulo->font();
  fonte.setBold(true);
  fonte.setPointSizeF(fonte.pointSizeF() * 1.2);
  titulo->setFont(fonte);
  layout->addWidget(titulo);

  modelo_ = new QSqlQueryModel(this);
  if (!conexao.aberta()) conexao.abrir();
  modelo_->setQuery(sql, conexao.db());
  // Checked before the loop below. The model may load rows in blocks, and the loop goes on until
  // rowCount() covers the whole result.
  if (modelo_->lastError().isValid()) throw ErroBanco(textoErro(modelo_->lastError()));
  while (modelo_->canFetchMore()) modelo_->fetchMore();
  // Headings match the query's columns by position. The query must be set first, because the model
  // refuses headings for columns it does not have yet.
  for (int i = 0; i < cabecalhos.size(); ++i) modelo_->setHeaderData(i, Qt::Horizontal, cabecalhos.at(i));

  grade_ = new QTableView(this);
  grade_->setModel(modelo_);
  // The view does not own its delegate; the parent grade_ frees it.
  grade_->setItemDelegate(new DelegadoListrado(grade_));
  grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grade_->setSelectionMode(QAbstractItemView::SingleSelection);
  grade_->verticalHeader()->hide();
  grade_->horizontalHeader()->setStretchLastSection(false);
  grade_->resizeColumnsToContents();
  if (modelo_->columnCount() > 1) grade_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  // A row is current from the start, so Enter can confirm the first record at once.
  if (modelo_->rowCount() > 0) grade_->selectRow(0);
  layout->addWidget(grade_);

  auto* botoes = new QDialogButtonBox(this);
  auto* confirmar = botoes->addButton(QStringLiteral("&Confirmar"), QDialogButtonBox::AcceptRole);
  botoes->addButton(QStringLiteral("Cancela&r"), QDialogButtonBox::RejectRole);
  confirmar->setDefault(true);
  connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(grade_, &QTableView::doubleClicked, this, &QDialog::accept);
  layout->addWidget(botoes);
}

// Gives an invalid QVariant when no row is current, as with an empty result.
QVariant DialogoPesquisa::valorEscolhido(int coluna) const {
  const QModelIndex atual = grade_->currentIndex();
  if (!atual.isValid()) return {};
  return modelo_->index(atual.row(), coluna).data();
}

}  // namespace mavik::ui
