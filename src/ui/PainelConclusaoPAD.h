#pragma once
// The end of a PAD run on screen: the summary of the files written (records and the
// totals compared with the books), what to do next, the pre-generation checks' entries, and the
// Conferência of the folder rule by rule, findings and records below each rule.

#include <QWidget>
#include <memory>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QTableWidget;
class QTreeWidget;

namespace mavik {
struct ConclusaoPAD;
}

namespace mavik::ui {

class PainelConclusaoPAD : public QWidget {
  Q_OBJECT
 public:
  explicit PainelConclusaoPAD(QWidget* pai = nullptr);

  void mostrar(const ConclusaoPAD& conclusao);
  void limpar();
  // What is shown (null when empty).
  const ConclusaoPAD* conclusao() const { return conclusao_.get(); }

  QLabel* rotuloConferencia() const { return rotulo_; }
  // What to do next (empty and hidden when there is nothing to do).
  QLabel* rotuloAvisos() const { return avisos_; }
  QTableWidget* tabelaResumo() const { return resumo_; }
  QPlainTextEdit* memoOcorrencias() const { return ocorrencias_; }
  QTreeWidget* arvoreConferencia() const { return regras_; }

 private:
  QLabel* rotulo_ = nullptr;
  QLabel* avisos_ = nullptr;
  QTableWidget* resumo_ = nullptr;
  QGroupBox* grupoOcorrencias_ = nullptr;
  QPlainTextEdit* ocorrencias_ = nullptr;
  QTreeWidget* regras_ = nullptr;
  std::shared_ptr<const ConclusaoPAD> conclusao_;
};

// An amount as the accountant reads it: "1.234.567,89".
QString valorContabil(const QString& textoComVirgula);

}  // namespace mavik::ui
