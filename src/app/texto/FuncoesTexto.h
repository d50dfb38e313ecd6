#pragma once
// Text cleaning, accent folding and the fixed-width fields of the court's files.
// Pure functions on Unicode text (the code page is applied when a file is written).
// Each one is a single pass over a short text that allocates only its result: they run
// for every field of every record of every file.
//
// Widths: the "rightmost" group (STRZEROTCE, NUMERICOTCE, ValorNumerico, NUMERICOXTCE,
// IntZero) keeps the rightmost w characters of a longer value; the "leftmost" group
// (ZeroEsquerda, ZeroDireita, EspacoDireita) keeps the first w. A negative width is 0.

#include <QString>
#include <cstdint>

namespace mavik {

// The court cleaning: quotes, backslash, slash and CR become spaces; "-", "`", "´", "–",
// "_" and "." are dropped; each pair of spaces becomes one (single left-to-right pass);
// accents folded; "a".."z" upper-cased; trimmed (characters up to the space at both
// ends). LF and TAB inside the text are kept.
QString TIRACARACTERTCE(const QString& texto);
// The same cleaning with every space removed.
QString LimpaSemEspaco(const QString& texto);
// Folds the accented Latin letters of the folding table; any other character stays.
QString TiraAcento(const QString& texto);
// On TAB, LF or CR: the result so far is trimmed and `separador` appended.
QString TrocaQuebraLinha(const QString& texto, const QString& separador);
QString TiraPonto(const QString& texto);
QString TiraEspaco(const QString& texto);
// True when the text is empty or only spaces (character 32).
bool EmBranco(const QString& texto);
bool EhNumero(QChar c);

// Digits only, "0" in front to w, rightmost w kept.
QString STRZEROTCE(const QString& texto, int w);
inline QString StrZero(const QString& texto, int w) { return STRZEROTCE(texto, w); }
// The numeric field: dots removed, cleaned, digits zero-filled to w. The cleaning never
// adds or removes a digit, so the result is STRZEROTCE of the text.
inline QString NUMERICOTCE(const QString& texto, int w) { return STRZEROTCE(texto, w); }
// An amount's digits (see FormataDecimal): the same result as STRZEROTCE.
inline QString ValorNumerico(const QString& texto, int w) { return STRZEROTCE(texto, w); }
// As NUMERICOTCE, but "x"/"X" stay with the digits (upper-cased): check digits that can be X.
QString NUMERICOXTCE(const QString& texto, int w);
inline QString StrZeroX(const QString& texto, int w) { return NUMERICOXTCE(texto, w); }
// The decimal integer with "0" in front to w, rightmost w kept.
QString IntZero(std::int64_t numero, int w);
// First w characters, "0" in front to w.
QString ZeroEsquerda(const QString& texto, int w);
// First w characters, "0" appended to w.
QString ZeroDireita(const QString& texto, int w);
// First w characters, spaces appended to w.
QString EspacoDireita(int w, const QString& texto);
// The rightmost n characters (the whole text when not longer).
QString Direita(const QString& texto, int n);
// n copies of c; empty when n <= 0.
QString Replica(int n, QChar c);

}  // namespace mavik
