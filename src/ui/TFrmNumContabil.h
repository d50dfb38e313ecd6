#pragma once
// "Sequência Contábil": the accounting control numbers of one month for one entity or
// group. After a renumbering the module ends.

#include "mapping/SequenciaContabil.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace mavik {
class ConexaoFB;
}

namespace mavik::ui {

class CampoEntidade;
class InteracaoComBarra;

class TFrmNumContabil : public QDialog {
  Q_OBJECT
 public:
  TFrmNumContabil(ConexaoFB& conexao, int exercicio, QWidget* pai = nullptr);

  QComboBox* cbMes() const { return cbMes_; }
  QComboBox* cbGeraPor() const { return cbGeraPor_; }
  CampoEntidade* entidade() const { return entidade_; }
  CampoEntidade* grupo() const { return grupo_; }
  QProgressBar* progresso() const { return progresso_; }
  QPushButton* btnGerar() const { return btnGerar_; }
  QPushButton* btnSair() const { return btnSair_; }

  // What ends the module after a renumbering (replaceable in tests).
  std::function<void()> encerrarAplicacao;

 public slots:
  void gerar();

 private:
  void mostrarPainel();
  void habilitar(bool sim);

  ConexaoFB& conexao_;
  int exercicio_;
  QComboBox* cbMes_;
  QComboBox* cbGeraPor_;
  QWidget* painelEntidade_;
  QWidget* painelGrupo_;
  CampoEntidade* entidade_;
  CampoEntidade* grupo_;
  QProgressBar* progresso_;
  QPushButton* btnGerar_;
  QPushButton* btnSair_;
  InteracaoComBarra* execucao_ = nullptr;
};

}  // namespace mavik::ui
