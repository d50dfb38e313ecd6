#pragma once
// The PAD screen: month, entity or group, previous-year folder and the files to write;
// "Gerar Arquivos" validates and runs the generation of TdmPAD on a thread of its own (the
// screen and the wait window stay painted while the database works), "Cancelar" stops it
// after the file being built. The auxiliary-register tabs and the previous-year controls are
// widgets of their own (AbasAuxiliares, ControlesAnterior).

#include "pad/GeracaoPAD.h"
#include "pad/TabelaArquivosPAD.h"
#include "ui/BloqueioExecucao.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <span>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QScrollArea;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace mavik {
class ContextoAplicacao;
class TdmPAD;
struct SelecaoPAD;
}  // namespace mavik

namespace mavik::ui {

class AbasAuxiliares;
class CampoEntidade;
class ControlesAnterior;
class InteracaoComBarra;
class PainelConclusaoPAD;

class TfrmGeraArquivoTXT : public QWidget {
  Q_OBJECT
 public:
  // `arquivoMavikParam` is the user's MAVIKPARAM.ini (remembered choices).
  TfrmGeraArquivoTXT(TdmPAD& pad, const QString& arquivoMavikParam, QWidget* pai = nullptr);
  // The screen of the application's PAD module.
  static TfrmGeraArquivoTXT* criar(ContextoAplicacao& contexto, QWidget* pai);

  // The file list the run uses (tests give writers of their own). Rebuilds the list.
  void definirTabela(std::span<const ArquivoDaLista> tabela);
  // What ends the module after an error-free or cancelled run (default: quit the
  // application).
  std::function<void()> aoEncerrar;

  // Controls, for the tests.
  QComboBox* cbMes() const { return cbMes_; }
  QComboBox* cbGeraPadPor() const { return cbGeraPadPor_; }
  CampoEntidade* campoEntidade() const { return entidade_; }
  CampoEntidade* campoGrupo() const { return grupo_; }
  QLineEdit* edtPastaAnterior() const { return edtPastaAnt_; }
  QLineEdit* edtSalvarEm() const { return edtSalvarEm_; }
  QLineEdit* edtDe() const { return edtDe_; }
  QLineEdit* edtAte() const { return edtAte_; }
  QListWidget* listaArquivos() const { return lista_; }
  QCheckBox* marcarTodos() const { return marcarTodos_; }
  QTabWidget* abas() const { return abas_; }
  QPlainTextEdit* memoErros() const { return memoErros_; }
  QPushButton* btnGerar() const { return btnGerar_; }
  QPushButton* btnCancelar() const { return btnCancelar_; }
  QPushButton* btnVisualizarErros() const { return btnVisualizarErros_; }
  QProgressBar* barraParte() const { return barraParte_; }
  QProgressBar* barraTotal() const { return barraTotal_; }
  QLabel* rotuloStatus() const { return status_; }
  AbasAuxiliares* abasAuxiliares() const { return abasAuxiliares_; }
  ControlesAnterior* controlesAnterior() const { return controlesAnterior_; }
  PainelConclusaoPAD* painelConclusao() const { return conclusao_; }
  bool executando() const { return executando_; }
  ResultadoPAD ultimoResultado() const { return ultimo_; }

 public slots:
  void gerarArquivos();
  void cancelar();
  // Shows the "Erros" tab (the end message of a run with errors names this button).
  void visualizarErros();
  // "Exportar Arquivo" of the BVMOVANT button: this year's bimesters from the ledger,
  // with the run's checks on the screen's choice; refusals go to the "Erros" tab.
  void exportarBVMOVANT();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

 private:
  QWidget* criarAbaGeracao();
  QWidget* criarAbaArquivos();
  void preencherLista();
  void aoMudarMes();
  void aoMudarModo();
  void marcarDesmarcarTodos(bool marcar);
  void mostrarErros(const QStringList& linhas);
  // Empties and hides the "Erros" tab.
  void limparErros();
  // A window with the log's lines, closed before the module ends; `nome` names it.
  void mostrarErrosAntesDeEncerrar(const QStringList& linhas, const QString& nome, const QString& aviso);
  // The "Conferência" tab after a run that wrote its files: the summary and the
  // Conferência of the folder; emptied and hidden after any other outcome.
  void mostrarConclusao();
  // A successful run ends the module: its conclusion is seen in a window first.
  void mostrarConclusaoAntesDeEncerrar();
  void lerEscolhasLembradas();
  void gravarEscolhasLembradas();
  void mostrarPastaBase();
  SelecaoPAD selecao() const;
  void navegar(QWidget* atual, bool proximo);
  // While a run lasts only its progress and Cancel act; the windows around do not close.
  void bloquearDuranteExecucao(bool bloquear);

  TdmPAD& pad_;
  QString arquivoMavikParam_;
  std::span<const ArquivoDaLista> tabela_;
  bool executando_ = false;
  InteracaoComBarra* execucao_ = nullptr;       // while a run goes on
  std::unique_ptr<BloqueioExecucao> bloqueio_;  // while a run goes on
  ResultadoPAD ultimo_ = ResultadoPAD::RecusadoEscolha;

  QLabel* titulo_ = nullptr;
  QTabWidget* abas_ = nullptr;
  QComboBox* cbMes_ = nullptr;
  QLineEdit* edtDe_ = nullptr;
  QLineEdit* edtAte_ = nullptr;
  QComboBox* cbGeraPadPor_ = nullptr;
  QFormLayout* layoutEntidade_ = nullptr;
  CampoEntidade* entidade_ = nullptr;
  CampoEntidade* grupo_ = nullptr;
  QLineEdit* edtSalvarEm_ = nullptr;
  QLineEdit* edtPastaAnt_ = nullptr;
  QToolButton* btnPastaAnt_ = nullptr;
  QProgressBar* barraParte_ = nullptr;
  QProgressBar* barraTotal_ = nullptr;
  QLabel* status_ = nullptr;
  QCheckBox* marcarTodos_ = nullptr;
  QListWidget* lista_ = nullptr;
  QPlainTextEdit* memoErros_ = nullptr;
  QPushButton* btnGerar_ = nullptr;
  QPushButton* btnCancelar_ = nullptr;
  QPushButton* btnVisualizarErros_ = nullptr;
  QList<QWidget*> ordemCampos_;
  QScrollArea* rolagemGeracao_ = nullptr;  // the generation tab, around its page
  AbasAuxiliares* abasAuxiliares_ = nullptr;
  ControlesAnterior* controlesAnterior_ = nullptr;
  PainelConclusaoPAD* conclusao_ = nullptr;
};

// The hint of a list item whose file this version does not write yet.
QString dicaArquivoIndisponivel();

}  // namespace mavik::ui
