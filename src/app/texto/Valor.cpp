/*
 * Keeps an amount as a 64-bit count of ten-thousandths, so 1.5 is stored as 15000 and no binary
 * fraction enters the arithmetic. Amounts come in through deInteiro, deTexto and deVariant and go
 * out through texto. Results that could leave the range are computed in 128 bits and narrowed by
 * paraInt64, which raises ErroEstouro instead of wrapping. Rounding is half away from zero, done
 * by dividirArredondando or, while reading text, by the fifth decimal.
 */
#include "app/texto/Valor.h"

#include <algorithm>

#include <QLocale>

#include <cmath>
#include <limits>

namespace mavik {
namespace {

using i128 = __int128;

// At four decimals this allows amounts up to 922337203685477.5807.
constexpr std::int64_t kMaximo = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMinimo = std::numeric_limits<std::int64_t>::min();

// Valid for n up to 18; the next power no longer fits in 64 bits.
constexpr std::int64_t potencia10(int n) {
  std::int64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

[[noreturn]] void estouro() {
  throw ErroEstouro(QStringLiteral("Valor fora da faixa permitida (mais de 15 dígitos inteiros)."));
}

std::int64_t paraInt64(i128 v) {
  if (v > kMaximo || v < kMinimo) estouro();
  return static_cast<std::int64_t>(v);
}

// n / d rounded half away from zero; d != 0.
i128 dividirArredondando(i128 n, i128 d) {
  // The sign moves to the numerator, so the remainder test below works on positive numbers.
  if (d < 0) {
    n = -n;
    d = -d;
  }
  const bool neg = n < 0;
  const i128 absN = neg ? -n : n;
  i128 q = absN / d;
  // Twice the remainder is compared with d, which avoids halving an odd divisor. 7 / 2 leaves 1
  // and goes up to 4; -7 / 2 gives -4.
  if ((absN % d) * 2 >= d) ++q;
  return neg ? -q : q;
}

[[noreturn]] void textoInvalido(QStringView texto) {
  throw ErroConversao(QStringLiteral("'%1' não é um valor válido.").arg(texto.toString()));
}

}  // namespace

Valor Valor::deInteiro(std::int64_t unidades) { return deBruto(paraInt64(i128(unidades) * kEscala)); }

namespace {

// "1.5e+05" -> "150000", "-2.5E-3" -> "-0.0025": the exponent form in which the
// database driver may hand over a NUMERIC value, rewritten as a plain decimal text.
// Empty when `t` has no exponent.
QString semExpoente(QStringView t) {
  // indexOf gives -1 for the letter that is absent, so the larger result is the one found.
  const qsizetype e = std::max(t.indexOf(u'e'), t.indexOf(u'E'));
  if (e < 0) return {};
  bool ok = false;
  const int expoente = t.mid(e + 1).toInt(&ok);
  // The limit bounds the zeros added below. An empty answer sends deTexto on with the original
  // text, where the letter is refused as invalid.
  if (!ok || expoente > 40 || expoente < -40) return {};
  QStringView mantissa = t.left(e);
  QString sinal;
  if (!mantissa.isEmpty() && (mantissa[0] == u'-' || mantissa[0] == u'+')) {
    if (mantissa[0] == u'-') sinal = QStringLiteral("-");
    mantissa = mantissa.mid(1);
  }
  QString digitos;
  qsizetype ponto = -1;
  for (QChar c : mantissa) {
    if (c == u'.' || c == u',') {
      if (ponto >= 0) return {};
      ponto = digitos.size();
    } else if (c.isDigit()) {
      digitos += c;
    } else {
      return {};
    }
  }
  if (digitos.isEmpty()) return {};
  if (ponto < 0) ponto = digitos.size();
  // ponto is the number of digits before the decimal point. "1.5e+05" has digits "15" and ponto 1
  // + 5 = 6, so four zeros follow; "-2.5E-3" has ponto -2, so two zeros go between "0." and "25".
  ponto += expoente;
  if (ponto <= 0) return sinal + QStringLiteral("0.") + QString(-ponto, u'0') + digitos;
  if (ponto >= digitos.size()) return sinal + digitos + QString(ponto - digitos.size(), u'0');
  return sinal + digitos.left(ponto) + u'.' + digitos.mid(ponto);
}

}  // namespace

Valor Valor::deTexto(QStringView texto) {
  const QStringView t = texto.trimmed();
  if (t.isEmpty()) return {};
  // The rewritten text has no exponent left, so this calls itself only once.
  if (const QString plano = semExpoente(t); !plano.isEmpty()) return deTexto(plano);
  qsizetype i = 0;
  bool neg = false;
  if (t[0] == u'-' || t[0] == u'+') {
    neg = t[0] == u'-';
    ++i;
  }
  i128 inteiro = 0;
  int digitos = 0;
  for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i, ++digitos) {
    inteiro = inteiro * 10 + (t[i].unicode() - u'0');
    // Tested at each digit, so a very long text stops before it could overflow even the 128-bit
    // total.
    if (inteiro > kMaximo) estouro();
  }
  i128 fracao = 0;
  int casas = 0;
  bool arredondaParaCima = false;
  if (i < t.size() && (t[i] == u'.' || t[i] == u',')) {
    ++i;
    for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i, ++digitos) {
      const int d = t[i].unicode() - u'0';
      if (casas < kCasas) {
        fracao = fracao * 10 + d;
        ++casas;
      } else if (casas == kCasas) {
        // Later digits are still read, to validate the text, but cannot change this choice:
        // 1.00005 gives 10001 units and 1.00004999 gives 10000.
        arredondaParaCima = d >= 5;  // the fifth decimal decides: half away from zero
        ++casas;
      }
    }
  }
  // Counting digits on both sides accepts ".5" and "5." but refuses a lone sign or separator.
  // Thousands separators are refused too: "1.234,56" stops at the comma.
  if (i != t.size() || digitos == 0) textoInvalido(texto);
  // Brings the fraction to full scale: for "1.5", 5 becomes 5000.
  for (int c = casas; c < kCasas; ++c) fracao *= 10;
  // The carry reaches the whole part by itself: 0.99995 is 9999 + 1, or 1.0000. The sign is
  // applied afterwards, so negatives also round away from zero.
  i128 bruto = inteiro * kEscala + fracao + (arredondaParaCima ? 1 : 0);
  if (neg) bruto = -bruto;
  return deBruto(paraInt64(bruto));
}

