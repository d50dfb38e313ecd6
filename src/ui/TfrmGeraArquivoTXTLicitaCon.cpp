/*
 * Runs the LicitaCon screen, where the choices become one selection that TdmLicitacon checks or
 * generates from while the window stays alive. Both runs go through executarEmSegundoPlano, which
 * locks the choices, keeps the screen's thread hearing Cancel and comes back once the operation
 * has ended. The result then decides the focus, the summary and the problem pane, which
 * mostrarPainel builds from the data module's lines. That pane's text is also what the print
 * preview lays out. Folder and mode are read from the ini file at opening and written back on
 * closing.
 */
#include "ui/TfrmGeraArquivoTXTLicitaCon.h"

#include "app/ContextoAplicacao.h"
#include "app/EscolhaEntidade.h"
#include "app/ExecucaoEmSegundoPlano.h"
#include "app/Mensagens.h"
#include "app/banco/Tdm.h"
#include "app/configuracao/ArquivoIni.h"
#include "app/erros/Erros.h"
#include "app/texto/FuncoesNumero.h"
#include "ui/BloqueioExecucao.h"
#include "ui/CampoEntidade.h"
#include "ui/InteracaoComBarra.h"
#include "ui/InteracaoQt.h"
#include "ui/TFrmSelecaoLicit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QSqlQuery>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace mavik::ui {
namespace {

// Section shared by the reads in the constructor and the writes in closeEvent; both must use the
// same name or the remembered choices are not found again.
const QString kSecaoIni = QStringLiteral("MAVIK");

// Null when the interaction port in use is not an InteracaoQt, so the caller tests the pointer
// before using it.
InteracaoQt* portaQt() { return dynamic_cast<InteracaoQt*>(&interacao()); }

}  // namespace

QDate dataReferenciaPadrao(const QDate& hoje, int exercicio) {
  // A year text that is not a number arrives here as 0 from toInt(), and today is then the date
  // offered.
  if (exercicio < 1) return hoje;
  if (hoje.year() > exercicio) return QDate(exercicio, 12, 31);
  if (hoje.year() < exercicio) return QDate(exercicio, 1, 31);
  if (hoje.month() == 1) return hoje;  // no month of the exercise closed yet
  // Only the month of this date is used. addMonths shortens the day where needed: 31/03/2024
  // becomes 29/02/2024, so the month is still February and not skipped.
  const QDate mesAnterior = hoje.addMonths(-1);
  // With 15/05/2024 and exercise 2024 the previous month is 4, which gives 30/04/2024. January has
  // already returned above, so the month cannot fall back into the year before.
  return QDate(exercicio, mesAnterior.month(), UltimoDiaMes(mesAnterior.month(), exercicio));
}

// The new screen belongs to `pai` through Qt's parent ownership; with a null parent the caller has
// to delete it.
TfrmGeraArquivoTXTLicitaCon* TfrmGeraArquivoTXTLicitaCon::criar(ContextoAplicacao& contexto, QWidget* pai) {
  return new TfrmGeraArquivoTXTLicitaCon(contexto.dm(), contexto.configuracao().arquivoMavikParamUsuario(),
                                         pai);
}

