/*
 * Dialog over the rows of cadastro_: the fields show one row, linha_, and the same widgets serve
 * to edit it. Values go from the table to the widgets in mostrarLinha and return in gravarCampos,
 * so typed text stays out of the table until confirmar runs. emEdicao_ separates the two modes;
 * modoNavegacao and modoEdicao change the flag and the widgets together. After a successful
 * confirm, a delete or a cancel, recarregarGrade refills the grid and browse mode is entered
 * again.
 */
#include "ui/TFrmCadastro.h"

#include "app/EscolhaEntidade.h"
#include "app/Interacao.h"
#include "app/banco/ConexaoFB.h"
#include "ui/AjusteTela.h"
#include "ui/DialogoPesquisa.h"
#include "ui/TFrmPesquisaEmpresa.h"
#include "ui/TFrmpesqFor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace mavik::ui {
namespace {

// Grey of the read-only fields in browse mode (the suite's colour 15263976).
const QColor kCinzaNavegacao(232, 232, 232);

// Fixed UTF-8 texts of one person's line in the form. The extra text is also the key by which
// mostrarPessoa picks the field to show, so a new one needs its own branch there.
struct DescricaoPessoa {
  const char* rotulo;
  const char* extra;  // the column shown beside the name, or nullptr
};

// Indexed by the integer value of PessoaCadastro, so the entries must keep the order of that enum;
// swapping two would put a caption beside another person's code.
const DescricaoPessoa kDescricoes[kPessoasCadastro] = {
    {"Atual Titular Responsável pelo ente jurisdicionado", "Cargo"},
    {"Titular Responsável pelo ente jurisdicionado na época das Informações", "Cargo"},
    {"Empresa Prestadora do Serviço de Informática", "Telefone"},
    {"Responsável pela Empresa Prestadora do Serviço de Informática", nullptr},
    {"Responsável pela geração dos Dados e Informações", "Cargo"},
    {"Contabilista responsável pelos Dados e Informações", "CRC"},
    {"Responsável pelo Controle Interno", "Cargo"},
};

// Accepts either editor type: the cast that does not match gives null and is skipped. The
// background changes with the flag so that the user can see which mode a field is in.
void somenteLeitura(QWidget* w, bool sim) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(sim);
  if (auto* e = qobject_cast<QPlainTextEdit*>(w)) e->setReadOnly(sim);
  QPalette p = w->palette();
  p.setColor(QPalette::Base, sim ? kCinzaNavegacao : QColor(Qt::white));
  w->setPalette(p);
}

// "12" and " 12 " give 12 and "0" gives 0, while empty or non-numeric text gives a null QVariant,
// which gravarCampos stores as "no value".
QVariant inteiroOuNulo(const QString& texto) {
  bool ok = false;
  const int n = texto.trimmed().toInt(&ok);
  return ok ? QVariant(n) : QVariant();
}

}  // namespace

