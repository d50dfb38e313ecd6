/*
 * Collects month, entity or group, folders and files, and runs the SIAPC file generation with
 * them. gerarArquivos() copies the choices into a SelecaoPAD, validates and generates on a
 * background thread, then unlocks the screen and shows errors, summary or closing windows
 * according to the ResultadoPAD. During the run pad_ belongs to that thread, so screen updates
 * come back through naThreadDaTela() and Cancel goes through execucao_. executando_ refuses a
 * second run, an export and closing the screen meanwhile. The last choices are kept in an ini file
 * and restored at the next opening.
 */
#include "ui/TfrmGeraArquivoTXT.h"

#include "app/ContextoAplicacao.h"
#include "app/EscolhaEntidade.h"
#include "app/ExecucaoEmSegundoPlano.h"
#include "app/Mensagens.h"
#include "app/banco/Tdm.h"
#include "app/configuracao/ArquivoIni.h"
#include "app/texto/FuncoesNumero.h"
#include "pad/ConclusaoPAD.h"
#include "pad/LogErrosXML.h"
#include "pad/TdmPAD.h"
#include "ui/AbasAuxiliares.h"
#include "ui/CampoEntidade.h"
#include "ui/ControlesAnterior.h"
#include "ui/InteracaoComBarra.h"
#include "ui/InteracaoQt.h"
#include "ui/PainelConclusaoPAD.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace mavik::ui {
namespace {

// Both bars start with this range and return to it after a refused or failed attempt.
constexpr int kMaximoProgresso = 29;
const QString kSecaoIni = QStringLiteral("MAVIK");
// Remembered with CAMINHO_ANT and GERAPADPOR: the last choice of the screen.
const QString kChaveEntidade = QStringLiteral("ENTIDADEPAD");
const QString kChaveGrupo = QStringLiteral("GRUPOPAD");
const QString kChaveMes = QStringLiteral("MESPAD");

// Entry i is month i + 1. The text is decoded as UTF-8 when the combo is filled, which the ç of
// Março needs.
const char* const kMeses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                              "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

// Null when the current interaction port is not the Qt one; callers must test it.
InteracaoQt* portaQt() { return dynamic_cast<InteracaoQt*>(&interacao()); }

}  // namespace

QString dicaArquivoIndisponivel() { return QStringLiteral("Arquivo ainda não disponível nesta versão."); }

// Takes the data module and the ini path out of the context, and throws before any widget exists
// if the PAD module is missing. The new screen belongs to pai; with a null pai the caller owns it.
TfrmGeraArquivoTXT* TfrmGeraArquivoTXT::criar(ContextoAplicacao& contexto, QWidget* pai) {
  auto* pad = contexto.moduloComo<TdmPAD>(Modulo::PAD);
  if (!pad) throw ErroInterno(QStringLiteral("O módulo de dados do PAD não foi criado."));
  return new TfrmGeraArquivoTXT(*pad, contexto.configuracao().arquivoMavikParamUsuario(), pai);
}

