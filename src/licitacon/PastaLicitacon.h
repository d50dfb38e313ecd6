#pragma once
// What an output folder already holds of LicitaCon runs, read from the headers of its
// files: whose set it is (tax number, name) and up to which date. A run warns before it
// writes over another entity's set, and the check of the written set reads only the
// chosen entity's files, under the layout of the date they were written for.

#include <QList>
#include <QString>
#include <QStringList>

namespace mavik {

struct ConjuntoNaPasta {
  QString cnpj;        // header field 1, as written
  QString fimPeriodo;  // header field 3, DD/MM/YYYY
  QString entidade;    // header field 5
  QStringList arquivos;
  // "CNPJ 12345678000199 - PREFEITURA, até 31/05/2025 (22 arquivo(s))"
  QString descricao() const;
};

// One entry per (tax number, period end, name) found among the 22 files of `pasta`, in
// the files' order. A file whose first line is not a header of six fields counts under
// an empty tax number.
QList<ConjuntoNaPasta> conjuntosNaPasta(const QString& pasta);

// The sets of `pasta` that belong to another tax number than `cnpj` (compared as the
// header writes it).
QList<ConjuntoNaPasta> conjuntosDeOutraEntidade(const QString& pasta, const QString& cnpj);

}  // namespace mavik
