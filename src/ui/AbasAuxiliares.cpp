/*
 * Builds the auxiliary-register tabs and drives the grid and editing panel of each. A tab is
 * browsing, inserting or altering a row, as incluindo_ and linhaEditada_ tell. incluir and alterar
 * fill and show the panel; confirmar hands the typed texts to cadastro_ and, when they are
 * accepted, hides the panel and refills the grid, as cancelar does without saving. Grid row n
 * stands for row n of cadastro_, so the two must be kept in step. AbasAuxiliares makes one tab for
 * each definition and opens, closes and queries them as a group.
 */
#include "ui/AbasAuxiliares.h"

#include "app/Mensagens.h"
#include "app/banco/Tdm.h"
#include "app/erros/Erros.h"
#include "pad/TdmPAD.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mavik::ui {

QString mensagemCadastroEmEdicao() {
  return QStringLiteral("Existe(m) cadastro(s) auxiliar(es) em edição, verifique");
}

AbaAuxiliar::AbaAuxiliar(TdmPAD& pad, const DefinicaoAuxiliar& definicao, QWidget* pai)
    : QWidget(pai), pad_(pad), cadastro_(pad.conexao(), definicao) {
  setObjectName(QStringLiteral("aba_") + QString::fromLatin1(definicao.tabela));
  auto* layout = new QVBoxLayout(this);

  grade_ = new QTableWidget(this);
  grade_->setObjectName(QStringLiteral("grade"));
  grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grade_->setSelectionMode(QAbstractItemView::SingleSelection);
  grade_->setAlternatingRowColors(true);
  grade_->verticalHeader()->hide();
  grade_->setColumnCount(static_cast<int>(definicao.campos.size()));
  QStringList cabecalhos;
  for (const CampoAuxiliar& c : definicao.campos) cabecalhos << QString::fromUtf8(c.rotulo);
  grade_->setHorizontalHeaderLabels(cabecalhos);
  grade_->horizontalHeader()->setStretchLastSection(false);
  // Columns of 80 characters or more share the spare width; narrower ones fit their contents.
  for (int i = 0; i < grade_->columnCount(); ++i)
    grade_->horizontalHeader()->setSectionResizeMode(i, definicao.campos[static_cast<size_t>(i)].largura >= 80
                                                            ? QHeaderView::Stretch
                                                            : QHeaderView::ResizeToContents);
  layout->addWidget(grade_, 1);

  painel_ = new QGroupBox(QStringLiteral(" Edição "), this);
  painel_->setObjectName(QStringLiteral("painelEdicao"));
  auto* form = new QFormLayout(painel_);
  for (const CampoAuxiliar& c : definicao.campos) {
    auto* e = new QLineEdit(painel_);
    // The column name is the key that joins an input to its value: campo, mostrarPainel and
    // confirmar all look it up through the object name.
    e->setObjectName(QString::fromLatin1(c.coluna));
    e->setMaxLength(c.largura);
    // About 12 pixels a character plus 20, and never under 60: a width of 10 gives 140, a width of
    // 2 gives 44 and is raised to 60.
    if (c.largura < 80) e->setMaximumWidth(qMax(60, c.largura * 12 + 20));
    form->addRow(QString::fromUtf8(c.rotulo) + QLatin1Char(':'), e);
    campos_ << e;
  }
  auto* botoesPainel = new QHBoxLayout;
  btnConfirmar_ = new QPushButton(QStringLiteral("&Confirmar"), painel_);
  btnCancelar_ = new QPushButton(QStringLiteral("Cancela&r"), painel_);
  botoesPainel->addStretch(1);
  botoesPainel->addWidget(btnConfirmar_);
  botoesPainel->addWidget(btnCancelar_);
  form->addRow(botoesPainel);
  painel_->hide();
  layout->addWidget(painel_);

  auto* botoes = new QHBoxLayout;
  btnIncluir_ = new QPushButton(QStringLiteral("&Incluir"), this);
  btnAlterar_ = new QPushButton(QStringLiteral("&Alterar"), this);
  btnExcluir_ = new QPushButton(QStringLiteral("&Excluir"), this);
  for (QPushButton* b : {btnIncluir_, btnAlterar_, btnExcluir_, btnConfirmar_, btnCancelar_}) {
    // Inside a dialog, Enter in an input could otherwise press one of these buttons.
    b->setAutoDefault(false);
    b->setMinimumWidth(100);
  }
  botoes->addWidget(btnIncluir_);
  botoes->addWidget(btnAlterar_);
  botoes->addWidget(btnExcluir_);
  botoes->addStretch(1);
  layout->addLayout(botoes);

  connect(btnIncluir_, &QPushButton::clicked, this, &AbaAuxiliar::incluir);
  connect(btnAlterar_, &QPushButton::clicked, this, &AbaAuxiliar::alterar);
  connect(btnExcluir_, &QPushButton::clicked, this, &AbaAuxiliar::excluir);
  connect(btnConfirmar_, &QPushButton::clicked, this, &AbaAuxiliar::confirmar);
  connect(btnCancelar_, &QPushButton::clicked, this, &AbaAuxiliar::cancelar);
}

QLineEdit* AbaAuxiliar::campo(const QString& coluna) const {
  for (QLineEdit* e : campos_)
    if (e->objectName() == coluna) return e;
  return nullptr;
}

// Mnemonic marks are ignored on both sides, so "Cancelar" finds "Cancela&r". text() returns a
// copy, so the button keeps its mark.
QPushButton* AbaAuxiliar::botao(const QString& texto) const {
  for (QPushButton* b : {btnIncluir_, btnAlterar_, btnExcluir_, btnConfirmar_, btnCancelar_})
    if (b->text().remove(QLatin1Char('&')) == QString(texto).remove(QLatin1Char('&'))) return b;
  return nullptr;
}

