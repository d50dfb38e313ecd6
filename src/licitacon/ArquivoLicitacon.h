#pragma once
// The frame of every LicitaCon file: a header line of six fields whose last one is the
// number of detail lines, then the detail lines, fields joined with "|". Written in
// Windows-1252, CR LF between lines and none after the last; the file replaces the old
// one only when complete (ArquivoTexto).
//
//   ArquivoLicitacon arq(ctx, "COMISSAO");
//   while (q.next()) arq.gravar({campo1, campo2, ...});
//   arq.fechar();   // header with the count, file in place, then the Cancel check
//
// The header comes first and holds the count, so the detail lines are kept until
// fechar(); the court's files are small.

#include "app/texto/Valor.h"
#include "licitacon/ContextoLicitacon.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace mavik {

// CNPJ (14, zero-filled) | "01/01/" + ANO | period end | generation date | entity name |
// record count.
QString CabecalhoLicitacon(const ContextoLicitacon& ctx, qint64 registros);

// --- detail fields ---
// A free text as a field: TAB, CR and LF become one space (a CR LF pair one space) and
// "|" becomes "/", so that a text can neither end the record nor shift its fields.
// Texts without those characters are unchanged.
QString campoTexto(const QString& texto);
// A column as read: null is empty, text as stored (not trimmed), then campoTexto.
QString campoTexto(const QVariant& valor);
// DD/MM/YYYY; null or invalid is empty.
QString campoData(const QVariant& valor);
QString campoData(const QDate& data);
// Two decimals with a comma; null is empty.
QString campoValor(const QVariant& valor);
// The code columns (phase, event, document type): the first three characters with "___"
// removed.
QString campoCodigo(const QVariant& valor);

// The person document rule on DESFOR's ESTRANGEIRO and CODTIP: J, F, E or P.
QString tipoDocumentoPessoa(const QVariant& estrangeiro, const QVariant& codtip);
// TP_PESSOA: J or F by the rule, F for a foreigner, otherwise empty.
QString tipoPessoa(const QVariant& estrangeiro, const QVariant& codtip);
bool ehEstrangeiro(const QVariant& estrangeiro);

class ArquivoLicitacon {
 public:
  // vCount = 0; the file is CaminhoTXT/<NOME>.TXT.
  ArquivoLicitacon(ContextoLicitacon& ctx, const QString& nome);

  void gravar(const QStringList& campos);
  // Writes the file (raises ErroArquivo); then a pending stop request raises
  // CanceladoPeloUsuario.
  void fechar();

  qint64 registros() const { return linhas_.size(); }
  QString caminho() const;

 private:
  ContextoLicitacon& ctx_;
  QString nome_;
  QStringList linhas_;
};

}  // namespace mavik
