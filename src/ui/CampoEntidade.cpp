/*
 * Lets the user enter the code of an entity or a group, by typing it or by picking it in a lookup
 * dialog, and shows the matching name beside it. Typed codes go through sair(), which asks
 * EscolhaEntidade for the record and emits confirmado or limpo, or falls back to pesquisar(). The
 * lookup itself is a replaceable function, and modo_ decides which kind of record is searched.
 * restaurar() fills the same box and label without emitting a signal.
 */
#include "ui/CampoEntidade.h"

#include "app/EscolhaEntidade.h"
#include "app/Interacao.h"
#include "ui/TFLocalizaEmpGrupo.h"
#include "ui/TFrmPesquisaEmpresa.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace mavik::ui {

// Keeps a reference to the connection, so conexao must outlive this widget.
CampoEntidade::CampoEntidade(ConexaoFB& conexao, Modo modo, QWidget* pai)
    : QWidget(pai), conexao_(conexao), modo_(modo) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  caixa_ = new QLineEdit(this);
  caixa_->setMaximumWidth(80);
  // The upper limit of nine digits keeps each accepted code within a 32-bit int, the type
  // confirmado carries.
  caixa_->setValidator(new QIntValidator(0, 999999999, caixa_));
  botao_ = new QToolButton(this);
  botao_->setText(QStringLiteral("..."));
  botao_->setToolTip(modo == Modo::Entidade ? QStringLiteral("Pesquisar entidades contábeis")
                                            : QStringLiteral("Pesquisar grupos de entidades"));
  rotulo_ = new QLabel(this);
  rotulo_->setMinimumWidth(240);
  layout->addWidget(caixa_);
  layout->addWidget(botao_);
  layout->addWidget(rotulo_, 1);
  connect(caixa_, &QLineEdit::editingFinished, this, &CampoEntidade::sair);
  connect(botao_, &QToolButton::clicked, this, &CampoEntidade::pesquisar);

  // The default lookup. The dialogs live on the stack, so the chosen code and name are copied into
  // the result before the dialog is destroyed.
  pesquisa_ = [this](QWidget* janela) -> std::optional<std::pair<int, QString>> {
    if (modo_ == Modo::Entidade) {
      TFrmPesquisaEmpresa dialogo(conexao_, janela);
      if (dialogo.exec() != QDialog::Accepted) return std::nullopt;
      return std::make_pair(dialogo.empresa(), dialogo.nome());
    }
    TFLocalizaEmpGrupo dialogo(conexao_, janela);
    if (dialogo.exec() != QDialog::Accepted) return std::nullopt;
    return std::make_pair(dialogo.grupo(), dialogo.descricao());
  };
}

QString CampoEntidade::codigo() const { return caixa_->text().trimmed(); }

QString CampoEntidade::nome() const { return rotulo_->text(); }

// Box and label are emptied first, so an unknown code leaves no old name behind. The box then
// shows the number from the record found, not the text passed in. Unlike sair(), this accepts an
// entity without TIPO.
void CampoEntidade::restaurar(const QString& codigo) {
  caixa_->clear();
  rotulo_->clear();
  if (codigo.trimmed().isEmpty()) return;
  if (modo_ == Modo::Entidade) {
    if (const auto entidade = EscolhaEntidade::buscarEntidade(conexao_, codigo.trimmed())) {
      caixa_->setText(QString::number(entidade->empresa));
      rotulo_->setText(entidade->nome);
    }
  } else if (const auto grupo = EscolhaEntidade::buscarGrupo(conexao_, codigo.trimmed())) {
    caixa_->setText(QString::number(grupo->grupo));
    rotulo_->setText(grupo->descricao);
  }
}

// Fills in the choice but does not emit confirmado; that comes from sair(). A cancelled lookup
// leaves box and label as they were.
void CampoEntidade::pesquisar() {
  const auto escolha = pesquisa_(this);
  if (escolha) {
    caixa_->setText(QString::number(escolha->first));
    rotulo_->setText(escolha->second);
  }
  if (caixa_->isEnabled()) caixa_->setFocus();
}

void CampoEntidade::sair() {
  if (codigo().isEmpty()) {
    rotulo_->clear();
    emit limpo();
    return;
  }
  if (modo_ == Modo::Entidade) {
    const auto entidade = EscolhaEntidade::buscarEntidade(conexao_, codigo());
    if (!entidade) {
      // Emptied before the lookup opens, so that cancelling it does not leave the unknown code
      // standing.
      caixa_->clear();
      rotulo_->clear();
      pesquisar();
      return;
    }
    rotulo_->setText(entidade->nome);
    // The name stays visible, but the screen gets no signal and so does not start its loading.
    if (!entidade->tipo) {
      interacao().mensagem(EscolhaEntidade::mensagemTipoNaoDefinido(),
                           EscolhaEntidade::tituloTipoNaoDefinido(), TipoMensagem::Aviso, Botoes::Ok);
      return;
    }
    emit confirmado(entidade->empresa);
    return;
  }
  const auto grupo = EscolhaEntidade::buscarGrupo(conexao_, codigo());
  if (!grupo) {
    caixa_->clear();
    rotulo_->clear();
    pesquisar();
    return;
  }
  rotulo_->setText(grupo->descricao);
  emit confirmado(grupo->grupo);
}

}  // namespace mavik::ui
