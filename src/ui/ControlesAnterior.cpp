/*
 * Runs the previous-year part of the PAD screen: it follows the entity or group chosen there,
 * shows how many records that owner has, and starts the imports, the cleaning and the BVMOVANT
 * work. What is shown derives from estado_, which the keys and choices change and atualizar() then
 * copies to the widgets and to pad_. The import and cleaning actions take the owner from the
 * screen, ask for confirmation, call the function of the same name in namespace mavik and end in
 * escolher(), which counts again. The constructor must run after the parameters are read, since it
 * takes the starting state from them.
 */
#include "ui/ControlesAnterior.h"

#include "app/EscolhaEntidade.h"
#include "app/Mensagens.h"
#include "app/banco/Tdm.h"
#include "pad/DonoImportacaoPAD.h"
#include "pad/TdmPAD.h"
#include "ui/AbasAuxiliares.h"
#include "ui/CampoEntidade.h"
#include "ui/InteracaoQt.h"
#include "ui/TFrmBVMOVANT.h"
#include "ui/TfrmGeraArquivoTXT.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace mavik::ui {
namespace {

// Shows or hides the form row holding `campo` (the folder box and its button).
void mostrarLinhaDe(QWidget* campo, bool visivel) {
  // Climbs from the field through its parents, because the form layout may belong to a widget
  // further up. Without a matching row nothing changes.
  for (QWidget* w = campo->parentWidget(); w; w = w->parentWidget()) {
    auto* form = qobject_cast<QFormLayout*>(w->layout());
    if (!form) continue;
    for (int i = 0; i < form->rowCount(); ++i) {
      QLayoutItem* item = form->itemAt(i, QFormLayout::FieldRole);
      if (!item) continue;
      // The field can be the row's widget itself or sit in a layout beside its button; indexOf()
      // looks one level deep and gives -1 when the field is not there.
      if (item->widget() == campo || (item->layout() && item->layout()->indexOf(campo) >= 0)) {
        form->setRowVisible(i, visivel);
        return;
      }
    }
  }
}

}  // namespace

