/*
 * Shows the sent procurements and contracts in two tabs, where the user searches them and releases
 * them to be sent again. A search button reads the criteria from the named fields and hands them
 * to dados_; atualizar() then resets the grids, which keep no rows of their own but read dados_
 * cell by cell. A release runs a check, a question and the call on dados_, and reports after the
 * grids are refreshed. The bulk releases first repeat the search with the criteria on screen, so
 * the question names the rows that were found.
 */
#include "ui/TFrmSelecaoLicit.h"

#include "app/Mensagens.h"
#include "app/texto/FuncoesNumero.h"
#include "licitacon/ContextoLicitacon.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <functional>
#include <vector>

namespace mavik::ui {

// A read-only list over one of SelecaoLicitEnviados's lists: the columns as functions
// of the row, the status column drawn as an icon, the rows in the form's colours.
class ModeloEnviados : public QAbstractTableModel {
 public:
  // One grid column. texto receives a row number, not a record, so the function itself must reach
  // the right list. numero only aligns the text to the right; status replaces the text by an icon
  // and moves the text to the tooltip.
  struct Coluna {
    QString titulo;
    std::function<QString(int)> texto;
    bool numero = false;
    bool status = false;
  };
  // Keeps functions instead of data, so the row count and the cells follow whatever the lists hold
  // when the view asks. The functions passed in this file read the form's dados_, and the form is
  // also the model's parent.
  ModeloEnviados(std::function<int()> linhas, std::vector<Coluna> colunas, std::function<QColor(int)> cor,
                 QObject* pai)
      : QAbstractTableModel(pai),
        linhas_(std::move(linhas)),
        colunas_(std::move(colunas)),
        cor_(std::move(cor)) {}