// The order of the body matters: the tabs come first because the remembered choices are written
// into their widgets, and the general parameters are read before the base folder is shown or
// tested. tabela_ is set in the initialiser list because building the files tab already fills the
// list from it.
TfrmGeraArquivoTXT::TfrmGeraArquivoTXT(TdmPAD& pad, const QString& arquivoMavikParam, QWidget* pai)
    : QWidget(pai), pad_(pad), arquivoMavikParam_(arquivoMavikParam), tabela_(arquivosPAD()) {
  setObjectName(QStringLiteral("frmGeraArquivoTXT"));
  setWindowTitle(QStringLiteral("Gerar Arquivos para o SIAPC"));
  // Default way to end the module; the member can be replaced or emptied. The zero timer lets the
  // running click handler return to the event loop before the application quits.
  aoEncerrar = [] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); };

  auto* layout = new QVBoxLayout(this);
  titulo_ = new QLabel(
      QStringLiteral("          S I A P C .::: ") + pad_.dm().Mexer + QStringLiteral(" :::. "), this);
  titulo_->setObjectName(QStringLiteral("lblTitulo"));
  QFont fonte = titulo_->font();
  fonte.setBold(true);
  fonte.setPointSizeF(fonte.pointSizeF() * 1.6);
  titulo_->setFont(fonte);
  titulo_->setAutoFillBackground(true);
  titulo_->setStyleSheet(QStringLiteral("QLabel { background: #3C5A78; color: white; padding: 8px; }"));
  layout->addWidget(titulo_);

  abas_ = new QTabWidget(this);
  // The generation tab scrolls when the previous-year panel (F7) makes it taller than a
  // small screen; the buttons below the tabs stay in view.
  rolagemGeracao_ = new QScrollArea;
  rolagemGeracao_->setObjectName(QStringLiteral("rolagemGeracao"));
  rolagemGeracao_->setWidgetResizable(true);
  rolagemGeracao_->setFrameShape(QFrame::NoFrame);
  rolagemGeracao_->setWidget(criarAbaGeracao());
  abas_->addTab(rolagemGeracao_, QStringLiteral("Geração de Arquivos"));
  abas_->addTab(criarAbaArquivos(), QStringLiteral("Arquivos a Gerar"));
  memoErros_ = new QPlainTextEdit(abas_);
  memoErros_->setObjectName(QStringLiteral("memoErros"));
  memoErros_->setReadOnly(true);
  abas_->addTab(memoErros_, QStringLiteral("Erros"));
  // Position 2 is written out in visualizarErros() and limparErros() too, so no tab may be
  // inserted before this one.
  abas_->setTabVisible(2, false);
  layout->addWidget(abas_, 1);

  auto* botoes = new QHBoxLayout;
  btnVisualizarErros_ = new QPushButton(QStringLiteral("Visualizar Erros"), this);
  btnVisualizarErros_->setObjectName(QStringLiteral("btnVisualizarErros"));
  btnVisualizarErros_->setMinimumSize(130, 30);
  btnVisualizarErros_->setAutoDefault(false);
  btnVisualizarErros_->setEnabled(false);  // until there are errors to see
  botoes->addWidget(btnVisualizarErros_);
  connect(btnVisualizarErros_, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::visualizarErros);
  botoes->addStretch(1);
  btnGerar_ = new QPushButton(QStringLiteral("Gerar Arquivos"), this);
  btnGerar_->setObjectName(QStringLiteral("btnGerar"));
  btnCancelar_ = new QPushButton(QStringLiteral("Cancelar"), this);
  btnCancelar_->setObjectName(QStringLiteral("btnCancelar"));
  for (QPushButton* b : {btnGerar_, btnCancelar_}) {
    b->setMinimumSize(130, 30);
    b->setAutoDefault(false);
    botoes->addWidget(b);
  }
  layout->addLayout(botoes);
  connect(btnGerar_, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::gerarArquivos);
  connect(btnCancelar_, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::cancelar);

  // Opening: remembered choices, the general parameter row, then the list ticked.
  lerEscolhasLembradas();
  // Fills pad_.parametros, from which mostrarPastaBase() and the test of the default path below
  // read.
  pad_.lerParametrosGerais();
  mostrarPastaBase();
  // Called directly because restoring index 0 on a combo already at 0 sends no signal, and both
  // the entity and the group rows would stay visible.
  aoMudarModo();
  // The auxiliary-register tabs and the previous-year controls (after the 'C' row: its mode).
  abasAuxiliares_ = new AbasAuxiliares(pad_, abas_);
  controlesAnterior_ = new ControlesAnterior(pad_, *this, *abasAuxiliares_, this);
  auto* geracao = static_cast<QVBoxLayout*>(rolagemGeracao_->widget()->layout());
  // The parent of edtPastaAnt_ is the Pastas group box, so the previous-year controls land between
  // it and the progress group.
  geracao->insertWidget(geracao->indexOf(edtPastaAnt_->parentWidget()) + 1, controlesAnterior_);
  // Without a default path the files stay unticked; otherwise ticking the box fires toggled, and
  // marcarDesmarcarTodos() ticks each available file.
  if (pad_.parametros.pathArquivoExecUG.trimmed().isEmpty())
    Mensagem(
        QStringLiteral("Atenção.! Caminho padrão para geração dos arquivos, não foi definido \rAcesse Menu "
                       "Principal\\Configuração\\Parâmetros"),
        TipoMensagem::Informacao);
  else
    marcarTodos_->setChecked(true);

  // Beside "Erros", shown once a run has written its files.
  conclusao_ = new PainelConclusaoPAD(abas_);
  // Hides the tab at the position insertTab() returns, which need not be 3. mostrarConclusao()
  // finds it later with indexOf().
  abas_->setTabVisible(abas_->insertTab(3, conclusao_, QStringLiteral("Conferência")), false);

  // Screen order from top to bottom, which navegar() follows. It lists the inner caixa() of each
  // entity field, since the filter must sit on the widget that receives the keys. The button loop
  // below stays last because findChildren() finds only buttons that already exist.
  ordemCampos_ = {cbMes_, cbGeraPadPor_, entidade_->caixa(), grupo_->caixa(), edtPastaAnt_};
  for (QWidget* w : ordemCampos_) w->installEventFilter(this);
  // Enter on a focused button presses it, as the Space bar does.
  for (QPushButton* b : findChildren<QPushButton*>()) b->installEventFilter(this);
}

