#pragma once
// The LicitaCon screen: output folder, reference date, entity or group; "Gerar Arquivos"
// runs the checks and the generation of TdmLicitacon (created with the screen),
// "Verificar Inconsistências" only the checks, "Imprimir Erros" previews the problem list,
// "Cancelar" stops the run after the file being written, "Liberar Licitação/Contrato"
// opens the list of what was sent (TFrmSelecaoLicit) for the entity or group chosen.

#include "licitacon/TdmLicitacon.h"

#include <QDate>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QDateEdit;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QProgressBar;
class QPushButton;
class QSplitter;

namespace mavik {
class ContextoAplicacao;
class Tdm;
}  // namespace mavik

namespace mavik::ui {

class BloqueioExecucao;
class CampoEntidade;
class InteracaoComBarra;

// The reference date the screen offers: the last day of the exercise's last month already
// closed on `hoje` (31/12 once the exercise's year is over); in the exercise's January,
// `hoje`; before the exercise, the end of its January.
QDate dataReferenciaPadrao(const QDate& hoje, int exercicio);

class TfrmGeraArquivoTXTLicitaCon : public QWidget {
  Q_OBJECT
 public:
  // `arquivoMavikParam` is the user's MAVIKPARAM.ini (remembered folder and choice).
  TfrmGeraArquivoTXTLicitaCon(Tdm& dm, const QString& arquivoMavikParam, QWidget* pai = nullptr);
  ~TfrmGeraArquivoTXTLicitaCon() override;
  static TfrmGeraArquivoTXTLicitaCon* criar(ContextoAplicacao& contexto, QWidget* pai);

  TdmLicitacon& dmLicitacon() { return *lc_; }

  // Controls, for the tests.
  QLineEdit* edCaminho() const { return edCaminho_; }
  QDateEdit* editfim() const { return editfim_; }
  QComboBox* cbGerarPor() const { return cbGerarPor_; }
  CampoEntidade* campoEntidade() const { return entidade_; }
  CampoEntidade* campoGrupo() const { return grupo_; }
  QPlainTextEdit* mErro() const { return mErro_; }
  QPushButton* btnGerar() const { return btnGerar_; }
  QPushButton* btnVerificar() const { return btnVerificar_; }
  QPushButton* btnImprimir() const { return btnImprimir_; }
  QPushButton* btnCancelar() const { return btnCancelar_; }
  QPushButton* btnLiberar() const { return btnLiberar_; }
  QLabel* avisoData() const { return avisoData_; }
  bool executando() const { return executando_; }
  ResultadoLicitacon ultimoResultado() const { return ultimo_; }

  // The problem list as printed: the header band's texts and the pane, page by page.
  void desenharErros(QPrinter* impressora);

 public slots:
  void gerarArquivos();
  void verificarInconsistencias();
  void imprimirErros();
  void cancelar();
  void liberar();

 protected:
  void closeEvent(QCloseEvent* evento) override;

 private:
  void aoMudarModo();
  void aoMudarData();
  // `operacao` on a thread of its own (its own database attachment), the screen painted
  // and its Cancel heard meanwhile; the choices locked until it ends.
  void executarEmSegundoPlano(const std::function<void()>& operacao);
  void bloquearDuranteExecucao(bool bloquear);
  SelecaoLicitacon selecao() const;
  void mostrarPainel();

  std::unique_ptr<TdmLicitacon> lc_;
  QString arquivoMavikParam_;
  QLabel* titulo_ = nullptr;
  QSplitter* divisor_ = nullptr;
  QLineEdit* edCaminho_ = nullptr;
  QDateEdit* editfim_ = nullptr;
  QLabel* avisoData_ = nullptr;
  QComboBox* cbGerarPor_ = nullptr;
  QGroupBox* grupoPasta_ = nullptr;
  QGroupBox* grupoDados_ = nullptr;
  QFormLayout* layoutEntidade_ = nullptr;
  CampoEntidade* entidade_ = nullptr;
  CampoEntidade* grupo_ = nullptr;
  QProgressBar* barraArquivo_ = nullptr;
  QProgressBar* barraGeral_ = nullptr;
  QPlainTextEdit* mErro_ = nullptr;
  QPushButton* btnGerar_ = nullptr;
  QPushButton* btnVerificar_ = nullptr;
  QPushButton* btnImprimir_ = nullptr;
  QPushButton* btnCancelar_ = nullptr;
  QPushButton* btnLiberar_ = nullptr;
  bool executando_ = false;
  QStringList resumo_;                          // the last run's summary, shown above its problems
  InteracaoComBarra* execucao_ = nullptr;       // while a run lasts
  std::unique_ptr<BloqueioExecucao> bloqueio_;  // while a run lasts
  ResultadoLicitacon ultimo_ = ResultadoLicitacon::RecusadoEscolha;
};

}  // namespace mavik::ui
