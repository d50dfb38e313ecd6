/*
 * Turns what is typed in the name and document fields into a bound SQL query, loads its rows into
 * a query model and shows them in the grid through a sorting proxy. Enter in a field or the
 * Procurar button starts the search; Enter or a double click on a row, or Confirmar, accepts the
 * dialog. The event filter joins these keys and also checks the document as focus enters and
 * leaves its field. verificando_ keeps focus changes caused by the error message from starting a
 * second check.
 */
#include "ui/TFrmpesqFor.h"

#include "app/Interacao.h"
#include "app/banco/ConexaoFB.h"
#include "app/erros/Erros.h"
#include "app/texto/FuncoesDocumento.h"
#include "mapping/PesquisaFornecedor.h"
#include "ui/AjusteTela.h"
#include "ui/DialogoPesquisa.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

namespace mavik::ui {

TFrmpesqFor::TFrmpesqFor(ConexaoFB& conexao, QWidget* pai) : QDialog(pai), conexao_(conexao) {
  setObjectName(QStringLiteral("FrmpesqFor"));
  setWindowTitle(QStringLiteral("Pesquisa Fornecedor"));
  auto* layout = new QVBoxLayout(this);
  auto* titulo = new QLabel(QStringLiteral("   PESQUISA FORNECEDORES"), this);
  QFont fonte = titulo->font();
  fonte.setBold(true);
  fonte.setPointSizeF(fonte.pointSizeF() * 1.2);
  titulo->setFont(fonte);
  layout->addWidget(titulo);

  auto* campos = new QGridLayout;
  edNome_ = new QLineEdit(this);
  edNome_->setToolTip(
      QStringLiteral("Início do nome; use \";\" antes de uma palavra para buscá-la em qualquer "
                     "parte do nome."));
  edDocumento_ = new QLineEdit(this);
  // Eighteen characters hold a fully masked CNPJ, 00.000.000/0000-00; a masked CPF needs 14.
  edDocumento_->setMaxLength(18);
  auto* procurar = new QPushButton(QStringLiteral("&Procurar"), this);
  procurar->setAutoDefault(false);
  btnIncluir_ = new QPushButton(QStringLiteral("&Incluir"), this);
  // Hidden by default; a calling screen can reach it through btnIncluir().
  btnIncluir_->hide();
  campos->addWidget(new QLabel(QStringLiteral("Nome:"), this), 0, 0);
  campos->addWidget(edNome_, 0, 1);
  campos->addWidget(new QLabel(QStringLiteral("CPF/CNPJ:"), this), 0, 2);
  campos->addWidget(edDocumento_, 0, 3);
  campos->addWidget(procurar, 0, 4);
  campos->addWidget(btnIncluir_, 0, 5);
  campos->setColumnStretch(1, 3);
  campos->setColumnStretch(3, 1);
  layout->addLayout(campos);

  modelo_ = new QSqlQueryModel(this);
  ordenado_ = new QSortFilterProxyModel(this);
  // The grid is bound to the proxy, so a click on a title reorders rows without a new query, and
  // the grid's row numbers are proxy rows, not rows of modelo_.
  ordenado_->setSourceModel(modelo_);
  grade_ = new QTableView(this);
  grade_->setModel(ordenado_);
  grade_->setItemDelegate(new DelegadoListrado(grade_));
  grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grade_->setSelectionMode(QAbstractItemView::SingleSelection);
  grade_->verticalHeader()->hide();
  grade_->setSortingEnabled(true);
  grade_->installEventFilter(this);
  layout->addWidget(grade_, 1);

  auto* botoes = new QDialogButtonBox(this);
  auto* confirmar = botoes->addButton(QStringLiteral("&Confirmar"), QDialogButtonBox::AcceptRole);
  botoes->addButton(QStringLiteral("Cancela&r"), QDialogButtonBox::RejectRole);
  confirmar->setAutoDefault(false);
  layout->addWidget(botoes);

  connect(procurar, &QPushButton::clicked, this, &TFrmpesqFor::procurar);
  connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(grade_, &QTableView::doubleClicked, this, &QDialog::accept);
  edNome_->installEventFilter(this);
  edDocumento_->installEventFilter(this);
  ajustarATela(this, QSize(860, 480));
}

// Counts the whole result only because procurar() fetches every row; QSqlQueryModel loads in
// batches when the driver reports no size.
int TFrmpesqFor::quantidade() const { return ordenado_->rowCount(); }

int TFrmpesqFor::codif() const {
  const QModelIndex atual = grade_->currentIndex();
  if (!atual.isValid()) return 0;
  // Read through the proxy: after a sort, the same row number in modelo_ may be another supplier.
  // Column 0 is the one titled Código.
  return ordenado_->index(atual.row(), 0).data().toInt();
}

bool TFrmpesqFor::verificarDocumento() {
  const DocumentoVerificado r = VerificaDocumento(edDocumento_->text());
  if (r.valido) {
    edDocumento_->setText(r.texto);
    return true;
  }
  // The message box and setFocus() send focus events back to eventFilter(); the flag makes it
  // ignore them, so the check does not start again inside itself.
  verificando_ = true;
  interacao().mensagem(r.erro, QStringLiteral("Atenção"), TipoMensagem::Erro, Botoes::Ok);
  edDocumento_->setFocus();
  verificando_ = false;
  return false;
}

void TFrmpesqFor::procurar() {
  // The document is searched as the field shows it after leaving it (masked).
  if (!edDocumento_->text().isEmpty()) {
    // The field may hold the editing form, when Enter is pressed inside it, or the masked form,
    // after it lost focus. The conversion used on FocusIn is applied first so that both are
    // checked alike.
    const DocumentoVerificado r =
        VerificaDocumento(DocumentoParaEdicao(edDocumento_->text(), exercicioDocumentos()));
    if (!r.valido) {
      // Repeats the check on the field's text to show the message and return the focus; no query
      // runs.
      edDocumento_->setText(r.texto);
      verificarDocumento();
      return;
    }
    edDocumento_->setText(r.texto);
  }
  const FiltroSQL sql = SqlPesquisaFornecedor({edNome_->text(), edDocumento_->text(), tag_, CODIF_LISTA});
  if (!conexao_.aberta()) conexao_.abrir();
  QSqlQuery q(conexao_.db());
  if (!q.prepare(sql.sql)) throw ErroBanco(textoErro(q.lastError()));
  // Binding is by position, so the order of parametros must match the placeholders in the SQL
  // text.
  for (int i = 0; i < sql.parametros.size(); ++i) q.bindValue(i, sql.parametros.at(i));
  if (!q.exec()) throw ErroBanco(textoErro(q.lastError()));
  // Reached only after exec() succeeded, so a failed search leaves the earlier rows in the grid.
  // The query is moved into the model and q must not be used afterwards.
  modelo_->setQuery(std::move(q));
  while (modelo_->canFetchMore()) modelo_->fetchMore();
  // The titles follow the column order of the query, 0 to 10. They are set after setQuery()
  // because the model refuses a title for a column it does not have.
  const QStringList cabecalhos = {
      QStringLiteral("Código"),   QStringLiteral("Nome"),     QStringLiteral("CPF/CNPJ"),
      QStringLiteral("Endereço"), QStringLiteral("Cidade"),   QStringLiteral("Bairro"),
      QStringLiteral("CEP"),      QStringLiteral("Telefone"), QStringLiteral("Fax"),
      QStringLiteral("Contato"),  QStringLiteral("E-mail")};
  for (int i = 0; i < cabecalhos.size(); ++i) modelo_->setHeaderData(i, Qt::Horizontal, cabecalhos.at(i));
  grade_->resizeColumnsToContents();
  // Makes the first row current, so a second Enter, now in the grid, confirms it. With no rows
  // codif() stays 0.
  if (ordenado_->rowCount() > 0) grade_->selectRow(0);
  grade_->setFocus();
}

bool TFrmpesqFor::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == grade_ && evento->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && grade_->currentIndex().isValid()) {
      accept();
      return true;
    }
  }
  if (objeto == edNome_ || objeto == edDocumento_) {
    if (evento->type() == QEvent::KeyPress) {
      auto* tecla = static_cast<QKeyEvent*>(evento);
      if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        procurar();
        return true;
      }
      // Only digits, backspace and Enter reach the document (navigation keys too).
      if (objeto == edDocumento_ && !tecla->text().isEmpty() && tecla->key() != Qt::Key_Backspace) {
        // A letter or a dot is swallowed and a digit passes; Tab also passes, since its character
        // is not printable.
        const QChar c = tecla->text().at(0);
        if (c.isPrint() && !(c >= u'0' && c <= u'9')) return true;
      }
    }
    // Entering the field switches to the editing form; leaving it, below, checks and masks again.
    // An empty document is not checked.
    if (objeto == edDocumento_ && evento->type() == QEvent::FocusIn && !verificando_)
      edDocumento_->setText(DocumentoParaEdicao(edDocumento_->text(), exercicioDocumentos()));
    if (objeto == edDocumento_ && evento->type() == QEvent::FocusOut && !verificando_ &&
        !edDocumento_->text().isEmpty())
      verificarDocumento();
  }
  return QDialog::eventFilter(objeto, evento);
}

}  // namespace mavik::ui
