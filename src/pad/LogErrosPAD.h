#pragma once
// The error log of a generation run: one entry per (TIPO, ID); any added entry marks the
// run as with errors. The PAD run clears the mark after its pre-generation checks: their
// entries stay in the log, to be shown, but alone they do not make a run with errors.
// The PAD run and the LicitaCon run share it, each with its own rule:
//  - PAD: ID 60 and ERRO 256 characters, (TIPO, ID) compared without regard to case;
//  - LicitaCon: ID 500 and ERRO 1024 characters, (TIPO, ID) compared exactly, trailing
//    spaces included: its contract checks tell their problems apart by file types that
//    differ only by trailing spaces ("CONTRATO " and "CONTRATO   "), so nothing here
//    may trim or pad them.

#include <QList>
#include <QString>

namespace mavik {

enum class RegraLogErros { PAD, LicitaCon };

struct ErroPAD {
  QString SEQ;      // fixed text 10
  QString STATUS;   // always "E"
  QString TIPO;     // fixed text 60
  QString ID;       // fixed text 60 (LicitaCon 500)
  QString ERRO;     // fixed text 256 (LicitaCon 1024)
  QString SOLUCAO;  // memo
  // The first 250 characters of SOLUCAO, for display.
  QString CORRIGIR() const { return SOLUCAO.left(250); }
};

class LogErrosPAD {
 public:
  explicit LogErrosPAD(RegraLogErros regra = RegraLogErros::PAD) : regra_(regra) {}

  void limpar() {
    entradas_.clear();
    marcado_ = false;
    antesDaMarca_ = 0;
  }
  // Clears the error mark; the entries stay, and those up to now are remembered as the
  // ones before the mark (the PAD run's pre-generation checks).
  void limparMarca() {
    marcado_ = false;
    antesDaMarca_ = entradas_.size();
  }
  // The entries added before the mark was last cleared.
  QList<ErroPAD> entradasAntesDaMarca() const { return entradas_.mid(0, antesDaMarca_); }
  // Adds one entry unless (TIPO, ID) is already there. The fixed texts are cut to their
  // widths. True when the entry was added.
  bool RegistraErro(const QString& seq, const QString& tipo, const QString& id, const QString& erro,
                    const QString& solucao);
  // Whether an entry was added since the log or its mark was last cleared.
  bool comErros() const { return marcado_; }
  bool vazio() const { return entradas_.isEmpty(); }
  const QList<ErroPAD>& entradas() const { return entradas_; }
  RegraLogErros regra() const { return regra_; }
  int larguraId() const { return regra_ == RegraLogErros::PAD ? 60 : 500; }
  int larguraErro() const { return regra_ == RegraLogErros::PAD ? 256 : 1024; }

 private:
  RegraLogErros regra_;
  QList<ErroPAD> entradas_;
  bool marcado_ = false;
  qsizetype antesDaMarca_ = 0;
};

}  // namespace mavik
