#pragma once
// Small routines the screens share: choice of values, "S"/"N" flags, LIKE filters,
// folders and the version text.

#include <QString>
#include <QVariantList>
#include <type_traits>
#include <utility>

namespace mavik {

// `a` when the condition holds, else `b`.
template <typename A, typename B>
std::common_type_t<std::decay_t<A>, std::decay_t<B>> Se(bool condicao, A&& a, B&& b) {
  if (condicao) return std::forward<A>(a);
  return std::forward<B>(b);
}

inline QString BoolParaSN(bool valor) { return valor ? QStringLiteral("S") : QStringLiteral("N"); }
// Only "S" is true.
inline bool SNParaBool(const QString& texto) { return texto == u"S"; }

// "(COL like 'P1%') OR  (COL like 'P2%')" for the patterns "p1;p2": each piece (all but
// the last trimmed) upper-cased, as a prefix. An apostrophe in a piece is doubled, so a
// typed text can never leave the literal.
QString FiltroLikeOu(const QString& coluna, const QString& padroes);
// " (Upper(COL) like 'P1%') AND  (Upper(COL) like '%P2%')": the first piece as a prefix,
// the others anywhere. Not trimmed (starts with a space). Apostrophes doubled.
QString FiltroLikeE(const QString& coluna, const QString& padroes);

// The same conditions with one "?" per piece and the pieces as bound values: the form to
// use for anything a person types.
struct FiltroSQL {
  QString sql;
  QVariantList parametros;
};
FiltroSQL FiltroLikeOuParametros(const QString& coluna, const QString& padroes);
FiltroSQL FiltroLikeEParametros(const QString& coluna, const QString& padroes);

// True when the folder exists; with `criar`, a missing folder and its parents are created
// (false only when that fails).
bool VerificaPasta(const QString& pasta, bool criar);

// The program's version "a.b.c.d"; with a non-blank prefix: prefix + " (a.b.c.d)".
QString VersaoExecutavel(const QString& prefixo = {});

}  // namespace mavik
