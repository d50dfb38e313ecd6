/*
 * Reads the pipe-separated text files of a folder back from disk and collects findings instead of
 * stopping at the first one. The table of layouts drives a first pass, in table order, that checks
 * the header and then the detail lines of a file and keeps the split lines in `lidos`. A second
 * pass compares keys between the files kept there, so it needs the first one complete. A file that
 * cannot be opened takes part in neither pass. The order of the table matters as well, because the
 * attachment check looks up events that must already have been read.
 */
#include "licitacon/ConferenciaLicitacon.h"

#include "licitacon/ContextoLicitacon.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace mavik {
namespace {

// Lines with a wrong field count are kept as well, so a reader of `linhas` must use value(), which
// gives an empty string past the end, and not at().
struct ArquivoLido {
  QStringList cabecalho;
  QList<QStringList> linhas;  // detail lines, split into fields
};

// The pattern fixes the digit count and the calendar check does the rest: "31/02/2024" has the
// right form but is refused, while "1/2/2024" already fails on its form.
bool dataValida(const QString& t) {
  static const QRegularExpression forma(QStringLiteral(R"(^\d{2}/\d{2}/\d{4}$)"));
  return forma.match(t).hasMatch() && QDate::fromString(t, QStringLiteral("dd/MM/yyyy")).isValid();
}

// "1234,50" and "-3,00" pass; "1.234,50" (thousands point) and "1234,5" (one decimal) do not.
bool valorValido(const QString& t) {
  static const QRegularExpression forma(QStringLiteral(R"(^-?\d+,\d{2}$)"));
  return forma.match(t).hasMatch();
}

// A PDF a reader can open starts with its signature and ends with its end-of-file mark.
bool pdfValido(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly) || !f.read(5).startsWith("%PDF-")) return false;
  // The mark is searched in the last 1024 bytes because other bytes may follow it; qMax makes a
  // shorter file start at 0 instead of a negative offset.
  f.seek(qMax<qint64>(0, f.size() - 1024));
  return f.readAll().contains("%%EOF");
}

// The procurement number as an integer where a file writes it so.
QString semZeros(QString n) {
  while (n.size() > 1 && n.startsWith(QLatin1Char('0'))) n.remove(0, 1);
  // The loop spares the last character, so "000" gives "0" and not an empty key; "000120" gives
  // "120".
  return n;
}

// Positions are 1-based and a field the line lacks counts as empty. Lines are split on "|", so no
// field contains it and two different keys cannot join into the same text. With `numeroLicitacao`
// just the first position loses its zeros: {"000012", "2025", "PRE"} on {1, 2, 3} gives
// "12|2025|PRE".
QString chave(const QStringList& campos, const QList<int>& posicoes, bool numeroLicitacao) {
  QStringList partes;
  for (const int p : posicoes) {
    const QString v = campos.value(p - 1).trimmed();
    partes << (numeroLicitacao && p == posicoes.first() ? semZeros(v) : v);
  }
  return partes.join(QLatin1Char('|'));
}

// One file taking a key from another: fields `campos` of every line of `arquivo` must be
// the fields `camposOrigem` of some line of `origem`.
struct ChaveEntreArquivos {
  const char* arquivo;
  QList<int> campos;
  const char* origem;
  // Must list as many positions as `campos`, in the matching order, since the two sides are
  // compared as joined text.
  QList<int> camposOrigem;
  bool numeroLicitacao;  // the first field is a procurement number (leading zeros ignored)
  const char* descricao;
};

