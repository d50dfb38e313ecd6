/*
 * Groups the known LicitaCon files present in a folder by the header on their first line, so that
 * files left by different entities or periods show up as separate sets.
 */
#include "licitacon/PastaLicitacon.h"

#include "app/texto/FuncoesTexto.h"
#include "licitacon/ConferenciaLicitacon.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace mavik {
namespace {

// The first line of a file, without reading the rest.
QString primeiraLinha(QFile& f) {
  // Reads at most 4096 bytes, so a large file without line breaks is not loaded whole.
  QByteArray linha = f.readLine(4096);
  while (linha.endsWith('\n') || linha.endsWith('\r')) linha.chop(1);
  return QString::fromLatin1(linha);
}

}  // namespace

QString ConjuntoNaPasta::descricao() const {
  QString t = cnpj.isEmpty() ? QStringLiteral("cabeçalho ilegível") : QStringLiteral("CNPJ ") + cnpj;
  if (!entidade.trimmed().isEmpty()) t += QStringLiteral(" - ") + entidade.trimmed();
  if (!fimPeriodo.isEmpty()) t += QStringLiteral(", até ") + fimPeriodo;
  return t + QStringLiteral(" (%1 arquivo(s))").arg(arquivos.size());
}

QList<ConjuntoNaPasta> conjuntosNaPasta(const QString& pasta) {
  QList<ConjuntoNaPasta> conjuntos;
  const QDir dir(pasta);
  for (const LayoutArquivoLicitacon& l : layoutsLicitacon()) {
    const QString nome = QString::fromLatin1(l.nome);
    QFile f(dir.filePath(nome));
    // A file that is absent or cannot be opened is passed over and appears in no set.
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QStringList c = primeiraLinha(f).split(QLatin1Char('|'));
    ConjuntoNaPasta achado;
    if (c.size() == 6) {
      achado.cnpj = c.at(0).trimmed();
      achado.fimPeriodo = c.at(2).trimmed();
      achado.entidade = c.at(4);
    }
    auto igual = [&](const ConjuntoNaPasta& x) {
      return x.cnpj == achado.cnpj && x.fimPeriodo == achado.fimPeriodo && x.entidade == achado.entidade;
    };
    auto it = std::find_if(conjuntos.begin(), conjuntos.end(), igual);
    // Both paths leave the iterator on the matching set, so the name is appended in either case.
    // Sets keep the order in which their first file was met.
    if (it == conjuntos.end()) it = conjuntos.insert(conjuntos.end(), achado);
    it->arquivos << nome;
  }
  return conjuntos;
}

// Files with an unreadable header have an empty tax number, so they are returned as belonging to
// another entity.
QList<ConjuntoNaPasta> conjuntosDeOutraEntidade(const QString& pasta, const QString& cnpj) {
  const QString proprio = ZeroEsquerda(cnpj, 14);  // as the header writes it
  QList<ConjuntoNaPasta> outros;
  for (const ConjuntoNaPasta& c : conjuntosNaPasta(pasta))
    if (c.cnpj != proprio) outros << c;
  return outros;
}

}  // namespace mavik
