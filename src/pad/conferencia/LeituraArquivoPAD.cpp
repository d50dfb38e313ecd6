#include "pad/conferencia/LeituraArquivoPAD.h"

#include "app/texto/Windows1252.h"

#include <QFile>
#include <array>
#include <cstring>

namespace mavik::conferencia {

LeituraArquivoPAD LeituraArquivoPAD::ler(const QString& caminho) {
  auto f = std::make_shared<QFile>(caminho);
  if (!f->open(QIODevice::ReadOnly)) {
    LeituraArquivoPAD a;
    a.problemas << QStringLiteral("arquivo ausente: ") + caminho;
    return a;
  }
  // Mapped, a file of hundreds of megabytes is read where the system keeps it, not
  // copied; the file stays open until the last line of it is let go.
  const qint64 tamanho = f->size();
  if (tamanho > 0) {
    if (const uchar* mapa = f->map(0, tamanho))
      return deBytes(QByteArray::fromRawData(reinterpret_cast<const char*>(mapa), qsizetype(tamanho)), f);
  }
  return deBytes(f->readAll());
}

namespace {

enum ClasseByte : unsigned char { Comum, FimDeLinha, Retorno, Ruim, Alto };

// Control characters other than CR and LF, and the five bytes Windows-1252 leaves
// unassigned, are faults; the upper half may be text of either code page.
const std::array<unsigned char, 256>& classes() {
  static const std::array<unsigned char, 256> t = [] {
    std::array<unsigned char, 256> c{};
    for (int b = 0; b < 256; ++b) {
      const bool controle = b < 0x20 || b == 0x7F;
      const bool semUso = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
      c[size_t(b)] = b == '\n'            ? FimDeLinha
                     : b == '\r'          ? Retorno
                     : controle || semUso ? Ruim
                     : b >= 0x80          ? Alto
                                          : Comum;
    }
    return c;
  }();
  return t;
}

// Whether none of eight bytes needs a look: no control, no DEL, nothing above 0x7F.
// Most of a file is such plain text, skipped eight bytes a test.
bool palavraComum(quint64 w) {
  constexpr quint64 um = 0x0101010101010101ULL, alto = 0x8080808080808080ULL;
  const quint64 abaixoDe20 = (w - 0x20 * um) & ~w & alto;
  const quint64 del = w ^ (0x7F * um);
  return ((w & alto) | abaixoDe20 | ((del - um) & ~del & alto)) == 0;
}

// The length of the UTF-8 sequence that byte `c` starts, or 0 when it starts none.
int tamanhoUtf8(unsigned char c) {
  return c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
}

}  // namespace

LeituraArquivoPAD LeituraArquivoPAD::deBytes(const QByteArray& bytes, std::shared_ptr<const void> dono) {
  LeituraArquivoPAD a;
  a.existe = true;
  const bool terminaEmLF = bytes.endsWith('\n');
  if (terminaEmLF || bytes.endsWith('\r'))
    a.problemas << QStringLiteral("fim de linha depois da última linha");
  // One pass over the bytes: where each line lies (its line end left out), the line
  // ends out of their pairs, and the bytes that are not single-byte Windows-1252. A
  // file that ends with a line end: the empty text after it is no line.
  const auto& classe = classes();
  const auto* d = reinterpret_cast<const unsigned char*>(bytes.constData());
  const qsizetype n = bytes.size();
  std::vector<std::pair<qsizetype, qsizetype>> faixas;
  qsizetype inicio = 0;
  bool crSolto = false;
  bool utf8Valido = true;
  int multibyte = 0;
  const auto fecharLinha = [&](qsizetype fim, bool comLF) {
    qsizetype tamanho = fim - inicio;
    const int numero = int(faixas.size()) + 1;
    if (comLF) {
      if (tamanho == 0 || d[fim - 1] != '\r')
        a.problemas << QStringLiteral("LF sem CR na linha %1").arg(numero);
      else
        --tamanho;
    }
    if (crSolto) a.problemas << QStringLiteral("CR solto na linha %1").arg(numero);
    crSolto = false;
    faixas.emplace_back(inicio, tamanho);
  };
  qsizetype i = 0;
  while (i < n) {
    if (n - i >= 8) {
      quint64 w;
      std::memcpy(&w, d + i, 8);
      if (palavraComum(w)) {
        i += 8;
        continue;
      }
    }
    const unsigned char c = d[i];
    switch (classe[c]) {
      case Comum:
        break;
      case FimDeLinha:
        fecharLinha(i, true);
        inicio = i + 1;
        break;
      case Retorno:
        // The CR of a CR LF pair ends the line with the LF; any other is loose.
        if (i + 1 >= n || d[i + 1] != '\n') crSolto = true;
        break;
      case Ruim:
      case Alto:
        if (classe[c] == Ruim && ++a.bytesRuins <= 5)
          a.primeirosBytesRuins
              << QStringLiteral("linha %1: byte 0x%2").arg(faixas.size() + 1).arg(c, 2, 16, QLatin1Char('0'));
        if (c >= 0x80 && utf8Valido) {
          const int t = tamanhoUtf8(c);
          bool valida = t > 0 && i + t <= n;
          for (int k = 1; valida && k < t; ++k) valida = (d[i + k] & 0xC0) == 0x80;
          if (!valida) {
            utf8Valido = false;
          } else {
            ++multibyte;
            i += t;  // the sequence is one character: its bytes are not looked at again
            continue;
          }
        }
        break;
    }
    ++i;
  }
  if (!(terminaEmLF && !faixas.empty() && inicio == n)) fecharLinha(n, false);
  if (utf8Valido) a.caracteresUtf8 = multibyte;
  const auto texto = [&](const std::pair<qsizetype, qsizetype>& f) {
    return deWindows1252(QByteArrayView(bytes).sliced(f.first, f.second));
  };
  if (faixas.size() < 2) {
    a.problemas << QStringLiteral("menos de duas linhas");
    if (!faixas.empty()) a.cabecalho = texto(faixas.front());
    return a;
  }
  a.cabecalho = texto(faixas.front());
  a.finalizador = texto(faixas.back());
  faixas.pop_back();
  faixas.erase(faixas.begin());
  a.dados = LinhasPAD(bytes, std::move(faixas), std::move(dono));
  return a;
}

QString LinhasPAD::at(qsizetype i) const { return deWindows1252(bytes(i)); }

QStringList LinhasPAD::lista() const {
  QStringList l;
  l.reserve(size());
  for (qsizetype i = 0; i < size(); ++i) l << at(i);
  return l;
}

namespace {

char16_t unidade(QChar c) { return c.unicode(); }
char16_t unidade(char c) { return static_cast<unsigned char>(c); }

// Digits, signs and the rest of an amount are ASCII: the same test reads the text and
// the Windows-1252 bytes of a line.
template <typename Texto>
std::optional<qint64> centavosDaLinhaEm(Texto linha, int posicao, int tamanho, int posicaoSinal) {
  if (linha.size() < posicao - 1 + tamanho || linha.size() < posicaoSinal) return std::nullopt;
  qint64 v = 0;
  for (const auto c : linha.sliced(posicao - 1, tamanho)) {
    const char16_t u = unidade(c);
    if (u < u'0' || u > u'9') return std::nullopt;
    v = v * 10 + (u - u'0');
  }
  const char16_t sinal = unidade(linha[posicaoSinal - 1]);
  if (sinal == u'-') return -v;
  if (sinal == u'+') return v;
  return std::nullopt;
}

template <typename Texto>
std::optional<qint64> centavosSinalizadosEm(Texto linha, int posicao, int tamanho) {
  if (linha.size() < posicao - 1 + tamanho) return std::nullopt;
  const Texto campo = linha.sliced(posicao - 1, tamanho);
  const bool negativo = !campo.isEmpty() && unidade(campo[0]) == u'-';
  if (campo.size() == (negativo ? 1 : 0)) return std::nullopt;
  qint64 v = 0;
  for (const auto c : campo.sliced(negativo ? 1 : 0)) {
    const char16_t u = unidade(c);
    if (u < u'0' || u > u'9') return std::nullopt;
    v = v * 10 + (u - u'0');
  }
  return negativo ? -v : v;
}

}  // namespace

std::optional<qint64> centavosDaLinha(QStringView linha, int posicao, int tamanho, int posicaoSinal) {
  return centavosDaLinhaEm(linha, posicao, tamanho, posicaoSinal);
}
std::optional<qint64> centavosDaLinha(QByteArrayView linha, int posicao, int tamanho, int posicaoSinal) {
  return centavosDaLinhaEm(linha, posicao, tamanho, posicaoSinal);
}
std::optional<qint64> centavosSinalizados(QStringView linha, int posicao, int tamanho) {
  return centavosSinalizadosEm(linha, posicao, tamanho);
}
std::optional<qint64> centavosSinalizados(QByteArrayView linha, int posicao, int tamanho) {
  return centavosSinalizadosEm(linha, posicao, tamanho);
}

}  // namespace mavik::conferencia
