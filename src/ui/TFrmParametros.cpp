/*
 * Edits the parameters held by parametros_, one row at a time: the consolidated row with all the
 * settings, or another row with the contract setting alone. Each editor carries its column name as
 * object name and is listed in combos_ or caixas_, so mostrarCampos and gravarCampos can loop over
 * them without naming most columns. Changing the row stores the fields first and then loads the
 * new row. SALVAR_PARAM is called from confirmar alone.
 */
#include "ui/TFrmParametros.h"

#include "app/Interacao.h"
#include "ui/AjusteTela.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace mavik::ui {
namespace {

// Word wrap lets the long questions share the grid with the narrow editors.
QLabel* rotulo(const QString& texto, QWidget* pai) {
  auto* l = new QLabel(texto, pai);
  l->setWordWrap(true);
  return l;
}

QLabel* exemplo(const QString& texto, QWidget* pai) {
  auto* l = new QLabel(texto, pai);
  l->setStyleSheet(QStringLiteral("color: #505050;"));
  return l;
}

}  // namespace

// Makes a combo tied to a column and registers it for loading and storing. It starts without a
// choice, so no value is suggested before the row is loaded. The layout it is added to later gives
// it its final parent.
QComboBox* TFrmParametros::combo(const QString& coluna, const QStringList& valores) {
  auto* c = new QComboBox(this);
  c->setObjectName(coluna);
  c->addItems(valores);
  c->setCurrentIndex(-1);
  c->setMaximumWidth(70);
  combos_ << c;
  return c;
}

// The text counterpart of combo(); the length limit is in characters and applies to loaded text
// too.
QLineEdit* TFrmParametros::caixa(const QString& coluna, int tamanho) {
  auto* e = new QLineEdit(this);
  e->setObjectName(coluna);
  e->setMaxLength(tamanho);
  caixas_ << e;
  return e;
}

// Finds an editor by column name, or null if no combo was created for that column.
QComboBox* TFrmParametros::cbCampo(const QString& coluna) const {
  for (QComboBox* c : combos_)
    if (c->objectName() == coluna) return c;
  return nullptr;
}

QLineEdit* TFrmParametros::edCampo(const QString& coluna) const {
  for (QLineEdit* e : caixas_)
    if (e->objectName() == coluna) return e;
  return nullptr;
}

// Creates its own parameters object and passes true, which records it in proprio_. The constructor
// taking a reference passes false, so proprio_ is null and the object remains the caller's.
TFrmParametros::TFrmParametros(ConexaoFB& conexao, QWidget* pai)
    : TFrmParametros(*new ParametrosMavik(conexao), pai, true) {}

TFrmParametros::TFrmParametros(ParametrosMavik& parametros, QWidget* pai)
    : TFrmParametros(parametros, pai, false) {}

