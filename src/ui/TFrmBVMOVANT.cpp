/*
 * Collects one ledger file per period and drives the two steps, validation and creation. Each row
 * is an editable box, so a path can be typed or picked through the chooser, and arquivos() turns
 * the rows into a list in period order for both steps. A successful validar() enables the creation
 * button, and a later change to any row disables it again.
 */
#include "ui/TFrmBVMOVANT.h"

#include "app/Mensagens.h"
#include "pad/CriacaoBVMOVANT.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mavik::ui {
namespace {

const QString kOutroDiretorio = QStringLiteral("Outro Diretório...");

}  // namespace

TFrmBVMOVANT::TFrmBVMOVANT(ConexaoFB& conexao, const DonoImportacao& dono, const QString& pastaDados,
                           QWidget* pai)
    : QDialog(pai), conexao_(conexao), dono_(dono), pastaDados_(pastaDados) {
  setObjectName(QStringLiteral("TFrmBVMOVANT"));
  setWindowTitle(QStringLiteral("4.4.5. Arquivo BVMOVANT.TXT "));
  // The default chooser; being a public member, it can be replaced after construction.
  escolherArquivo = [](QWidget* p, const QString& inicio) {
    return QFileDialog::getOpenFileName(p, QStringLiteral("Arquivo do ano anterior"), inicio,
                                        QStringLiteral("Arquivos de Incorporação (*.TXT *.txt)"));
  };

  auto* layout = new QVBoxLayout(this);
  auto* grade = new QGridLayout;
  int linha = 0;
  for (const PeriodoBVMOVANT& p : periodosBVMOVANT(dono.exercicio)) {
    auto* rotulo = new QLabel(p.rotulo, this);
    auto* caixa = new QComboBox(this);
    caixa->setObjectName(QStringLiteral("cbPeriodo%1").arg(linha + 1));
    caixa->setEditable(true);
    caixa->addItem(kOutroDiretorio);
    // Adding the first item selects it, so the selection is cleared to start blank. This comes
    // before the text signal is connected, as btnCriar_ is still null here.
    caixa->setCurrentIndex(-1);
    caixa->setMinimumWidth(420);
    // A copy for the handler to capture, because linha goes on counting after this row.
    const int periodo = linha;
    connect(caixa, &QComboBox::activated, this, [this, periodo](int i) { aoEscolherItem(periodo, i); });
    // A changed file must be validated again.
    connect(caixa, &QComboBox::editTextChanged, this, [this] { btnCriar_->setEnabled(false); });
    grade->addWidget(rotulo, linha, 0);
    grade->addWidget(caixa, linha, 1);
    caixas_ << caixa;
    ++linha;
  }
  grade->setColumnStretch(1, 1);
  layout->addLayout(grade);
  layout->addStretch(1);

  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  btnValidar_ = new QPushButton(QStringLiteral("&Validar"), this);
  btnCriar_ = new QPushButton(QStringLiteral("&Criar"), this);
  for (QPushButton* b : {btnValidar_, btnCriar_}) {
    // Otherwise Enter typed in one of the boxes could press a button of the dialog.
    b->setAutoDefault(false);
    b->setMinimumWidth(110);
    botoes->addWidget(b);
  }
  btnCriar_->setEnabled(false);
  layout->addLayout(botoes);
  connect(btnValidar_, &QPushButton::clicked, this, &TFrmBVMOVANT::validar);
  connect(btnCriar_, &QPushButton::clicked, this, &TFrmBVMOVANT::criar);
}

// Keeps one entry per period, empty where nothing was chosen, so that a position in the list
// always identifies its period.
QStringList TFrmBVMOVANT::arquivos() const {
  QStringList a;
  for (const QComboBox* c : caixas_) {
    const QString t = c->currentText().trimmed();
    a << (t == kOutroDiretorio ? QString() : t);
  }
  return a;
}

void TFrmBVMOVANT::aoEscolherItem(int periodo, int indice) {
  QComboBox* caixa = caixas_[periodo];
  // Text typed and confirmed with Enter can become an item of the box too; picking such an item
  // keeps it as the path.
  if (caixa->itemText(indice) != kOutroDiretorio) return;
  const QString escolhido = escolherArquivo ? escolherArquivo(this, pastaDados_) : QString();
  // Removes the chooser's own caption from the row. Cancelling leaves the row blank, even if it
  // held a path before.
  caixa->setCurrentIndex(-1);
  caixa->setEditText(escolhido.isEmpty() ? QString() : QDir::toNativeSeparators(escolhido));
}

bool TFrmBVMOVANT::validar() {
  // Switched off first, so that a failed check leaves creation unavailable.
  btnCriar_->setEnabled(false);
  const QStringList erros = ValidaArquivosBVMOVANT(dono_.exercicio, arquivos());
  if (!erros.isEmpty()) {
    Mensagem(erros.join(QStringLiteral("\r")));
    return false;
  }
  Mensagem(QStringLiteral("Arquivos BAL_VER.txt do ano anterior carregados com sucesso!"),
           TipoMensagem::Informacao);
  btnCriar_->setEnabled(true);
  return true;
}

// Reads the rows again and doesn't check that validar() has passed: that order is kept by the
// button's state, so code calling this slot directly must see to it.
bool TFrmBVMOVANT::criar() {
  const ResultadoImportacao r = CriaArquivoBVMOVANT(conexao_, dono_, arquivos());
  if (!r.ok) {
    Mensagem(r.mensagens.join(QStringLiteral("\r\r")), TipoMensagem::Erro);
    return false;
  }
  Mensagem(QStringLiteral("Arquivos BVMOVANT.txt criado com sucesso!"), TipoMensagem::Informacao);
  return true;
}

}  // namespace mavik::ui