// The data module is created in the initializer list because the two CampoEntidade fields below
// need its connection. The remembered choices are loaded last, when every widget that the change
// handlers touch exists.
TfrmGeraArquivoTXTLicitaCon::TfrmGeraArquivoTXTLicitaCon(Tdm& dm, const QString& arquivoMavikParam,
                                                         QWidget* pai)
    : QWidget(pai), lc_(std::make_unique<TdmLicitacon>(dm)), arquivoMavikParam_(arquivoMavikParam) {
  setObjectName(QStringLiteral("frmGeraArquivoTXTLicitaCon"));
  setWindowTitle(QStringLiteral("Gerar Arquivos para o LICITACON"));

  auto* layout = new QVBoxLayout(this);
  titulo_ = new QLabel(QStringLiteral("L I C I T A C O N .::: ") + dm.Mexer + QStringLiteral(" :::. "), this);
  titulo_->setObjectName(QStringLiteral("lblTitulo"));
  QFont fonte = titulo_->font();
  fonte.setBold(true);
  fonte.setPointSizeF(fonte.pointSizeF() * 1.6);
  titulo_->setFont(fonte);
  titulo_->setAlignment(Qt::AlignCenter);
  titulo_->setStyleSheet(QStringLiteral("QLabel { background: #3C5A78; color: white; padding: 8px; }"));
  layout->addWidget(titulo_);

  // The choices above, the problem pane below them once it has something to show: the
  // person sees the problems and the choices that produced them together.
  divisor_ = new QSplitter(Qt::Vertical, this);
  auto* pagina = new QWidget(divisor_);
  auto* lp = new QVBoxLayout(pagina);

  auto* grupoPasta = grupoPasta_ = new QGroupBox(QStringLiteral("Salvar Arquivos do LicitaCon em:"), pagina);
  auto* gp = new QHBoxLayout(grupoPasta);
  edCaminho_ = new QLineEdit(grupoPasta);
  edCaminho_->setObjectName(QStringLiteral("edCaminho"));
  auto* btnPasta = new QToolButton(grupoPasta);
  btnPasta->setText(QStringLiteral("..."));
  btnPasta->setToolTip(QStringLiteral("Escolher a pasta dos arquivos"));
  gp->addWidget(edCaminho_, 1);
  gp->addWidget(btnPasta);
  lp->addWidget(grupoPasta);
  connect(btnPasta, &QToolButton::clicked, this, [this] {
    const QString pasta = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Salvar Arquivos do LicitaCon em"), edCaminho_->text());
    // An empty string means the folder dialog was cancelled, and the path already typed stays. A
    // chosen folder is stored with a trailing separator in the platform's own style.
    if (!pasta.isEmpty()) edCaminho_->setText(QDir::toNativeSeparators(pasta + QLatin1Char('/')));
  });

  auto* grupoDados = grupoDados_ = new QGroupBox(pagina);
  auto* gd = new QFormLayout(grupoDados);
  // The end of the last month closed in the exercise: today would report a month still
  // open, or fall outside the exercise once its year is over.
  editfim_ =
      new QDateEdit(dataReferenciaPadrao(QDate::currentDate(), dm.Mexer.trimmed().toInt()), grupoDados);
  editfim_->setObjectName(QStringLiteral("editfim"));
  editfim_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  editfim_->setCalendarPopup(true);
  avisoData_ = new QLabel(grupoDados);
  avisoData_->setObjectName(QStringLiteral("lblAvisoData"));
  avisoData_->setStyleSheet(QStringLiteral("QLabel { color: #B00000; }"));
  auto* linhaData = new QHBoxLayout;
  linhaData->addWidget(editfim_);
  linhaData->addWidget(avisoData_, 1);
  gd->addRow(QStringLiteral("Data"), linhaData);
  // Connected after the initial date is set, so that date raises no signal; the call to
  // aoMudarData at the end of the constructor covers it.
  connect(editfim_, &QDateEdit::dateChanged, this, &TfrmGeraArquivoTXTLicitaCon::aoMudarData);
  cbGerarPor_ = new QComboBox(grupoDados);
  cbGerarPor_->setObjectName(QStringLiteral("cbGerarPor"));
  // The order matters: index 0 is the entity and index 1 the group, and the restored choice below
  // is set by index.
  cbGerarPor_->addItems({kPorEntidade, kPorGrupo});
  cbGerarPor_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  gd->addRow(QStringLiteral("Gerar LICITACON por:"), cbGerarPor_);
  entidade_ = new CampoEntidade(lc_->conexao(), CampoEntidade::Modo::Entidade, grupoDados);
  entidade_->setObjectName(QStringLiteral("campoEntidade"));
  gd->addRow(QStringLiteral("Entidade"), entidade_);
  grupo_ = new CampoEntidade(lc_->conexao(), CampoEntidade::Modo::Grupo, grupoDados);
  grupo_->setObjectName(QStringLiteral("campoGrupo"));
  gd->addRow(QStringLiteral("Grupo de Entidade"), grupo_);
  // Kept so that aoMudarModo can hide a whole row, label included, instead of the field alone.
  layoutEntidade_ = gd;
  lp->addWidget(grupoDados);
  connect(cbGerarPor_, &QComboBox::currentIndexChanged, this, &TfrmGeraArquivoTXTLicitaCon::aoMudarModo);

  // The two bars of the form; the run advances the overall one file by file.
  auto* grupoProgresso = new QGroupBox(QStringLiteral(" Progresso"), pagina);
  auto* gr = new QFormLayout(grupoProgresso);
  barraArquivo_ = new QProgressBar(grupoProgresso);
  barraGeral_ = new QProgressBar(grupoProgresso);
  barraArquivo_->setObjectName(QStringLiteral("barraArquivo"));
  barraGeral_->setObjectName(QStringLiteral("barraGeral"));
  barraGeral_->setMaximum(22);
  for (QProgressBar* b : {barraArquivo_, barraGeral_}) b->setValue(0);
  gr->addRow(QStringLiteral("Arquivo:"), barraArquivo_);
  gr->addRow(QStringLiteral("Geral:"), barraGeral_);
  lp->addWidget(grupoProgresso);
  lp->addStretch(1);
  divisor_->addWidget(pagina);

  mErro_ = new QPlainTextEdit(divisor_);
  mErro_->setObjectName(QStringLiteral("mErro"));
  mErro_->setReadOnly(true);
  // Hidden until mostrarPainel has lines for it, so the choices take the full height at first.
  mErro_->setVisible(false);
  divisor_->addWidget(mErro_);
  // Index 1 is the problem pane: extra height from enlarging the window goes to it, not to the
  // choices.
  divisor_->setStretchFactor(1, 1);
  layout->addWidget(divisor_, 1);

  auto* botoes = new QHBoxLayout;
  btnGerar_ = new QPushButton(QStringLiteral("Gerar Arquivos"), this);
  btnGerar_->setObjectName(QStringLiteral("btnGerar"));
  btnVerificar_ = new QPushButton(QStringLiteral("Verificar Inconsistências"), this);
  btnVerificar_->setObjectName(QStringLiteral("btnVerificar"));
  btnImprimir_ = new QPushButton(QStringLiteral("Imprimir Erros"), this);
  btnImprimir_->setObjectName(QStringLiteral("btnImprimir"));
  btnCancelar_ = new QPushButton(QStringLiteral("Cancelar"), this);
  btnCancelar_->setObjectName(QStringLiteral("btnCancelar"));
  btnLiberar_ = new QPushButton(QStringLiteral("Liberar Licitação/Contrato"), this);
  btnLiberar_->setObjectName(QStringLiteral("btnLiberar"));
  // In a dialog, Enter would press an auto-default button that has the focus; these buttons start
  // long or lasting work, so they need a deliberate click.
  btnLiberar_->setAutoDefault(false);
  botoes->addWidget(btnLiberar_);
  botoes->addStretch(1);
  for (QPushButton* b : {btnGerar_, btnVerificar_, btnImprimir_, btnCancelar_}) {
    b->setMinimumSize(130, 30);
    b->setAutoDefault(false);
    botoes->addWidget(b);
  }
  // mostrarPainel shows it again once the data module has recorded problems.
  btnImprimir_->setVisible(false);
  layout->addLayout(botoes);
  connect(btnGerar_, &QPushButton::clicked, this, &TfrmGeraArquivoTXTLicitaCon::gerarArquivos);
  connect(btnVerificar_, &QPushButton::clicked, this, &TfrmGeraArquivoTXTLicitaCon::verificarInconsistencias);
  connect(btnImprimir_, &QPushButton::clicked, this, &TfrmGeraArquivoTXTLicitaCon::imprimirErros);
  connect(btnCancelar_, &QPushButton::clicked, this, &TfrmGeraArquivoTXTLicitaCon::cancelar);
  connect(btnLiberar_, &QPushButton::clicked, this, &TfrmGeraArquivoTXTLicitaCon::liberar);

  // Opening: the remembered folder and choice, then the client parameter row.
  const ArquivoIni ini(arquivoMavikParam_);
  edCaminho_->setText(ini.ler(kSecaoIni, QStringLiteral("CAMINHOLC")));
  // The second ini file is consulted only when the user's own file has no folder and the data
  // module knows a path for it. A folder remembered by the user therefore takes precedence.
  if (edCaminho_->text().isEmpty() && !lc_->arquivoMavikParamDados.isEmpty())
    edCaminho_->setText(ArquivoIni(lc_->arquivoMavikParamDados).ler(kSecaoIni, QStringLiteral("CAMINHOLC")));
  // Anything other than the exact group text, a missing key included, selects the entity mode.
  cbGerarPor_->setCurrentIndex(ini.ler(kSecaoIni, QStringLiteral("GERALICITACONPOR")) == kPorGrupo ? 1 : 0);
  // Called directly because setting index 0 on a combo already at 0 emits no signal, which would
  // leave both the entity and the group rows visible.
  aoMudarModo();
  aoMudarData();
  lc_->lerParametrosGerais();
}