// Both public constructors end here. The editors are created before the first load because
// mostrarCampos fills whatever is in the two lists by then.
TFrmParametros::TFrmParametros(ParametrosMavik& parametros, QWidget* pai, bool proprio)
    : QDialog(pai), proprio_(proprio ? &parametros : nullptr), parametros_(parametros) {
  setObjectName(QStringLiteral("FrmParametros"));
  setWindowTitle(QStringLiteral("Parâmetros"));
  auto* layout = new QVBoxLayout(this);
  auto* titulo = new QLabel(QStringLiteral("PARÂMETROS"), this);
  QFont fonte = titulo->font();
  fonte.setBold(true);
  fonte.setPointSizeF(fonte.pointSizeF() * 1.3);
  titulo->setFont(fonte);
  layout->addWidget(titulo);

  cbLinha_ = new QComboBox(this);
  cbLinha_->setMinimumWidth(420);
  auto* escolha = new QHBoxLayout;
  escolha->addWidget(new QLabel(QStringLiteral("Parâmetros de:"), this));
  escolha->addWidget(cbLinha_, 1);
  layout->addLayout(escolha);

  // The general settings: only for the consolidated row.
  painelGeral_ = new QWidget(this);
  auto* g = new QGridLayout(painelGeral_);
  g->setContentsMargins(0, 0, 0, 0);
  g->setColumnStretch(0, 1);
  // Row counter of the grid: the label uses r and the last widget of the line advances it. The
  // import line, for example, puts label, combo and help button all on row 5.
  int r = 0;
  const QString sn[] = {QStringLiteral("S"), QStringLiteral("N")};
  g->addWidget(
      rotulo(QStringLiteral("Disponibilidade da conta, utilize (R) para conta reduzida ou C para Conta "
                            "Completa"),
             painelGeral_),
      r, 0);
  g->addWidget(combo(QStringLiteral("CTA_DISP"), {QStringLiteral("R"), QStringLiteral("C")}), r++, 1);
  g->addWidget(
      rotulo(QStringLiteral("Unidade orçamentária vinculada á ficha ? Utilize (S) para Sim ou (N) para Não"),
             painelGeral_),
      r, 0);
  g->addWidget(combo(QStringLiteral("CAD_RELAC_FICHA"), {sn[0], sn[1]}), r++, 1);
  g->addWidget(rotulo(QStringLiteral("Máscara da rubrica da despesa"), painelGeral_), r, 0);
  auto* rub = caixa(QStringLiteral("RUBZEROS"), 10);
  rub->setMaximumWidth(110);
  g->addWidget(rub, r, 1);
  g->addWidget(exemplo(QStringLiteral("Exemplo : 000"), painelGeral_), r++, 2);
  g->addWidget(rotulo(QStringLiteral("Ano da licitação para geração do LICITACON a partir de"), painelGeral_),
               r, 0);
  auto* ano = caixa(QStringLiteral("LICANO"), 4);
  ano->setValidator(new QIntValidator(0, 9999, ano));
  ano->setMaximumWidth(110);
  g->addWidget(ano, r, 1);
  g->addWidget(exemplo(QStringLiteral("Exemplo : 2019"), painelGeral_), r++, 2);
  g->addWidget(rotulo(QStringLiteral("Nome do Município"), painelGeral_), r, 0);
  auto* municipio = caixa(QStringLiteral("MUNICIPIO"), 50);
  // textEdited fires for typing but not for setText, so the change made here does not call it
  // again. The cursor is put back because setText moves it to the end, which would disturb typing
  // in the middle of the name.
  connect(municipio, &QLineEdit::textEdited, municipio, [municipio](const QString& t) {
    const int cursor = municipio->cursorPosition();
    municipio->setText(t.toUpper());
    municipio->setCursorPosition(cursor);
  });
  g->addWidget(municipio, r++, 1, 1, 2);
  g->addWidget(
      rotulo(QStringLiteral("Arquivos auxiliares importação, utilize (A) forma antiga ou (N) para forma "
                            "nova"),
             painelGeral_),
      r, 0);
  g->addWidget(combo(QStringLiteral("FORMA_IMPORTA_ARQAUX"), {QStringLiteral("A"), QStringLiteral("N")}), r,
               1);
  btnAjuda_ = new QToolButton(painelGeral_);
  btnAjuda_->setText(QStringLiteral("?"));
  btnAjuda_->setToolTip(QStringLiteral("Ajuda sobre a forma de importação dos arquivos auxiliares"));
  g->addWidget(btnAjuda_, r++, 2, Qt::AlignLeft);
  g->addWidget(
      rotulo(QStringLiteral("Comprimir os arquivos PDF do LICITACON, utilize (S) para Sim ou (N) para Não"),
             painelGeral_),
      r, 0);
  g->addWidget(combo(QStringLiteral("COMPRIMIR_ARQ_PDF"), {sn[0], sn[1]}), r++, 1);

  // Adds a framed folder line across the three columns and hands the new button back through the
  // reference. The buttons must exist before ligarPasta connects them below.
  auto pasta = [&](const QString& titulo, const QString& coluna, QToolButton*& botao) {
    auto* caixaPasta = new QGroupBox(titulo, painelGeral_);
    auto* h = new QHBoxLayout(caixaPasta);
    h->addWidget(caixa(coluna, 255), 1);
    botao = new QToolButton(caixaPasta);
    botao->setText(QStringLiteral("..."));
    botao->setToolTip(QStringLiteral("Escolher a pasta"));
    h->addWidget(botao);
    g->addWidget(caixaPasta, r++, 0, 1, 3);
  };
  pasta(QStringLiteral("SIAPC - Caminho padrão para arquivos do PAD (Máximo 255 Caracteres)"),
        QStringLiteral("PATH_ARQUIVO_EXEC_UG"), btnPastaPAD_);
  // Shown, not hidden: the PAD run refuses to start while this folder is empty.
  pasta(QStringLiteral("SIAPC - Caminho padrão para arquivos do MGS (Máximo 255 Caracteres)"),
        QStringLiteral("PATH_ARQUIVO_MGS_UG"), btnPastaMGS_);
  layout->addWidget(painelGeral_);

  auto* contrato = new QHBoxLayout;
  contrato->addWidget(
      rotulo(QStringLiteral("Gerar contrato por, utilize (C) para Código ou (N) para Número"), this), 1);
  contrato->addWidget(combo(QStringLiteral("CONTRATO_PAD"), {QStringLiteral("C"), QStringLiteral("N")}));
  layout->addLayout(contrato);
  layout->addStretch(1);

  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  btnConfirmar_ = new QPushButton(QStringLiteral("&Confirmar"), this);
  btnCancelar_ = new QPushButton(QStringLiteral("C&ancelar"), this);
  btnConfirmar_->setAutoDefault(false);
  btnCancelar_->setAutoDefault(false);
  botoes->addWidget(btnConfirmar_);
  botoes->addWidget(btnCancelar_);
  layout->addLayout(botoes);

  // Kept in a member and called at click time, so it can be replaced. An empty result means the
  // user gave up, and the field then stays as it is.
  escolherPasta = [](QWidget* janela, const QString& atual) {
    return QFileDialog::getExistingDirectory(janela, QStringLiteral("Selecione a pasta"), atual);
  };
  // The column name is copied into the handler, which looks the field up on each click; it must be
  // a name already passed to caixa().
  auto ligarPasta = [this](QToolButton* botao, const QString& coluna) {
    connect(botao, &QToolButton::clicked, this, [this, coluna] {
      QLineEdit* campo = edCampo(coluna);
      const QString escolhida = escolherPasta(this, campo->text());
      if (escolhida.isEmpty()) return;
      // The stored folder ends with the separator; the PAD run appends its subfolders.
      QString texto = QDir::toNativeSeparators(escolhida);
      // On Windows "C:\dados" becomes "C:\dados\", while a drive root such as "C:\" already ends
      // with the separator and is left alone.
      if (!texto.endsWith(QDir::separator())) texto += QDir::separator();
      campo->setText(texto);
    });
  };
  ligarPasta(btnPastaPAD_, QStringLiteral("PATH_ARQUIVO_EXEC_UG"));
  ligarPasta(btnPastaMGS_, QStringLiteral("PATH_ARQUIVO_MGS_UG"));
  connect(btnAjuda_, &QToolButton::clicked, this, [] {
    interacao().mensagem(ParametrosMavik::textoAjudaFormaImportacao(), {}, TipoMensagem::Informacao,
                         Botoes::Ok);
  });
  connect(btnConfirmar_, &QPushButton::clicked, this, &TFrmParametros::confirmar);
  connect(btnCancelar_, &QPushButton::clicked, this, &TFrmParametros::cancelar);

  // 1. The chooser's lines; the first (the consolidated row) is loaded.
  cbLinha_->addItems(parametros_.CARREGA_COMBO_EMPRESA());
  // Connected after the lines were added, so filling the list does not run escolherLinha, which
  // would store the still empty fields. The first row is loaded directly below instead.
  connect(cbLinha_, &QComboBox::currentIndexChanged, this, &TFrmParametros::escolherLinha);
  parametros_.CARREGA_DADOS(QStringLiteral("C"), std::nullopt);
  if (cbLinha_->count() > 0) cbLinha_->setCurrentIndex(0);
  mostrarCampos();
  ajustarATela(this, QSize(760, 560));
}