// Builds all the widgets before opening the register, because recarregarGrade writes to them and
// modoNavegacao finds the buttons by object name.
TFrmCadastro::TFrmCadastro(ConexaoFB& conexao, QWidget* pai)
    : QDialog(pai), conexao_(conexao), cadastro_(conexao) {
  setObjectName(QStringLiteral("FrmCadastro"));
  setWindowTitle(QStringLiteral("Arquivos Suplementares"));
  auto* layout = new QVBoxLayout(this);
  auto* titulo = new QLabel(QStringLiteral("   Cadastro de Arquivos Suplementares"), this);
  QFont fonte = titulo->font();
  fonte.setBold(true);
  fonte.setPointSizeF(fonte.pointSizeF() * 1.3);
  titulo->setFont(fonte);
  layout->addWidget(titulo);

  auto* abas = new QTabWidget(this);
  auto* aba = new QWidget(abas);
  abas->addTab(aba, QStringLiteral("CADASTRO.TXT"));
  layout->addWidget(abas, 1);
  auto* la = new QVBoxLayout(aba);

  grade_ = new QTableWidget(0, CadastroSuplementar::cabecalhos().size(), aba);
  grade_->setHorizontalHeaderLabels(CadastroSuplementar::cabecalhos());
  grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grade_->setSelectionMode(QAbstractItemView::SingleSelection);
  grade_->setItemDelegate(new DelegadoListrado(grade_));
  grade_->verticalHeader()->hide();
  grade_->setMinimumHeight(150);
  la->addWidget(grade_, 1);

  auto* campos = new QGridLayout;
  int r = 0;
  edSequencia_ = new QLineEdit(aba);
  // Nine digits fit in an int, so inteiroOuNulo can convert any number the validator accepts.
  edSequencia_->setValidator(new QIntValidator(0, 999999999, edSequencia_));
  edSequencia_->setMaximumWidth(90);
  campos->addWidget(new QLabel(QStringLiteral("Sequência"), aba), r, 0);
  campos->addWidget(edSequencia_, r, 1);
  ++r;
  edEmpresa_ = new QLineEdit(aba);
  edEmpresa_->setValidator(new QIntValidator(0, 999999999, edEmpresa_));
  edEmpresa_->setMaximumWidth(90);
  btnEmpresa_ = new QToolButton(aba);
  btnEmpresa_->setText(QStringLiteral("..."));
  btnEmpresa_->setToolTip(QStringLiteral("Pesquisar entidades contábeis"));
  lbEmpresa_ = new QLabel(aba);
  campos->addWidget(new QLabel(QStringLiteral("Entidade"), aba), r, 0);
  campos->addWidget(edEmpresa_, r, 1);
  campos->addWidget(btnEmpresa_, r, 2);
  campos->addWidget(lbEmpresa_, r, 3, 1, 2);
  ++r;
  // Rows 0 and 1 hold the sequence and the entity, so person i lands on grid row i + 2.
  for (int i = 0; i < kPessoasCadastro; ++i, ++r) {
    CampoPessoa& c = pessoas_[i];
    auto* rotulo = new QLabel(QString::fromUtf8(kDescricoes[i].rotulo), aba);
    rotulo->setWordWrap(true);
    rotulo->setMinimumWidth(300);
    c.codigo = new QLineEdit(aba);
    c.codigo->setMaximumWidth(90);
    // The code is set by the program, never typed, so code and name change together; without
    // focus, Tab passes it by.
    c.codigo->setReadOnly(true);
    c.codigo->setFocusPolicy(Qt::NoFocus);
    c.botao = new QToolButton(aba);
    c.botao->setText(QStringLiteral("..."));
    c.botao->setToolTip(QStringLiteral("Pesquisar fornecedores"));
    c.nome = new QLabel(aba);
    c.nome->setMinimumWidth(240);
    c.extra = new QLabel(aba);
    c.extra->setMinimumWidth(160);
    campos->addWidget(rotulo, r, 0);
    campos->addWidget(c.codigo, r, 1);
    campos->addWidget(c.botao, r, 2);
    campos->addWidget(c.nome, r, 3);
    campos->addWidget(c.extra, r, 4);
    // A copy per iteration, captured by value: the click comes long after the loop, when i no
    // longer exists.
    const auto p = static_cast<PessoaCadastro>(i);
    connect(c.botao, &QToolButton::clicked, this, [this, p] { escolherPessoa(p); });
  }
  campos->setColumnStretch(3, 1);
  la->addLayout(campos);

  lbObs30_ =
      new QLabel(QStringLiteral("Observação(Tamanho limitado  a 30 caracteres). Se a Obs tiver mais de 30 "
                                "caracteres, utilizar o campo OBSERVAÇÃO, logo abaixo."),
                 aba);
  lbObs30_->setWordWrap(true);
  la->addWidget(lbObs30_);
  edObs30_ = new QLineEdit(aba);
  edObs30_->setMaxLength(30);
  la->addWidget(edObs30_);
  la->addWidget(new QLabel(QStringLiteral("OBSERVAÇÃO"), aba));
  edObs_ = new QPlainTextEdit(aba);
  edObs_->setMaximumHeight(70);
  la->addWidget(edObs_);

  auto* botoes = new QHBoxLayout;
  const std::pair<const char*, void (TFrmCadastro::*)()> acoes[] = {
      {"&Inserir", &TFrmCadastro::inserir},   {"&Alterar", &TFrmCadastro::alterar},
      {"E&xcluir", &TFrmCadastro::excluir},   {"C&onfirmar", &TFrmCadastro::confirmar},
      {"&Cancelar", &TFrmCadastro::cancelar},
  };
  // Auto-default is switched off so that Enter in a field does not press one of these buttons.
  for (const auto& [texto, slot] : acoes) {
    auto* b = new QPushButton(QString::fromUtf8(texto), this);
    b->setAutoDefault(false);
    // The object name is the caption without its '&': "E&xcluir" becomes "btnExcluir". botao()
    // searches by that name, so a changed caption must be changed in the mode methods too.
    b->setObjectName(QStringLiteral("btn") + QString::fromUtf8(texto).remove(QLatin1Char('&')));
    connect(b, &QPushButton::clicked, this, slot);
    botoes->addWidget(b);
  }
  botoes->addStretch(1);
  auto* sair = new QPushButton(QStringLiteral("&Sair"), this);
  sair->setObjectName(QStringLiteral("btnSair"));
  sair->setAutoDefault(false);
  connect(sair, &QPushButton::clicked, this, &QDialog::reject);
  botoes->addWidget(sair);
  layout->addLayout(botoes);

  connect(edEmpresa_, &QLineEdit::editingFinished, this, &TFrmCadastro::sairEmpresa);
  connect(btnEmpresa_, &QToolButton::clicked, this, [this] {
    if (const auto e = pesquisarEntidade(this)) {
      edEmpresa_->setText(QString::number(*e));
      // setText does not emit editingFinished, so the checks on the new code are started by hand.
      sairEmpresa();
    }
  });
  connect(grade_, &QTableWidget::currentCellChanged, this, [this](int linha) {
    // During an edit linha_ must stay on the row being edited, and reloading the fields would
    // discard what was typed.
    if (!emEdicao_) mostrarLinha(linha);
  });

  // Both lookups are called through these members at click time, so a replacement set after
  // construction takes effect. A dialog accepted with code 0 counts as no choice.
  pesquisarPessoa = [this](QWidget* janela) -> std::optional<int> {
    TFrmpesqFor dialogo(conexao_, janela);
    if (dialogo.exec() != QDialog::Accepted || dialogo.codif() == 0) return std::nullopt;
    return dialogo.codif();
  };
  pesquisarEntidade = [this](QWidget* janela) -> std::optional<int> {
    TFrmPesquisaEmpresa dialogo(conexao_, janela);
    if (dialogo.exec() != QDialog::Accepted) return std::nullopt;
    return dialogo.empresa();
  };

  cadastro_.abrir();
  recarregarGrade();
  modoNavegacao();
  ajustarATela(this, QSize(1000, 680));
}