// Returns the page without a parent; the scroll area takes ownership in setWidget(). The combo
// signals are connected only after the combos are filled, since aoMudarMes() and aoMudarModo() use
// widgets that do not exist earlier in this method.
QWidget* TfrmGeraArquivoTXT::criarAbaGeracao() {
  auto* aba = new QWidget;
  auto* layout = new QVBoxLayout(aba);

  auto* grupoMes = new QGroupBox(QStringLiteral(" Selecione o Mês"), aba);
  auto* gm = new QHBoxLayout(grupoMes);
  cbMes_ = new QComboBox(grupoMes);
  cbMes_->setObjectName(QStringLiteral("cbMes"));
  // Index 0 becomes "01 - Janeiro" and index 11 "12 - Dezembro"; elsewhere the month is always
  // index + 1.
  for (int i = 0; i < 12; ++i)
    cbMes_->addItem(
        QStringLiteral("%1 - %2").arg(i + 1, 2, 10, QLatin1Char('0')).arg(QString::fromUtf8(kMeses[i])));
  cbMes_->setPlaceholderText(QStringLiteral(" <Escolha o Mês>"));
  // Adding the items made the first month current. Index -1 shows the placeholder and counts as
  // month 0, that is, none chosen.
  cbMes_->setCurrentIndex(-1);
  cbMes_->setMinimumWidth(170);
  edtDe_ = new QLineEdit(grupoMes);
  edtAte_ = new QLineEdit(grupoMes);
  for (QLineEdit* e : {edtDe_, edtAte_}) {
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setMaximumWidth(110);
  }
  edtDe_->setObjectName(QStringLiteral("edtDe"));
  edtAte_->setObjectName(QStringLiteral("edtAte"));
  gm->addWidget(cbMes_);
  gm->addSpacing(16);
  gm->addWidget(new QLabel(QStringLiteral("De:"), grupoMes));
  gm->addWidget(edtDe_);
  gm->addWidget(new QLabel(QStringLiteral("Até:"), grupoMes));
  gm->addWidget(edtAte_);
  gm->addStretch(1);
  layout->addWidget(grupoMes);
  connect(cbMes_, &QComboBox::currentIndexChanged, this, &TfrmGeraArquivoTXT::aoMudarMes);

  auto* grupoEnt = new QGroupBox(QStringLiteral(" Entidade Contábil"), aba);
  auto* ge = new QFormLayout(grupoEnt);
  cbGeraPadPor_ = new QComboBox(grupoEnt);
  cbGeraPadPor_->setObjectName(QStringLiteral("cbGeraPadPor"));
  // Index 0 is by entity and index 1 by group; lerEscolhasLembradas() relies on this order, while
  // aoMudarModo() compares the text.
  cbGeraPadPor_->addItems({kPorEntidade, kPorGrupo});
  cbGeraPadPor_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  cbGeraPadPor_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  ge->addRow(QStringLiteral("Gerar PAD por:"), cbGeraPadPor_);
  entidade_ = new CampoEntidade(pad_.conexao(), CampoEntidade::Modo::Entidade, grupoEnt);
  entidade_->setObjectName(QStringLiteral("campoEntidade"));
  ge->addRow(QStringLiteral("Entidade"), entidade_);
  grupo_ = new CampoEntidade(pad_.conexao(), CampoEntidade::Modo::Grupo, grupoEnt);
  grupo_->setObjectName(QStringLiteral("campoGrupo"));
  ge->addRow(QStringLiteral("Grupo de Entidade"), grupo_);
  // Kept so that aoMudarModo() can hide a whole row, label included, and not just the field.
  layoutEntidade_ = ge;
  layout->addWidget(grupoEnt);
  connect(cbGeraPadPor_, &QComboBox::currentIndexChanged, this, &TfrmGeraArquivoTXT::aoMudarModo);

  auto* grupoPastas = new QGroupBox(QStringLiteral(" Pastas"), aba);
  auto* gp = new QFormLayout(grupoPastas);
  edtSalvarEm_ = new QLineEdit(grupoPastas);
  edtSalvarEm_->setObjectName(QStringLiteral("edtSalvarEm"));
  edtSalvarEm_->setReadOnly(true);
  edtSalvarEm_->setFocusPolicy(Qt::NoFocus);
  gp->addRow(QStringLiteral("Salvar Arquivos em:"), edtSalvarEm_);
  auto* linhaAnt = new QHBoxLayout;
  edtPastaAnt_ = new QLineEdit(grupoPastas);
  edtPastaAnt_->setObjectName(QStringLiteral("edtPastaAnt"));
  btnPastaAnt_ = new QToolButton(grupoPastas);
  btnPastaAnt_->setText(QStringLiteral("..."));
  btnPastaAnt_->setToolTip(QStringLiteral("Escolher a pasta dos arquivos do ano anterior"));
  linhaAnt->addWidget(edtPastaAnt_, 1);
  linhaAnt->addWidget(btnPastaAnt_);
  gp->addRow(QStringLiteral(" Carregar Arquivos Auxiliares Gravados em: "), linhaAnt);
  layout->addWidget(grupoPastas);
  connect(btnPastaAnt_, &QToolButton::clicked, this, [this] {
    const QString pasta = QFileDialog::getExistingDirectory(this, QStringLiteral("Pasta do ano anterior"),
                                                            edtPastaAnt_->text());
    // A cancelled chooser returns an empty string; the folder already typed then stays.
    if (!pasta.isEmpty()) edtPastaAnt_->setText(QDir::toNativeSeparators(pasta));
  });

  auto* grupoProgresso = new QGroupBox(QStringLiteral(" Progresso"), aba);
  auto* gr = new QFormLayout(grupoProgresso);
  barraParte_ = new QProgressBar(grupoProgresso);
  barraParte_->setObjectName(QStringLiteral("barraParte"));
  barraTotal_ = new QProgressBar(grupoProgresso);
  barraTotal_->setObjectName(QStringLiteral("barraTotal"));
  for (QProgressBar* b : {barraParte_, barraTotal_}) {
    b->setRange(0, kMaximoProgresso);
    b->setValue(0);
  }
  status_ = new QLabel(grupoProgresso);
  status_->setObjectName(QStringLiteral("lblStatus"));
  gr->addRow(QStringLiteral("Arquivo:"), barraParte_);
  gr->addRow(QStringLiteral("Geral:"), barraTotal_);
  gr->addRow(QString(), status_);
  layout->addWidget(grupoProgresso);
  layout->addStretch(1);
  return aba;
}