// Index -1 means no line is selected, and changes during mostrarCampos are ignored.
void TFrmParametros::escolherLinha(int indice) {
  if (indice < 0 || carregando_) return;
  // Must come before CARREGA_DADOS: the fields and the panel's visibility still belong to the row
  // being left, and afterwards param() would refer to the new one.
  gravarCampos();
  const auto linha = ParametrosMavik::linhaEscolhida(cbLinha_->itemText(indice));
  parametros_.CARREGA_DADOS(linha.tipo, linha.empresa);
  mostrarCampos();
}

// Loads the editors from the current row, those in a hidden panel included, and shows the general
// panel only when TIPO is "C".
void TFrmParametros::mostrarCampos() {
  carregando_ = true;
  for (QComboBox* c : combos_)
    c->setCurrentIndex(c->findText(parametros_.param(c->objectName()).toString().trimmed()));
  for (QLineEdit* e : caixas_) e->setText(parametros_.param(e->objectName()).toString());
  const QString tipo = parametros_.param(QStringLiteral("TIPO")).toString().trimmed();
  painelGeral_->setVisible(tipo == QLatin1String("C"));
  carregando_ = false;
}

// Passes changed fields on to parametros_ without saving them; confirmar and escolherLinha call it
// before they go on.
void TFrmParametros::gravarCampos() {
  auto definir = [this](const QString& coluna, const QString& texto) {
    const QVariant atual = parametros_.param(coluna);
    const QString antes = atual.isNull() ? QString() : atual.toString();
    // Texts differing only in outer blanks count as equal, so a stored "S " shown as "S" is not
    // taken for a change. Null and empty are equal here too.
    if (antes.trimmed() == texto.trimmed()) return;
    // A field that was emptied is stored as null, not as empty text.
    parametros_.definirParam(coluna, texto.isEmpty() ? QVariant() : QVariant(texto));
  };
  // isVisibleTo asks whether the panel would show along with the dialog, so the answer is right
  // even while the dialog itself is not on screen. isVisible would be false then.
  const bool geral = painelGeral_->isVisibleTo(this);
  for (QComboBox* c : combos_)
    if (geral || c->objectName() == QLatin1String("CONTRATO_PAD")) definir(c->objectName(), c->currentText());
  if (geral)
    for (QLineEdit* e : caixas_) definir(e->objectName(), e->text());
}

void TFrmParametros::confirmar() {
  gravarCampos();
  // The dialog stays open after saving. The fields are reloaded on success; otherwise they keep
  // what the user typed.
  if (parametros_.SALVAR_PARAM()) mostrarCampos();
}

void TFrmParametros::cancelar() {
  // Pending values are dropped before closing, which matters when the parameters object belongs to
  // the caller and outlives the dialog.
  parametros_.descartar();
  reject();
}

}  // namespace mavik::ui
