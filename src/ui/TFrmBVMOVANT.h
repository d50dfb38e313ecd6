#pragma once
// "4.4.5. Arquivo BVMOVANT.TXT ": one row per period of the previous year (six
// bimesters up to exercise 2019, twelve months from 2020), each with its ledger file;
// "&Validar" checks them and enables "&Criar", which builds MAVIK_BVMOVANT for the choice.

#include "pad/ImportacaoAuxiliar.h"

#include <QDialog>
#include <QList>
#include <functional>

class QComboBox;
class QPushButton;

namespace mavik {
class ConexaoFB;
}

namespace mavik::ui {

class TFrmBVMOVANT : public QDialog {
  Q_OBJECT
 public:
  // `pastaDados` is where the file chooser starts (the year's data folder).
  TFrmBVMOVANT(ConexaoFB& conexao, const DonoImportacao& dono, const QString& pastaDados,
               QWidget* pai = nullptr);

  const QList<QComboBox*>& caixas() const { return caixas_; }
  QPushButton* btnValidar() const { return btnValidar_; }
  QPushButton* btnCriar() const { return btnCriar_; }
  QStringList arquivos() const;

  // The file chooser of "Outro Diretório..." (tests answer it): the path, or empty.
  std::function<QString(QWidget* pai, const QString& inicio)> escolherArquivo;

 public slots:
  bool validar();
  bool criar();

 private:
  void aoEscolherItem(int periodo, int indice);

  ConexaoFB& conexao_;
  DonoImportacao dono_;
  QString pastaDados_;
  QList<QComboBox*> caixas_;
  QPushButton* btnValidar_ = nullptr;
  QPushButton* btnCriar_ = nullptr;
};

}  // namespace mavik::ui