QWidget* TfrmGeraArquivoTXT::criarAbaArquivos() {
  auto* aba = new QWidget;
  auto* layout = new QVBoxLayout(aba);
  marcarTodos_ = new QCheckBox(QStringLiteral("Marcar/Desmarcar Todos."), aba);
  marcarTodos_->setObjectName(QStringLiteral("chkMarcarTodos"));
  lista_ = new QListWidget(aba);
  lista_->setObjectName(QStringLiteral("lstArquivos"));
  layout->addWidget(marcarTodos_);
  layout->addWidget(lista_, 1);
  connect(marcarTodos_, &QCheckBox::toggled, this, &TfrmGeraArquivoTXT::marcarDesmarcarTodos);
  preencherLista();
  return aba;
}

// Replaces the table and rebuilds the list. The span does not own its items, so the array behind
// it must outlive its use by this screen. The ticks are applied directly because a box that is
// already checked would send no toggled signal.
void TfrmGeraArquivoTXT::definirTabela(std::span<const ArquivoDaLista> tabela) {
  tabela_ = tabela;
  preencherLista();
  if (marcarTodos_->isChecked()) marcarDesmarcarTodos(true);
}

// List row i always stands for tabela_[i], and selecao() depends on that match; sorting the list
// or adding rows of another kind would break it.
void TfrmGeraArquivoTXT::preencherLista() {
  lista_->clear();
  for (const ArquivoDaLista& item : tabela_) {
    auto* li = new QListWidgetItem(QString::fromLatin1(item.item), lista_);
    li->setCheckState(Qt::Unchecked);
    // An entry without a writer loses ItemIsEnabled, the flag that marcarDesmarcarTodos() and
    // selecao() test, so it can be neither ticked nor selected for a run.
    if (item.escritor) {
      li->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    } else {
      li->setFlags(Qt::ItemIsUserCheckable);  // shown, not enabled
      li->setToolTip(dicaArquivoIndisponivel());
      // The suffix makes the row text differ from the file's name, one reason why selecao() takes
      // the name from tabela_.
      li->setText(li->text() + QStringLiteral("  (ainda não disponível)"));
    }
  }
}

void TfrmGeraArquivoTXT::marcarDesmarcarTodos(bool marcar) {
  for (int i = 0; i < lista_->count(); ++i) {
    QListWidgetItem* li = lista_->item(i);
    if (li->flags() & Qt::ItemIsEnabled) li->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
  }
}

// Fills the period from the chosen month and the year in Mexer. With index 1 and year 2024 the
// start is 01/02/2024, and the end uses the day UltimoDiaMes(2, 2024) returns.
void TfrmGeraArquivoTXT::aoMudarMes() {
  const int mes = cbMes_->currentIndex() + 1;
  bool ok = false;
  const int ano = pad_.dm().Mexer.toInt(&ok);
  // No month chosen, or a year that is not a positive number, clears both dates rather than
  // building an invalid QDate.
  if (mes < 1 || !ok || ano < 1) {
    edtDe_->clear();
    edtAte_->clear();
  } else {
    edtDe_->setText(QDate(ano, mes, 1).toString(QStringLiteral("dd/MM/yyyy")));
    edtAte_->setText(QDate(ano, mes, UltimoDiaMes(mes, ano)).toString(QStringLiteral("dd/MM/yyyy")));
  }
  aoMudarModo();
}

