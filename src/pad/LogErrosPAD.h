#pragma once
// The generation error log of a PAD run: one entry per (TIPO, ID), compared without
// regard to letter case; any added entry marks the run as with errors. The run clears
// the mark after its pre-generation checks: their entries stay in the log, to be shown,
// but alone they do not make a run with errors.

#include <QList>
#include <QString>

namespace mavik {

struct ErroPAD {
  QString SEQ;      // fixed text 10
  QString STATUS;   // always "E"
  QString TIPO;     // fixed text 60
  QString ID;       // fixed text 60
  QString ERRO;     // fixed text 256
  QString SOLUCAO;  // memo
  // The first 250 characters of SOLUCAO, for display.
  QString CORRIGIR() const { return SOLUCAO.left(250); }
};

class LogErrosPAD {
 public:
  void limpar() {
    entradas_.clear();
    marcado_ = false;
  }
  // Clears the error mark; the entries stay.
  void limparMarca() { marcado_ = false; }
  // Adds one entry unless (TIPO, ID) is already there. The fixed texts are cut to their
  // widths.
  void RegistraErro(const QString& seq, const QString& tipo, const QString& id, const QString& erro,
                    const QString& solucao);
  // Whether an entry was added since the log or its mark was last cleared.
  bool comErros() const { return marcado_; }
  bool vazio() const { return entradas_.isEmpty(); }
  const QList<ErroPAD>& entradas() const { return entradas_; }

 private:
  QList<ErroPAD> entradas_;
  bool marcado_ = false;
};

}  // namespace mavik
