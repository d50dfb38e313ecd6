#include "pad/conferencia/LeituraArquivoPAD.h"

#include "app/texto/Windows1252.h"

#include <QFile>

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

LeituraArquivoPAD LeituraArquivoPAD::deBytes(const QByteArray& bytes, std::shared_ptr<const void> dono) {
  LeituraArquivoPAD a;
  a.existe = true;
  a.bytes = bytes;
  a.dono = dono;
  const bool terminaEmLF = bytes.endsWith('\n');
  if (terminaEmLF || bytes.endsWith('\r'))
    a.problemas << QStringLiteral("fim de linha depois da última linha");
  // Where each line lies, its line end left out. A file that ends with a line end: the
  // empty text after it is no line.
  std::vector<std::pair<qsizetype, qsizetype>> faixas;
  qsizetype inicio = 0;
  for (;;) {
    const qsizetype lf = bytes.indexOf('\n', inicio);
    const bool ultima = lf < 0;
    if (ultima && terminaEmLF && !faixas.empty() && inicio == bytes.size()) break;
    qsizetype tamanho = (ultima ? bytes.size() : lf) - inicio;
    const int numero = int(faixas.size()) + 1;
    if (!ultima) {
      if (tamanho == 0 || bytes.at(inicio + tamanho - 1) != '\r')
        a.problemas << QStringLiteral("LF sem CR na linha %1").arg(numero);
      else
        --tamanho;
    }
    if (QByteArrayView(bytes).sliced(inicio, tamanho).contains('\r'))
      a.problemas << QStringLiteral("CR solto na linha %1").arg(numero);
    faixas.emplace_back(inicio, tamanho);
    if (ultima) break;
    inicio = lf + 1;
  }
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