void TfrmGeraArquivoTXT::aoMudarModo() {
  const bool grupo = cbGeraPadPor_->currentText() == kPorGrupo;
  // Only the panel of the chosen mode is shown.
  layoutEntidade_->setRowVisible(entidade_, !grupo);
  layoutEntidade_->setRowVisible(grupo_, grupo);
}

// Shows the base folder from the parameters. gerarArquivos() replaces it with the folder of the
// run while that lasts, then calls this to put it back.
void TfrmGeraArquivoTXT::mostrarPastaBase() {
  edtSalvarEm_->setText(QDir::toNativeSeparators(pad_.parametros.pathArquivoExecUG));
}

// Restores the choices into the widgets; changing a combo index here also fires its handler, so
// the dates follow the restored month.
void TfrmGeraArquivoTXT::lerEscolhasLembradas() {
  const ArquivoIni ini(arquivoMavikParam_);
  edtPastaAnt_->setText(ini.ler(kSecaoIni, QStringLiteral("CAMINHO_ANT")));
  // A missing or unknown value falls back to the entity mode.
  const bool grupo = ini.ler(kSecaoIni, QStringLiteral("GERAPADPOR")) == kPorGrupo;
  cbGeraPadPor_->setCurrentIndex(grupo ? 1 : 0);
  // The last entity, group and month, beside the mode in the same section.
  entidade_->restaurar(ini.ler(kSecaoIni, kChaveEntidade));
  grupo_->restaurar(ini.ler(kSecaoIni, kChaveGrupo));
  bool ok = false;
  const int mes = ini.ler(kSecaoIni, kChaveMes).toInt(&ok);
  // "07" selects index 6; text that is not a number, or one outside 1 to 12, leaves the month
  // unchosen.
  if (ok && mes >= 1 && mes <= 12) cbMes_->setCurrentIndex(mes - 1);
}

// Writes the same keys that lerEscolhasLembradas() reads. It is called after a validation passes
// and when the screen closes; an empty path means nothing is remembered.
void TfrmGeraArquivoTXT::gravarEscolhasLembradas() {
  if (arquivoMavikParam_.isEmpty()) return;
  try {
    ArquivoIni ini(arquivoMavikParam_);
    ini.escrever(kSecaoIni, QStringLiteral("CAMINHO_ANT"), edtPastaAnt_->text());
    ini.escrever(kSecaoIni, QStringLiteral("GERAPADPOR"), cbGeraPadPor_->currentText());
    ini.escrever(kSecaoIni, kChaveEntidade, entidade_->codigo());
    ini.escrever(kSecaoIni, kChaveGrupo, grupo_->codigo());
    // With no month chosen the key is not written, so no "00" is stored.
    if (cbMes_->currentIndex() >= 0)
      ini.escrever(kSecaoIni, kChaveMes,
                   QStringLiteral("%1").arg(cbMes_->currentIndex() + 1, 2, 10, QLatin1Char('0')));
    // The folder has to exist before the file can be saved in it.
    QDir().mkpath(QFileInfo(arquivoMavikParam_).absolutePath());
    ini.salvar();
  } catch (const ErroMavik&) {
    // Remembered choices are a convenience: a read-only profile must not stop the run.
  }
}

// Copies the state of the widgets into plain values. gerarArquivos() takes this copy before the
// thread starts, so the run never has to read a widget.
SelecaoPAD TfrmGeraArquivoTXT::selecao() const {
  SelecaoPAD s;
  s.mes = cbMes_->currentIndex() + 1;
  s.geraPor = cbGeraPadPor_->currentText();
  s.codEntidade = entidade_->codigo();
  s.codGrupo = grupo_->codigo();
  s.pastaAnterior = edtPastaAnt_->text();
  for (int i = 0; i < lista_->count(); ++i) {
    const QListWidgetItem* li = lista_->item(i);
    if ((li->flags() & Qt::ItemIsEnabled) && li->checkState() == Qt::Checked)
      s.marcados.insert(QString::fromLatin1(tabela_[static_cast<size_t>(i)].item));
  }
  return s;
}

// Also enables the button that reopens the tab; limparErros() undoes both.
void TfrmGeraArquivoTXT::mostrarErros(const QStringList& linhas) {
  memoErros_->setPlainText(linhas.join(QLatin1Char('\n')));
  btnVisualizarErros_->setEnabled(true);
  visualizarErros();
}

void TfrmGeraArquivoTXT::limparErros() {
  memoErros_->clear();
  btnVisualizarErros_->setEnabled(false);
  abas_->setTabVisible(2, false);
}

