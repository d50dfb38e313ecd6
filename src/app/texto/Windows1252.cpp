/*
 * Converts between UTF-16 text and one-byte Windows-1252: both directions share a 32-entry table
 * for 0x80 to 0x9F and pass the codes equal to Latin-1 straight through, so a byte decoded and
 * then encoded again comes back unchanged.
 */
#include "app/texto/Windows1252.h"

namespace mavik {
namespace {

// Unicode of the bytes 0x80..0x9F; the rest of the code page is Latin-1.
constexpr char16_t kAlto[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

char paraByte(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  // The euro sign 0x20AC matches index 0 and gives byte 0x80. A C1 code missing from the table,
  // such as 0x0085, falls through to "?".
  for (int i = 0; i < 32; ++i)
    if (kAlto[i] == c) return static_cast<char>(0x80 + i);
  return '?';
}

}  // namespace

void acrescentarWindows1252(QByteArray& destino, QStringView texto) {
  const qsizetype inicio = destino.size();
  destino.resize(inicio + texto.size());
  char* out = destino.data() + inicio;
  for (const QChar c : texto) *out++ = paraByte(c.unicode());
}

QByteArray paraWindows1252(QStringView texto) {
  QByteArray r;
  acrescentarWindows1252(r, texto);
  return r;
}

QString deWindows1252(QByteArrayView bytes) {
  QString r(bytes.size(), Qt::Uninitialized);
  QChar* out = r.data();
  for (const char b : bytes) {
    const auto u = static_cast<unsigned char>(b);
    *out++ = QChar((u >= 0x80 && u < 0xA0) ? kAlto[u - 0x80] : char16_t(u));
  }
  return r;
}

}  // namespace mavik
