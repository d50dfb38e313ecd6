/*
 * Builds LIKE conditions from patterns separated by semicolons, checks or creates folders, and
 * formats the program's version. The public filter functions are thin calls to likeOu and likeE,
 * which choose the joining word and the place of "%" and leave the assembly to montar. One flag
 * decides whether a piece is written as a quoted literal or as a "?" whose value goes, in the same
 * order, to parametros.
 */
#include "app/texto/FuncoesGerais.h"

#include "app/texto/FuncoesTexto.h"

#include <QDir>
#include <QStringList>

#ifndef MAVIK_VERSAO
#define MAVIK_VERSAO "0.0.0.0"
#endif

namespace mavik {
namespace {

// The pieces of "p1;p2;...": all but the last trimmed, upper-cased.
QStringList pedacos(const QString& padroes) {
  // Empty pieces are kept, so an empty text still gives one piece, and its pattern is just "%".
  QStringList p = padroes.split(QLatin1Char(';'));
  for (qsizetype i = 0; i < p.size(); ++i) {
    // Spaces typed at the end of the last piece count in the search: "ab ;cd " gives "AB" and "CD
    // ".
    if (i + 1 < p.size()) p[i] = p[i].trimmed();
    p[i] = p[i].toUpper();
  }
  return p;
}

QString literal(QString texto) {
  // Doubled before the outer quotes are added, or those would be doubled too: D'AVILA becomes
  // 'D''AVILA'.
  texto.replace(QLatin1Char('\''), QLatin1String("''"));
  return QLatin1Char('\'') + texto + QLatin1Char('\'');
}

// Builds the joined condition; `comparando(i, piece)` gives the pattern of piece i with
// its "%" marks, written as a quoted literal or as a bound value.
template <typename Comparando>
FiltroSQL montar(const QString& coluna, const QString& padroes, bool comUpper, const QString& juncao,
                 bool parametros, Comparando comparando) {
  const QStringList p = pedacos(padroes);
  // The pieces are already upper-cased; without Upper on the column, the match depends on the case
  // of the stored text.
  const QString lado = comUpper ? QStringLiteral("Upper(%1)").arg(coluna) : coluna;
  FiltroSQL f;
  for (qsizetype i = 0; i < p.size(); ++i) {
    if (i > 0) f.sql += QLatin1Char(' ') + juncao + QLatin1Char(' ');
    const QString valor = comparando(i, p[i]);
    QString direito;
    if (parametros) {
      direito = QStringLiteral("?");
      f.parametros << valor;
    } else {
      direito = literal(valor);
    }
    // Each condition brings its own leading space, hence the two spaces after the joining word and
    // the one that likeOu trims from the start.
    f.sql += QStringLiteral(" (") + lado + QStringLiteral(" like ") + direito + QLatin1Char(')');
  }
  return f;
}

FiltroSQL likeOu(const QString& coluna, const QString& padroes, bool parametros) {
  FiltroSQL f = montar(coluna, padroes, false, QStringLiteral("OR"), parametros,
                       [](qsizetype, const QString& p) { return p + QLatin1Char('%'); });
  f.sql = f.sql.trimmed();
  return f;
}

FiltroSQL likeE(const QString& coluna, const QString& padroes, bool parametros) {
  return montar(coluna, padroes, true, QStringLiteral("AND"), parametros, [](qsizetype i, const QString& p) {
    return i == 0 ? p + QLatin1Char('%') : QLatin1Char('%') + p + QLatin1Char('%');
  });
}

}  // namespace

QString FiltroLikeOu(const QString& coluna, const QString& padroes) {
  return likeOu(coluna, padroes, false).sql;
}

QString FiltroLikeE(const QString& coluna, const QString& padroes) {
  return likeE(coluna, padroes, false).sql;
}

FiltroSQL FiltroLikeOuParametros(const QString& coluna, const QString& padroes) {
  return likeOu(coluna, padroes, true);
}

FiltroSQL FiltroLikeEParametros(const QString& coluna, const QString& padroes) {
  return likeE(coluna, padroes, true);
}

bool VerificaPasta(const QString& pasta, bool criar) {
  // Refused even with criar: QDir takes an empty path for the current folder, which would pass as
  // existing.
  if (pasta.trimmed().isEmpty()) return false;
  if (QDir(pasta).exists()) return true;
  return criar && QDir().mkpath(pasta);
}

QString VersaoExecutavel(const QString& prefixo) {
  // Always four parts (major.minor.release.build), whatever the build wrote.
  QStringList partes = QString::fromLatin1(MAVIK_VERSAO).split(QLatin1Char('.'));
  while (partes.size() < 4) partes << QStringLiteral("0");
  const QString versao = partes.mid(0, 4).join(QLatin1Char('.'));
  if (EmBranco(prefixo)) return versao;
  return prefixo + QStringLiteral(" (") + versao + QLatin1Char(')');
}

}  // namespace mavik