// Defined here and not in the header, where BloqueioExecucao is only declared: the unique_ptr that
// holds it needs the complete type to delete it.
TfrmGeraArquivoTXTLicitaCon::~TfrmGeraArquivoTXTLicitaCon() = default;

// Only warns and refuses nothing itself: with exercise 2024, 02/01/2025 shows "Data fora do
// exercício 2024." and the date stays selected.
void TfrmGeraArquivoTXTLicitaCon::aoMudarData() {
  const QString exercicio = lc_->dm().Mexer.trimmed();
  const bool fora = editfim_->date().year() != exercicio.toInt();
  avisoData_->setText(fora ? QStringLiteral("Data fora do exercício ") + exercicio + QLatin1Char('.')
                           : QString());
  avisoData_->setVisible(fora);
}

// Hides one row and shows the other without clearing either, so switching back finds the code
// typed before.
void TfrmGeraArquivoTXTLicitaCon::aoMudarModo() {
  const bool grupo = cbGerarPor_->currentText() == kPorGrupo;
  layoutEntidade_->setRowVisible(entidade_, !grupo);
  layoutEntidade_->setRowVisible(grupo_, grupo);
}

// Copies the widgets' values into a plain structure, so the run on the other thread need not read
// any widget. Both codes are passed whatever the mode, the hidden field's too; `geraPor` tells
// which one applies.
SelecaoLicitacon TfrmGeraArquivoTXTLicitaCon::selecao() const {
  SelecaoLicitacon s;
  s.data = editfim_->date().toString(QStringLiteral("dd/MM/yyyy"));
  s.geraPor = cbGerarPor_->currentText();
  s.codEntidade = entidade_->codigo();
  s.codGrupo = grupo_->codigo();
  s.pasta = edCaminho_->text();
  return s;
}

