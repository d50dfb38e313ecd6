/*
 * Derives the dates, texts and layout of a run from its reference date and parses a typed date.
 */
#include "licitacon/ContextoLicitacon.h"

#include "app/texto/FuncoesNumero.h"

#include <QRegularExpression>

namespace mavik {

void ContextoLicitacon::definirData(const QDate& referencia, int exercicio) {
  // DtIni follows `exercicio`, while ANO follows the reference date, so the two years can differ.
  DtFim = referencia;
  DtIni = QDate(exercicio, 1, 1);
  sDtFim = referencia.toString(QStringLiteral("dd.MM.yyyy"));
  sDtIni = QStringLiteral("01.01.") + QString::number(exercicio);
  ANO = referencia.toString(QStringLiteral("yyyy"));
  Layout = layoutLicitacon(referencia);
  fimPeriodo = fimDoPeriodo(referencia);
}

QString ContextoLicitacon::filtroSobre(const QString& alias) const {
  QString f = FILTRO_EMPRESA;
  // Replaces every occurrence in a copy; the stored filter keeps its own table name.
  return f.replace(QStringLiteral("TABEMPRESA."), alias + QLatin1Char('.'));
}

QString layoutLicitacon(const QDate& referencia) {
  return referencia >= QDate(2025, 7, 1) ? kLayout1_4_053 : kLayoutAnterior;
}

QString fimDoPeriodo(const QDate& referencia) {
  // Day padded to two digits: 10/02/2024 gives "29/02/2024".
  return QStringLiteral("%1/%2")
      .arg(UltimoDiaMes(referencia.month(), referencia.year()), 2, 10, QLatin1Char('0'))
      .arg(referencia.toString(QStringLiteral("MM/yyyy")));
}

QDate dataDigitada(const QString& texto) {
  static const QRegularExpression forma(QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})\s*$)"));
  const QRegularExpressionMatch m = forma.match(texto);
  if (!m.hasMatch()) return {};
  // "31/02/2024" fits the pattern, but QDate makes it an invalid date.
  return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

}  // namespace mavik
