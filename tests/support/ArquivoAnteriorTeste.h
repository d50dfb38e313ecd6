#pragma once
// PAD files as they were transmitted, written by the tests of the imports that read them
// back: a header of an owner and year, data lines with fields at their 1-based positions,
// the trailer, Windows-1252 and CR LF.

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>

namespace mavik::teste {

// The council of the real 2018 files.
inline const QString kCnpjCamaraReal = QStringLiteral("12292535000162");

// A header of `ano` (the year at 19-22) up to the last day of month `mes` (23-30).
QString cabecalhoAnterior(const QString& cnpj = kCnpjCamaraReal, const QString& ano = QStringLiteral("2018"),
                          int mes = 12);

// A line of `largura` blanks with `campos` put at their 1-based positions.
QString linhaCampos(int largura, std::initializer_list<std::pair<int, QString>> campos);

// A 13-character amount field of `centavos` ("-000000015075" for -150,75).
QString valorCampo(qint64 centavos);

// Writes `pasta`/`nome` with the header, the data lines and the trailer. False when the
// file cannot be written.
bool gravarArquivoAnterior(const QString& pasta, const QString& nome, const QStringList& dados,
                           const QString& cabecalho = cabecalhoAnterior());

}  // namespace mavik::teste
