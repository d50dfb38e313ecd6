/*
 * Turns a query's result into comparable text: linhasDaConsulta walks the rows and campoDaConsulta
 * formats each column.
 */
#include "support/LinhasConsulta.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace mavik::teste {

QString campoDaConsulta(const QSqlQuery& q, int i) {
  const QString t = q.value(i).toString();
  const QSqlField f = q.record().field(i);
  if (f.metaType().id() != QMetaType::Double || t.isEmpty()) return t;
  // With two decimals "1e+05" becomes "100000.00"; a column with no positive precision gets two as
  // well.
  return QString::number(t.toDouble(), 'f', f.precision() > 0 ? f.precision() : 2);
}

QStringList linhasDaConsulta(ConexaoFB& c, const QString& sql) {
  QSqlQuery q = c.consultar(sql);
  QStringList r;
  while (q.next()) {
    QStringList campos;
    for (int i = 0; i < q.record().count(); ++i) campos << campoDaConsulta(q, i);
    r << campos.join(QLatin1Char('|'));
  }
  return r;
}

}  // namespace mavik::teste
