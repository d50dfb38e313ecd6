/*
 * Cleans text and builds fixed-width fields, working on UTF-16 units. limpar does the whole court
 * cleaning for TIRACARACTERTCE and LimpaSemEspaco; zerosRightmost serves the digit fields, which
 * keep the end of a long value, and preencherLeftmost those that keep its beginning. Accent
 * folding comes from one table, shared by limpar and TiraAcento. A routine that starts from an
 * uninitialized result must fill it completely or truncate it to what was written.
 */
#include "app/texto/FuncoesTexto.h"

#include <algorithm>

namespace mavik {
namespace {

// Folding of U+00C0..U+00FF; '*' keeps the character (Æ, Ð, ×, Ø, Þ, ß, æ, ð, ÷, ø, þ).
constexpr char kDobra[] = "AAAAAA*CEEEEIIII*NOOOOO**UUUUY**aaaaaa*ceeeeiiii*nooooo**uuuuy*y";
// One entry per code point plus the final zero. A missing or extra letter would shift the folding
// of all that follow, so the build stops instead.
static_assert(sizeof(kDobra) == 64 + 1);

inline char16_t dobrar(char16_t c) {
  if (c >= 0xC0 && c <= 0xFF) {
    // "ç" is U+00E7: index 39, where the table holds "c".
    const char t = kDobra[c - 0xC0];
    if (t != '*') return static_cast<char16_t>(t);
  }
  return c;
}

// Control characters count as blank too, so a TAB or LF at either end is trimmed.
inline bool ehBranco(char16_t c) { return c <= u' '; }

inline int largura(int w) { return w < 0 ? 0 : w; }

// Steps of the court cleaning folded into one pass: the replacements and removals are
// per character; the pair-of-spaces rule keeps one pending space; accent folding,
// upper-casing of a..z and the trim act on each character as it is emitted.
QString limpar(const QString& texto, bool semEspaco) {
  const qsizetype n = texto.size();
  const char16_t* in = reinterpret_cast<const char16_t*>(texto.constData());
  // The output never outgrows the input: a space written ahead of a character is one that was read
  // and held back earlier.
  QString r(n, Qt::Uninitialized);
  char16_t* out = reinterpret_cast<char16_t*>(r.data());
  qsizetype k = 0;
  bool espacoPendente = false;
  auto emitir = [&](char16_t c) {
    // Folding comes before upper-casing: "é" turns into "e" and only then into "E".
    c = dobrar(c);
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - (u'a' - u'A'));
    if (k == 0 && ehBranco(c)) return;  // leading trim
    out[k++] = c;
  };
  for (qsizetype i = 0; i < n; ++i) {
    char16_t c = in[i];
    switch (c) {
      case u'\'':
      case u'"':
      case u'\\':
      case u'/':
      case u'\r':
        // Becomes an ordinary space before the pair rule below, so "a/ b" gives "A B".
        c = u' ';
        break;
      case u'-':
      case u'`':
      case u'\u00B4':  // ´
      case u'\u2013':  // –
      case u'_':
      case u'.':
        // Dropped without touching the pending space: in "a - b" the two spaces still form a pair
        // and give "A B".
        continue;
      default:
        break;
    }
    if (c == u' ') {
      if (semEspaco) continue;
      // Only pairs collapse, not whole runs: two spaces leave one, but three leave two, the pair's
      // and the one still pending.
      if (espacoPendente) {
        emitir(u' ');  // a pair becomes one space
        espacoPendente = false;
      } else {
        espacoPendente = true;
      }
      continue;
    }
    // A space that found no partner is written just before the next kept character.
    if (espacoPendente) {
      emitir(u' ');
      espacoPendente = false;
    }
    emitir(c);
  }
  while (k > 0 && ehBranco(out[k - 1])) --k;  // trailing trim (a pending space included)
  r.truncate(k);
  return r;
}

// Keeps the characters accepted by `manter` (mapped by `mapear`), "0" in front to w,
// rightmost w kept.
template <typename Manter, typename Mapear>
QString zerosRightmost(const QString& texto, int w, Manter manter, Mapear mapear) {
  w = largura(w);
  const char16_t* in = reinterpret_cast<const char16_t*>(texto.constData());
  const qsizetype n = texto.size();
  // Counted first, because both the number of zeros and the number of characters to skip depend on
  // it. For the digits of "12.345", width 8 gives "00012345" and width 4 skips one digit and gives
  // "2345".
  qsizetype mantidos = 0;
  for (qsizetype i = 0; i < n; ++i)
    if (manter(in[i])) ++mantidos;
  QString r(w, Qt::Uninitialized);
  char16_t* out = reinterpret_cast<char16_t*>(r.data());
  qsizetype k = 0;
  // Runs zero times when the kept characters already fill the width. Zeros and characters written
  // together always come to w, so nothing in r stays uninitialized.
  for (; k < w - mantidos; ++k) out[k] = u'0';
  qsizetype pular = mantidos > w ? mantidos - w : 0;
  for (qsizetype i = 0; i < n && k < w; ++i) {
    if (!manter(in[i])) continue;
    if (pular > 0) {
      --pular;
      continue;
    }
    out[k++] = mapear(in[i]);
  }
  return r;
}

inline bool ehDigito(char16_t c) { return c >= u'0' && c <= u'9'; }

template <typename Manter>
QString filtrar(const QString& texto, Manter manter) {
  const char16_t* in = reinterpret_cast<const char16_t*>(texto.constData());
  const qsizetype n = texto.size();
  QString r(n, Qt::Uninitialized);
  char16_t* out = reinterpret_cast<char16_t*>(r.data());
  qsizetype k = 0;
  for (qsizetype i = 0; i < n; ++i)
    if (manter(in[i])) out[k++] = in[i];
  r.truncate(k);
  return r;
}

// The first w characters, then `enchimento` before (antes) or after them to w.
QString preencherLeftmost(const QString& texto, int w, QChar enchimento, bool antes) {
  w = largura(w);
  // "123" to width 5 gives "00123" with zeros before and "12300" with zeros after; "123456" to
  // width 4 gives "1234" either way.
  const qsizetype usados = std::min<qsizetype>(texto.size(), w);
  QString r(w, Qt::Uninitialized);
  QChar* out = r.data();
  const qsizetype falta = w - usados;
  if (antes) {
    std::fill(out, out + falta, enchimento);
    std::copy(texto.constData(), texto.constData() + usados, out + falta);
  } else {
    std::copy(texto.constData(), texto.constData() + usados, out);
    std::fill(out + usados, out + w, enchimento);
  }
  return r;
}

}  // namespace