// Takes the caption without '&', such as "Inserir", and gives null when no button has that name.
// The mode methods use the result without a check.
QPushButton* TFrmCadastro::botao(const QString& nome) const {
  return findChild<QPushButton*>(QStringLiteral("btn") + nome);
}

// Refills the grid from cadastro_, then brings linha_ back into range and shows that row. Callers
// set linha_ beforehand to say which row should be current.
void TFrmCadastro::recarregarGrade() {
  grade_->setRowCount(cadastro_.quantidade());
  for (int i = 0; i < cadastro_.quantidade(); ++i) {
    const QStringList textos = cadastro_.textosDaLinha(i);
    for (int c = 0; c < textos.size(); ++c) grade_->setItem(i, c, new QTableWidgetItem(textos[c]));
  }
  // Wide enough for the whole titles: the grid scrolls sideways.
  grade_->resizeColumnsToContents();
  // With the last of 5 rows deleted, linha_ goes from 4 to 3. With no rows left it becomes -1, and
  // mostrarLinha then blanks the fields.
  if (linha_ >= cadastro_.quantidade()) linha_ = cadastro_.quantidade() - 1;
  if (linha_ < 0 && cadastro_.quantidade() > 0) linha_ = 0;
  if (linha_ >= 0) grade_->selectRow(linha_);
  // Called directly because selectRow emits no change signal when the row was already current, and
  // during an edit the signal handler ignores it.
  mostrarLinha(linha_);
}

// Writes to the widgets only; the code reaches the table when gravarCampos reads it back from the
// field. A null code blanks the whole line.
void TFrmCadastro::mostrarPessoa(PessoaCadastro p, const QVariant& codif) {
  CampoPessoa& c = pessoas_[static_cast<int>(p)];
  c.codigo->setText(codif.isNull() ? QString() : codif.toString());
  // A code without a register entry keeps its number on screen, with name and extra empty.
  const PessoaDesfor d = cadastro_.pessoa(codif).value_or(PessoaDesfor{});
  c.nome->setText(d.nome);
  const char* extra = kDescricoes[static_cast<int>(p)].extra;
  QString texto;
  if (extra && qstrcmp(extra, "Cargo") == 0) texto = d.cargo;
  if (extra && qstrcmp(extra, "Telefone") == 0) texto = d.telefone;
  if (extra && qstrcmp(extra, "CRC") == 0) texto = d.crc;
  // The label appears only with a value, for example "CRC: 123"; an empty value leaves no bare
  // "CRC: " behind.
  c.extra->setText(extra && !texto.isEmpty() ? QString::fromUtf8(extra) + QStringLiteral(": ") + texto
                                             : QString());
}