void TfrmGeraArquivoTXTLicitaCon::mostrarPainel() {
  // After a run its summary stays above the problems, once the end message is closed.
  const QStringList linhas = resumo_.isEmpty() ? lc_->mErro : resumo_ + lc_->mErro;
  mErro_->setPlainText(linhas.join(QLatin1Char('\n')));
  // The print button follows the recorded problems and not the lines shown: a run that leaves only
  // a summary opens the pane without offering to print.
  const bool problemas = !lc_->erros.entradas().isEmpty();
  btnImprimir_->setVisible(problemas);
  const bool mostrar = !linhas.isEmpty();
  mErro_->setVisible(mostrar);
  if (mostrar) {
    // The choices keep their natural height; the pane takes the rest.
    const int escolhas = divisor_->widget(0)->minimumSizeHint().height();
    // With choices needing 300 pixels in a splitter of 800, the pane gets 500. At a height of 500
    // the qMax asks for 300 each, and QSplitter scales both down to fit, so the pane never opens
    // as a sliver.
    divisor_->setSizes({escolhas, qMax(escolhas, divisor_->height() - escolhas)});
    mErro_->setFocus();
  }
}

// Returns only when `operacao` has ended, which the callers rely on: their lambdas write to a
// local `resultado` by reference and it is read right afterwards. Events are still handled
// meanwhile, so the slots can be entered again and must test executando_.
void TfrmGeraArquivoTXTLicitaCon::executarEmSegundoPlano(const std::function<void()>& operacao) {
  executando_ = true;
  // A Cancel left over from an earlier job must not stop this one.
  if (InteracaoQt* porta = portaQt()) porta->definirCancelado(false);
  // Lives on this stack frame while execucao_ points to it for cancelar(); the pointer must be
  // cleared before this function is left, by return or by exception.
  InteracaoComBarra execucao(barraArquivo_, barraGeral_, nullptr);
  execucao_ = &execucao;
  bloquearDuranteExecucao(true);
  // Shared by the normal and the failing exit. The callback is dropped because it holds a
  // reference to `segundoPlano`, which no longer exists once the try block is left.
  const auto fim = [this] {
    lc_->antesDaPergunta = nullptr;
    execucao_ = nullptr;
    bloquearDuranteExecucao(false);
    executando_ = false;
  };
  try {
    // The checks and the run query on a thread of their own with their own attachment:
    // this one keeps painting the screen and the wait window and hears Cancel. The data
    // module belongs to that thread until it ends.
    ExecucaoEmSegundoPlano segundoPlano(execucao, &lc_->dm());
    // The problems are on the screen before the question whether to go on.
    lc_->antesDaPergunta = [this, &segundoPlano] {
      segundoPlano.naThreadDaTela([this] { mostrarPainel(); });
    };
    segundoPlano.executar(operacao);
  } catch (...) {
    // The screen is unlocked before the error travels on, and the problems gathered so far are
    // shown. The exception also leaves the calling slot, so ultimo_ keeps the result of the run
    // before.
    fim();
    mostrarPainel();
    throw;  // the application's error handler explains it
  }
  fim();
}

