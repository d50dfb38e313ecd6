#include "pad/conferencia/LeituraArquivoPAD.h"

#include "app/texto/Windows1252.h"

#include <QFile>

namespace mavik::conferencia {

LeituraArquivoPAD LeituraArquivoPAD::ler(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) {
    LeituraArquivoPAD a;
    a.problemas << QStringLiteral("arquivo ausente: ") + caminho;
    return a;
  }
  return deBytes(f.readAll());
}

LeituraArquivoPAD LeituraArquivoPAD::deBytes(const QByteArray& bytes) {
  LeituraArquivoPAD a;
  a.existe = true;
  a.bytes = bytes;
  if (a.bytes.endsWith('\n') || a.bytes.endsWith('\r'))
    a.problemas << QStringLiteral("fim de linha depois da última linha");
  QList<QByteArray> partes = a.bytes.split('\n');
  // A file that ends with a line end: the empty text after it is no line.
  if (partes.size() > 1 && partes.last().isEmpty()) partes.removeLast();
  QStringList linhas;
  for (qsizetype i = 0; i < partes.size(); ++i) {
    QByteArray p = partes[i];
    const bool ultima = i == partes.size() - 1;
    if (!ultima || a.bytes.endsWith('\n')) {
      if (!p.endsWith('\r'))
        a.problemas << QStringLiteral("LF sem CR na linha %1").arg(i + 1);
      else
        p.chop(1);
    }
    if (p.contains('\r')) a.problemas << QStringLiteral("CR solto na linha %1").arg(i + 1);
    linhas << deWindows1252(p);
  }
  if (linhas.size() < 2) {
    a.problemas << QStringLiteral("menos de duas linhas");
    if (!linhas.isEmpty()) a.cabecalho = linhas.first();
    return a;
  }
  a.cabecalho = linhas.first();
  a.finalizador = linhas.last();
  a.dados = linhas.mid(1, linhas.size() - 2);
  return a;
}

std::optional<qint64> centavosDaLinha(const QString& linha, int posicao, int tamanho, int posicaoSinal) {
  if (linha.size() < posicao - 1 + tamanho || linha.size() < posicaoSinal) return std::nullopt;
  const QString digitos = linha.mid(posicao - 1, tamanho);
  qint64 v = 0;
  for (const QChar c : digitos) {
    if (c < u'0' || c > u'9') return std::nullopt;
    v = v * 10 + (c.unicode() - u'0');
  }
  const QChar sinal = linha.at(posicaoSinal - 1);
  if (sinal == u'-') return -v;
  if (sinal == u'+') return v;
  return std::nullopt;
}

std::optional<qint64> centavosSinalizados(const QString& linha, int posicao, int tamanho) {
  if (linha.size() < posicao - 1 + tamanho) return std::nullopt;
  const QString campo = linha.mid(posicao - 1, tamanho);
  const bool negativo = campo.startsWith(u'-');
  if (campo.size() == (negativo ? 1 : 0)) return std::nullopt;
  qint64 v = 0;
  for (const QChar c : QStringView(campo).mid(negativo ? 1 : 0)) {
    if (c < u'0' || c > u'9') return std::nullopt;
    v = v * 10 + (c.unicode() - u'0');
  }
  return negativo ? -v : v;
}

}  // namespace mavik::conferencia