QString TIRACARACTERTCE(const QString& texto) { return limpar(texto, false); }

QString LimpaSemEspaco(const QString& texto) { return limpar(texto, true); }

QString TiraAcento(const QString& texto) {
  const char16_t* in = reinterpret_cast<const char16_t*>(texto.constData());
  const qsizetype n = texto.size();
  QString r(n, Qt::Uninitialized);
  char16_t* out = reinterpret_cast<char16_t*>(r.data());
  for (qsizetype i = 0; i < n; ++i) out[i] = dobrar(in[i]);
  return r;
}

QString TrocaQuebraLinha(const QString& texto, const QString& separador) {
  QString r;
  r.reserve(texto.size() + separador.size());
  for (const QChar c : texto) {
    const char16_t u = c.unicode();
    // CR and LF each act alone: "a \r\nb" with ";" gives "a;;b". With a space as separator, the LF
    // trims what the CR appended, and the result is "a b". Text after the last break is not
    // trimmed.
    if (u == 9 || u == 10 || u == 13) {
      // Trim the result so far, then the separator.
      qsizetype fim = r.size();
      while (fim > 0 && ehBranco(r.at(fim - 1).unicode())) --fim;
      r.truncate(fim);
      qsizetype inicio = 0;
      while (inicio < r.size() && ehBranco(r.at(inicio).unicode())) ++inicio;
      if (inicio > 0) r.remove(0, inicio);
      r += separador;
    } else {
      r += c;
    }
  }
  return r;
}

QString TiraPonto(const QString& texto) {
  return filtrar(texto, [](char16_t c) { return c != u'.'; });
}

QString TiraEspaco(const QString& texto) {
  return filtrar(texto, [](char16_t c) { return c != u' '; });
}

bool EmBranco(const QString& texto) {
  // Stricter than ehBranco: a TAB or a line break makes the text not blank.
  return std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c == u' '; });
}

bool EhNumero(QChar c) { return ehDigito(c.unicode()); }

QString STRZEROTCE(const QString& texto, int w) {
  return zerosRightmost(texto, w, ehDigito, [](char16_t c) { return c; });
}

QString NUMERICOXTCE(const QString& texto, int w) {
  // "12.3x" to width 6 gives "00123X".
  return zerosRightmost(
      texto, w, [](char16_t c) { return ehDigito(c) || c == u'x' || c == u'X'; },
      [](char16_t c) { return c == u'x' ? u'X' : c; });
}

QString IntZero(std::int64_t numero, int w) {
  w = largura(w);
  const QString s = QString::number(numero);
  // A longer number loses its leading digits: 1234 to width 3 gives "234", while 7 gives "007".
  if (s.size() >= w) return s.right(w);
  return QString(w - s.size(), QLatin1Char('0')) + s;
}

QString ZeroEsquerda(const QString& texto, int w) {
  return preencherLeftmost(texto, w, QLatin1Char('0'), true);
}

QString ZeroDireita(const QString& texto, int w) {
  return preencherLeftmost(texto, w, QLatin1Char('0'), false);
}

QString EspacoDireita(int w, const QString& texto) {
  return preencherLeftmost(texto, w, QLatin1Char(' '), false);
}

QString Direita(const QString& texto, int n) {
  // Needed for negative n, for which QString::right would return the whole text.
  if (n <= 0) return {};
  return texto.size() <= n ? texto : texto.right(n);
}

QString Replica(int n, QChar c) {
  if (n <= 0) return {};
  return QString(n, c);
}

}  // namespace mavik
