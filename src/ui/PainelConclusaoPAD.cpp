/*
 * Builds the result panel once, empty, and refills it for each finished run. mostrar() starts from
 * limpar(), fills the table of files, the notices and the entries of the earlier checks, and then
 * the tree of rules with a coloured headline that counts them. The notices and the entries take up
 * room only when there are some. The table's columns come from conferencia::medidasResumo() both
 * when it is built and when it is filled, so the two must see the same list in the same order.
 */
#include "ui/PainelConclusaoPAD.h"

#include "pad/ConclusaoPAD.h"

#include <QColor>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace mavik::ui {

namespace {

// Capitalises the first letter for a column heading; the name must not be empty, since its first
// character is accessed directly.
QString rotuloMedida(const QString& medida) {
  QString m = medida;
  m[0] = m[0].toUpper();
  return m;
}

}  // namespace

// Groups the integer digits in threes, working from the right so that earlier insertions don't
// shift the positions still to come. For "-1234567,89" the sign and ",89" are set aside, dots go
// in at 4 and then 1, and the result is "-1.234.567,89". With three digits or fewer the loop
// doesn't run. The input must use a comma for the decimals: a dot would be counted as a digit.
QString valorContabil(const QString& textoComVirgula) {
  const bool negativo = textoComVirgula.startsWith(u'-');
  QString inteiro = textoComVirgula.mid(negativo ? 1 : 0);
  const qsizetype virgula = inteiro.indexOf(u',');
  const QString decimais = virgula < 0 ? QString() : inteiro.mid(virgula);
  if (virgula >= 0) inteiro.truncate(virgula);
  for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3) inteiro.insert(i, u'.');
  return (negativo ? QStringLiteral("-") : QString()) + inteiro + decimais;
}

PainelConclusaoPAD::PainelConclusaoPAD(QWidget* pai) : QWidget(pai) {
  setObjectName(QStringLiteral("painelConclusaoPAD"));
  auto* layout = new QVBoxLayout(this);
  rotulo_ = new QLabel(this);
  rotulo_->setObjectName(QStringLiteral("lblConferencia"));
  rotulo_->setWordWrap(true);
  rotulo_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(rotulo_);
  // What the person should do next (importing last year's registers): above the rest, as
  // the command line ends with it.
  avisos_ = new QLabel(this);
  avisos_->setObjectName(QStringLiteral("lblAvisos"));
  avisos_->setWordWrap(true);
  avisos_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  avisos_->setFrameShape(QFrame::StyledPanel);
  avisos_->setMargin(6);
  avisos_->setStyleSheet(QStringLiteral("QLabel { background: #fff4d6; color: #5c3b00; }"));
  layout->addWidget(avisos_);

  auto* divisor = new QSplitter(Qt::Vertical, this);
  auto* grupoResumo = new QGroupBox(QStringLiteral(" Resumo da geração"), divisor);
  auto* gr = new QVBoxLayout(grupoResumo);
  resumo_ = new QTableWidget(grupoResumo);
  resumo_->setObjectName(QStringLiteral("tabelaResumo"));
  QStringList colunas = {QStringLiteral("Arquivo"), QStringLiteral("Registros")};
  for (const QString& m : conferencia::medidasResumo()) colunas << rotuloMedida(m);
  resumo_->setColumnCount(int(colunas.size()));
  resumo_->setHorizontalHeaderLabels(colunas);
  resumo_->verticalHeader()->setVisible(false);
  resumo_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  resumo_->setSelectionBehavior(QAbstractItemView::SelectRows);
  resumo_->setAlternatingRowColors(true);
  // Stretch applies to every column first; the next two lines then exempt the file name and the
  // record count, leaving the rest of the width to the totals.
  resumo_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  resumo_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  resumo_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  gr->addWidget(resumo_);
  grupoOcorrencias_ =
      new QGroupBox(QStringLiteral(" Ocorrências das verificações anteriores à geração"), divisor);
  auto* go = new QVBoxLayout(grupoOcorrencias_);
  ocorrencias_ = new QPlainTextEdit(grupoOcorrencias_);
  ocorrencias_->setObjectName(QStringLiteral("memoOcorrencias"));
  ocorrencias_->setReadOnly(true);
  go->addWidget(ocorrencias_);
  auto* grupoConferencia = new QGroupBox(QStringLiteral(" Conferência da pasta"), divisor);
  auto* gc = new QVBoxLayout(grupoConferencia);
  regras_ = new QTreeWidget(grupoConferencia);
  regras_->setObjectName(QStringLiteral("arvoreConferencia"));
  regras_->setHeaderLabels(
      {QStringLiteral("Situação"), QStringLiteral("Regra"), QStringLiteral("Observação")});
  regras_->setAlternatingRowColors(true);
  regras_->setUniformRowHeights(true);
  regras_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  regras_->header()->setStretchLastSection(true);
  regras_->setColumnWidth(1, 620);
  gc->addWidget(regras_);
  // Extra height is shared 2:1:3 between the summary, the entries and the rules, in the order in
  // which the groups were added to the splitter.
  divisor->setStretchFactor(0, 2);
  divisor->setStretchFactor(1, 1);
  divisor->setStretchFactor(2, 3);
  layout->addWidget(divisor, 1);
  // Puts the new panel in its empty state, with the notices and the entries hidden.
  limpar();
}