void TfrmGeraArquivoTXTLicitaCon::gerarArquivos() {
  // executando_ covers this screen and emAndamento() a background run started elsewhere; the
  // request is dropped silently in both cases.
  if (executando_ || ExecucaoEmSegundoPlano::emAndamento()) return;
  mErro_->clear();
  resumo_.clear();
  // Taken on the screen's thread before the run starts; the lambda below uses this copy.
  const SelecaoLicitacon s = selecao();
  for (QProgressBar* b : {barraArquivo_, barraGeral_}) b->setValue(0);
  ResultadoLicitacon resultado = ResultadoLicitacon::RecusadoEscolha;
  // The lock is already lifted when this returns, so disabling btnGerar_ further down comes after
  // the unlocking.
  executarEmSegundoPlano([&] { resultado = lc_->GerarArquivos(s); });
  ultimo_ = resultado;
  // Only these two results carry a summary. Its lines are separated by carriage returns and empty
  // ones are dropped: "A\r\rB" gives "A" and "B".
  if (ultimo_ == ResultadoLicitacon::Sucesso || ultimo_ == ResultadoLicitacon::ComErros)
    resumo_ = lc_->resumoGeracao().split(QLatin1Char('\r'), Qt::SkipEmptyParts);
  // Once a generation started, the button stays off until the screen is opened again.
  if (ultimo_ != ResultadoLicitacon::RecusadoEscolha && ultimo_ != ResultadoLicitacon::RecusadoValidacao &&
      ultimo_ != ResultadoLicitacon::Desistiu)
    btnGerar_->setEnabled(false);
  // Puts the focus on the field of the mode in use, the one visible, and leaves without refreshing
  // the pane.
  if (ultimo_ == ResultadoLicitacon::RecusadoEscolha) {
    (cbGerarPor_->currentText() == kPorGrupo ? grupo_ : entidade_)->caixa()->setFocus();
    return;
  }
  mostrarPainel();
}

// Same path as gerarArquivos with the checks alone: no summary is filled, so the pane holds just
// the problems, and btnGerar_ is not disabled whatever the result.
void TfrmGeraArquivoTXTLicitaCon::verificarInconsistencias() {
  if (executando_ || ExecucaoEmSegundoPlano::emAndamento()) return;
  mErro_->clear();
  resumo_.clear();
  const SelecaoLicitacon s = selecao();
  ResultadoLicitacon resultado = ResultadoLicitacon::RecusadoValidacao;
  executarEmSegundoPlano([&] { resultado = lc_->Verificar(s); });
  ultimo_ = resultado;
  mostrarPainel();
}

// btnCancelar_ is left out of the widgets locked during a run, so this slot can be reached in the
// middle of one. A non-null execucao_ is what tells that a run is going on.
void TfrmGeraArquivoTXTLicitaCon::cancelar() {
  // During a run the run values belong to its thread: the stop request reaches it through
  // the port's thread-safe flag.
  if (execucao_)
    execucao_->cancelar();
  else
    lc_->ctx.Parar = true;
}

// The lock lasts as long as the BloqueioExecucao object, so releasing it means destroying that
// object. A new button that starts work or changes the choices has to be added to this list.
void TfrmGeraArquivoTXTLicitaCon::bloquearDuranteExecucao(bool bloquear) {
  // Everything but the progress and Cancel.
  if (bloquear)
    bloqueio_ = std::make_unique<BloqueioExecucao>(
        this, QList<QWidget*>{grupoPasta_, grupoDados_, btnGerar_, btnVerificar_, btnImprimir_, btnLiberar_});
  else
    bloqueio_.reset();
}

