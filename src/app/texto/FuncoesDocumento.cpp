/*
 * Strips documents to their significant characters and verifies CPF and CNPJ check digits. Both
 * validators take the same path: digitos turns the text into numbers or raises, the length is
 * tested, and digitoVerificador computes each check digit from a table of weights. They expect
 * text already stripped, since a dot or dash raises. A year shared by the whole process decides
 * whether the one-argument SoNumeroCNPJ keeps letters.
 */
#include "app/texto/FuncoesDocumento.h"

#include "app/erros/Erros.h"

#include <QDate>
#include <atomic>

namespace mavik {
namespace {

// Zero or less means that no year is registered, and exercicioDocumentos then answers with the
// calendar year.
std::atomic<int> exercicioRegistrado{0};

// A plain range, because QChar::isDigit also accepts the digits of other scripts.
inline bool ehDigito(QChar c) { return c >= u'0' && c <= u'9'; }
inline bool ehMaiuscula(QChar c) { return c >= u'A' && c <= u'Z'; }

template <typename Manter>
QString filtrar(const QString& texto, Manter manter) {
  QString r;
  r.reserve(texto.size());
  for (const QChar c : texto)
    if (manter(c)) r += c;
  return r;
}

// Digits of a document, raising on any non-digit (the check-digit rule is only
// defined on digits).
QList<int> digitos(const QString& texto, const char* documento) {
  QList<int> d;
  d.reserve(texto.size());
  for (const QChar c : texto) {
    if (!ehDigito(c))
      throw ErroConversao(QStringLiteral("'%1' não é um %2 válido: informe só dígitos.")
                              .arg(texto, QLatin1String(documento)));
    d.append(c.unicode() - u'0');
  }
  return d;
}

// Modulus-11 check digit: remainder 0 or 1 (11 - r = 11 or 10) gives 0.
int digitoVerificador(const QList<int>& d, const int* pesos, int quantos) {
  // For 111444777 and the weights 10 to 2 the sum is 162; 162 % 11 = 8, so the digit is 3.
  int soma = 0;
  for (int i = 0; i < quantos; ++i) soma += d[i] * pesos[i];
  const int dv = 11 - soma % 11;
  return dv >= 10 ? 0 : dv;
}

}  // namespace

QString SoNumero(const QString& texto) { return filtrar(texto, ehDigito); }

QString SoNumeroCNPJ(const QString& texto, int exercicio) {
  if (exercicio < 2026) return SoNumero(texto);
  return filtrar(texto, [](QChar c) { return ehDigito(c) || ehMaiuscula(c); });
}

QString SoNumeroCNPJ(const QString& texto) { return SoNumeroCNPJ(texto, exercicioDocumentos()); }

void definirExercicioDocumentos(int exercicio) { exercicioRegistrado = exercicio; }

int exercicioDocumentos() {
  const int e = exercicioRegistrado;
  return e > 0 ? e : QDate::currentDate().year();
}

bool ValidaCPF(const QString& cpf) {
  // Converted before the length test, so a short text with a dash raises instead of giving false.
  const QList<int> d = digitos(cpf, "CPF");
  if (d.size() != 11) return false;
  static constexpr int p1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
  static constexpr int p2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
  // The second sum includes the first check digit, hence ten digits and one more weight.
  return digitoVerificador(d, p1, 9) == d[9] && digitoVerificador(d, p2, 10) == d[10];
}

bool ValidaCNPJ(const QString& cnpj) {
  const QList<int> d = digitos(cnpj, "CNPJ");
  if (d.size() != 14) return false;
  static constexpr int p1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  static constexpr int p2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  return digitoVerificador(d, p1, 12) == d[12] && digitoVerificador(d, p2, 13) == d[13];
}

}  // namespace mavik
