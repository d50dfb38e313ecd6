/*
 * Collects a month and an entity or group, passes them as one request to SequenciaContabil and
 * reacts to its result. While gerar runs, execucao_ points to the running interaction; that
 * pointer decides whether the second button cancels the run or closes the dialog. Inputs are
 * locked during the run and released before the result is handled. A completed run closes the
 * dialog and calls encerrarAplicacao; the other results leave it open.
 */
#include "ui/TFrmNumContabil.h"

#include "app/EscolhaEntidade.h"
#include "app/Interacao.h"
#include "ui/AjusteTela.h"
#include "ui/CampoEntidade.h"
#include "ui/InteracaoComBarra.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace mavik::ui {

TFrmNumContabil::TFrmNumContabil(ConexaoFB& conexao, int exercicio, QWidget* pai)
    : QDialog(pai), conexao_(conexao), exercicio_(exercicio) {
  setObjectName(QStringLiteral("FrmNumContabil"));
  setWindowTitle(QStringLiteral("Sequência Contábil"));
  auto* layout = new QVBoxLayout(this);

  auto* titulo = new QLabel(QStringLiteral("   NÚMERO DE CONTROLE CONTÁBIL SIAPC"), this);
  QFont fonte = titulo->font();
  fonte.setBold(true);
  fonte.setPointSizeF(fonte.pointSizeF() * 1.3);
  titulo->setFont(fonte);
  layout->addWidget(titulo);

  auto* campos = new QFormLayout;
  cbMes_ = new QComboBox(this);
  for (int m = 1; m <= 12; ++m) cbMes_->addItem(NomeMesSequencia(m), m);
  cbMes_->setPlaceholderText(QStringLiteral(" <Escolha o Mês>"));
  // Adding items to an empty combo selects the first one. Index -1 undoes that, so the placeholder
  // shows and the user has to pick a month.
  cbMes_->setCurrentIndex(-1);
  campos->addRow(QStringLiteral("Mês:"), cbMes_);

  cbGeraPor_ = new QComboBox(this);
  cbGeraPor_->addItems({kPorEntidade, kPorGrupo});
  campos->addRow(QStringLiteral("Gerar sequência contabil do PAD por:"), cbGeraPor_);

  painelEntidade_ = new QWidget(this);
  auto* le = new QFormLayout(painelEntidade_);
  le->setContentsMargins(0, 0, 0, 0);
  entidade_ = new CampoEntidade(conexao_, CampoEntidade::Modo::Entidade, painelEntidade_);
  le->addRow(QStringLiteral("Entidade:"), entidade_);
  painelGrupo_ = new QWidget(this);
  auto* lg = new QFormLayout(painelGrupo_);
  lg->setContentsMargins(0, 0, 0, 0);
  grupo_ = new CampoEntidade(conexao_, CampoEntidade::Modo::Grupo, painelGrupo_);
  lg->addRow(QStringLiteral("Grupo de Entidade:"), grupo_);
  layout->addLayout(campos);
  layout->addWidget(painelEntidade_);
  layout->addWidget(painelGrupo_);

  progresso_ = new QProgressBar(this);
  progresso_->setValue(0);
  layout->addWidget(progresso_);
  layout->addStretch(1);

  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  btnGerar_ = new QPushButton(QStringLiteral("&Gerar Sequência"), this);
  btnSair_ = new QPushButton(QStringLiteral("&Sair"), this);
  btnGerar_->setAutoDefault(false);
  btnSair_->setAutoDefault(false);
  botoes->addWidget(btnGerar_);
  botoes->addWidget(btnSair_);
  layout->addLayout(botoes);

  // Connected after the items were added, so the first selection raised no call; mostrarPainel is
  // called once below to set the starting panel.
  connect(cbGeraPor_, &QComboBox::currentIndexChanged, this, &TFrmNumContabil::mostrarPainel);
  connect(btnGerar_, &QPushButton::clicked, this, &TFrmNumContabil::gerar);
  connect(btnSair_, &QPushButton::clicked, this, [this] {
    // During a run the button asks it to stop; the run rolls everything back.
    if (execucao_)
      execucao_->cancelar();
    else
      reject();
  });
  // The zero timer puts the exit off until control is back in the event loop, after gerar and the
  // closing of the dialog have finished.
  encerrarAplicacao = [] { QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); }); };
  mostrarPainel();
  ajustarATela(this, QSize(620, 260));
}

// Hides the panel not in use but keeps its code; gerar reads the code of the panel that matches
// the same combo text.
void TFrmNumContabil::mostrarPainel() {
  const bool porGrupo = cbGeraPor_->currentText() == kPorGrupo;
  painelEntidade_->setVisible(!porGrupo);
  painelGrupo_->setVisible(porGrupo);
}

// The second button is renamed but never disabled, since it is the way to stop a run.
void TFrmNumContabil::habilitar(bool sim) {
  btnGerar_->setEnabled(sim);
  cbMes_->setEnabled(sim);
  cbGeraPor_->setEnabled(sim);
  entidade_->setEnabled(sim);
  grupo_->setEnabled(sim);
  btnSair_->setText(sim ? QStringLiteral("&Sair") : QStringLiteral("&Cancelar"));
}

void TFrmNumContabil::gerar() {
  const bool porGrupo = cbGeraPor_->currentText() == kPorGrupo;
  PedidoSequencia pedido;
  // Month 0 stands for "none chosen"; a real choice carries 1 to 12 as item data.
  pedido.mes = cbMes_->currentIndex() >= 0 ? cbMes_->currentData().toInt() : 0;
  pedido.geraPor = cbGeraPor_->currentText();
  pedido.codigo = porGrupo ? grupo_->codigo() : entidade_->codigo();
  pedido.exercicio = exercicio_;
  // Renumbering locks the journal and ends the module: asked before anything changes.
  pedido.confirmar = [](const ResumoSequencia& resumo) {
    return interacao().mensagem(textoPerguntaSequencia(resumo), QStringLiteral("Atenção"),
                                TipoMensagem::Confirmacao, Botoes::SimNao) == Resposta::Sim;
  };

  ResultadoSequencia resultado;
  {
    habilitar(false);
    InteracaoComBarra execucao(progresso_);
    execucao_ = &execucao;
    // Restores the dialog on leaving the block, even through an exception. Being declared after
    // execucao, it is destroyed first, so execucao_ is null before the object it pointed to is
    // gone.
    struct Fim {
      TFrmNumContabil* tela;
      ~Fim() {
        tela->execucao_ = nullptr;
        tela->habilitar(true);
      }
    } fim{this};
    resultado = SequenciaContabil(conexao_).executar(pedido);
  }
  // Handled after the block because the fields are enabled again by then; a disabled widget could
  // not take the focus.
  switch (resultado) {
    case ResultadoSequencia::SemMes:
      cbMes_->setFocus();
      break;
    case ResultadoSequencia::SemEntidade:
      entidade_->caixa()->setFocus();
      break;
    case ResultadoSequencia::SemGrupo:
      grupo_->caixa()->setFocus();
      break;
    case ResultadoSequencia::Concluida:
      accept();
      if (encerrarAplicacao) encerrarAplicacao();
      break;
    case ResultadoSequencia::Recusada:
    case ResultadoSequencia::Cancelada:
    case ResultadoSequencia::Desistida:
      // Nothing was completed, so the bar returns to zero and the dialog is ready for another try.
      progresso_->setValue(0);
      break;
  }
}

}  // namespace mavik::ui
