#include "app/VersaoExecutavel.h"

#include <QStringList>

namespace mavik {

QString VersaoExecutavel() {
#ifdef MAVIK_VERSAO
  QStringList partes = QStringLiteral(MAVIK_VERSAO).split(QLatin1Char('.'));
#else
  QStringList partes;
#endif
  while (partes.size() < 4) partes << QStringLiteral("0");
  return partes.mid(0, 4).join(QLatin1Char('.'));
}

}  // namespace mavik