// Also drops the stored conclusion, so a pointer obtained earlier from conclusao() must not be
// used after this or after mostrar().
void PainelConclusaoPAD::limpar() {
  rotulo_->clear();
  avisos_->clear();
  avisos_->setVisible(false);
  resumo_->setRowCount(0);
  ocorrencias_->clear();
  grupoOcorrencias_->setVisible(false);
  regras_->clear();
  conclusao_.reset();
}

void PainelConclusaoPAD::mostrar(const ConclusaoPAD& c) {
  limpar();
  // Keeps its own copy, so that conclusao() stays valid after the caller's object is gone.
  conclusao_ = std::make_shared<const ConclusaoPAD>(c);
  const QStringList& medidas = conferencia::medidasResumo();
  resumo_->setRowCount(int(c.resumo.arquivos.size()));
  for (int i = 0; i < int(c.resumo.arquivos.size()); ++i) {
    const conferencia::ResumoArquivo& a = c.resumo.arquivos[i];
    resumo_->setItem(i, 0, new QTableWidgetItem(a.arquivo));
    // A negative count marks a file that could not be read, as opposed to 0 for an empty one.
    auto* registros =
        new QTableWidgetItem(a.registros < 0 ? QStringLiteral("não lido") : QString::number(a.registros));
    registros->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    resumo_->setItem(i, 1, registros);
    for (int m = 0; m < int(medidas.size()); ++m) {
      const std::optional<Valor> v = a.total(medidas[m]);
      // Three cases: a total is shown with two decimals, a dash marks a measure listed in
      // semTotal, and a blank cell means that neither applies to this file. The comma asked of
      // texto() is what valorContabil() looks for.
      auto* item = new QTableWidgetItem(v                                 ? valorContabil(v->texto(2, u','))
                                        : a.semTotal.contains(medidas[m]) ? QStringLiteral("—")
                                                                          : QString());
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      resumo_->setItem(i, m + 2, item);
    }
  }
  avisos_->setText(c.resumo.avisos.join(u'\n'));
  avisos_->setVisible(!c.resumo.avisos.isEmpty());
  ocorrencias_->setPlainText(c.resumo.ocorrenciasVerificacoes.join(u'\n'));
  grupoOcorrencias_->setVisible(!c.resumo.ocorrenciasVerificacoes.isEmpty());

  const conferencia::RelatorioConferencia& r = c.conferencia;
  // With an invalid folder there are no rules to list: the headline gives the reason and the tree
  // stays empty, while the summary, notices and entries filled above remain visible.
  if (!r.pastaValida) {
    rotulo_->setText(
        QStringLiteral("Conferência da pasta %1: %2").arg(QDir::toNativeSeparators(r.pasta), r.motivo));
    return;
  }
  int aprovadas = 0, comAchados = 0, naoVerificadas = 0;
  for (const conferencia::ResultadoRegra& regra : r.regras) {
    // Giving the parent to the constructor inserts the item and hands over its ownership. The tree
    // has three levels: rule, finding, and the records of that finding.
    auto* item = new QTreeWidgetItem(regras_);
    QColor cor;
    switch (regra.situacao) {
      case conferencia::SituacaoRegra::Aprovada:
        ++aprovadas;
        item->setText(0, QStringLiteral("Aprovada"));
        cor = QColor(0x1B, 0x7A, 0x3A);
        break;
      case conferencia::SituacaoRegra::ComAchados:
        ++comAchados;
        item->setText(0, QStringLiteral("Com achados (%1)").arg(regra.achados.size()));
        cor = QColor(0xB0, 0x20, 0x20);
        break;
      case conferencia::SituacaoRegra::NaoVerificada:
        ++naoVerificadas;
        item->setText(0, QStringLiteral("Não verificada"));
        cor = QColor(0x80, 0x80, 0x80);
        break;
    }
    item->setForeground(0, cor);
    item->setText(1, regra.nome);
    item->setText(2, regra.observacao);
    // The tooltip gives the full text when the column is too narrow for it.
    item->setToolTip(2, regra.observacao);
    for (const conferencia::Achado& achado : regra.achados) {
      auto* filho = new QTreeWidgetItem(item);
      filho->setText(1, achado.descricao);
      filho->setToolTip(1, achado.descricao);
      for (const QString& registro : achado.registros) (new QTreeWidgetItem(filho))->setText(1, registro);
    }
  }
  rotulo_->setText(QStringLiteral("Conferência da pasta %1: %2 regra(s) aprovada(s), %3 com achados, %4 não "
                                  "verificada(s).")
                       .arg(QDir::toNativeSeparators(r.pasta))
                       .arg(aprovadas)
                       .arg(comAchados)
                       .arg(naoVerificadas));
  // One rule with findings is enough to turn the headline red. Rules not verified don't change the
  // colour: 10 approved, 0 with findings and 3 not verified still show green.
  rotulo_->setStyleSheet(comAchados > 0 ? QStringLiteral("QLabel { color: #B02020; font-weight: bold; }")
                                        : QStringLiteral("QLabel { color: #1B7A3A; font-weight: bold; }"));
}

}  // namespace mavik::ui
