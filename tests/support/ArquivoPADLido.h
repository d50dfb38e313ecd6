#pragma once
// A PAD file read back as the court reads it: Windows-1252 bytes, one character a byte,
// CR LF between lines and none after the last; the header, the data lines and the
// trailer apart, and every framing fault found on the way.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace mavik::teste {

struct ArquivoPADLido {
  bool existe = false;
  QByteArray bytes;
  QString cabecalho;
  QStringList dados;
  QString finalizador;
  // Faults of the frame: a line end after the last line, a CR or LF outside a CR LF
  // pair, fewer than two lines.
  QStringList problemas;

  static ArquivoPADLido ler(const QString& caminho);
};

// The amount of a data line in cents: `tamanho` digits at `posicao` (1-based, as the
// layouts count) and the sign character at `posicaoSinal`. Empty when the field is
// not digits or the sign is neither "+" nor "-".
std::optional<qint64> centavosDaLinha(const QString& linha, int posicao, int tamanho, int posicaoSinal);
// A signed amount field (S13, S12) in cents: `tamanho` digits, or "-" and one digit fewer.
// Empty when the field is neither.
std::optional<qint64> centavosSinalizados(const QString& linha, int posicao, int tamanho);

}  // namespace mavik::teste
