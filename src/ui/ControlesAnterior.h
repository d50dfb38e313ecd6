#pragma once
// The previous-year controls of the PAD screen: "Arquivos Auxiliares", "Arquivo
// BVMOVANT.TXT", "Arquivos do ano anterior", the counts of the choice and "Limpar
// Registros Ano Anterior", shown and hidden by F7 and F8 as EstadoAnterior says; it
// keeps TdmPAD::ImpArqAntTabela and the previous-year folder's visibility in step, and
// opens the auxiliary tabs when an entity or group is entered.

#include "pad/EstadoAnterior.h"
#include "pad/ImportacaoAuxiliar.h"

#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QPushButton;

namespace mavik {
class TdmPAD;
}

namespace mavik::ui {

class AbasAuxiliares;
class TfrmGeraArquivoTXT;

class ControlesAnterior : public QWidget {
  Q_OBJECT
 public:
  // Activates at once with the 'C' row's mode (read it first).
  ControlesAnterior(TdmPAD& pad, TfrmGeraArquivoTXT& tela, AbasAuxiliares& abas, QWidget* pai = nullptr);

  const EstadoAnterior& estado() const { return estado_; }
  QGroupBox* grupo() const { return grupo_; }
  QLabel* rotuloAviso() const { return aviso_; }
  QLabel* rotuloQuantidades() const { return quantidades_; }
  QPushButton* btnAuxiliares() const { return btnAuxiliares_; }
  QPushButton* btnAnterior() const { return btnAnterior_; }
  QPushButton* btnLimpar() const { return btnLimpar_; }
  QPushButton* btnBVMOVANT() const { return btnBVMOVANT_; }

  // What "Arquivo BVMOVANT.TXT" asks (0 export, 1 create, else cancel) and how the
  // builder is shown; replaceable in tests.
  std::function<int(QWidget* pai)> escolherOpcaoBVMOVANT;
  std::function<void(const DonoImportacao& dono)> abrirConstrutor;

 public slots:
  void tecla(TeclaAnterior t);
  // An entity ("E") or group ("G") entered.
  void escolher(const QString& tipo, int codigo);
  void limparEscolha();
  void importarAuxiliares();
  void importarAnterior();
  void limparAnterior();
  void arquivoBVMOVANT();

 private:
  std::optional<DonoImportacao> donoDaTela();
  std::optional<QString> pastaDaTela();
  QSet<QString> marcados(const QStringList& itens) const;
  void recontar();
  void atualizar();

  TdmPAD& pad_;
  TfrmGeraArquivoTXT& tela_;
  AbasAuxiliares& abas_;
  EstadoAnterior estado_;
  std::optional<std::pair<QString, int>> dono_;
  QLabel* aviso_ = nullptr;
  QGroupBox* grupo_ = nullptr;
  QLabel* quantidades_ = nullptr;
  QPushButton* btnAuxiliares_ = nullptr;
  QPushButton* btnBVMOVANT_ = nullptr;
  QPushButton* btnAnterior_ = nullptr;
  QPushButton* btnLimpar_ = nullptr;
};

}  // namespace mavik::ui