// Built once, on the first call; the loops add one entry per dependent file to the two written out
// by hand.
const QList<ChaveEntreArquivos>& chaves() {
  static const QList<ChaveEntreArquivos> lista = [] {
    QList<ChaveEntreArquivos> l{
        {"MEMCOMISSAO.TXT", {1, 2}, "COMISSAO.TXT", {1, 2}, false, "comissão"},
        {"CONTRATO.TXT", {9, 10}, "PESSOAS.TXT", {1, 2}, false, "contratado"},
    };
    for (const char* a : {"DOTACAO_CON.TXT", "EVENTO_CON.TXT", "DOCUMENTO_CON.TXT", "RESPONSAVEL_CON.TXT",
                          "LOTE_CON.TXT", "ITEM_CON.TXT", "ALTERACAO.TXT"})
      l.append({a, {4, 5, 6}, "CONTRATO.TXT", {4, 5, 6}, false, "contrato"});
    // Compared without the leading zeros of field 1, so "000012" in one file matches "12" in the
    // other.
    for (const char* a : {"LICITANTE.TXT", "DOTACAO_LIC.TXT", "EVENTO_LIC.TXT", "DOCUMENTO_LIC.TXT",
                          "LOTE.TXT", "ITEM.TXT", "PROPOSTA.TXT", "LOTE_PROP.TXT", "ITEM_PROP.TXT"})
      l.append({a, {1, 2, 3}, "LICITACAO.TXT", {1, 2, 3}, true, "licitação"});
    return l;
  }();
  return lista;
}

// The procurement events whose document the run's checks do not require ("CON"): theirs
// may go without a file. The event code is read from EVENTO_LIC (fields 1-4 the key,
// 6 the code) for the document's procurement and sequence (fields 1-3 and 7).
bool documentoDispensado(const QString& arquivo, const QStringList& campos,
                         const QHash<QString, ArquivoLido>& lidos) {
  // Relies on EVENTO_LIC.TXT standing before DOCUMENTO_LIC.TXT in the layout table: read later, it
  // would not be in `lidos` yet and no document would be exempt.
  if (arquivo != u"DOCUMENTO_LIC.TXT" || !lidos.contains(QStringLiteral("EVENTO_LIC.TXT"))) return false;
  const QString procurado = chave(campos, {1, 2, 3, 7}, true);
  // The first event with the key decides; value(5) is its field 6. Without a matching event the
  // document stays required.
  for (const QStringList& e : lidos.value(QStringLiteral("EVENTO_LIC.TXT")).linhas)
    if (chave(e, {1, 2, 3, 4}, true) == procurado) return e.value(5).trimmed() == u"CON";
  return false;
}

}  // namespace

QString AchadoConferencia::texto() const {
  return arquivo + (linha > 0 ? QStringLiteral(", linha %1").arg(linha) : QString()) + QStringLiteral(": ") +
         mensagem;
}

// The first number is the field count of the older layout, the second that of 1.4.053:
// LICITACAO.TXT has 59 and 61. Positions listed in a row must lie within both counts, because the
// line checks index with at() once the count matches. MEMBROCONS.TXT, with 0 fields, admits no
// detail line, as even an empty line splits into one field.
const QList<LayoutArquivoLicitacon>& layoutsLicitacon() {
  static const QList<LayoutArquivoLicitacon> lista{
      {"PESSOAS.TXT", 20, 20, {}, {}},
      {"MEMBROCONS.TXT", 0, 0, {}, {}},
      {"COMISSAO.TXT", 7, 7, {4, 5, 6}, {}, 7},
      {"MEMCOMISSAO.TXT", 15, 15, {9}, {}},
      {"LICITACAO.TXT", 59, 61, {}, {42}, 0, {42}},
      {"LICITANTE.TXT", 10, 10, {}, {}},
      {"DOTACAO_LIC.TXT", 6, 6, {}, {}},
      {"EVENTO_LIC.TXT", 14, 14, {7}, {}},
      {"DOCUMENTO_LIC.TXT", 9, 10, {}, {}, 5},
      {"LOTE.TXT", 15, 15, {}, {}},
      {"ITEM.TXT", 31, 31, {}, {}},
      {"PROPOSTA.TXT", 12, 12, {6}, {8}},
      {"LOTE_PROP.TXT", 13, 13, {}, {8}},
      {"ITEM_PROP.TXT", 17, 17, {}, {}},
      {"CONTRATO.TXT", 24, 24, {11, 12, 14}, {13}},
      {"DOTACAO_CON.TXT", 9, 9, {}, {}},
      {"EVENTO_CON.TXT", 14, 14, {9}, {}},
      {"DOCUMENTO_CON.TXT", 9, 9, {}, {}, 9},
      {"RESPONSAVEL_CON.TXT", 14, 14, {10, 11}, {}},
      {"LOTE_CON.TXT", 8, 8, {}, {8}},
      {"ITEM_CON.TXT", 13, 13, {}, {}},
      {"ALTERACAO.TXT", 21, 21, {}, {}},
  };
  return lista;
}