// Makes the given row current and loads its values. A row outside the table, such as -1 for an
// empty register, is accepted and gives empty fields.
void TFrmCadastro::mostrarLinha(int linha) {
  linha_ = linha;
  auto& t = cadastro_.tabela();
  const bool ha = linha >= 0 && linha < t.quantidade();
  auto v = [&](const char* coluna) { return ha ? t.valor(linha, QString::fromLatin1(coluna)) : QVariant(); };
  edSequencia_->setText(v("SEQUENCIA").isNull() ? QString() : v("SEQUENCIA").toString());
  edEmpresa_->setText(v("EMPRESA").isNull() ? QString() : v("EMPRESA").toString());
  lbEmpresa_->setText(cadastro_.nomeEntidade(v("EMPRESA")));
  for (int i = 0; i < kPessoasCadastro; ++i) {
    const auto p = static_cast<PessoaCadastro>(i);
    mostrarPessoa(p, ha ? t.valor(linha, colunaPessoa(p)) : QVariant());
  }
  edObs30_->setText(v("OBS30").toString());
  edObs_->setPlainText(v("OBS").toString());
}

// Needs the buttons to exist and cadastro_ to be open, since the row count decides whether there
// is anything to change or delete.
void TFrmCadastro::modoNavegacao() {
  emEdicao_ = false;
  for (QWidget* w : std::initializer_list<QWidget*>{edSequencia_, edEmpresa_, edObs30_, edObs_})
    somenteLeitura(w, true);
  for (CampoPessoa& c : pessoas_) {
    somenteLeitura(c.codigo, true);
    c.botao->setEnabled(false);
  }
  btnEmpresa_->setEnabled(false);
  grade_->setEnabled(true);
  botao(QStringLiteral("Inserir"))->setEnabled(true);
  botao(QStringLiteral("Alterar"))->setEnabled(cadastro_.quantidade() > 0);
  botao(QStringLiteral("Excluir"))->setEnabled(cadastro_.quantidade() > 0);
  botao(QStringLiteral("Confirmar"))->setEnabled(false);
  botao(QStringLiteral("Cancelar"))->setEnabled(false);
  botao(QStringLiteral("Sair"))->setEnabled(true);
}

void TFrmCadastro::modoEdicao() {
  emEdicao_ = true;
  for (QWidget* w : std::initializer_list<QWidget*>{edSequencia_, edEmpresa_, edObs30_, edObs_})
    somenteLeitura(w, false);
  for (CampoPessoa& c : pessoas_) {
    somenteLeitura(c.codigo, true);  // filled by its button only
    c.botao->setEnabled(true);
  }
  btnEmpresa_->setEnabled(true);
  // The grid is locked so that no other row can be picked while linha_ is being edited.
  grade_->setEnabled(false);
  botao(QStringLiteral("Inserir"))->setEnabled(false);
  botao(QStringLiteral("Alterar"))->setEnabled(false);
  botao(QStringLiteral("Excluir"))->setEnabled(false);
  botao(QStringLiteral("Confirmar"))->setEnabled(true);
  botao(QStringLiteral("Cancelar"))->setEnabled(true);
  botao(QStringLiteral("Sair"))->setEnabled(false);
  edSequencia_->setFocus();
}

void TFrmCadastro::inserir() {
  // Must come before mostrarLinha, which overwrites linha_ with the new row; cancelar goes back to
  // the value kept here.
  linhaAntesDeInserir_ = linha_;
  const int nova = cadastro_.tabela().inserir();
  // The grid gains a blank line for the new row; its texts appear at the next recarregarGrade.
  grade_->setRowCount(cadastro_.quantidade());
  mostrarLinha(nova);
  modoEdicao();
}

void TFrmCadastro::alterar() {
  // linhaAntesDeInserir_ stays empty here, so cancelling a change remains on the same row.
  if (linha_ < 0 || linha_ >= cadastro_.quantidade()) return;
  modoEdicao();
}

// Copies the fields into row linha_ of the table without saving it; confirmar does that next.
// Empty fields become null, not empty text or zero.
void TFrmCadastro::gravarCampos() {
  auto& t = cadastro_.tabela();
  t.definirValor(linha_, QStringLiteral("SEQUENCIA"), inteiroOuNulo(edSequencia_->text()));
  t.definirValor(linha_, QStringLiteral("EMPRESA"), inteiroOuNulo(edEmpresa_->text()));
  for (int i = 0; i < kPessoasCadastro; ++i)
    t.definirValor(linha_, colunaPessoa(static_cast<PessoaCadastro>(i)),
                   inteiroOuNulo(pessoas_[i].codigo->text()));
  t.definirValor(linha_, QStringLiteral("OBS30"),
                 edObs30_->text().isEmpty() ? QVariant() : QVariant(edObs30_->text()));
  const QString obs = edObs_->toPlainText();
  // The editor has no length limit of its own, so the text is cut here: of 1100 characters the
  // first 1024 are kept.
  t.definirValor(linha_, QStringLiteral("OBS"), obs.isEmpty() ? QVariant() : QVariant(obs.left(1024)));
}