// Works on pad_ in the calling thread, so it is refused while a run owns pad_. A failure without
// any text in memo shows nothing here.
void TfrmGeraArquivoTXT::exportarBVMOVANT() {
  if (executando_) return;
  limparErros();
  QStringList memo;
  if (!pad_.ExportarBVMOVANT(selecao(), memo) && !memo.isEmpty()) mostrarErros(memo);
}

void TfrmGeraArquivoTXT::visualizarErros() {
  abas_->setTabVisible(2, true);
  abas_->setCurrentIndex(2);
  memoErros_->setFocus();
}

// Shows the lines in a modal window; exec() returns only when it is closed, which holds back the
// end of the module until they have been seen. nome becomes the object name of the window.
void TfrmGeraArquivoTXT::mostrarErrosAntesDeEncerrar(const QStringList& linhas, const QString& nome,
                                                     const QString& aviso) {
  QDialog dialogo(this);
  dialogo.setObjectName(nome);
  dialogo.setWindowTitle(QStringLiteral("Erros"));
  auto* layout = new QVBoxLayout(&dialogo);
  layout->addWidget(new QLabel(aviso, &dialogo));
  auto* texto = new QPlainTextEdit(&dialogo);
  texto->setObjectName(QStringLiteral("memoErrosCancelamento"));
  texto->setReadOnly(true);
  texto->setPlainText(linhas.join(QLatin1Char('\n')));
  layout->addWidget(texto, 1);
  auto* fechar = new QPushButton(QStringLiteral("Fechar"), &dialogo);
  connect(fechar, &QPushButton::clicked, &dialogo, &QDialog::accept);
  auto* linhaBotao = new QHBoxLayout;
  linhaBotao->addStretch(1);
  linhaBotao->addWidget(fechar);
  layout->addLayout(linhaBotao);
  dialogo.resize(720, 420);
  dialogo.exec();
}

