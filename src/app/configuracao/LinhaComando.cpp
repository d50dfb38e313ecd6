/*
 * Reads the command line and turns a parser failure into one Portuguese sentence. Unknown options
 * are taken from the parser's own list, while the other failures are recognised by matching its
 * error text against the known English models and their translations. processarLinhaComando adds
 * the hint about --help, writes to stderr and handles the help request.
 */
#include "app/configuracao/LinhaComando.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <cstdio>
#include <optional>

namespace mavik {
namespace {

// The option as the person typed it: "--x" for long names, "-x" for one letter.
QString comoDigitada(const QString& nome) {
  if (nome.startsWith(QLatin1Char('-'))) return nome;
  return (nome.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + nome;
}

// The argument of one of the parser's error texts, in English or in the language of the
// installed translation; nullopt when the text is another one.
std::optional<QString> argumentoDoErro(const QString& texto, const char* modelo) {
  // Both forms are tried because an installed translator changes errorText(); without one,
  // translate() gives back the English model.
  for (const QString& m :
       {QString::fromLatin1(modelo), QCoreApplication::translate("QCommandLineParser", modelo)}) {
    QString padrao = QRegularExpression::escape(m);
    // escape() has already turned "%1" into "\%1", so the escaped form is the one to replace by
    // the capture group.
    padrao.replace(QStringLiteral("\\%1"), QStringLiteral("(.*)"));
    const QRegularExpressionMatch r =
        QRegularExpression(QRegularExpression::anchoredPattern(padrao)).match(texto);
    if (r.hasMatch()) return r.captured(1);
  }
  return std::nullopt;
}

}  // namespace

bool analisarLinhaComando(QCommandLineParser& parser, const QStringList& argumentos, QString& erro) {
  erro.clear();
  if (parser.parse(argumentos)) return true;
  const QStringList desconhecidas = parser.unknownOptionNames();
  const QString texto = parser.errorText();
  if (!desconhecidas.isEmpty()) {
    QStringList nomes;
    // For example "x" is listed as "-x" and "foo" as "--foo".
    for (const QString& n : desconhecidas) nomes << comoDigitada(n);
    erro = (nomes.size() == 1 ? QStringLiteral("Opção desconhecida: ")
                              : QStringLiteral("Opções desconhecidas: ")) +
           nomes.join(QStringLiteral(", ")) + QLatin1Char('.');
  } else if (const auto falta = argumentoDoErro(texto, "Missing value after '%1'.")) {
    erro = QStringLiteral("Falta o valor da opção %1.").arg(*falta);
  } else if (const auto sobra = argumentoDoErro(texto, "Unexpected value after '%1'.")) {
    // The captured argument may carry its value: "--foo=5" is cut at the first "=" and reported as
    // "--foo".
    erro = QStringLiteral("A opção %1 não aceita valor.").arg(sobra->section(QLatin1Char('='), 0, 0));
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
  // optionNames() holds the names as typed, so each alias of help has to be tested. showHelp()
  // ends the process and does not return here.
  if (usadas.contains(QStringLiteral("help")) || usadas.contains(QStringLiteral("h")) ||
      usadas.contains(QStringLiteral("?")))
    parser.showHelp(0);
  return true;
}

}  // namespace mavik
