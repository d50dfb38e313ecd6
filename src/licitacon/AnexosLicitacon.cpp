/*
 * Turns stored texts into attachment file names and writes the attachments into one folder. A name
 * is split at its last dot and cleaned, then made unique among those a NomesAnexos object has
 * handed out, and its path is checked before the bytes are written. Numbering shares the
 * cleaning's length limit but only shortens the base, so it expects a name already cleaned.
 */
#include "licitacon/AnexosLicitacon.h"

#include "app/texto/ArquivoTexto.h"

#include <QDir>
#include <QFileInfo>

namespace mavik {
namespace {

QString semInseguros(const QString& texto) {
  QString r;
  r.reserve(texto.size());
  for (const QChar c : texto) {
    const bool inseguro = c.unicode() < 32 || c == u'\\' || c == u'/' || c == u':' || c == u'*' ||
                          c == u'?' || c == u'"' || c == u'<' || c == u'>' || c == u'|' || c.unicode() == 127;
    // One for one, so the length holds here; the loop below then repeats until no pair of dots is
    // left: "..." becomes "_.".
    r += inseguro ? QChar(u'_') : c;
  }
  while (r.contains(QStringLiteral(".."))) r.replace(QStringLiteral(".."), QStringLiteral("_"));
  return r;
}

}  // namespace

QString nomeAnexoSeguro(const QString& nome, int tamanho) {
  const qsizetype ponto = nome.lastIndexOf(u'.');
  QString base = ponto < 0 ? nome : nome.left(ponto);
  QString extensao = ponto < 0 ? QString() : nome.mid(ponto + 1);
  base = semInseguros(base);
  extensao = semInseguros(extensao).remove(QLatin1Char('.'));
  while (!base.isEmpty() && (base.endsWith(u'.') || base.endsWith(u' '))) base.chop(1);
  if (base.isEmpty()) base = QStringLiteral("_");
  // No extension, no dot: Windows drops a final dot, and the name in the file would not
  // be the file's.
  const QString sufixo =
      extensao.isEmpty() ? QString() : QLatin1Char('.') + extensao.left(qMax(0, tamanho - 2));
  // At least one character is left for the base; with a limit of 200, ".pdf" leaves it 196.
  const qsizetype cabe = qMax<qsizetype>(1, tamanho - sufixo.size());
  return base.left(cabe) + sufixo;
}

QString nomeAnexoComissao(const QString& codcomiss, const QString& portaria, const QString& extensao) {
  QString base = QStringLiteral("Comissao_") + codcomiss + QLatin1Char('_') + portaria;
  // Must run before the general cleaning, which would turn "/" into "_": act "1.234/2020" gives
  // "1234-2020".
  base.replace(QLatin1Char('/'), QLatin1Char('-')).remove(QLatin1Char('.'));
  // The extension is cleaned on its own, so that a stored one cannot move the last dot.
  return nomeAnexoSeguro(base + QLatin1Char('.') + semInseguros(extensao).remove(QLatin1Char('.')));
}

QString NomesAnexos::reservar(const QString& nome) {
  QString candidato = nome;
  const qsizetype ponto = nome.lastIndexOf(u'.');
  const QString base = ponto < 0 ? nome : nome.left(ponto);
  const QString extensao = ponto < 0 ? QString() : nome.mid(ponto);
  // Each try starts again from the original base, so a third "a.pdf" becomes "a_3.pdf", not
  // "a_2_3.pdf".
  for (int n = 2; usados_.contains(candidato.toLower()); ++n) {
    // The number stays whole within the name's limit: the base gives way.
    const QString numero = QLatin1Char('_') + QString::number(n);
    candidato = base.left(qMax<qsizetype>(1, kTamanhoNomeAnexo - extensao.size() - numero.size())) + numero +
                extensao;
  }
  usados_.insert(candidato.toLower());
  return candidato;
}

void gravarAnexo(const QString& pasta, const QString& nome, const QByteArray& conteudo) {
  const QString raiz = QDir::cleanPath(QDir(pasta).absolutePath());
  const QString caminho = QDir::cleanPath(QDir(raiz).filePath(nome));
  // The parent must be the folder itself, so a name leading into a subfolder is refused too.
  if (nome.isEmpty() || QFileInfo(caminho).absolutePath() != raiz)
    throw ErroArquivo(QStringLiteral("Nome de anexo inválido: ") + nome);
  ArquivoTexto arquivo(caminho);
  arquivo.gravarBytes(conteudo);
  arquivo.confirmar();
}

}  // namespace mavik