// Checks that a run may start, locks the screen, runs validation and generation in the background,
// and then acts on the result. The method returns only after the run and after the closing
// windows, if any. An auxiliary tab being edited refuses the run before anything is locked.
void TfrmGeraArquivoTXT::gerarArquivos() {
  if (executando_) return;
  if (abasAuxiliares_->emEdicao()) {
    Mensagem(mensagemCadastroEmEdicao());
    return;
  }
  executando_ = true;
  // A Cancel left over from an earlier job must not stop this one.
  if (InteracaoQt* porta = portaQt()) porta->definirCancelado(false);
  // The run's progress and status go to this screen; its Cancel stops the run.
  InteracaoComBarra execucao(barraParte_, barraTotal_, status_);
  // Points to a local object, so fim() has to clear it on each way out, exceptions included,
  // before this method returns.
  execucao_ = &execucao;
  btnGerar_->setEnabled(false);
  bloquearDuranteExecucao(true);
  // The bars in view even when the previous-year panel has pushed them down.
  rolagemGeracao_->ensureWidgetVisible(barraTotal_);
  // After a run the bars and the label keep what the run showed last (how far it got,
  // that it ended); a refused or failed attempt leaves them cleared.
  const auto fim = [this](bool manterProgresso = false) {
    // From here on Cancel sets the flag in the context again and no longer reaches the finished
    // run.
    execucao_ = nullptr;
    bloquearDuranteExecucao(false);
    if (!manterProgresso) {
      for (QProgressBar* b : {barraParte_, barraTotal_}) {
        b->setRange(0, kMaximoProgresso);
        b->setValue(0);
      }
      status_->clear();
    }
    btnGerar_->setEnabled(true);
    btnCancelar_->setEnabled(true);
    executando_ = false;
  };

  QStringList memo;
  // Taken on the screen's thread, before the worker starts.
  const SelecaoPAD s = selecao();
  // Starts as the refusal of the choices because the lambda returns without assigning anything
  // when ValidaGerarPADPor() fails.
  ResultadoPAD resultado = ResultadoPAD::RecusadoEscolha;
  try {
    // The validation queries and the run go to a thread of their own with their own
    // attachment, so that this one keeps painting the screen and the wait window and
    // notices Cancel while the database works. pad_ belongs to that thread until it ends.
    ExecucaoEmSegundoPlano segundoPlano(execucao, &pad_.dm());
    // The lambda writes resultado and memo by reference, and both are read after executar()
    // returns. What touches a widget in here goes through naThreadDaTela().
    segundoPlano.executar([&] {
      if (!pad_.ValidaGerarPADPor(s, &memo)) return;
      // TEM_ERRO shows the list of files while it checks it.
      segundoPlano.naThreadDaTela([this] { abas_->setCurrentIndex(1); });
      // True means that problems were found: their lines are in memo, and nothing is generated.
      if (pad_.TEM_ERRO(s, memo)) {
        resultado = ResultadoPAD::RecusadoValidacao;
        return;
      }
      // Copied on the run's thread so that the screen update below does not read the context.
      const QString pasta = pad_.ctx.CaminhoTXT;
      segundoPlano.naThreadDaTela([this, &pasta] {
        edtSalvarEm_->setText(QDir::toNativeSeparators(pasta + QLatin1Char('/')));
        // A validation that passes leaves nothing of an earlier attempt in the "Erros" tab.
        limparErros();
        // Saved only at this point, so choices refused by the validation are not stored by the
        // run.
        gravarEscolhasLembradas();
        abas_->setCurrentIndex(0);
      });
      pad_.aplicarParametroDaEscolha(pad_.ctx.TipoEntidade, pad_.ctx.CodGrpEnt);
      resultado = pad_.GERA_PAD(s, tabela_);
    });
  } catch (...) {
    // The folder and the lock are put back before the exception goes on; otherwise the screen
    // would stay locked, with execucao_ pointing to a destroyed object.
    mostrarPastaBase();
    fim();
    throw;  // the application's error handler explains it
  }
  ultimo_ = resultado;
  if (ultimo_ == ResultadoPAD::RecusadoEscolha) {
    fim();
    return;
  }
  if (ultimo_ == ResultadoPAD::RecusadoValidacao) {
    // Unlocks first, because mostrarErros() moves to a tab that was locked during the run.
    fim();
    if (!pad_.ctx.CaminhoTXT.isEmpty())
      edtSalvarEm_->setText(QDir::toNativeSeparators(pad_.ctx.CaminhoTXT + QLatin1Char('/')));
    mostrarErros(memo);
    // When the fault lies in the previous-year folder, the focus goes there and not to the error
    // text, which stays within reach of Visualizar Erros.
    if (pad_.focarPastaAnterior) {
      abas_->setCurrentIndex(0);
      edtPastaAnt_->setFocus();
    }
    return;
  }
  // Only a run cancelled before it started clears its progress here; the other results keep the
  // bars as they ended.
  fim(ultimo_ != ResultadoPAD::CanceladoAntes);
  mostrarPastaBase();
  // Comes before the error display, so that the Erros tab ends up in front, and before
  // mostrarConclusaoAntesDeEncerrar(), which reuses the summary stored here.
  mostrarConclusao();
  // A run with errors leaves by this branch, so the module stays open with its error list.
  if (ultimo_ == ResultadoPAD::ComErros) {
    mostrarErros(linhasLogErros(pad_.erros));
    return;
  }
  // Entries of the log are seen before the module ends: errors recorded before a Cancel
  // in a window of their own; the pre-generation checks' findings of a successful run in
  // the one closing window, beside the summary and the Conferência.
  if ((ultimo_ == ResultadoPAD::Cancelado || ultimo_ == ResultadoPAD::Sucesso) && !pad_.erros.vazio())
    mostrarErros(linhasLogErros(pad_.erros));
  if (ultimo_ == ResultadoPAD::Cancelado && !pad_.erros.vazio())
    mostrarErrosAntesDeEncerrar(linhasLogErros(pad_.erros), QStringLiteral("dlgErrosCancelamento"),
                                QStringLiteral("Erros registrados antes do cancelamento. O módulo será "
                                               "finalizado ao fechar esta janela."));
  if (ultimo_ == ResultadoPAD::Sucesso) mostrarConclusaoAntesDeEncerrar();
  // Reached after the modal windows above were closed; encerraModulo() decides by the result, and
  // an empty aoEncerrar leaves the screen open.
  if (encerraModulo(ultimo_) && aoEncerrar) aoEncerrar();
}

void TfrmGeraArquivoTXT::mostrarConclusao() {
  const int aba = abas_->indexOf(conclusao_);
  // Any other result, such as a cancelled run, also removes the summary of an earlier one, so that
  // it is not taken for the latest.
  if (ultimo_ != ResultadoPAD::Sucesso && ultimo_ != ResultadoPAD::ComErros) {
    conclusao_->limpar();
    abas_->setTabVisible(aba, false);
    return;
  }
  conclusao_->mostrar(concluirExecucaoPAD(pad_.ctx, pad_.erros));
  abas_->setTabVisible(aba, true);
}

