#pragma once
// The LicitaCon screen: output folder, reference date, entity or group; "Gerar Arquivos"
// runs the checks and the generation of TdmLicitacon (created with the screen),
// "Verificar Inconsistências" only the checks, "Imprimir Erros" previews the problem list,
// "Cancelar" stops the run after the file being written, "Liberar Licitação/Contrato"
// opens the list of what was sent (TFrmSelecaoLicit) for the entity or group chosen.

#include "licitacon/TdmLicitacon.h"

#include <QWidget>
#include <memory>

class QComboBox;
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

class CampoEntidade;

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
  SelecaoLicitacon selecao() const;
  void mostrarPainel();

  std::unique_ptr<TdmLicitacon> lc_;
  QString arquivoMavikParam_;
  QLabel* titulo_ = nullptr;
  QSplitter* divisor_ = nullptr;
  QLineEdit* edCaminho_ = nullptr;
  QDateEdit* editfim_ = nullptr;
  QComboBox* cbGerarPor_ = nullptr;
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
  ResultadoLicitacon ultimo_ = ResultadoLicitacon::RecusadoEscolha;
};

}  // namespace mavik::ui
