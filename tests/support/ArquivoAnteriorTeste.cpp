/*
 * Builds fixed-width text lines and writes them as a PAD file: a test makes a header and data
 * lines with the helpers, and gravarArquivoAnterior adds the trailer and the encoding.
 */
#include "support/ArquivoAnteriorTeste.h"

#include "app/texto/Windows1252.h"

#include <QDate>
#include <QDir>
#include <QFile>

namespace mavik::teste {

QString cabecalhoAnterior(const QString& cnpj, const QString& ano, int mes) {
  // Going to the next month and back one day finds the month's length: month 2 of 2018 gives
  // 28022018.
  const QDate fim = QDate(ano.toInt(), mes, 1).addMonths(1).addDays(-1);
  return (cnpj + QStringLiteral("0101") + ano + fim.toString(QStringLiteral("ddMMyyyy")) +
          QStringLiteral("23012019") + QStringLiteral("CAMARA"))
      .leftJustified(118, QLatin1Char(' '));
}

QString linhaCampos(int largura, std::initializer_list<std::pair<int, QString>> campos) {
  QString l(largura, QLatin1Char(' '));
  // A text running past the width makes the line longer instead of being cut.
  for (const auto& [pos, texto] : campos) l.replace(pos - 1, texto.size(), texto);
  return l;
}

QString valorCampo(qint64 centavos) {
  return centavos < 0 ? QLatin1Char('-') + QString::number(-centavos).rightJustified(12, QLatin1Char('0'))
                      : QString::number(centavos).rightJustified(13, QLatin1Char('0'));
}

bool gravarArquivoAnterior(const QString& pasta, const QString& nome, const QStringList& dados,
                           const QString& cabecalho) {
  QFile f(QDir(pasta).filePath(nome));
  if (!f.open(QIODevice::WriteOnly)) return false;
  QStringList linhas{cabecalho};
  // The trailer counts the data lines without the header: three give FINALIZADOR0000000003.
  linhas << dados << QStringLiteral("FINALIZADOR%1").arg(dados.size(), 10, 10, QLatin1Char('0'));
  return f.write(paraWindows1252(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))) >= 0;
}

}  // namespace mavik::teste
