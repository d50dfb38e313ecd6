/*
 * Turns INI text into one record per line and rebuilds the text from those records, so an
 * untouched line keeps its original wording and only a written key is regenerated. Lookups scan
 * the records in file order, and writes change them in memory only: nothing reaches the disk until
 * a save. The encoding found on loading is remembered, because it decides the encoding of the next
 * save.
 */
#include "app/configuracao/ArquivoIni.h"

#include "app/erros/Erros.h"
#include "app/texto/ArquivoTexto.h"

#include <QFile>
#include <QStringDecoder>

namespace mavik {

ArquivoIni::ArquivoIni(const QString& caminho) : caminho_(caminho) {
  QFile f(caminho);
  // A file that exists but cannot be opened is treated like a missing one: no lines, and existia_
  // stays false.
  if (!f.open(QIODevice::ReadOnly)) return;
  existia_ = true;
  const QByteArray bytes = f.readAll();
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString texto = utf8.decode(bytes);
  // Bytes that are not valid UTF-8 are taken as Latin-1, where every byte has a character, so this
  // second decoding cannot fail.
  if (utf8.hasError()) {
    texto = QString::fromLatin1(bytes);
  } else {
    for (char c : bytes)
      if (static_cast<unsigned char>(c) >= 0x80) utf8_ = true;
  }
  // A byte order mark left in place would stop the first line from starting with "[", and its
  // header would be missed.
  if (texto.startsWith(QChar(0xFEFF))) texto.remove(0, 1);
  carregarTexto(texto);
}

void ArquivoIni::carregarTexto(const QString& texto) {
  linhas_.clear();
  QString secao;
  const QStringList partes =
      QString(texto).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
  for (int i = 0; i < partes.size(); ++i) {
    const QString& bruto = partes.at(i);
    // Kept, this empty last piece would add one blank line to the file at each load and save.
    if (i == partes.size() - 1 && bruto.isEmpty()) break;  // the final line end
    Linha l;
    l.bruto = bruto;
    const QString t = bruto.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.contains(QLatin1Char(']'))) {
      secao = t.mid(1, t.indexOf(QLatin1Char(']')) - 1).trimmed();
      l.cabecalho = true;
    } else if (!t.isEmpty() && !t.startsWith(QLatin1Char(';')) && !t.startsWith(QLatin1Char('#'))) {
      const qsizetype igual = t.indexOf(QLatin1Char('='));
      // Splits at the first "=", so A=B=C gives key A and value B=C; a line starting with "=" has
      // no key and stays as plain text.
      if (igual > 0) {
        l.chave = t.left(igual).trimmed();
        l.valor = t.mid(igual + 1).trimmed();
        if (l.valor.size() >= 2 && l.valor.startsWith(QLatin1Char('"')) && l.valor.endsWith(QLatin1Char('"')))
          l.valor = l.valor.mid(1, l.valor.size() - 2);
      }
    }
    l.secao = secao;
    linhas_.push_back(l);
  }
}

// The first match wins when a key is repeated, for reading and for writing alike.
int ArquivoIni::indice(const QString& secao, const QString& chave) const {
  for (size_t i = 0; i < linhas_.size(); ++i) {
    const Linha& l = linhas_[i];
    if (!l.chave.isEmpty() && l.secao.compare(secao, Qt::CaseInsensitive) == 0 &&
        l.chave.compare(chave, Qt::CaseInsensitive) == 0)
      return static_cast<int>(i);
  }
  return -1;
}

bool ArquivoIni::contem(const QString& secao, const QString& chave) const {
  return indice(secao, chave) >= 0;
}

QString ArquivoIni::ler(const QString& secao, const QString& chave, const QString& padrao) const {
  const int i = indice(secao, chave);
  return i < 0 ? padrao : linhas_[i].valor;
}

void ArquivoIni::escrever(const QString& secao, const QString& chave, const QString& valor) {
  const int i = indice(secao, chave);
  if (i >= 0) {
    linhas_[i].valor = valor;
    // An empty bruto on a key line tells texto() to rebuild it as key=value; otherwise the old
    // text would be saved.
    linhas_[i].bruto.clear();
    return;
  }
  Linha nova;
  nova.secao = secao;
  nova.chave = chave;
  nova.valor = valor;
  // After the last key line of the section, or a new section at the end.
  int ultima = -1;
  // Blank lines and comments do not count, so a new key lands before the blank line that separates
  // this section from the next.
  for (size_t k = 0; k < linhas_.size(); ++k) {
    const Linha& l = linhas_[k];
    if (l.secao.compare(secao, Qt::CaseInsensitive) == 0 && (l.cabecalho || !l.chave.isEmpty()))
      ultima = static_cast<int>(k);
  }
  if (ultima >= 0) {
    linhas_.insert(linhas_.begin() + ultima + 1, nova);
    return;
  }
  if (!linhas_.empty() && !linhas_.back().bruto.trimmed().isEmpty()) {
    Linha vazia;
    vazia.secao = linhas_.back().secao;
    linhas_.push_back(vazia);
  }
  Linha cabecalho;
  cabecalho.secao = secao;
  cabecalho.cabecalho = true;
  cabecalho.bruto = QLatin1Char('[') + secao + QLatin1Char(']');
  linhas_.push_back(cabecalho);
  linhas_.push_back(nova);
}

QStringList ArquivoIni::secoes() const {
  QStringList r;
  for (const Linha& l : linhas_)
    if (l.cabecalho && !r.contains(l.secao, Qt::CaseInsensitive)) r << l.secao;
  return r;
}

QStringList ArquivoIni::chaves(const QString& secao) const {
  QStringList r;
  for (const Linha& l : linhas_)
    if (!l.chave.isEmpty() && l.secao.compare(secao, Qt::CaseInsensitive) == 0) r << l.chave;
  return r;
}

QString ArquivoIni::texto() const {
  QString t;
  for (const Linha& l : linhas_) {
    if (!l.chave.isEmpty() && l.bruto.isEmpty())
      t += l.chave + QLatin1Char('=') + l.valor;
    else
      t += l.bruto;
    t += QLatin1String("\r\n");
  }
  return t;
}

void ArquivoIni::salvarComo(const QString& caminho) {
  caminho_ = caminho;
  salvar();
}

void ArquivoIni::salvar() const {
  if (caminho_.isEmpty()) throw ErroMavik(QStringLiteral("Arquivo de configuração sem nome."));
  const QString t = texto();
  // toLatin1 would lose characters above 0xFF, so a single one of them sends the whole file to
  // UTF-8.
  bool cabeEmLatin1 = true;
  for (QChar c : t)
    if (c.unicode() > 0xFF) cabeEmLatin1 = false;
  ArquivoTexto f(caminho_);
  f.gravarBytes((!utf8_ && cabeEmLatin1) ? t.toLatin1() : t.toUtf8());
  f.confirmar();
}

}  // namespace mavik