  // To be called after the list behind the model has been refilled: the reset makes the view ask
  // again for the row count and the cells. It also drops the current row and the selection, so a
  // row number taken before it must not be used afterwards.
  void recarregar() {
    beginResetModel();
    endResetModel();
  }
  // A table has no rows below its cells, so a valid parent gives 0, as Qt expects of a table
  // model.
  int rowCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : linhas_(); }
  int columnCount(const QModelIndex& pai = {}) const override {
    return pai.isValid() ? 0 : static_cast<int>(colunas_.size());
  }
  // Only the column titles are served; the row header gets nothing and novaGrade hides it.
  QVariant headerData(int secao, Qt::Orientation o, int papel) const override {
    if (o == Qt::Horizontal && papel == Qt::DisplayRole) return colunas_.at(secao).titulo;
    return {};
  }
  // The view calls this once for each aspect (role) of a cell. An empty value leaves that aspect
  // to the view's default, which is also the answer for roles not handled here.
  QVariant data(const QModelIndex& i, int papel) const override {
    if (!i.isValid()) return {};
    const Coluna& c = colunas_.at(i.column());
    switch (papel) {
      case Qt::DisplayRole:
        // The status column gives no text here; otherwise the raw letter would be drawn beside its
        // icon.
        return c.status ? QVariant() : QVariant(c.texto(i.row()));
      case Qt::DecorationRole: {
        if (!c.status) return {};
        // "S" sent, "X" its own icon, empty or "N" not sent; anything else no icon.
        const QString s = c.texto(i.row());
        if (s == u"S") return TFrmSelecaoLicit::iconeStatus(2);
        if (s == u"X") return TFrmSelecaoLicit::iconeStatus(1);
        if (s.isEmpty() || s == u"N") return TFrmSelecaoLicit::iconeStatus(0);
        return {};
      }
      // The status letter can be read here, even when it is a value for which no icon is drawn.
      // Ordinary columns have no tooltip because their cell already shows the text.
      case Qt::ToolTipRole:
        return c.status ? QVariant(c.texto(i.row())) : QVariant();
      case Qt::TextAlignmentRole:
        // Both branches are turned into int so that the conditional has one type and the result
        // fits a QVariant.
        return c.status ? int(Qt::AlignCenter)
                        : int((c.numero ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
      case Qt::BackgroundRole:
        // Odd record numbers (the first row is record 1) and even ones alternate.
        return (i.row() + 1) % 2 == 1 ? QColor(239, 239, 230) : QColor(247, 247, 239);
      case Qt::ForegroundRole:
        // The colour depends on the row alone, so the text of a whole row has the same colour.
        return cor_(i.row());
      default:
        return {};
    }
  }

 private:
  std::function<int()> linhas_;
  std::vector<Coluna> colunas_;
  std::function<QColor(int)> cor_;
};

namespace {

// An invalid date becomes empty text, so a row without a sending date shows a blank cell. The 5th
// of March 2024 becomes 05/03/2024.
QString textoData(const QDate& d) {
  return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}
QString valor(Valor v) { return FormataDecimal(2, v); }

// A date field as typed: invalid when empty or incomplete.
QDate dataDoCampo(const QLineEdit* e) {
  // The digits are counted because the mask leaves its slashes in the text: an untouched field
  // reads "//", which is not empty but has no digits. "12/3/2024" has seven digits and is also
  // refused; "12/03/2024" has eight and goes on to dataDigitada with its slashes.
  QString digitos;
  for (const QChar c : e->text())
    if (c.isDigit()) digitos += c;
  return digitos.size() == 8 ? dataDigitada(e->text()) : QDate();
}

// Both grids come from here, so they behave alike: whole rows, one at a time, not editable. The
// single selection matters to the release slots, which act on the current row only.
QTableView* novaGrade(QWidget* pai, const QString& nome) {
  auto* g = new QTableView(pai);
  g->setObjectName(nome);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // With this policy the actions added to the grid form its right-click menu; each tab adds its
  // "Desbloquear" action that way.
  g->setContextMenuPolicy(Qt::ActionsContextMenu);
  g->verticalHeader()->setVisible(false);
  g->verticalHeader()->setDefaultSectionSize(22);
  g->setIconSize(QSize(16, 16));
  g->horizontalHeader()->setStretchLastSection(true);
  // The selected or focused row in the form's own colour.
  g->setStyleSheet(
      QStringLiteral("QTableView { selection-background-color: rgb(247, 222, 156); "
                     "selection-color: black; }"));
  return g;
}

// How a release question or message names a row.
QString descricaoLicitacao(const LicitacaoEnviada& l) {
  // The code and the date are added only when present. A row with PROCLIC 000012/24, code 123 and
  // sent on 5 March 2024 gives "Proc. Licitatório 000012/24 (Cód. TCE 123), enviada em
  // 05/03/2024".
  QString t = QStringLiteral("Proc. Licitatório ") + l.PROCLIC.trimmed();
  if (!l.CODTCE.trimmed().isEmpty())
    t += QStringLiteral(" (Cód. TCE ") + l.CODTCE.trimmed() + QLatin1Char(')');
  if (l.DTENVIO_TCE.isValid()) t += QStringLiteral(", enviada em ") + textoData(l.DTENVIO_TCE);
  return t;
}

QString descricaoContrato(const ContratoEnviado& k) {
  QString t = QStringLiteral("Contrato ") + k.CODIGO.trimmed();
  // The detailed number is shown only when it says something more than the code: with both equal
  // after trimming, the parentheses are left out.
  if (!k.CONTRATONUM.trimmed().isEmpty() && k.CONTRATONUM.trimmed() != k.CODIGO.trimmed())
    t += QStringLiteral(" (") + k.CONTRATONUM.trimmed() + QLatin1Char(')');
  if (k.DTENVIO_TCE.isValid()) t += QStringLiteral(", enviado em ") + textoData(k.DTENVIO_TCE);
  return t;
}

// The rows a question names, one a line: the first twelve and how many more.
QString listaDescricoes(const QStringList& descricoes) {
  // Keeps the message box to a readable height. With 15 rows the text has twelve lines and then
  // "... e mais 3."; with exactly 12 there is no extra line.
  constexpr int kMaximo = 12;
  QString t = descricoes.mid(0, kMaximo).join(QLatin1Char('\r'));
  if (descricoes.size() > kMaximo) t += QStringLiteral("\r... e mais %1.").arg(descricoes.size() - kMaximo);
  return t;
}

}  // namespace

// Draws the icon anew at each call, on a transparent ground so that the row colour shows around
// the circle. The 16 by 16 size matches the icon size set in novaGrade. An index other than 1 or 2
// falls through to the grey circle.
QIcon TFrmSelecaoLicit::iconeStatus(int indice) {
  QPixmap p(16, 16);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  if (indice == 2) {  // sent: a green circle with a check mark
    g.setBrush(QColor(46, 139, 87));
    // Without this the disc would get an outline from the painter's default pen. The white pen set
    // afterwards is for the mark, which has to be drawn on top of the disc.
    g.setPen(Qt::NoPen);
    g.drawEllipse(QRectF(1, 1, 14, 14));
    g.setPen(QPen(Qt::white, 2));
    g.drawPolyline(QPolygonF({QPointF(4.5, 8.5), QPointF(7, 11), QPointF(11.5, 5)}));
  } else if (indice == 1) {  // "X": a red circle with a cross
    g.setBrush(QColor(200, 40, 40));
    g.setPen(Qt::NoPen);
    g.drawEllipse(QRectF(1, 1, 14, 14));
    g.setPen(QPen(Qt::white, 2));
    g.drawLine(QPointF(5, 5), QPointF(11, 11));
    g.drawLine(QPointF(11, 5), QPointF(5, 11));
  } else {  // not sent: an empty grey circle
    g.setPen(QPen(QColor(128, 128, 128), 1.5));
    g.setBrush(QColor(235, 235, 235));
    g.drawEllipse(QRectF(1.5, 1.5, 13, 13));
  }
  return QIcon(p);
}

// dados_ is built before the tabs because the models created there read from it. The first load
// and atualizar() come last, since atualizar() uses both models, both grids and both release
// buttons, which exist only after both tabs have been made.
TFrmSelecaoLicit::TFrmSelecaoLicit(ConexaoFB& conexao, const QString& filtroEmpresa, int exercicio,
                                   QWidget* pai)
    : QDialog(pai), dados_(conexao, filtroEmpresa), exercicio_(exercicio) {
  setObjectName(QStringLiteral("FrmSelecaoLicit"));
  setWindowTitle(QStringLiteral("Lista de Licitações/Contratos Encerrados e já Enviados ao TCE"));
  auto* layout = new QVBoxLayout(this);
  abas_ = new QTabWidget(this);
  abas_->setObjectName(QStringLiteral("abas"));
  abas_->addTab(criarAbaLicitacao(), QStringLiteral("Licitação"));
  abas_->addTab(criarAbaContrato(), QStringLiteral("Contrato"));
  layout->addWidget(abas_, 1);
  auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
  // A button in a dialog is auto-default unless told otherwise, and Enter in a criteria field
  // would then press it and could close the form.
  fechar->setAutoDefault(false);
  connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
  auto* rodape = new QHBoxLayout;
  rodape->addStretch(1);
  rodape->addWidget(fechar);
  layout->addLayout(rodape);
  resize(1240, 680);

  dados_.AbreTabela_SelecaoLicit();
  atualizar();
}

TFrmSelecaoLicit::~TFrmSelecaoLicit() = default;

// The object name is what ties a field to the criteria: campo() finds it again by that name. The
// dialog is only the first parent; adding the field to a layout moves it to the widget that the
// layout serves.
QLineEdit* TFrmSelecaoLicit::novoCampo(const QString& nome, const QString& mascara) {
  auto* e = new QLineEdit(this);
  e->setObjectName(nome);
  if (!mascara.isEmpty()) e->setInputMask(mascara);
  return e;
}

// Searches the whole dialog, both tabs included, so a name must be unique in the form; that is why
// similar fields differ by name, such as edObjeto and edObjetoCon. An unknown name gives null, and
// the criteria methods use the result directly, so names must match there and in the tab builders.
QLineEdit* TFrmSelecaoLicit::campo(const QString& nome) const { return findChild<QLineEdit*>(nome); }

// Builds the criteria box, then the grid with its model, and connects both to the slots. No data
// is loaded here; the constructor does that once both tabs exist.
QWidget* TFrmSelecaoLicit::criarAbaLicitacao() {
  auto* aba = new QWidget(this);
  auto* l = new QVBoxLayout(aba);
  auto* criterios = new QGroupBox(QStringLiteral("Pesquisa"), aba);
  auto* g = new QGridLayout(criterios);
  auto rotulo = [&](const QString& t, int linha, int coluna) {
    g->addWidget(new QLabel(t, criterios), linha, coluna, Qt::AlignRight);
  };
  auto* codTce = novoCampo(QStringLiteral("edCodTce"));
  auto* de = novoCampo(QStringLiteral("edDtEnvioDe"), QStringLiteral("99/99/9999"));
  auto* ate = novoCampo(QStringLiteral("edDtEnvioAte"), QStringLiteral("99/99/9999"));
  auto* proc = novoCampo(QStringLiteral("edProcLic"), QStringLiteral("999999/99"));
  auto* anoL = novoCampo(QStringLiteral("edAnoL"), QStringLiteral("9999"));
  auto* nroMod = novoCampo(QStringLiteral("edNroModalidade"));
  auto* procAdm = novoCampo(QStringLiteral("edProcAdm"));
  auto* anoA = novoCampo(QStringLiteral("edAnoA"), QStringLiteral("9999"));
  auto* objeto = novoCampo(QStringLiteral("edObjeto"));
  cbModalidade_ = new QComboBox(criterios);
  cbModalidade_->setObjectName(QStringLiteral("cbModalidade"));
  // The blank entry comes first and is therefore the one selected at the start, so the modality
  // criterion is empty until the user picks one. The situation list below gets no such entry.
  cbModalidade_->addItem(QString());
  cbModalidade_->addItems(modalidadesSelecao());
  cbSituacao_ = new QComboBox(criterios);
  cbSituacao_->setObjectName(QStringLiteral("cbSituacao"));
  cbSituacao_->addItems(situacoesSelecao());
  auto* periodo = new QHBoxLayout;
  periodo->addWidget(de);
  periodo->addWidget(new QLabel(QStringLiteral("até"), criterios));
  periodo->addWidget(ate);

  rotulo(QStringLiteral("Cód. Licitação (TCE)"), 0, 0);
  g->addWidget(codTce, 0, 1);
  rotulo(QStringLiteral("Período por Data de Envio"), 0, 2);
  g->addLayout(periodo, 0, 3);
  rotulo(QStringLiteral("Proc. Licitatório"), 0, 4);
  g->addWidget(proc, 0, 5);
  rotulo(QStringLiteral("Ano L."), 0, 6);
  g->addWidget(anoL, 0, 7);
  rotulo(QStringLiteral("Modalidade"), 1, 0);
  g->addWidget(cbModalidade_, 1, 1);
  rotulo(QStringLiteral("Nº Modalidade"), 1, 2);
  g->addWidget(nroMod, 1, 3);
  rotulo(QStringLiteral("Proc. Admin."), 1, 4);
  g->addWidget(procAdm, 1, 5);
  rotulo(QStringLiteral("Ano A."), 1, 6);
  g->addWidget(anoA, 1, 7);
  rotulo(QStringLiteral("Situação"), 2, 0);
  g->addWidget(cbSituacao_, 2, 1);
  rotulo(QStringLiteral("Objeto"), 2, 2);
  // The object field spans columns 3 to 5, and the buttons take columns 6 and 7 of the same row.
  g->addWidget(objeto, 2, 3, 1, 3);
  auto* pesquisar = new QPushButton(QStringLiteral("Pesquisar"), criterios);
  pesquisar->setObjectName(QStringLiteral("btnPesquisarLic"));
  auto* todos = new QPushButton(QStringLiteral("Desbloquear Todos"), criterios);
  todos->setObjectName(QStringLiteral("btnDesbloquearTodosLic"));
  btnDesbloquearLic_ = new QPushButton(QStringLiteral("Desbloquear"), criterios);
  btnDesbloquearLic_->setObjectName(QStringLiteral("btnDesbloquearLic"));
  btnDesbloquearLic_->setToolTip(QStringLiteral("Desbloqueia a licitação selecionada na lista"));
  // With auto-default off here, in the other tab and on "Fechar", Enter in a criteria field
  // presses no button, so it cannot start a bulk release by accident.
  for (QPushButton* b : {pesquisar, todos, btnDesbloquearLic_}) b->setAutoDefault(false);
  auto* bl = new QHBoxLayout;
  bl->addWidget(pesquisar);
  bl->addWidget(btnDesbloquearLic_);
  bl->addWidget(todos);
  g->addLayout(bl, 2, 6, 1, 2);
  l->addWidget(criterios);
  // Leaving the process field normalises it (zero-filled number, "/", two-digit year).
  connect(proc, &QLineEdit::editingFinished, this, [this, proc] {
    // exercicio_ is passed for numbers typed without a year. A result of only "/" carries no
    // number, so it is not written back and the field keeps its text.
    const QString n = normalizaProcesso(proc->text(), exercicio_);
    if (n != u"/") proc->setText(n);
  });
  connect(pesquisar, &QPushButton::clicked, this, &TFrmSelecaoLicit::pesquisarLicitacoes);
  connect(todos, &QPushButton::clicked, this, &TFrmSelecaoLicit::desbloquearLicitacaoTodos);
  connect(btnDesbloquearLic_, &QPushButton::clicked, this, &TFrmSelecaoLicit::desbloquearLicitacao);

  gradeLic_ = novaGrade(aba, QStringLiteral("gradeLicitacoes"));
  // A function that returns the list, not the list itself: it is called again for each cell, so a
  // new search needs no new columns.
  const auto& lista = [this]() -> const QList<LicitacaoEnviada>& { return dados_.licitacoes(); };
  // Turns a function of a record into the function of a row number that Coluna needs. For the
  // "Ano" column, row 3 becomes lista().at(3).ANO. Both functions are captured by copy because the
  // result outlives this method inside the model. The row must be inside the list, which holds as
  // long as the model is reset after each change.
  auto t = [lista](auto campo) { return [lista, campo](int r) { return campo(lista().at(r)); }; };
  using L = const LicitacaoEnviada&;
  // The two flags after the function are numero and status, in that order, so the status column
  // has to write false before its true. The order of the entries is the order on screen. The
  // description goes through simplified(), which turns line breaks and repeated blanks into single
  // blanks to keep the row on one line.
  std::vector<ModeloEnviados::Coluna> colunas{
      {QStringLiteral("Status"), t([](L l) { return l.ENVIOU_TCE; }), false, true},
      {QStringLiteral("Dt.Envio"), t([](L l) { return textoData(l.DTENVIO_TCE); })},
      {QStringLiteral("Cód. TCE"), t([](L l) { return l.CODTCE; })},
      {QStringLiteral("Proc. Licitatório"), t([](L l) { return l.PROCLIC.trimmed(); })},
      {QStringLiteral("Ano"), t([](L l) { return l.ANO; })},
      {QStringLiteral("Modalidade"), t([](L l) { return l.MODLIC; })},
      {QStringLiteral("Proc. Admin."), t([](L l) { return l.PROCESSO; })},
      {QStringLiteral("Ano A."), t([](L l) { return l.PROCESSO_ANO; })},
      {QStringLiteral("Situação"), t([](L l) { return l.SITUACAO; })},
      {QStringLiteral("Abertura"), t([](L l) { return textoData(l.DATAE); })},
      {QStringLiteral("Valor Cotado"), t([](L l) { return valor(l.VALORCOT); }), true},
      {QStringLiteral("Valor Licitado"), t([](L l) { return valor(l.VALORLIC); }), true},
      {QStringLiteral("Tipo"), t([](L l) { return l.TIPOLIC; })},
      {QStringLiteral("Reg. Preço"), t([](L l) { return l.REGPRECO; })},
      {QStringLiteral("Prazo Reg. Preço"), t([](L l) { return textoData(l.DTPRAZO); })},
      {QStringLiteral("Objeto"), t([](L l) { return l.DISCR.simplified(); })},
  };
  // Open, started or classified in black; closed in navy; the others (annulled, deserted,
  // failed, revoked) in red.
  modeloLic_ =
      new ModeloEnviados([this] { return static_cast<int>(dados_.licitacoes().size()); }, std::move(colunas),
                         [this](int r) {
                           // COMP is compared as text: "1" gives black, "3" navy, and a value
                           // outside "0" to "3", an empty one included, red.
                           const QString c = dados_.licitacoes().at(r).COMP;
                           if (c == u"0" || c == u"1" || c == u"2") return QColor(Qt::black);
                           return c == u"3" ? QColor(0, 0, 128) : QColor(Qt::red);
                         },
                         this);
  gradeLic_->setModel(modeloLic_);
  // Has to follow setModel, which creates the selection model connected here. Later resets keep
  // that same selection model, so the connection is made once.
  connect(gradeLic_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &TFrmSelecaoLicit::atualizarBotoes);
  // The right-click entry leads to the same slot as the button. atualizarBotoes does not disable
  // it, so the slot must check for itself that a row is chosen.
  auto* acao = new QAction(QStringLiteral("Desbloquear"), gradeLic_);
  acao->setObjectName(QStringLiteral("acaoDesbloquearLic"));
  gradeLic_->addAction(acao);
  connect(acao, &QAction::triggered, this, &TFrmSelecaoLicit::desbloquearLicitacao);
  l->addWidget(gradeLic_, 1);
  return aba;
}

// Mirrors the procurement tab over dados_.contratos(), with fewer criteria. Its controls have
// names of their own because campo() searches both tabs.
QWidget* TFrmSelecaoLicit::criarAbaContrato() {
  auto* aba = new QWidget(this);
  auto* l = new QVBoxLayout(aba);
  auto* criterios = new QGroupBox(QStringLiteral("Pesquisa"), aba);
  auto* g = new QGridLayout(criterios);
  auto rotulo = [&](const QString& t, int linha, int coluna) {
    g->addWidget(new QLabel(t, criterios), linha, coluna, Qt::AlignRight);
  };
  // The contract mask has four digits before the slash, against six for the procurement process,
  // and each goes through its own normalising function.
  auto* contrato = novoCampo(QStringLiteral("edContrato"), QStringLiteral("9999/99"));
  auto* detalhado = novoCampo(QStringLiteral("edContratoDet"));
  auto* de = novoCampo(QStringLiteral("edDtEnvioDeCon"), QStringLiteral("99/99/9999"));
  auto* ate = novoCampo(QStringLiteral("edDtEnvioAteCon"), QStringLiteral("99/99/9999"));
  auto* proc = novoCampo(QStringLiteral("edProcLicCon"), QStringLiteral("999999/99"));
  auto* objeto = novoCampo(QStringLiteral("edObjetoCon"));
  auto* periodo = new QHBoxLayout;
  periodo->addWidget(de);
  periodo->addWidget(new QLabel(QStringLiteral("até"), criterios));
  periodo->addWidget(ate);
  rotulo(QStringLiteral("Contrato"), 0, 0);
  g->addWidget(contrato, 0, 1);
  rotulo(QStringLiteral("Contrato Detalhado"), 0, 2);
  g->addWidget(detalhado, 0, 3);
  rotulo(QStringLiteral("Período por Data de Envio"), 0, 4);
  g->addLayout(periodo, 0, 5);
  rotulo(QStringLiteral("Proc. Licitatório"), 1, 0);
  g->addWidget(proc, 1, 1);
  rotulo(QStringLiteral("Objeto"), 1, 2);
  g->addWidget(objeto, 1, 3);
  auto* pesquisar = new QPushButton(QStringLiteral("Pesquisar"), criterios);
  pesquisar->setObjectName(QStringLiteral("btnPesquisarCon"));
  auto* todos = new QPushButton(QStringLiteral("Desbloquear todos"), criterios);
  todos->setObjectName(QStringLiteral("btnDesbloquearTodosCon"));
  btnDesbloquearCon_ = new QPushButton(QStringLiteral("Desbloquear"), criterios);
  btnDesbloquearCon_->setObjectName(QStringLiteral("btnDesbloquearCon"));
  btnDesbloquearCon_->setToolTip(QStringLiteral("Desbloqueia o contrato selecionado na lista"));
  for (QPushButton* b : {pesquisar, todos, btnDesbloquearCon_}) b->setAutoDefault(false);
  auto* bl = new QHBoxLayout;
  bl->addStretch(1);
  bl->addWidget(pesquisar);
  bl->addWidget(btnDesbloquearCon_);
  bl->addWidget(todos);
  g->addLayout(bl, 1, 4, 1, 2);
  // Gives spare width to the column that holds the detailed contract and object fields.
  g->setColumnStretch(3, 1);
  l->addWidget(criterios);
  connect(contrato, &QLineEdit::editingFinished, this, [this, contrato] {
    const QString n = normalizaContrato(contrato->text(), exercicio_);
    if (n != u"/") contrato->setText(n);
  });
  connect(proc, &QLineEdit::editingFinished, this, [this, proc] {
    const QString n = normalizaProcesso(proc->text(), exercicio_);
    if (n != u"/") proc->setText(n);
  });
  connect(pesquisar, &QPushButton::clicked, this, &TFrmSelecaoLicit::pesquisarContratos);
  connect(todos, &QPushButton::clicked, this, &TFrmSelecaoLicit::desbloquearContratoTodos);
  connect(btnDesbloquearCon_, &QPushButton::clicked, this, &TFrmSelecaoLicit::desbloquearContrato);

  gradeCon_ = novaGrade(aba, QStringLiteral("gradeContratos"));
  const auto& lista = [this]() -> const QList<ContratoEnviado>& { return dados_.contratos(); };
  // Works as in the procurement tab: the column function is wrapped so that it fetches the
  // contract from the current list at each call.
  auto t = [lista](auto campo) { return [lista, campo](int r) { return campo(lista().at(r)); }; };
  using K = const ContratoEnviado&;
  std::vector<ModeloEnviados::Coluna> colunas{
      {QStringLiteral("Status"), t([](K k) { return k.ENVIOU_TCE; }), false, true},
      {QStringLiteral("Dt.Envio"), t([](K k) { return textoData(k.DTENVIO_TCE); })},
      {QStringLiteral("Contrato"), t([](K k) { return k.CODIGO; })},
      {QStringLiteral("Contrato Detalhado"), t([](K k) { return k.CONTRATONUM; })},
      {QStringLiteral("Proc. Licitatório"), t([](K k) { return k.PROCLIC.trimmed(); })},
      {QStringLiteral("Valor Contrato"), t([](K k) { return valor(k.VALCON); }), true},
      {QStringLiteral("Aditamento"), t([](K k) { return valor(k.ADITADO); }), true},
      {QStringLiteral("Empenhado (Exercicio)"), t([](K k) { return valor(k.EMPENHADO); }), true},
      {QStringLiteral("Empenhado (Exercicio Ant)"), t([](K k) { return valor(k.EMPENHADOANT); }), true},
      {QStringLiteral("Liquidado (Exercicio)"), t([](K k) { return valor(k.LIQUIDADO); }), true},
      {QStringLiteral("Liquidado (Exercicio Ant)"), t([](K k) { return valor(k.LIQUIDADOANT); }), true},
      {QStringLiteral("Saldo a Empenhar"), t([](K k) { return valor(k.SALDOEMPENHAR); }), true},
      {QStringLiteral("Saldo a Liquidar"), t([](K k) { return valor(k.SALDOLIQUIDAR); }), true},
      {QStringLiteral("Descrição"), t([](K k) { return k.OBJETO.simplified(); })},
  };
  // Contracts have one text colour, navy, whatever their row; the same colour marks closed
  // procurements in the other tab.
  modeloCon_ = new ModeloEnviados([this] { return static_cast<int>(dados_.contratos().size()); },
                                  std::move(colunas), [](int) { return QColor(0, 0, 128); }, this);
  gradeCon_->setModel(modeloCon_);
  // Connected after setModel for the same reason as in the other tab: the selection model does not
  // exist before it.
  connect(gradeCon_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &TFrmSelecaoLicit::atualizarBotoes);
  auto* acao = new QAction(QStringLiteral("Desbloquear"), gradeCon_);
  acao->setObjectName(QStringLiteral("acaoDesbloquearCon"));
  gradeCon_->addAction(acao);
  connect(acao, &QAction::triggered, this, &TFrmSelecaoLicit::desbloquearContrato);
  l->addWidget(gradeCon_, 1);
  return aba;
}

// Reads the fields afresh at each call, so a search and the release that follows see the same
// criteria as long as nobody types in between. Dates that are empty or incomplete arrive as
// invalid dates, which the bulk release tests.
CriteriosLicitacao TFrmSelecaoLicit::criteriosLicitacao() const {
  CriteriosLicitacao c;
  c.codTce = campo(QStringLiteral("edCodTce"))->text();
  c.dtEnvioDe = dataDoCampo(campo(QStringLiteral("edDtEnvioDe")));
  c.dtEnvioAte = dataDoCampo(campo(QStringLiteral("edDtEnvioAte")));
  c.situacao = cbSituacao_->currentText();
  c.desc = campo(QStringLiteral("edObjeto"))->text();
  // There are two year fields: "Ano A." goes with the administrative process into procAno, while
  // "Ano L." goes into ano.
  c.procAno = campo(QStringLiteral("edAnoA"))->text();
  c.procAdm = campo(QStringLiteral("edProcAdm"))->text();
  c.nroModalidade = campo(QStringLiteral("edNroModalidade"))->text();
  c.modalidade = cbModalidade_->currentText();
  c.ano = campo(QStringLiteral("edAnoL"))->text();
  c.licitacao = campo(QStringLiteral("edProcLic"))->text();
  return c;
}

CriteriosContrato TFrmSelecaoLicit::criteriosContrato() const {
  CriteriosContrato c;
  const QString contrato = campo(QStringLiteral("edContrato"))->text();
  // The mask leaves its slash in an untouched field, so a lone "/" is passed on as no contract at
  // all.
  c.contrato = contrato.trimmed() == u"/" ? QString() : contrato;
  c.contratoDet = campo(QStringLiteral("edContratoDet"))->text();
  c.desc = campo(QStringLiteral("edObjetoCon"))->text();
  c.licitacao = campo(QStringLiteral("edProcLicCon"))->text();
  c.dtEnvioDe = dataDoCampo(campo(QStringLiteral("edDtEnvioDeCon")));
  c.dtEnvioAte = dataDoCampo(campo(QStringLiteral("edDtEnvioAteCon")));
  return c;
}

// To be called after each change to the lists in dados_. The buttons come last and explicitly: the
// reset clears the current row without emitting currentRowChanged, so they would otherwise stay
// enabled with no row chosen.
void TFrmSelecaoLicit::atualizar() {
  modeloLic_->recarregar();
  modeloCon_->recarregar();
  gradeLic_->resizeColumnsToContents();
  gradeCon_->resizeColumnsToContents();
  atualizarBotoes();
}

// Runs when the current row of either grid changes and at the end of atualizar(). The bulk buttons
// are left alone, as they depend on the criteria and not on a row.
void TFrmSelecaoLicit::atualizarBotoes() {
  // A single release needs a row chosen in its list.
  btnDesbloquearLic_->setEnabled(gradeLic_->currentIndex().isValid());
  btnDesbloquearCon_->setEnabled(gradeCon_->currentIndex().isValid());
}

// The search replaces what dados_.licitacoes() returns, so the grids must be refreshed straight
// after it.
void TFrmSelecaoLicit::pesquisarLicitacoes() {
  dados_.pesquisa_licitacao(criteriosLicitacao());
  atualizar();
}

void TFrmSelecaoLicit::pesquisarContratos() {
  dados_.pesquisa_contrato(criteriosContrato());
  atualizar();
}

// Releases the current row after a question. The steps are: check the row, describe it, ask,
// release, refresh, report.
void TFrmSelecaoLicit::desbloquearLicitacao() {
  const QModelIndex i = gradeLic_->currentIndex();
  if (!i.isValid()) {
    Mensagem(QStringLiteral("Selecione na lista a licitação a desbloquear."), TipoMensagem::Informacao);
    return;
  }
  // Taken as a copy, so that the key passed on below does not depend on the list staying unchanged
  // during the release.
  const LicitacaoEnviada l = dados_.licitacoes().at(i.row());
  const QString descricao = descricaoLicitacao(l);
  if (Pergunta(QStringLiteral("Desbloquear a licitação?\r\r") + descricao +
                   QStringLiteral("\r\rEla será enviada novamente no próximo arquivo do LicitaCon."),
               TipoMensagem::Confirmacao, Botoes::NaoSim) != Resposta::Sim)
    return;
  // The result is kept while the grids are refreshed, so both messages appear over the current
  // list. A failure is explained by MsgErro, a success by the description made before the release.
  const bool ok = dados_.desbloqueiaLicitacao(l.NLICITACAO);
  atualizar();
  if (!ok)
    Mensagem(dados_.MsgErro);
  else
    Mensagem(QStringLiteral("Licitação desbloqueada: ") + descricao +
                 QStringLiteral(".\r\rEla será enviada novamente no próximo arquivo do LicitaCon."),
             TipoMensagem::Informacao);
}

// Releases what the criteria on screen find, not the row selected in the grid. Both ends of the
// sending period are required here, unlike in a plain search, which limits how far one click can
// reach.
void TFrmSelecaoLicit::desbloquearLicitacaoTodos() {
  const CriteriosLicitacao c = criteriosLicitacao();
  if (!c.dtEnvioDe.isValid() || !c.dtEnvioAte.isValid()) {
    Mensagem(kPeriodoObrigatorio);
    return;
  }
  // What the search keeps is what will be released: shown and named before the question.
  pesquisarLicitacoes();
  // The names are collected before the release because the success message needs them after it,
  // when the list may no longer hold those rows.
  QStringList nomes;
  for (const LicitacaoEnviada& l : dados_.licitacoes()) nomes << descricaoLicitacao(l);
  const QString periodo = textoData(c.dtEnvioDe) + QStringLiteral(" a ") + textoData(c.dtEnvioAte);
  // With nothing found the method ends here, before any question and without calling the release.
  if (nomes.isEmpty()) {
    Mensagem(QStringLiteral("Nenhuma licitação enviada de ") + periodo +
                 QStringLiteral(" atende à pesquisa: nada foi desbloqueado."),
             TipoMensagem::Informacao);
    return;
  }
  // arg() applies to the first literal only, before the names are joined on, so a percent sign in
  // a description cannot be taken for a placeholder. An answer other than Sim leaves everything as
  // it was.
  if (Pergunta(QStringLiteral("Desbloquear %1 licitação(ões) enviada(s) de ").arg(nomes.size()) + periodo +
                   QStringLiteral("?\r\r") + listaDescricoes(nomes) +
                   QStringLiteral("\r\rElas serão enviadas novamente no próximo arquivo do LicitaCon."),
               TipoMensagem::Confirmacao, Botoes::NaoSim) != Resposta::Sim)
    return;
  // Uses the criteria read at the start, the same ones whose rows were named in the question. The
  // call returns only success or failure, so the number in the message below is the count found by
  // the search.
  const bool ok = dados_.desbloqueiaLicitacaoTodos(c);
  atualizar();
  if (!ok)
    Mensagem(dados_.MsgErro);
  else
    Mensagem(QStringLiteral("%1 licitação(ões) desbloqueada(s):\r\r").arg(nomes.size()) +
                 listaDescricoes(nomes) +
                 QStringLiteral("\r\rElas serão enviadas novamente no próximo arquivo do LicitaCon."),
             TipoMensagem::Informacao);
}

// The contract counterpart of desbloquearLicitacao, with the same order of steps; the key passed
// to dados_ is CODIGO, which is also the first thing the question shows.
void TFrmSelecaoLicit::desbloquearContrato() {
  const QModelIndex i = gradeCon_->currentIndex();
  if (!i.isValid()) {
    Mensagem(QStringLiteral("Selecione na lista o contrato a desbloquear."), TipoMensagem::Informacao);
    return;
  }
  // A copy again, for the sake of CODIGO, which is used after the question has been answered.
  const ContratoEnviado k = dados_.contratos().at(i.row());
  const QString descricao = descricaoContrato(k);
  if (Pergunta(QStringLiteral("Desbloquear o contrato?\r\r") + descricao +
                   QStringLiteral("\r\rEle será enviado novamente no próximo arquivo do LicitaCon."),
               TipoMensagem::Confirmacao, Botoes::NaoSim) != Resposta::Sim)
    return;
  const bool ok = dados_.desbloqueiaContrato(k.CODIGO);
  atualizar();
  if (!ok)
    Mensagem(dados_.MsgErro);
  else
    Mensagem(QStringLiteral("Contrato desbloqueado: ") + descricao +
                 QStringLiteral(".\r\rEle será enviado novamente no próximo arquivo do LicitaCon."),
             TipoMensagem::Informacao);
}

// Follows the steps of desbloquearLicitacaoTodos over the contract criteria: period check, search,
// names, question, release, refresh, message.
void TFrmSelecaoLicit::desbloquearContratoTodos() {
  const CriteriosContrato c = criteriosContrato();
  if (!c.dtEnvioDe.isValid() || !c.dtEnvioAte.isValid()) {
    Mensagem(kPeriodoObrigatorio);
    return;
  }
  // Brings the list into line with the criteria first, since they may have been edited after the
  // last search; the names below are read from this result.
  pesquisarContratos();
  QStringList nomes;
  for (const ContratoEnviado& k : dados_.contratos()) nomes << descricaoContrato(k);
  const QString periodo = textoData(c.dtEnvioDe) + QStringLiteral(" a ") + textoData(c.dtEnvioAte);
  if (nomes.isEmpty()) {
    Mensagem(QStringLiteral("Nenhum contrato enviado de ") + periodo +
                 QStringLiteral(" atende à pesquisa: nada foi desbloqueado."),
             TipoMensagem::Informacao);
    return;
  }
  if (Pergunta(QStringLiteral("Desbloquear %1 contrato(s) enviado(s) de ").arg(nomes.size()) + periodo +
                   QStringLiteral("?\r\r") + listaDescricoes(nomes) +
                   QStringLiteral("\r\rEles serão enviados novamente no próximo arquivo do LicitaCon."),
               TipoMensagem::Confirmacao, Botoes::NaoSim) != Resposta::Sim)
    return;
  // Takes the criteria read before the question, so what is released rests on the same values as
  // the search that named the contracts.
  const bool ok = dados_.desbloqueiaContratoTodos(c);
  atualizar();
  if (!ok)
    Mensagem(dados_.MsgErro);
  else
    Mensagem(QStringLiteral("%1 contrato(s) desbloqueado(s):\r\r").arg(nomes.size()) +
                 listaDescricoes(nomes) +
                 QStringLiteral("\r\rEles serão enviados novamente no próximo arquivo do LicitaCon."),
             TipoMensagem::Informacao);
}

}  // namespace mavik::ui
