#include "pad/conferencia/LeituraArquivoPAD.h"

#include "app/texto/AberturaArquivo.h"
#include "app/texto/Windows1252.h"

#include <QDateTime>
#include <QFile>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>

#ifdef Q_OS_UNIX
#include <sys/mman.h>
#include <unistd.h>
#include <csignal>
#endif

namespace mavik::conferencia {

namespace {

#ifdef Q_OS_UNIX
// A mapped file cut short by another program turns a read of its lost pages into SIGBUS.
// The pages of the files being read are listed here; a fault inside one of them puts
// zeros in place of the rest of that mapping, marks it changed and lets the read go on;
// any other fault goes to whoever handled SIGBUS before. (On Windows a mapped file
// cannot be cut.)
struct VagaMapa {
  std::atomic<std::uintptr_t> inicio{0}, fim{0};
  std::atomic<bool> falhou{false};
};
constexpr int kVagas = 64;
std::array<VagaMapa, kVagas> vagas;
std::mutex mutexVagas;
struct sigaction sigbusAnterior;
std::uintptr_t tamanhoPagina = 4096;

void aoSigbus(int sinal, siginfo_t* info, void* contexto) {
  const auto endereco = reinterpret_cast<std::uintptr_t>(info->si_addr);
  for (VagaMapa& v : vagas) {
    const std::uintptr_t inicio = v.inicio.load(), fim = v.fim.load();
    if (inicio == 0 || endereco < inicio || endereco >= fim) continue;
    const std::uintptr_t pagina = endereco & ~(tamanhoPagina - 1);
    if (::mmap(reinterpret_cast<void*>(pagina), fim - pagina, PROT_READ,
               MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) {
      v.falhou.store(true);
      return;
    }
    break;
  }
  if ((sigbusAnterior.sa_flags & SA_SIGINFO) && sigbusAnterior.sa_sigaction) {
    sigbusAnterior.sa_sigaction(sinal, info, contexto);
    return;
  }
  if (!(sigbusAnterior.sa_flags & SA_SIGINFO) && sigbusAnterior.sa_handler != SIG_DFL &&
      sigbusAnterior.sa_handler != SIG_IGN) {
    sigbusAnterior.sa_handler(sinal);
    return;
  }
  // The fault repeats on return and ends the process as it would have.
  ::sigaction(SIGBUS, &sigbusAnterior, nullptr);
}

// The slot that now watches [inicio, inicio + tamanho), or -1 when none is free.
int vigiar(const void* inicio, qint64 tamanho) {
  static std::once_flag instalado;
  std::call_once(instalado, [] {
    tamanhoPagina = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    struct sigaction a {};
    a.sa_sigaction = aoSigbus;
    a.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&a.sa_mask);
    ::sigaction(SIGBUS, &a, &sigbusAnterior);
  });
  const std::lock_guard trava(mutexVagas);
  for (int i = 0; i < kVagas; ++i) {
    if (vagas[size_t(i)].inicio.load() != 0) continue;
    const auto p = reinterpret_cast<std::uintptr_t>(inicio);
    vagas[size_t(i)].falhou.store(false);
    vagas[size_t(i)].fim.store((p + std::uintptr_t(tamanho) + tamanhoPagina - 1) & ~(tamanhoPagina - 1));
    vagas[size_t(i)].inicio.store(p);
    return i;
  }
  return -1;
}

void deixarDeVigiar(int vaga) {
  const std::lock_guard trava(mutexVagas);
  vagas[size_t(vaga)].inicio.store(0);
}

bool vagaFalhou(int vaga) { return vagas[size_t(vaga)].falhou.load(); }
#endif

}  // namespace

// The open file and its bytes: mapped where a fault can be caught (or where the system
// forbids cutting a mapped file), else copied.
class FonteArquivo {
 public:
  explicit FonteArquivo(std::unique_ptr<QFile> f)
      : arquivo_(std::move(f)),
        tamanho_(arquivo_->size()),
        modificado_(arquivo_->fileTime(QFileDevice::FileModificationTime)) {
    if (tamanho_ <= 0) return;
    // Mapped, a file of hundreds of megabytes is read where the system keeps it, not
    // copied.
    if (uchar* mapa = arquivo_->map(0, tamanho_)) {
#ifdef Q_OS_UNIX
      vaga_ = vigiar(mapa, tamanho_);
      if (vaga_ < 0) {
        arquivo_->unmap(mapa);
        mapa = nullptr;
      }
#endif
      if (mapa) {
        bytes_ = QByteArray::fromRawData(reinterpret_cast<const char*>(mapa), qsizetype(tamanho_));
        return;
      }
    }
    bytes_ = arquivo_->readAll();
  }
  ~FonteArquivo() {
#ifdef Q_OS_UNIX
    if (vaga_ >= 0) deixarDeVigiar(vaga_);
#endif
  }
  FonteArquivo(const FonteArquivo&) = delete;
  FonteArquivo& operator=(const FonteArquivo&) = delete;

  const QByteArray& bytes() const { return bytes_; }

  bool alterada() const {
#ifdef Q_OS_UNIX
    if (vaga_ >= 0 && vagaFalhou(vaga_)) return true;
#endif
    return arquivo_->size() != tamanho_ || (vaga_ < 0 && bytes_.size() != tamanho_) ||
           arquivo_->fileTime(QFileDevice::FileModificationTime) != modificado_;
  }

 private:
  std::unique_ptr<QFile> arquivo_;
  qint64 tamanho_;
  QDateTime modificado_;
  QByteArray bytes_;
  int vaga_ = -1;
};

LeituraArquivoPAD LeituraArquivoPAD::ler(const QString& caminho) {
  AberturaArquivo aberto = abrirArquivoRegular(caminho);
  if (!aberto.arquivo) {
    LeituraArquivoPAD a;
    a.problemas << (aberto.ausente ? QStringLiteral("arquivo ausente: ") + caminho : aberto.erro);
    return a;
  }
  auto fonte = std::make_shared<const FonteArquivo>(std::move(aberto.arquivo));
  LeituraArquivoPAD a = deBytes(fonte->bytes(), fonte);
  a.fonte_ = std::move(fonte);
  return a;
}

bool LeituraArquivoPAD::alteradoDuranteALeitura() const { return fonte_ && fonte_->alterada(); }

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
    return deWindows1252(QByteArrayView(bytes).sliced(f.first, std::min(f.second, kLarguraDecodificada)));
  };
  if (faixas.size() < 2) {
    a.problemas << QStringLiteral("menos de duas linhas");
    if (!faixas.empty()) {
      a.cabecalho = texto(faixas.front());
      a.larguraCabecalho = faixas.front().second;
    }
    return a;
  }
  a.cabecalho = texto(faixas.front());
  a.larguraCabecalho = faixas.front().second;
  a.finalizador = texto(faixas.back());
  a.larguraFinalizador = faixas.back().second;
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