// Keeps references to pad, tela and abas, so all three must outlive this widget.
ControlesAnterior::ControlesAnterior(TdmPAD& pad, TfrmGeraArquivoTXT& tela, AbasAuxiliares& abas,
                                     QWidget* pai)
    : QWidget(pai), pad_(pad), tela_(tela), abas_(abas) {
  setObjectName(QStringLiteral("controlesAnterior"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  aviso_ = new QLabel(this);
  aviso_->setObjectName(QStringLiteral("lblAvisoAnterior"));
  aviso_->setWordWrap(true);
  aviso_->setStyleSheet(QStringLiteral("QLabel { color: #A03000; font-weight: bold; }"));
  layout->addWidget(aviso_);

  grupo_ = new QGroupBox(QStringLiteral(" Arquivos do Ano Anterior (F7 mostra, F8 esconde) "), this);
  grupo_->setObjectName(QStringLiteral("grpAnterior"));
  auto* g = new QHBoxLayout(grupo_);
  auto* botoes = new QGridLayout;
  btnAuxiliares_ = new QPushButton(QStringLiteral("Arquivos Auxiliares"), grupo_);
  btnBVMOVANT_ = new QPushButton(QStringLiteral("Arquivo BVMOVANT.TXT"), grupo_);
  btnAnterior_ = new QPushButton(QStringLiteral("Arquivos do ano anterior"), grupo_);
  btnLimpar_ = new QPushButton(QStringLiteral("Limpar Registros Ano Anterior"), grupo_);
  int i = 0;
  for (QPushButton* b : {btnAuxiliares_, btnBVMOVANT_, btnAnterior_, btnLimpar_}) {
    // Inside a dialog, an auto-default button could be pressed by Enter in another field; these
    // buttons start imports and deletions.
    b->setAutoDefault(false);
    b->setMinimumWidth(210);
    // Fills a grid of two columns row by row: the third button has i = 2 and goes to row 1, column
    // 0.
    botoes->addWidget(b, i / 2, i % 2);
    ++i;
  }
  g->addLayout(botoes);
  quantidades_ = new QLabel(grupo_);
  quantidades_->setObjectName(QStringLiteral("lblQuantidades"));
  quantidades_->setTextFormat(Qt::PlainText);
  quantidades_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  quantidades_->setFrameShape(QFrame::StyledPanel);
  quantidades_->setMinimumWidth(380);
  g->addWidget(quantidades_, 1);
  layout->addWidget(grupo_);

  connect(btnAuxiliares_, &QPushButton::clicked, this, &ControlesAnterior::importarAuxiliares);
  connect(btnAnterior_, &QPushButton::clicked, this, &ControlesAnterior::importarAnterior);
  connect(btnLimpar_, &QPushButton::clicked, this, &ControlesAnterior::limparAnterior);
  connect(btnBVMOVANT_, &QPushButton::clicked, this, &ControlesAnterior::arquivoBVMOVANT);

  // F7 and F8 anywhere on the screen.
  auto* f7 = new QShortcut(QKeySequence(Qt::Key_F7), &tela, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
  // The shortcuts belong to tela and not to grupo_, since a shortcut of a hidden widget does not
  // fire and F7 has to work while the group is hidden.
  auto* f8 = new QShortcut(QKeySequence(Qt::Key_F8), &tela, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
  connect(f7, &QShortcut::activated, this, [this] { tecla(TeclaAnterior::F7); });
  connect(f8, &QShortcut::activated, this, [this] { tecla(TeclaAnterior::F8); });

  connect(tela.campoEntidade(), &CampoEntidade::confirmado, this,
          [this](int codigo) { escolher(QStringLiteral("E"), codigo); });
  connect(tela.campoGrupo(), &CampoEntidade::confirmado, this,
          [this](int codigo) { escolher(QStringLiteral("G"), codigo); });
  connect(tela.campoEntidade(), &CampoEntidade::limpo, this, &ControlesAnterior::limparEscolha);
  connect(tela.campoGrupo(), &CampoEntidade::limpo, this, &ControlesAnterior::limparEscolha);
  // Switching between the kinds of choice drops the owner, as the earlier code belongs to the
  // other field.
  connect(tela.cbGeraPadPor(), &QComboBox::currentIndexChanged, this, &ControlesAnterior::limparEscolha);
  // The tabs ask this function each time, so the answer follows the current fields. It captures
  // this and may be called only while this object exists.
  abas_.definirEscolhaValida([this] { return donoDaTela().has_value(); });

  // Esc or closing the box counts as the Cancelar button, the single one with the reject role, and
  // so gives 2.
  escolherOpcaoBVMOVANT = [this](QWidget* p) {
    QMessageBox caixa(QMessageBox::Question, QStringLiteral("Escolha a Opção : Arquivo BVMOVANT.TXT"),
                      QStringLiteral("O que fazer ? "), QMessageBox::NoButton, p);
    QAbstractButton* exportar = caixa.addButton(
        QStringLiteral("&Exportar Arquivo : ") + pad_.dm().Mexer.trimmed(), QMessageBox::AcceptRole);
    QAbstractButton* criar = caixa.addButton(QStringLiteral("&Criar Arquivo"), QMessageBox::AcceptRole);
    caixa.addButton(QStringLiteral("&Cancelar"), QMessageBox::RejectRole);
    caixa.exec();
    return caixa.clickedButton() == exportar ? 0 : caixa.clickedButton() == criar ? 1 : 2;
  };
  // exec() blocks until the builder is closed, so arquivoBVMOVANT() counts the records after the
  // work in it is done.
  abrirConstrutor = [this](const DonoImportacao& dono) {
    TFrmBVMOVANT construtor(pad_.conexao(), dono,
                            pad_.dm().configuracao().CaminhoPorTipo(QStringLiteral("D")), this);
    construtor.exec();
  };

  // Comes last because atualizar() touches the labels, buttons and group created above.
  estado_ = ativarTelaAnterior(pad_.parametros.formaImportaArqAux);
  atualizar();
}

void ControlesAnterior::tecla(TeclaAnterior t) {
  estado_ = aplicarTecla(estado_, t);
  // F7 reads the counts afresh, since the tables may have changed since the choice; F8 needs no
  // query.
  if (t == TeclaAnterior::F7 && dono_) recontar();
  atualizar();
}

// Runs for a confirmed code and again after an import, a cleaning or the builder, so the tabs and
// counts are renewed for the owner. dono_ is stored so that a later F7 can count without reading
// the fields.
void ControlesAnterior::escolher(const QString& tipo, int codigo) {
  dono_ = {tipo, codigo};
  abas_.abrir(tipo, codigo);
  estado_ = aoEscolherDono(estado_, GetQtdeRegistrosAnt(pad_.conexao(), tipo, codigo));
  atualizar();
}

void ControlesAnterior::limparEscolha() {
  dono_.reset();
  // Without counts, atualizar() shows just the heading line; the rest of estado_, such as the
  // visibility set by the keys, is kept.
  estado_.quantidades.reset();
  abas_.fechar();
  atualizar();
}

void ControlesAnterior::recontar() {
  if (!dono_) return;
  estado_.quantidades = GetQtdeRegistrosAnt(pad_.conexao(), dono_->first, dono_->second);
}

// The one place that carries estado_ over to pad_ and the widgets. Call it after each change to
// estado_, or the screen and ImpArqAntTabela fall behind.
void ControlesAnterior::atualizar() {
  pad_.ImpArqAntTabela = estado_.ImpArqAntTabela;
  const QString aviso = estado_.aviso();
  aviso_->setText(comQuebrasDeLinha(aviso));
  aviso_->setVisible(!aviso.isEmpty());
  grupo_->setVisible(estado_.controlesVisiveis);
  btnAuxiliares_->setVisible(estado_.botaoAuxiliaresVisivel());
  mostrarLinhaDe(tela_.edtPastaAnterior(), estado_.pastaVisivel());

  // Mexer holds the year as text: "2024" gives 2023 in the heading.
  const int anterior = pad_.dm().Mexer.trimmed().toInt() - 1;
  QString t = QStringLiteral("Arquivos principais do exercício anterior : ") + QString::number(anterior);
  if (estado_.quantidades) {
    const QuantidadesAnterior& q = *estado_.quantidades;
    for (int i = 0; i < QuantidadesAnterior::kTabelas; ++i) {
      // Relies on the enum order: tables before FUNCAO are listed as main files, and those from
      // FUNCAO on as auxiliary ones.
      if (i == QuantidadesAnterior::FUNCAO) t += QStringLiteral("\n\nArquivos auxiliares :");
      const auto tab = static_cast<QuantidadesAnterior::Tabela>(i);
      // mid(6) drops the first six characters of the table name, so a name of ten characters shows
      // its last four.
      t += QStringLiteral("\n") + tabelaContada(tab).mid(6) + QStringLiteral(" - ") +
           QString::number(q[tab]) + QStringLiteral(" Registro(s)");
    }
  }
  quantidades_->setText(t);
}

// Reads the fields at the moment of the click instead of using dono_, so an action works on what
// the screen shows. Callers stop when the result is empty.
std::optional<DonoImportacao> ControlesAnterior::donoDaTela() {
  return DonoDaEscolha(pad_, tela_.cbGeraPadPor()->currentText(), tela_.campoEntidade()->codigo(),
                       tela_.campoGrupo()->codigo());
}

// Gives the trimmed folder, or nothing after telling the user why. isDir() is false for a missing
// path and also for a path that names a file.
std::optional<QString> ControlesAnterior::pastaDaTela() {
  const QString pasta = tela_.edtPastaAnterior()->text().trimmed();
  if (pasta.isEmpty()) {
    Mensagem(QStringLiteral(
        "Diretório dos arquivos auxiliares não informado \r** Informe o diretório dos arquivos "
        "auxiliares para prosseguir **"));
    return std::nullopt;
  }
  if (!QFileInfo(pasta).isDir()) {
    Mensagem(
        QStringLiteral("Diretório ") + pasta +
        QStringLiteral("não encontrado ou inacessível! \r** Verifique o diretório dos arquivos auxiliares "
                       "para prosseguir **"));
    return std::nullopt;
  }
  return pasta;
}

// Gives the part of itens that counts as ticked in the screen's file list; entries of the list
// outside itens are ignored.
QSet<QString> ControlesAnterior::marcados(const QStringList& itens) const {
  // An item whose file this version does not write yet cannot be ticked: it is taken.
  QSet<QString> m;
  const QListWidget* lista = tela_.listaArquivos();
  for (int i = 0; i < lista->count(); ++i) {
    const QListWidgetItem* li = lista->item(i);
    // The item name is the text up to the first space: "ABC.TXT Something" gives "ABC.TXT".
    const QString item = li->text().section(QLatin1Char(' '), 0, 0);
    if (!itens.contains(item)) continue;
    if (!(li->flags() & Qt::ItemIsEnabled) || li->checkState() == Qt::Checked) m.insert(item);
  }
  return m;
}

void ControlesAnterior::importarAuxiliares() {
  // Stops before any question or import while the tabs report an edit in progress.
  if (abas_.emEdicao()) {
    Mensagem(mensagemCadastroEmEdicao());
    return;
  }
  const auto dono = donoDaTela();
  if (!dono) return;
  const auto pasta = pastaDaTela();
  if (!pasta) return;
  // Any answer other than Sim counts as cancelling.
  if (Pergunta(perguntaAuxiliares(*pasta, *dono), TipoMensagem::Confirmacao, Botoes::NaoSim) !=
      Resposta::Sim) {
    Mensagem(QStringLiteral("Operação cancelada pelo usuário"));
    return;
  }
  // The mavik:: prefix is needed: inside the class the plain name would find this method, which
  // takes no arguments.
  const ResultadoImportacao r =
      mavik::importarAuxiliares(pad_.conexao(), *dono, *pasta, marcados(itensAuxiliares()));
  for (const QString& m : r.mensagens) Mensagem(m);
  // Runs on failure too, so the counts show what the tables hold now.
  escolher(dono->tipo, dono->codigo);
  if (r.ok) Mensagem(QStringLiteral("Arquivos auxiliares carregados com sucesso!"), TipoMensagem::Informacao);
}

void ControlesAnterior::importarAnterior() {
  const auto dono = donoDaTela();
  if (!dono) return;
  const auto pasta = pastaDaTela();
  if (!pasta) return;
  if (Pergunta(perguntaAnterior(*pasta, *dono), TipoMensagem::Confirmacao, Botoes::NaoSim) != Resposta::Sim) {
    Mensagem(QStringLiteral("Operação cancelada pelo usuário"));
    return;
  }
  const ResultadoImportacao r =
      mavik::importarAnterior(pad_.conexao(), *dono, *pasta, marcados(itensAnterior()));
  escolher(dono->tipo, dono->codigo);
  if (!r.ok) {
    // The added sentence promises unchanged tables, so mavik::importarAnterior must leave them as
    // they were whenever it reports failure.
    Mensagem(r.mensagens.join(QStringLiteral("\r\r")) +
             QStringLiteral("\r\rNada foi alterado nas tabelas do ano anterior."));
    return;
  }
  Mensagem(QStringLiteral("Arquivos do ano anterior importados com sucesso!"), TipoMensagem::Informacao);
}

// Works from the owner alone; no folder is needed because nothing is read from files.
void ControlesAnterior::limparAnterior() {
  const auto dono = donoDaTela();
  if (!dono) return;
  if (Pergunta(perguntaLimparAnterior(*dono), TipoMensagem::Confirmacao, Botoes::NaoSim) != Resposta::Sim) {
    Mensagem(QStringLiteral("Operação cancelada pelo usuário"));
    return;
  }
  const ResultadoImportacao r = mavik::limparAnterior(pad_.conexao(), *dono);
  escolher(dono->tipo, dono->codigo);
  if (!r.ok) {
    Mensagem(r.mensagens.join(QStringLiteral("\r\r")), TipoMensagem::Erro);
    return;
  }
  Mensagem(QStringLiteral("Arquivos auxiliares do ano anterior excluídos com sucesso!"),
           TipoMensagem::Informacao);
}

void ControlesAnterior::arquivoBVMOVANT() {
  // An empty function counts as cancelling, as does any answer other than 0 or 1.
  const int opcao = escolherOpcaoBVMOVANT ? escolherOpcaoBVMOVANT(this) : 2;
  if (opcao != 0 && opcao != 1) return;
  const auto dono = donoDaTela();
  if (!dono) return;
  if (opcao == 0) {
    // The screen does the export itself. The owner was checked first, though it is not passed on,
    // and the counts are not refreshed on this path.
    tela_.exportarBVMOVANT();
    return;
  }
  if (abrirConstrutor) abrirConstrutor(*dono);
  // Counts again, since the builder may have changed the owner's records.
  escolher(dono->tipo, dono->codigo);
}

}  // namespace mavik::ui