// Hiding the panel first discards unsaved typing and the edited row number, which would mean
// nothing among another owner's rows.
void AbaAuxiliar::abrir(const QString& tipo, int codigo) {
  esconderPainel();
  cadastro_.abrir(tipo, codigo);
  recarregarGrade();
}

void AbaAuxiliar::fechar() {
  esconderPainel();
  cadastro_.fechar();
  recarregarGrade();
}

void AbaAuxiliar::recarregarGrade() {
  // Read before setRowCount, which may remove the current row.
  const int atual = grade_->currentRow();
  const int n = cadastro_.aberto() ? cadastro_.quantidade() : 0;
  grade_->setRowCount(n);
  const auto& campos = cadastro_.definicao().campos;
  for (int l = 0; l < n; ++l) {
    const QVariantMap v = cadastro_.valores(l);
    for (int c = 0; c < static_cast<int>(campos.size()); ++c)
      grade_->setItem(l, c,
                      new QTableWidgetItem(
                          v.value(QString::fromLatin1(campos[static_cast<size_t>(c)].coluna)).toString()));
  }
  // Keeps the selection near where it was: after deleting row 4 of five, n is 4 and row 3 is
  // selected; with no current row, -1 becomes 0.
  if (n > 0) grade_->setCurrentCell(qBound(0, atual, n - 1), 0);
}

// The caller sets incluindo_ or linhaEditada_ beforehand, because emEdicao reads those and not the
// panel's visibility. The grid is disabled so the selection cannot be moved by the user during the
// edit. A column missing from valores leaves its input empty.
void AbaAuxiliar::mostrarPainel(const QVariantMap& valores) {
  for (QLineEdit* e : campos_) e->setText(valores.value(e->objectName()).toString());
  painel_->show();
  for (QPushButton* b : {btnIncluir_, btnAlterar_, btnExcluir_}) b->setEnabled(false);
  grade_->setEnabled(false);
  if (!campos_.isEmpty()) campos_.first()->setFocus();
}

// The one way back to browsing: both state members are cleared along with the panel, so emEdicao
// turns false.
void AbaAuxiliar::esconderPainel() {
  incluindo_ = false;
  linhaEditada_.reset();
  painel_->hide();
  for (QPushButton* b : {btnIncluir_, btnAlterar_, btnExcluir_}) b->setEnabled(true);
  grade_->setEnabled(true);
}

void AbaAuxiliar::incluir() {
  // A valid choice first: the new row belongs to it.
  if (escolhaValida && !escolhaValida()) return;
  if (!cadastro_.aberto()) return;
  incluindo_ = true;
  linhaEditada_.reset();
  // toInt gives 0 when the text is not a number.
  mostrarPainel(cadastro_.novo(pad_.dm().Mexer.trimmed().toInt()));
}

void AbaAuxiliar::alterar() {
  // currentRow is -1 when no row is selected.
  if (!cadastro_.aberto() || cadastro_.quantidade() == 0 || grade_->currentRow() < 0) return;
  incluindo_ = false;
  linhaEditada_ = grade_->currentRow();
  mostrarPainel(cadastro_.valores(*linhaEditada_));
}

void AbaAuxiliar::excluir() {
  if (!cadastro_.aberto() || cadastro_.quantidade() == 0 || grade_->currentRow() < 0) return;
  cadastro_.excluir(grade_->currentRow());
  recarregarGrade();
}

void AbaAuxiliar::confirmar() {
  if (!emEdicao()) return;
  QVariantMap valores;
  for (QLineEdit* e : campos_) valores.insert(e->objectName(), e->text());
  // An empty row number asks for an insertion, a set one for a change to that row. On refusal the
  // panel stays open with its texts and state intact, so the user can correct them and confirm
  // again.
  if (!cadastro_.confirmar(incluindo_ ? std::nullopt : linhaEditada_, valores)) return;
  esconderPainel();
  recarregarGrade();
}

void AbaAuxiliar::cancelar() {
  esconderPainel();
  recarregarGrade();
}

AbasAuxiliares::AbasAuxiliares(TdmPAD& pad, QTabWidget* abas) : QObject(abas) {
  setObjectName(QStringLiteral("abasAuxiliares"));
  for (const DefinicaoAuxiliar& d : definicoesAuxiliares()) {
    // The tabs belong to Qt's parent chain under the tab widget; abas_ only points to them.
    auto* aba = new AbaAuxiliar(pad, d, abas);
    abas->addTab(aba, QString::fromUtf8(d.aba));
    abas_ << aba;
  }
}

void AbasAuxiliares::definirEscolhaValida(const std::function<bool()>& f) {
  for (AbaAuxiliar* a : abas_) a->escolhaValida = f;
}

bool AbasAuxiliares::emEdicao() const {
  for (const AbaAuxiliar* a : abas_)
    if (a->emEdicao()) return true;
  return false;
}

// All or nothing: if the third table fails, the two already opened are closed as well before the
// message appears. Only ErroMavik is handled here; other exceptions pass to the caller.
bool AbasAuxiliares::abrir(const QString& tipo, int codigo) {
  try {
    for (AbaAuxiliar* a : abas_) a->abrir(tipo, codigo);
    return true;
  } catch (const ErroMavik&) {
    fechar();
    Mensagem(QStringLiteral("Ocorreu erro na abertura dos arquivos auxiliares!"), TipoMensagem::Erro);
    return false;
  }
}

void AbasAuxiliares::fechar() {
  for (AbaAuxiliar* a : abas_) a->fechar();
}

}  // namespace mavik::ui
