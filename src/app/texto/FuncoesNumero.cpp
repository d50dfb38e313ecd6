/*
 * Writes amounts through Valor and dates through QDate in the fixed forms the files need,
 * recognises the texts that stand for an empty date, and gives the last day of a month.
 */
#include "app/texto/FuncoesNumero.h"

#include "app/erros/Erros.h"

namespace mavik {

QString FormataDecimal(int casas, Valor valor) { return valor.texto(casas, kSeparadorDecimal); }

Valor Arredonda(int casas, Valor valor) { return valor.arredondado(casas); }

QString FormataData(const QDate& data) {
  // Covers a null date and an impossible one; the eight zeros keep the field's width.
  if (!data.isValid()) return QStringLiteral("00000000");
  return data.toString(QStringLiteral("ddMMyyyy"));
}

bool DataVazia(const QString& texto) {
  // Compared after the trim, so entries are stored trimmed: the blank mask "  /  /    " arrives as
  // "/  /".
  static const QString vazias[] = {QStringLiteral("30.12.1899"), QStringLiteral("12.30.1899"),
                                   QStringLiteral("30/12/1899"), QStringLiteral("12/30/1899"),
                                   QStringLiteral("30121899"),   QStringLiteral("12301899"),
                                   QStringLiteral("/  /"),       QStringLiteral("00/00/0000"),
                                   QStringLiteral("00.00.0000"), QStringLiteral("00000000")};
  const QString t = texto.trimmed();
  if (t.isEmpty()) return true;
  for (const QString& v : vazias)
    if (t == v) return true;
  return false;
}

int UltimoDiaMes(int mes, int ano) {
  // Checked first, because the default branch below would answer 31 for month 13.
  if (mes < 1 || mes > 12)
    throw ErroConversao(QStringLiteral("Mês inválido: %1 (informe de 1 a 12).").arg(mes));
  switch (mes) {
    case 2:
      return QDate::isLeapYear(ano) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    default:
      return 31;
  }
}

}  // namespace mavik