void TFrmCadastro::confirmar() {
  if (!emEdicao_) return;
  // Must precede cadastro_.confirmar, which gets just the row number and so depends on the values
  // already being in the table.
  gravarCampos();
  if (!cadastro_.confirmar(linha_)) return;  // the reason was shown; still editing
  linhaAntesDeInserir_.reset();
  const int linha = linha_;
  // The register is opened again and the same row position selected. emEdicao_ is still true
  // during the refill, so the grid's signal cannot move linha_.
  cadastro_.abrir();
  linha_ = linha;
  recarregarGrade();
  modoNavegacao();
}

void TFrmCadastro::excluir() {
  if (emEdicao_ || linha_ < 0 || linha_ >= cadastro_.quantidade()) return;
  // linha_ may now point past the end; recarregarGrade corrects it before the fields are loaded.
  cadastro_.excluir(linha_);
  recarregarGrade();
  modoNavegacao();
}

// Also called by sairEmpresa when an entity has no type. The discard comes before the refill, so
// that grid and fields show the table without the abandoned edit.
void TFrmCadastro::cancelar() {
  // A row given up goes away: the current row is again the one chosen before "Inserir".
  if (linhaAntesDeInserir_) linha_ = *linhaAntesDeInserir_;
  linhaAntesDeInserir_.reset();
  cadastro_.cancelar();
  recarregarGrade();
  modoNavegacao();
}

// Checks the entity code and fills in the entity's name and accountant. It does nothing in browse
// mode, where the fields only mirror the stored row.
void TFrmCadastro::sairEmpresa() {
  if (!emEdicao_) return;
  const QString codigo = edEmpresa_->text().trimmed();
  // No code means no lookup: the name is cleared and the persons keep their values.
  if (codigo.isEmpty()) {
    lbEmpresa_->clear();
    return;
  }
  const auto e = cadastro_.entidade(codigo);
  if (!e) {
    edEmpresa_->clear();
    lbEmpresa_->clear();
    // An unknown code is replaced by a choice from the search, which goes through the same checks
    // by calling this method again. Closing the search without a choice leaves the entity empty.
    if (const auto escolhida = pesquisarEntidade(this)) {
      edEmpresa_->setText(QString::number(*escolhida));
      sairEmpresa();
    }
    return;
  }
  lbEmpresa_->setText(e->nome);
  if (!e->tipo) {
    interacao().mensagem(CadastroSuplementar::mensagemTipoNaoDefinido(),
                         CadastroSuplementar::tituloTipoNaoDefinido(), TipoMensagem::Aviso, Botoes::Ok);
    // The whole edit is given up, not just the entity field, so the accountant below is not
    // touched.
    cancelar();
    return;
  }
  // The entity's own accountant, whole: the code too when the person register has them,
  // so that what is shown is what is saved.
  if (const auto pessoa = cadastro_.contadorDaEntidade(*e)) {
    mostrarPessoa(PessoaCadastro::Contabilista, pessoa->codif);
    return;
  }
  CampoPessoa& contador = pessoas_[static_cast<int>(PessoaCadastro::Contabilista)];
  // With no register code for the accountant, the code is left empty and would be saved as null.
  // Name and CRC come from the entity and are for display only, until the user picks someone with
  // the button.
  contador.codigo->clear();
  contador.nome->setText(e->nomeContador);
  QString extra = e->crcContador.isEmpty() ? QString() : QStringLiteral("CRC: ") + e->crcContador;
  if (!e->nomeContador.isEmpty() || !e->crcContador.isEmpty())
    extra += QStringLiteral(" (não encontrado no cadastro de fornecedores: escolha-o pelo botão)");
  // With a name but no CRC the text would start with the blank before the parenthesis; trimming
  // removes it.
  contador.extra->setText(extra.trimmed());
}

void TFrmCadastro::escolherPessoa(PessoaCadastro p) {
  if (!emEdicao_) return;
  // Without a choice the person shown before stays in place.
  if (const auto codif = pesquisarPessoa(this)) mostrarPessoa(p, *codif);
}

}  // namespace mavik::ui