void TfrmGeraArquivoTXTLicitaCon::liberar() {
  if (executando_) return;
  const bool grupo = cbGerarPor_->currentText() == kPorGrupo;
  // Only the code of the mode in use is required; a code of blanks counts as empty.
  if (!grupo && entidade_->codigo().trimmed().isEmpty()) {
    Mensagem(QStringLiteral("Informe a Entidade Contábil!"), TipoMensagem::Aviso);
    return;
  }
  if (grupo && grupo_->codigo().trimmed().isEmpty()) {
    Mensagem(QStringLiteral("Informe o Grupo de Entidade Contábil!"), TipoMensagem::Aviso);
    return;
  }
  // The run values of the choice; only the entity filter is used from them. An unknown
  // entity or an empty group leaves no filter: the list would show every entity's, so
  // the refusal is shown instead.
  lc_->TEM_ERRO(selecao());
  // The filter alone decides: other problems that TEM_ERRO may have found do not keep the list
  // from opening.
  if (lc_->ctx.FILTRO_EMPRESA.trimmed().isEmpty()) {
    mostrarPainel();
    return;
  }
  // Modal and on the stack: exec() returns when the list is closed, and the filter is taken from
  // the check just made.
  TFrmSelecaoLicit lista(lc_->conexao(), lc_->ctx.FILTRO_EMPRESA, lc_->dm().Mexer.trimmed().toInt(), this);
  lista.exec();
}

void TfrmGeraArquivoTXTLicitaCon::imprimirErros() {
  // Tests the pane's text, since that is what gets printed, a run's summary included. The slot is
  // public, so it can be called while the button is hidden.
  if (mErro_->toPlainText().trimmed().isEmpty()) {
    Mensagem(QStringLiteral("Nenhum Erro foi Encontrado."), TipoMensagem::Informacao);
    return;
  }
  QPrinter impressora(QPrinter::HighResolution);
  impressora.setPageSize(QPageSize(QPageSize::A4));
  impressora.setPageOrientation(QPageLayout::Portrait);
  impressora.setPageMargins(QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter);
  QPrintPreviewDialog previa(&impressora, this);
  previa.setWindowTitle(QStringLiteral("RELAÇÃO DE PROBLEMAS ENCONTRADOS"));
  // The dialog emits this each time it needs its pages, for example after a change of orientation.
  // desenharErros therefore lays everything out again from the printer it receives and keeps
  // nothing between calls.
  connect(&previa, &QPrintPreviewDialog::paintRequested, this, &TfrmGeraArquivoTXTLicitaCon::desenharErros);
  previa.exec();
}

