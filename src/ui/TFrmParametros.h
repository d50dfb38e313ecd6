#pragma once
// "Parâmetros": the MAVIK_PARAM rows that steer the SIAPC and LicitaCon exports, one row
// at a time (the general row, or the row of an entity or group).

#include "pad/ParametrosMavik.h"

#include <QDialog>
#include <functional>
#include <memory>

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
  // Edits the rows through the PAD data module's parameter operations.
  explicit TFrmParametros(ParametrosMavik& parametros, QWidget* pai = nullptr);
  // The same over a connection of its own (tests).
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
  TFrmParametros(ParametrosMavik& parametros, QWidget* pai, bool proprio);
  void mostrarCampos();
  // The fields into the row, only where they differ from it.
  void gravarCampos();
  QComboBox* combo(const QString& coluna, const QStringList& valores);
  QLineEdit* caixa(const QString& coluna, int tamanho);

  std::unique_ptr<ParametrosMavik> proprio_;
  ParametrosMavik& parametros_;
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
