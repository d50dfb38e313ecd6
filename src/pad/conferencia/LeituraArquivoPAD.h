#pragma once
// A PAD file read back as the court reads it: Windows-1252 bytes, one character a byte,
// CR LF between lines and none after the last; the header, the data lines and the
// trailer apart, and every framing fault found on the way. Reads any file, whoever
// wrote it: nothing here trusts the layout.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace mavik::conferencia {

struct LeituraArquivoPAD {
  bool existe = false;
  QByteArray bytes;
  QString cabecalho;
  QStringList dados;  // data line i is line i + 2 of the file
  QString finalizador;
  // Faults of the frame: a line end after the last line, a CR or LF outside a CR LF
  // pair, fewer than two lines.
  QStringList problemas;

  static LeituraArquivoPAD ler(const QString& caminho);
  static LeituraArquivoPAD deBytes(const QByteArray& bytes);
};

// The amount of a data line in cents: `tamanho` digits at `posicao` (1-based, as the
// layouts count) and the sign character at `posicaoSinal`. Empty when the field is
// not digits or the sign is neither "+" nor "-".
std::optional<qint64> centavosDaLinha(const QString& linha, int posicao, int tamanho, int posicaoSinal);
// A signed amount field (S13, S12) in cents: `tamanho` digits, or "-" and one digit fewer.
// Empty when the field is neither.
std::optional<qint64> centavosSinalizados(const QString& linha, int posicao, int tamanho);

}  // namespace mavik::conferencia
