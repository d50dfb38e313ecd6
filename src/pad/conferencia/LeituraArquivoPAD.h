#pragma once
// A PAD file read back as the court reads it: Windows-1252 bytes, one character a byte,
// CR LF between lines and none after the last; the header, the data lines and the
// trailer apart, and every framing fault found on the way. Reads any file, whoever
// wrote it: nothing here trusts the layout.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace mavik::conferencia {

// The data lines of a file, kept as the file's bytes and where each line lies in them:
// a line is decoded only when asked for, so a file of millions of lines costs its size
// once, not three times over as text.
class LinhasPAD {
 public:
  LinhasPAD() = default;
  LinhasPAD(QByteArray bytes, std::vector<std::pair<qsizetype, qsizetype>> faixas,
            std::shared_ptr<const void> dono = {})
      : bytes_(std::move(bytes)), faixas_(std::move(faixas)), dono_(std::move(dono)) {}

  qsizetype size() const { return qsizetype(faixas_.size()); }
  qsizetype count() const { return size(); }
  bool isEmpty() const { return faixas_.empty(); }
  // Line i's bytes, without its line end: one byte a character.
  QByteArrayView bytes(qsizetype i) const {
    return QByteArrayView(bytes_).sliced(faixas_[size_t(i)].first, faixas_[size_t(i)].second);
  }
  qsizetype tamanho(qsizetype i) const { return faixas_[size_t(i)].second; }
  QString at(qsizetype i) const;
  QString operator[](qsizetype i) const { return at(i); }
  QString first() const { return at(0); }
  QString last() const { return at(size() - 1); }
  QStringList lista() const;
  operator QStringList() const { return lista(); }  // NOLINT: read as the list it is
  friend bool operator==(const LinhasPAD& a, const QStringList& b) { return a.lista() == b; }

  class const_iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = QString;
    using difference_type = qsizetype;
    using pointer = void;
    using reference = QString;
    const_iterator(const LinhasPAD* l, qsizetype i) : l_(l), i_(i) {}
    QString operator*() const { return l_->at(i_); }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator==(const const_iterator& o) const { return i_ == o.i_; }
    bool operator!=(const const_iterator& o) const { return i_ != o.i_; }

   private:
    const LinhasPAD* l_;
    qsizetype i_;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

 private:
  QByteArray bytes_;
  std::vector<std::pair<qsizetype, qsizetype>> faixas_;  // start and length of each line
  std::shared_ptr<const void> dono_;                     // keeps mapped bytes mapped
};

// Where the bytes of a file read from disk lie (a mapping or a copy), kept while any
// line of the file is.
class FonteArquivo;

struct LeituraArquivoPAD {
  bool existe = false;
  // The header and the trailer as text, cut at kLarguraDecodificada characters: a file of
  // one endless line is not decoded whole. Their widths are those of the file.
  QString cabecalho;
  LinhasPAD dados;  // data line i is line i + 2 of the file
  QString finalizador;
  qsizetype larguraCabecalho = 0, larguraFinalizador = 0;
  // Faults of the frame: a line end after the last line, a CR or LF outside a CR LF
  // pair, fewer than two lines.
  QStringList problemas;
  // Bytes outside single-byte Windows-1252 (controls other than CR and LF, the five
  // unassigned bytes): how many, and the first five as "linha N: byte 0xHH".
  int bytesRuins = 0;
  QStringList primeirosBytesRuins;
  // Characters of more than one byte when every upper byte of the file belongs to a
  // valid UTF-8 sequence (a file most likely written in UTF-8); else 0.
  int caracteresUtf8 = 0;

  // Whether the file changed on disk while it was read (cut, grown or written over): what
  // was read of it may be neither the old file nor the new one.
  bool alteradoDuranteALeitura() const;

  // A regular file only (after its links): anything else is refused unread, with the
  // reason in `problemas` and `existe` false.
  static LeituraArquivoPAD ler(const QString& caminho);
  // `dono` keeps the memory of `bytes` alive when they do not own it.
  static LeituraArquivoPAD deBytes(const QByteArray& bytes, std::shared_ptr<const void> dono = {});

  static constexpr qsizetype kLarguraDecodificada = 1024;

 private:
  std::shared_ptr<const FonteArquivo> fonte_;
};

// The amount of a data line in cents: `tamanho` digits at `posicao` (1-based, as the
// layouts count) and the sign character at `posicaoSinal`. Empty when the field is
// not digits or the sign is neither "+" nor "-".
std::optional<qint64> centavosDaLinha(QStringView linha, int posicao, int tamanho, int posicaoSinal);
std::optional<qint64> centavosDaLinha(QByteArrayView linha, int posicao, int tamanho, int posicaoSinal);
// A signed amount field (S13, S12) in cents: `tamanho` digits, or "-" and one digit fewer.
// Empty when the field is neither.
std::optional<qint64> centavosSinalizados(QStringView linha, int posicao, int tamanho);
std::optional<qint64> centavosSinalizados(QByteArrayView linha, int posicao, int tamanho);

}  // namespace mavik::conferencia
