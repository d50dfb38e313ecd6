#pragma once
// A query's rows as "a|b|c" texts, for comparing with rows written by hand in a test.

#include "app/banco/ConexaoFB.h"
#include "support/ImpressaoQString.h"

#include <QStringList>
#include <ostream>

namespace mavik::teste {

// The driver hands NUMERIC columns over as the text of a double ("1e+05",
// "1234567.8900000001"); test figures are small enough to be brought back to the
// column's scale exactly, which is how they are written by hand.
QString campoDaConsulta(const QSqlQuery& q, int i);
// Every row of `sql`, its columns joined by "|".
QStringList linhasDaConsulta(ConexaoFB& c, const QString& sql);

}  // namespace mavik::teste
