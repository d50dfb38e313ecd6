#pragma once
// The summary of a PAD folder, file by file: its records and the amount totals an
// accountant compares with the books (committed, liquidated, paid, collected, debits,
// credits). Read back from the files through the layout table, so it states what the
// court will receive, whoever wrote the files; which fields and which lines make each
// total is a table beside the layouts.

#include "app/texto/Valor.h"
#include "pad/conferencia/LayoutsPAD.h"
#include "pad/conferencia/LeituraArquivoPAD.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace mavik::conferencia {

struct TotalResumo {
  QString medida;  // "empenhado", "débitos", ...
  Valor valor;
};

struct ResumoArquivo {
  QString arquivo;       // as found in the folder, e.g. "EMPENHO.TXT"
  qint64 registros = 0;  // data lines (header and trailer apart); -1: not read
  QList<TotalResumo> totais;
  QStringList semTotal;  // measures whose sum left the money type's range

  std::optional<Valor> total(const QString& medida) const;
  // "EMPENHO.TXT: 2 registro(s); empenhado 140,00"
  QString texto() const;
};

// The measures a summary may carry, in the order it shows them.
const QStringList& medidasResumo();
// The summary of one file's data lines read with `layout`. An unreadable amount counts
// as zero (the Conferência's frame rule reports it).
ResumoArquivo resumirArquivo(const QString& arquivo, const LayoutArquivo& layout, const LinhasPAD& dados);

}  // namespace mavik::conferencia
