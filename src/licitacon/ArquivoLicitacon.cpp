/*
 * Builds one text file of fields joined with "|": column values become text fields, fields become
 * lines held in memory, and closing writes the header, whose record count is known only then,
 * ahead of them. The line count is mirrored in the shared context, and a stop request is looked at
 * only after the file is confirmed.
 */
#include "licitacon/ArquivoLicitacon.h"

#include "app/Cancelamento.h"
#include "app/Interacao.h"
#include "app/texto/ArquivoTexto.h"
#include "app/texto/FuncoesNumero.h"
#include "app/texto/FuncoesTexto.h"

#include <QDir>

namespace mavik {

QString CabecalhoLicitacon(const ContextoLicitacon& ctx, qint64 registros) {
  // A valid date in the context fixes the header's date; otherwise the day of closing is used.
  const QDate hoje = ctx.dataGeracao.isValid() ? ctx.dataGeracao : QDate::currentDate();
  return QStringList{ZeroEsquerda(ctx.CNPJ, 14),
                     QStringLiteral("01/01/") + ctx.ANO,
                     ctx.fimPeriodo,
                     hoje.toString(QStringLiteral("dd/MM/yyyy")),
                     campoTexto(ctx.NOMEENTIDADE),
                     QString::number(registros)}
      .join(QLatin1Char('|'));
}

QString campoTexto(const QString& texto) {
  bool limpo = true;
  for (const QChar c : texto)
    if (c == u'\t' || c == u'\r' || c == u'\n' || c == u'|') {
      limpo = false;
      break;
    }
  if (limpo) return texto;
  QString r;
  r.reserve(texto.size());
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const QChar c = texto.at(i);
    // Skipping the CR leaves the LF to give the single space: "a", CR, LF, "b|c" becomes "a b/c".
    if (c == u'\r' && i + 1 < texto.size() && texto.at(i + 1) == u'\n') continue;  // CR LF: one space
    if (c == u'\t' || c == u'\r' || c == u'\n')
      r += QLatin1Char(' ');
    else if (c == u'|')
      r += QLatin1Char('/');
    else
      r += c;
  }
  return r;
}

QString campoTexto(const QVariant& valor) {
  return valor.isNull() ? QString() : campoTexto(valor.toString());
}

QString campoData(const QDate& data) {
  return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString campoData(const QVariant& valor) { return valor.isNull() ? QString() : campoData(valor.toDate()); }

QString campoValor(const QVariant& valor) {
  return valor.isNull() ? QString() : FormataDecimal(2, Valor::deVariant(valor));
}

QString campoCodigo(const QVariant& valor) {
  if (valor.isNull()) return {};
  // The cut comes first, so "___9" becomes empty; "12_" stays, since only three underscores
  // together are removed.
  return campoTexto(valor.toString().left(3).replace(QStringLiteral("___"), QString()));
}

bool ehEstrangeiro(const QVariant& estrangeiro) {
  // Null counts as "N"; only a capital "S", spaces around it ignored, marks a foreigner.
  return (estrangeiro.isNull() ? QStringLiteral("N") : estrangeiro.toString().trimmed()) == u"S";
}

QString tipoDocumentoPessoa(const QVariant& estrangeiro, const QVariant& codtip) {
  const QString tipo = codtip.isNull() ? QString() : codtip.toString().trimmed();
  // Tested before the type code, so a foreigner with "01" is "E", not "J"; a null or other code
  // ends as "P".
  if (ehEstrangeiro(estrangeiro)) return QStringLiteral("E");
  if (tipo == u"01") return QStringLiteral("J");
  if (tipo == u"02") return QStringLiteral("F");
  return QStringLiteral("P");
}

QString tipoPessoa(const QVariant& estrangeiro, const QVariant& codtip) {
  const QString doc = tipoDocumentoPessoa(estrangeiro, codtip);
  if (doc == u"J" || doc == u"F") return doc;
  if (doc == u"E") return QStringLiteral("F");
  return {};
}

ArquivoLicitacon::ArquivoLicitacon(ContextoLicitacon& ctx, const QString& nome) : ctx_(ctx), nome_(nome) {
  ctx_.vCount = 0;
}

QString ArquivoLicitacon::caminho() const {
  return QDir(ctx_.CaminhoTXT).filePath(nome_ + QStringLiteral(".TXT"));
}

// Joins the fields as given, so a text that may hold "|" or a line break must already have gone
// through campoTexto.
void ArquivoLicitacon::gravar(const QStringList& campos) {
  linhas_ << campos.join(QLatin1Char('|'));
  ctx_.vCount = linhas_.size();
}

void ArquivoLicitacon::fechar() {
  ArquivoTexto arquivo(caminho());
  arquivo.gravarLinha(CabecalhoLicitacon(ctx_, linhas_.size()));
  for (const QString& l : linhas_) arquivo.gravarLinha(l);
  arquivo.confirmar();
  // The file is complete and in place: only now may a Cancel end the run.
  interacao().processarEventos();
  // Nothing here clears Parar: while it stays set, later closings with this context also throw,
  // each after its file is in place.
  if (interacao().cancelado()) ctx_.Parar = true;
  if (ctx_.Parar) throw CanceladoPeloUsuario();
}

}  // namespace mavik
