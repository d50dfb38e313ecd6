#pragma once
// "Parâmetros": the MAVIK_PARAM rows that steer the SIAPC and LicitaCon exports, one row
// at a time (the general row, or the row of an entity or group).

#include "mapping/ParametrosMavik.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace mavik::ui {

class TFrmParametros : public QDialog {
  Q_OBJECT
 public:
  explicit TFrmParametros(ConexaoFB& conexao, QWidget* pai = nullptr);

  ParametrosMavik& parametros() { return parametros_; }
  QComboBox* cbLinha() const { return cbLinha_; }
  QWidget* painelGeral() const { return painelGeral_; }
  QComboBox* cbCampo(const QString& coluna) const;
  QLineEdit* edCampo(const QString& coluna) const;
  QToolButton* btnPastaPAD() const { return btnPastaPAD_; }
  QToolButton* btnPastaMGS() const { return btnPastaMGS_; }
  QToolButton* btnAjuda() const { return btnAjuda_; }
  QPushButton* btnConfirmar() const { return btnConfirmar_; }
  QPushButton* btnCancelar() const { return btnCancelar_; }

  // The folder chooser (replaceable in tests): the chosen folder, or empty.
  std::function<QString(QWidget*, const QString& atual)> escolherPasta;

 public slots:
  void escolherLinha(int indice);
  void confirmar();
  void cancelar();

 private:
  void mostrarCampos();
  // The fields into the row, only where they differ from it.
  void gravarCampos();
  QComboBox* combo(const QString& coluna, const QStringList& valores);
  QLineEdit* caixa(const QString& coluna, int tamanho);

  ParametrosMavik parametros_;
  QComboBox* cbLinha_;
  QWidget* painelGeral_;
  QToolButton* btnPastaPAD_;
  QToolButton* btnPastaMGS_;
  QToolButton* btnAjuda_;
  QPushButton* btnConfirmar_;
  QPushButton* btnCancelar_;
  QList<QComboBox*> combos_;
  QList<QLineEdit*> caixas_;
  bool carregando_ = false;
};

}  // namespace mavik::ui