bool conjuntoLicitaconPresente(const QString& pasta) {
  for (const LayoutArquivoLicitacon& l : layoutsLicitacon())
    if (QFile::exists(QDir(pasta).filePath(QString::fromLatin1(l.nome)))) return true;
  return false;
}

QList<AchadoConferencia> conferirConjuntoLicitacon(const QString& pasta, const QString& layout,
                                                   int* anexosNaPasta) {
  QList<AchadoConferencia> achados;
  // Names go in as upper case, so "a.pdf" and "A.PDF", or one document named by several lines,
  // count once.
  QSet<QString> anexosPresentes;
  QHash<QString, ArquivoLido> lidos;
  const QDir dir(pasta);
  for (const LayoutArquivoLicitacon& l : layoutsLicitacon()) {
    const QString nome = QString::fromLatin1(l.nome);
    QFile f(dir.filePath(nome));
    if (!f.open(QIODevice::ReadOnly)) continue;
    auto achado = [&](int linha, const QString& m) { achados.append({nome, linha, m}); };
    const QByteArray bruto = f.readAll();
    if (bruto.endsWith("\r\n")) achado(0, QStringLiteral("termina com quebra de linha após a última linha."));
    // Splitting gives at least one element, so first() holds even for an empty file, which then
    // fails as a header of one field. A trailing line break adds an empty last element, which the
    // checks below treat as a detail line.
    const QStringList linhas = QString::fromLatin1(bruto).split(QStringLiteral("\r\n"));
    ArquivoLido lido;
    lido.cabecalho = linhas.first().split(QLatin1Char('|'));

    // The header: tax number, period, generation date, entity name, record count.
    const QStringList& c = lido.cabecalho;
    if (c.size() != 6) {
      achado(1, QStringLiteral("o cabeçalho tem %1 campos; são 6.").arg(c.size()));
    } else {
      static const QRegularExpression cnpj(QStringLiteral(R"(^\d{14}$)"));
      if (!cnpj.match(c.at(0)).hasMatch()) achado(1, QStringLiteral("CNPJ inválido: \"%1\".").arg(c.at(0)));
      for (int i : {1, 2, 3})
        if (!dataValida(c.at(i)))
          achado(1, QStringLiteral("campo %1 do cabeçalho não é uma data: \"%2\".").arg(i + 1).arg(c.at(i)));
      if (!c.at(1).startsWith(QStringLiteral("01/01/")))
        achado(1, QStringLiteral("o período não começa em 1º de janeiro: \"%1\".").arg(c.at(1)));
      bool ok = false;
      const int contagem = c.at(5).toInt(&ok);
      // Element 0 is the header, so a file of four lines must state 3. `ok` tells a text that is
      // not a number from a stated 0, since toInt gives 0 for both.
      if (!ok || contagem != linhas.size() - 1)
        achado(1, QStringLiteral("a quantidade de registros é \"%1\"; o arquivo tem %2 linhas de detalhe.")
                      .arg(c.at(5))
                      .arg(linhas.size() - 1));
    }

    // A layout text other than 1.4.053 falls to the older count.
    const int campos = layout == kLayout1_4_053 ? l.campos1_4_053 : l.campos;
    for (int i = 1; i < linhas.size(); ++i) {
      const QStringList v = linhas.at(i).split(QLatin1Char('|'));
      // Stored before the count check: dropping malformed lines here would shift the line numbers
      // the key pass derives from the index.
      lido.linhas << v;
      const int n = i + 1;
      if (v.size() != campos) {
        achado(n, QStringLiteral("%1 campos; o leiaute %2 tem %3.").arg(v.size()).arg(layout).arg(campos));
        // Without this exit the at() calls below could run past the end of a short line.
        continue;
      }
      // An empty field passes, but one holding only blanks is reported, as it is not trimmed
      // first.
      for (const int d : l.datas)
        if (!v.at(d - 1).isEmpty() && !dataValida(v.at(d - 1)))
          achado(n, QStringLiteral("campo %1 não é uma data DD/MM/AAAA: \"%2\".").arg(d).arg(v.at(d - 1)));
      for (const int d : l.valores)
        if (!v.at(d - 1).isEmpty() && !valorValido(v.at(d - 1)))
          achado(n, QStringLiteral("campo %1 não é um valor com duas casas decimais: \"%2\".")
                        .arg(d)
                        .arg(v.at(d - 1)));
      // Here blanks count as missing. The message quotes fields 1 to 3, so a file given such
      // amounts must have the procurement's number, year and modality there.
      for (const int d : l.valoresObrigatorios)
        if (v.at(d - 1).trimmed().isEmpty())
          achado(n, QStringLiteral("licitação %1/%2 (%3) sem o valor estimado (campo %4), que o TCE exige.")
                        .arg(v.at(0), v.at(1), v.at(2))
                        .arg(d));
      // The attached document: named, beside the file and, for a PDF, one a reader opens.
      if (l.anexo > 0) {
        const QString anexo = v.at(l.anexo - 1);
        if (anexo.isEmpty()) {
          if (!documentoDispensado(nome, v, lidos))
            achado(n, QStringLiteral("documento sem o nome do arquivo anexo: o documento não tem arquivo."));
          continue;
        }
        if (!QFile::exists(dir.filePath(anexo))) {
          achado(n, QStringLiteral("o documento anexo \"%1\" não está na pasta.").arg(anexo));
          continue;
        }
        // A name without extension is a row without document.
        if (!anexo.endsWith(QLatin1Char('.'))) anexosPresentes.insert(anexo.toUpper());
        if (anexo.toUpper().endsWith(QStringLiteral(".PDF")) && !pdfValido(dir.filePath(anexo)))
          achado(n, QStringLiteral("o documento anexo \"%1\" não é um PDF válido.").arg(anexo));
      }
    }
    // Stored after the file's last line, so a lookup made while checking it finds just the files
    // earlier in the table.
    lidos.insert(nome, lido);
  }

  // Keys one file takes from another, when both were written.
  for (const ChaveEntreArquivos& k : chaves()) {
    const QString arquivo = QString::fromLatin1(k.arquivo), origem = QString::fromLatin1(k.origem);
    if (!lidos.contains(arquivo) || !lidos.contains(origem)) continue;
    QSet<QString> existentes;
    // Both sides of the comparison must be built with the same `numeroLicitacao`, or equal
    // procurements would differ by their zeros.
    for (const QStringList& v : lidos.value(origem).linhas)
      existentes.insert(chave(v, k.camposOrigem, k.numeroLicitacao));
    // Binding the reference to a member of the returned copy keeps that copy alive until the end
    // of the block.
    const QList<QStringList>& linhas = lidos.value(arquivo).linhas;
    for (int i = 0; i < linhas.size(); ++i) {
      QString c = chave(linhas.at(i), k.campos, k.numeroLicitacao);
      if (!existentes.contains(c))
        achados.append({arquivo, i + 2,
                        QStringLiteral("%1 %2 ausente de %3.")
                            .arg(QString::fromUtf8(k.descricao),
                                 c.replace(QLatin1Char('|'), QLatin1Char('/')), origem)});
    }
  }
  if (anexosNaPasta) *anexosNaPasta = static_cast<int>(anexosPresentes.size());
  return achados;
}

}  // namespace mavik
