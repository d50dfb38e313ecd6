#pragma once
// "Lista de Licitações/Contratos Encerrados e já Enviados ao TCE": the procurements and
// contracts marked as sent, searched by the criteria of each tab and released ("Desbloquear",
// "Desbloquear Todos") so that the next LicitaCon run reports them again. A release names
// what it will release and asks first (Não by default), then says what it released. The data work is
// SelecaoLicitEnviados's; the form collects the criteria and shows the lists.

#include "licitacon/SelecaoLicitEnviados.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace mavik {
class ConexaoFB;
}

namespace mavik::ui {

class ModeloEnviados;

class TFrmSelecaoLicit : public QDialog {
  Q_OBJECT
 public:
  // `filtroEmpresa` as the LicitaCon screen's run values hold it; `exercicio` completes a
  // process or contract typed without its year.
  TFrmSelecaoLicit(ConexaoFB& conexao, const QString& filtroEmpresa, int exercicio, QWidget* pai = nullptr);
  ~TFrmSelecaoLicit() override;

  SelecaoLicitEnviados& dados() { return dados_; }
  // The criteria as typed, for the searches and the tests.
  CriteriosLicitacao criteriosLicitacao() const;
  CriteriosContrato criteriosContrato() const;

  // Controls, for the tests.
  QTabWidget* abas() const { return abas_; }
  QTableView* gradeLicitacoes() const { return gradeLic_; }
  QTableView* gradeContratos() const { return gradeCon_; }
  QLineEdit* campo(const QString& nome) const;
  QComboBox* cbModalidade() const { return cbModalidade_; }
  QComboBox* cbSituacao() const { return cbSituacao_; }

  // The grids' icon list: 0 not sent, 1 "X", 2 sent.
  static QIcon iconeStatus(int indice);

 public slots:
  void pesquisarLicitacoes();
  void pesquisarContratos();
  void desbloquearLicitacao();
  void desbloquearLicitacaoTodos();
  void desbloquearContrato();
  void desbloquearContratoTodos();

 private:
  QWidget* criarAbaLicitacao();
  QWidget* criarAbaContrato();
  QLineEdit* novoCampo(const QString& nome, const QString& mascara = {});
  void atualizar();
  void atualizarBotoes();

  SelecaoLicitEnviados dados_;
  int exercicio_;
  QTabWidget* abas_ = nullptr;
  QTableView* gradeLic_ = nullptr;
  QTableView* gradeCon_ = nullptr;
  ModeloEnviados* modeloLic_ = nullptr;
  ModeloEnviados* modeloCon_ = nullptr;
  QComboBox* cbModalidade_ = nullptr;
  QComboBox* cbSituacao_ = nullptr;
  QPushButton* btnDesbloquearLic_ = nullptr;
  QPushButton* btnDesbloquearCon_ = nullptr;
};

}  // namespace mavik::ui
