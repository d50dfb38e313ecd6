#pragma once
// The money type: an exact fixed-point amount with four decimals kept in a 64-bit
// integer (the range of the suite's NUMERIC(18,4) columns). Amounts are read from the
// exact text the database returns, never through double.
//
// Rounding rule: every operation that has to drop decimals (parsing more than four
// decimals, multiplication, division, arredondado) rounds half away from zero on the
// exact value. Every operation that would leave the 64-bit range raises ErroEstouro
// instead of wrapping.

#include "app/erros/Erros.h"

#include <QString>
#include <QStringView>
#include <QVariant>
#include <compare>
#include <cstdint>

namespace mavik {

// An amount outside the range of Valor.
class ErroEstouro : public ErroMavik {
 public:
  using ErroMavik::ErroMavik;
};

class Valor {
 public:
  static constexpr int kCasas = 4;
  static constexpr std::int64_t kEscala = 10000;

  constexpr Valor() = default;

  // The amount `bruto` / 10000.
  static constexpr Valor deBruto(std::int64_t bruto) {
    Valor v;
    v.bruto_ = bruto;
    return v;
  }
  // A whole amount (e.g. 42 -> 42.0000). Raises ErroEstouro.
  static Valor deInteiro(std::int64_t unidades);
  // Parses "1234.5600", "-0.5", "+3", ".25", "1234,56" (either separator, no thousands
  // separator, surrounding spaces allowed). An empty or blank text is zero. Decimals past
  // the fourth are rounded half away from zero. Raises ErroConversao on any other text
  // and ErroEstouro when out of range.
  static Valor deTexto(QStringView texto);
  // A value read from a query: null or invalid -> zero; text -> deTexto; integers exact;
  // a floating value (a column that is not NUMERIC) through its shortest exact decimal.
  static Valor deVariant(const QVariant& valor);

  constexpr std::int64_t bruto() const { return bruto_; }
  constexpr bool ehZero() const { return bruto_ == 0; }
  constexpr bool negativo() const { return bruto_ < 0; }

  // Rounded to `casas` decimals (0..4; more leaves the value as it is), half away from zero.
  Valor arredondado(int casas) const;
  // Fixed-point text with exactly `casas` decimals (rounded first when fewer than four),
  // a leading "-" for negatives, no thousands separator. A value that rounds to zero has
  // no sign.
  QString texto(int casas = kCasas, QChar separador = QLatin1Char('.')) const;

  Valor operator-() const;
  Valor& operator+=(Valor outro);
  Valor& operator-=(Valor outro);
  friend Valor operator+(Valor a, Valor b) { return a += b; }
  friend Valor operator-(Valor a, Valor b) { return a -= b; }
  // Products and quotients are rounded to four decimals, half away from zero.
  friend Valor operator*(Valor a, Valor b);
  friend Valor operator*(Valor a, std::int64_t n);
  friend Valor operator*(std::int64_t n, Valor a) { return a * n; }
  // Raises ErroConversao on a zero divisor.
  friend Valor operator/(Valor a, Valor b);
  friend Valor operator/(Valor a, std::int64_t n);

  friend constexpr bool operator==(Valor a, Valor b) = default;
  friend constexpr auto operator<=>(Valor a, Valor b) = default;

 private:
  std::int64_t bruto_ = 0;
};

// a / b rounded directly to `casas` decimals (0..4), half away from zero, without first
// rounding the quotient to four decimals (so it matches rounding the exact quotient).
Valor dividir(Valor a, Valor b, int casas);

}  // namespace mavik
