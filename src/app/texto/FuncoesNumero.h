#pragma once
// Amounts and dates as the court's files and the reports write them.

#include "app/texto/Valor.h"

#include <QDate>
#include <QString>

namespace mavik {

// The decimal separator of the Brazilian regional settings the module runs under. It is
// fixed here so that a file does not depend on the machine's locale.
inline constexpr QChar kSeparadorDecimal = QChar(u',');

// Fixed-point text with exactly `casas` decimals (rounded half away from zero), a comma
// as decimal separator, a leading "-" for negatives, no thousands separator.
// FormataDecimal(2, -1234.5) = "-1234,50".
QString FormataDecimal(int casas, Valor valor);
// The value rounded at the `casas`-th decimal, half away from zero (what FormataDecimal
// writes, read back).
Valor Arredonda(int casas, Valor valor);
// "ddmmyyyy". A null date gives "00000000" (an empty date, see DataVazia).
QString FormataData(const QDate& data);
// True for the forms in which an empty date arrives from the database or an edit mask.
bool DataVazia(const QString& texto);
// Last day of the month (28 to 31). Raises ErroConversao for a month outside 1..12.
int UltimoDiaMes(int mes, int ano);

}  // namespace mavik