// Shows the summary in a second panel inside a modal window, so the module ends only after the
// person closes it.
void TfrmGeraArquivoTXT::mostrarConclusaoAntesDeEncerrar() {
  QDialog dialogo(this);
  dialogo.setObjectName(QStringLiteral("dlgConclusaoPAD"));
  dialogo.setWindowTitle(QStringLiteral("Resumo da geração e Conferência"));
  auto* layout = new QVBoxLayout(&dialogo);
  layout->addWidget(new QLabel(
      QStringLiteral("Arquivos Gerados Com Sucesso! O módulo será finalizado ao fechar esta janela."),
      &dialogo));
  auto* painel = new PainelConclusaoPAD(&dialogo);
  // Reuses the conclusion already computed by mostrarConclusao() instead of computing it again;
  // the pointer may be null, and the panel then stays empty.
  if (const ConclusaoPAD* c = conclusao_->conclusao()) painel->mostrar(*c);
  layout->addWidget(painel, 1);
  auto* fechar = new QPushButton(QStringLiteral("Fechar"), &dialogo);
  connect(fechar, &QPushButton::clicked, &dialogo, &QDialog::accept);
  auto* linhaBotao = new QHBoxLayout;
  linhaBotao->addStretch(1);
  linhaBotao->addWidget(fechar);
  layout->addLayout(linhaBotao);
  dialogo.resize(1100, 640);
  dialogo.exec();
}

// Without a run no other thread holds the context, so the flag in it can be set directly.
void TfrmGeraArquivoTXT::cancelar() {
  // During a run the context belongs to the run's thread: the stop request reaches it
  // through the port's thread-safe flag.
  if (execucao_)
    execucao_->cancelar();
  else
    pad_.ctx.Parar = true;
}

// The lock lasts as long as the object in bloqueio_: creating it locks the listed widgets, and
// reset() destroys it to release them. btnGerar_ is not in the list; gerarArquivos() switches it
// separately.
void TfrmGeraArquivoTXT::bloquearDuranteExecucao(bool bloquear) {
  if (!bloquear) {
    bloqueio_.reset();
    return;
  }
  // Everything but the progress and Cancel: the choices, the other tabs, the tab bar.
  QList<QWidget*> controles{abas_->tabBar()};
  for (int i = 0; i < abas_->count(); ++i)
    if (abas_->widget(i) != rolagemGeracao_) controles << abas_->widget(i);
  // The group box around the bars and the status label, left out so that they keep showing the
  // progress.
  const QWidget* progresso = barraParte_->parentWidget();
  // Direct children are enough: they are the group boxes and the previous-year controls, whose
  // inner fields go with them.
  for (QWidget* w : rolagemGeracao_->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (w != progresso) controles << w;
  bloqueio_ = std::make_unique<BloqueioExecucao>(this, controles);
}

// Moves the focus to the nearest usable field in the given direction. In entity mode, going
// forward from the entity (position 2) skips the hidden group (3) and stops at the folder (4). A
// widget outside the list does nothing, and going back from the month stays there.
void TfrmGeraArquivoTXT::navegar(QWidget* atual, bool proximo) {
  const qsizetype i = ordemCampos_.indexOf(atual);
  if (i < 0) return;
  const qsizetype n = ordemCampos_.size();
  for (qsizetype j = proximo ? i + 1 : i - 1; j >= 0 && j < n; j += proximo ? 1 : -1) {
    QWidget* w = ordemCampos_[j];
    // isVisibleTo(this) rejects the row hidden by aoMudarModo() without depending on the screen
    // itself being shown.
    if (w->isVisibleTo(this) && w->isEnabled()) {
      w->setFocus(proximo ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return;
    }
  }
  // Past the last field the next step is the run, not the month again.
  if (proximo && btnGerar_->isEnabled()) btnGerar_->setFocus(Qt::TabFocusReason);
}

bool TfrmGeraArquivoTXT::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::KeyPress) {
    auto* w = qobject_cast<QWidget*>(objeto);
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    // Buttons are treated first and leave this branch, so the arrow keys on them keep their usual
    // effect and do not reach navegar().
    if (auto* botao = qobject_cast<QPushButton*>(w)) {
      if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && botao->isEnabled()) {
        botao->click();
        return true;
      }
      return QWidget::eventFilter(objeto, evento);
    }
    const bool combo = qobject_cast<QComboBox*>(w) != nullptr;
    // In a combo box the arrows keep choosing items; Enter moves on.
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || (!combo && tecla == Qt::Key_Down)) {
      navegar(w, true);
      return true;
    }
    // Up goes back one field, except in a combo box, where it changes the item.
    if (!combo && tecla == Qt::Key_Up) {
      navegar(w, false);
      return true;
    }
  }
  return QWidget::eventFilter(objeto, evento);
}

void TfrmGeraArquivoTXT::closeEvent(QCloseEvent* evento) {
  // Refused while a run lasts: Cancel stops it after the file being built.
  if (executando_) {
    evento->ignore();
    return;
  }
  // Saves here too, so choices changed without starting a run are remembered.
  gravarEscolhasLembradas();
  QWidget::closeEvent(evento);
}

}  // namespace mavik::ui