void TfrmGeraArquivoTXTLicitaCon::desenharErros(QPrinter* impressora) {
  // The header band: the client entity's name, address and tax number when its MNOME is
  // "T", else the client row's; the exercise and the page.
  QString nome, endereco, cnpj;
  QSqlQuery q = lc_->conexao().consultar(
      QStringLiteral("SELECT E.MNOME, E.NOME, E.ENDERECO, E.CGC, C.CLNT1, C.ENDERE, C.CGC "
                     "FROM CADCLI C LEFT JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA"));
  if (q.next()) {
    // Columns 1 to 3 are the entity's name, address and tax number, and 4 to 6 the client's. "T"
    // reads 1, 2, 3; any other value reads 4, 5, 6, as does the null that the left join gives for
    // a client without a matching entity. With no client row the three texts stay empty.
    const int base = q.value(0).toString().trimmed() == u"T" ? 1 : 4;
    nome = q.value(base).toString().trimmed();
    endereco = q.value(base + 1).toString().trimmed();
    cnpj = q.value(base + 2).toString().trimmed();
  }
  QPainter p(impressora);
  // The painter's origin is already the corner of the printable area, so the rectangle is moved to
  // start at 0,0; otherwise the margins would count twice. Only its width and height are used
  // below.
  const QRectF area =
      impressora->pageLayout()
          .paintRectPixels(impressora->resolution())
          .translated(-impressora->pageLayout().paintRectPixels(impressora->resolution()).topLeft());
  QFont normal(QStringLiteral("Sans Serif"), 9);
  QFont negrito = normal;
  negrito.setBold(true);
  p.setFont(normal);
  // Metrics come from the painter and so are in the printer's pixels; the screen's metrics would
  // give rows far too small at high resolution.
  const qreal linha = p.fontMetrics().lineSpacing();
  // Seven rows: four of client data and exercise, the title in the fifth, "Erro:" at 5.5 and the
  // rule at 6.7. The problem rows start below, at 7.
  const qreal cabecalho = linha * 7;
  const qreal largura = area.width();

  // The pane's text laid out in the page width.
  QList<QString> linhas;
  for (const QString& paragrafo : mErro_->toPlainText().split(QLatin1Char('\n'))) {
    // Given the printer as its device so that the wrapping uses the same font measures as the
    // drawing.
    QTextLayout layout(paragrafo, normal, impressora);
    layout.beginLayout();
    bool alguma = false;
    for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
      // The width has to be set before the line's length is read: it decides where the text breaks
      // and where the next createLine starts.
      l.setLineWidth(largura);
      linhas << paragrafo.mid(l.textStart(), l.textLength());
      alguma = true;
    }
    layout.endLayout();
    // A paragraph for which the layout gives no line still takes a blank row, which keeps the
    // spacing of the pane.
    if (!alguma) linhas << QString();
  }
  // Two rows are kept free at the foot for the closing rule. With a height of 6000 and rows of 60,
  // (6000 - 420 - 120) / 60 gives 91 rows. The minimum of 1 prevents a division by zero below on
  // very short paper.
  const int porPagina = qMax(1, static_cast<int>((area.height() - cabecalho - linha * 2) / linha));
  // Rounds up: 200 rows at 91 per page give (200 + 90) / 91 = 3 pages, while exactly 182 give 2.
  const int paginas = qMax(1, static_cast<int>((linhas.size() + porPagina - 1) / porPagina));
  for (int pagina = 0; pagina < paginas; ++pagina) {
    // Only between pages: the printer starts on its first page, and a call before it would leave a
    // blank sheet.
    if (pagina > 0) impressora->newPage();
    p.setFont(negrito);
    p.drawText(QRectF(0, 0, largura, linha), nome);
    p.setFont(normal);
    p.drawText(QRectF(0, linha, largura, linha), endereco);
    p.drawText(QRectF(0, linha * 2, largura, linha), QStringLiteral("CNPJ: ") + cnpj);
    p.drawText(QRectF(0, linha * 3, largura, linha), QStringLiteral("Exercício: ") + lc_->dm().Mexer);
    // Uses the same rectangle as the name, aligned to the right, so both share the first row.
    p.drawText(QRectF(0, 0, largura, linha), Qt::AlignRight,
               QStringLiteral("Página %1 de %2").arg(pagina + 1).arg(paginas));
    p.setFont(negrito);
    p.drawText(QRectF(0, linha * 4, largura, linha), Qt::AlignHCenter,
               QStringLiteral("RELAÇÃO DE PROBLEMAS ENCONTRADOS"));
    p.drawText(QRectF(0, linha * 5.5, largura, linha), QStringLiteral("Erro:"));
    p.setFont(normal);
    p.drawLine(QPointF(0, cabecalho - linha * 0.3), QPointF(largura, cabecalho - linha * 0.3));
    for (int i = 0; i < porPagina; ++i) {
      // With 91 rows per page the third page starts at index 182; of 200 rows it draws 18 and then
      // leaves the loop.
      const int indice = pagina * porPagina + i;
      if (indice >= linhas.size()) break;
      p.drawText(QRectF(0, cabecalho + i * linha, largura, linha), linhas.at(indice));
    }
    p.drawLine(QPointF(0, area.height() - linha), QPointF(largura, area.height() - linha));
  }
}

void TfrmGeraArquivoTXTLicitaCon::closeEvent(QCloseEvent* evento) {
  // Closing is refused while a run lasts, because its thread is still working with the data module
  // that this screen owns.
  if (executando_) {
    evento->ignore();
    return;
  }
  // Without a path there is nowhere to remember the choices, and the screen just closes.
  if (!arquivoMavikParam_.isEmpty()) {
    try {
      ArquivoIni ini(arquivoMavikParam_);
      ini.escrever(kSecaoIni, QStringLiteral("GERALICITACONPOR"), cbGerarPor_->currentText());
      ini.escrever(kSecaoIni, QStringLiteral("CAMINHOLC"), edCaminho_->text());
      // The folder must exist before salvar() can create the file in it, as on a profile's first
      // use.
      QDir().mkpath(QFileInfo(arquivoMavikParam_).absolutePath());
      ini.salvar();
    } catch (const ErroMavik&) {
      // Remembered choices are a convenience: a read-only profile must not stop closing.
    }
  }
  QWidget::closeEvent(evento);
}

}  // namespace mavik::ui
