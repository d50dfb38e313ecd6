#include "app/configuracao/LinhaComando.h"

#include <QRegularExpression>
#include <cstdio>

namespace mavik {
namespace {

// The option as the person typed it: "--x" for long names, "-x" for one letter.
QString comoDigitada(const QString& nome) {
  if (nome.startsWith(QLatin1Char('-'))) return nome;
  return (nome.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + nome;
}

// The quoted name of Qt's "... after '%1'." texts.
QString nomeCitado(const QString& texto) {
  static const QRegularExpression citado(QStringLiteral("'([^']*)'"));
  const QRegularExpressionMatch m = citado.match(texto);
  return m.hasMatch() ? m.captured(1) : QString();
}

}  // namespace

bool analisarLinhaComando(QCommandLineParser& parser, const QStringList& argumentos, QString& erro) {
  erro.clear();
  if (parser.parse(argumentos)) return true;
  const QStringList desconhecidas = parser.unknownOptionNames();
  const QString texto = parser.errorText();
  if (!desconhecidas.isEmpty()) {
    QStringList nomes;
    for (const QString& n : desconhecidas) nomes << comoDigitada(n);
    erro = (nomes.size() == 1 ? QStringLiteral("Opção desconhecida: ")
                              : QStringLiteral("Opções desconhecidas: ")) +
           nomes.join(QStringLiteral(", ")) + QLatin1Char('.');
  } else if (texto.startsWith(QLatin1String("Missing value after"))) {
    erro = QStringLiteral("Falta o valor da opção %1.").arg(nomeCitado(texto));
  } else if (texto.startsWith(QLatin1String("Unexpected value after"))) {
    erro =
        QStringLiteral("A opção %1 não aceita valor.").arg(nomeCitado(texto).section(QLatin1Char('='), 0, 0));
  } else {
    erro = QStringLiteral("Linha de comando inválida (%1).").arg(texto);
  }
  return false;
}

bool processarLinhaComando(QCommandLineParser& parser, const QCoreApplication& app) {
  QString erro;
  if (!analisarLinhaComando(parser, app.arguments(), erro)) {
    erro += QStringLiteral(" Use --help para ver as opções.");
    std::fprintf(stderr, "%s\n", erro.toLocal8Bit().constData());
    return false;
  }
  const QStringList usadas = parser.optionNames();
  if (usadas.contains(QStringLiteral("help")) || usadas.contains(QStringLiteral("h")) ||
      usadas.contains(QStringLiteral("?")))
    parser.showHelp(0);
  return true;
}

}  // namespace mavik