Valor Valor::deVariant(const QVariant& valor) {
  if (!valor.isValid() || valor.isNull()) return {};
  switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
      return deInteiro(valor.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar: {
      const qulonglong u = valor.toULongLong();
      // Must come before the cast, which would turn a larger number negative.
      if (u > static_cast<qulonglong>(kMaximo)) estouro();
      return deInteiro(static_cast<std::int64_t>(u));
    }
    case QMetaType::Double:
    case QMetaType::Float: {
      const double d = valor.toDouble();
      // Infinity and NaN have no decimal text to read.
      if (!std::isfinite(d)) textoInvalido(valor.toString());
      // Shortest text that reads back as the same double, then exact decimal rounding.
      return deTexto(QString::number(d, 'f', QLocale::FloatingPointShortest));
    }
    default:
      return deTexto(valor.toString());
  }
}

Valor Valor::arredondado(int casas) const {
  if (casas >= kCasas) return *this;
  if (casas < 0) casas = 0;
  // For two decimals the step is 100: 1.2350 is 12350 units, which divides to 123.5, rounds to 124
  // and returns as 12400.
  const std::int64_t passo = potencia10(kCasas - casas);
  return deBruto(paraInt64(dividirArredondando(bruto_, passo) * passo));
}

QString Valor::texto(int casas, QChar separador) const {
  if (casas < 0) casas = 0;
  const Valor v = arredondado(casas);
  // Taken after rounding, so -0.004 at two decimals is written as zero without a "-".
  const bool neg = v.bruto_ < 0;
  // Unsigned magnitude: the minimum int64 has no positive counterpart.
  const unsigned long long mag =
      neg ? 0ULL - static_cast<unsigned long long>(v.bruto_) : static_cast<unsigned long long>(v.bruto_);
  unsigned long long inteiro = mag / kEscala;
  const unsigned long long fracao = mag % kEscala;
  // Written backwards into a local buffer: the returned text is the only allocation.
  char16_t inteiros[24];
  int ni = 0;
  // Runs at least once, so an amount below one still gets its "0" before the separator.
  do {
    inteiros[ni++] = static_cast<char16_t>(u'0' + inteiro % 10);
    inteiro /= 10;
  } while (inteiro > 0);
  // This length must match exactly what is written below, since the buffer starts uninitialized.
  QString r((neg ? 1 : 0) + ni + (casas > 0 ? 1 + casas : 0), Qt::Uninitialized);
  QChar* out = r.data();
  if (neg) *out++ = QLatin1Char('-');
  while (ni > 0) *out++ = QChar(inteiros[--ni]);
  if (casas > 0) {
    *out++ = separador;
    unsigned long long divisor = kEscala / 10;
    for (int c = 0; c < casas; ++c) {
      // Past the fourth decimal the digits are zeros.
      *out++ = QChar(c < kCasas ? static_cast<char16_t>(u'0' + (fracao / divisor) % 10) : u'0');
      if (divisor > 1) divisor /= 10;
    }
  }
  return r;
}

// Widened before negating, because the minimum int64 has no 64-bit opposite.
Valor Valor::operator-() const { return deBruto(paraInt64(-i128(bruto_))); }

Valor& Valor::operator+=(Valor outro) {
  bruto_ = paraInt64(i128(bruto_) + outro.bruto_);
  return *this;
}

Valor& Valor::operator-=(Valor outro) {
  bruto_ = paraInt64(i128(bruto_) - outro.bruto_);
  return *this;
}

Valor operator*(Valor a, Valor b) {
  // The raw product carries the scale twice, so one is divided out: 1.5 * 2 is 15000 * 20000 /
  // 10000 = 30000.
  return Valor::deBruto(paraInt64(dividirArredondando(i128(a.bruto_) * b.bruto_, Valor::kEscala)));
}

// n is a plain count without scale, so nothing is divided and the result is exact.
Valor operator*(Valor a, std::int64_t n) { return Valor::deBruto(paraInt64(i128(a.bruto_) * n)); }

Valor operator/(Valor a, Valor b) { return dividir(a, b, Valor::kCasas); }

Valor operator/(Valor a, std::int64_t n) {
  if (n == 0) throw ErroConversao(QStringLiteral("Divisão por zero."));
  return Valor::deBruto(paraInt64(dividirArredondando(a.bruto(), n)));
}

Valor dividir(Valor a, Valor b, int casas) {
  if (b.ehZero()) throw ErroConversao(QStringLiteral("Divisão por zero."));
  if (casas > Valor::kCasas) casas = Valor::kCasas;
  if (casas < 0) casas = 0;
  // a/b in units of 10^-casas: (a.bruto * 10^casas) / b.bruto, then back to four decimals.
  const i128 q = dividirArredondando(i128(a.bruto()) * potencia10(casas), b.bruto());
  // For 10 / 3 with two decimals, q is 333 and the stored value 33300, which is 3.3300.
  return Valor::deBruto(paraInt64(q * potencia10(Valor::kCasas - casas)));
}

}  // namespace mavik
