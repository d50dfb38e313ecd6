#pragma once
// The frame of every PAD file: a header line, the data records, and a trailer that
// counts them, written in Windows-1252 with CR LF between lines and none after the last.
//
// A writer is a query and a line:
//
//   ArquivoPAD arq(ctx, "EMPENHO");     // AbreArquivo: header, vCount = 0
//   while (q.next()) arq.gravar(linhaEmpenho(q));
//   arq.fechar();                       // FechaArquivo: trailer, file in place, Cancel check
//
// The lines go to a temporary file beside CaminhoTXT/EMPENHO.TXT that replaces the old
// file only in fechar(): a writer that throws before leaves the previous file untouched.

#include "app/texto/ArquivoTexto.h"
#include "app/Cancelamento.h"
#include "pad/ContextoPAD.h"

#include <QString>
#include <QStringList>

namespace mavik {

// TCE_4111, CADASTRO and LEIAME carry the 12-character remittance code in their header.
bool tokenComRemessa(const QString& token);
// The header: CNPJ (14, leftmost kept, "0" in front) + "0101" + ANO + sDtFim without dots
// twice + NOMEENTIDADE (80, spaces after) [+ CODIGO_REMESSA (12)]. 118 or 130 characters.
QString CabecalhoPAD(const ContextoPAD& ctx, const QString& token);
// "FINALIZADOR" + the record count in 10 digits.
QString FinalizadorPAD(qint64 registros);
// Shows "Gerando arquivo: <NOME>.TXT..." in the wait window.
void avisarGeracaoPAD(const QString& nome);

class ArquivoPAD {
 public:
  // AbreArquivo(token) for the file CaminhoTXT/<TOKEN>.TXT. Raises ErroArquivo.
  ArquivoPAD(ContextoPAD& ctx, const QString& token);
  // The same with an explicit full file name.
  ArquivoPAD(ContextoPAD& ctx, const QString& token, const QString& nomeCompleto);
  // Not closed: the temporary file is dropped and the previous file stays.
  ~ArquivoPAD() = default;
  ArquivoPAD(const ArquivoPAD&) = delete;
  ArquivoPAD& operator=(const ArquivoPAD&) = delete;

  // One data record; counts it (ctx.vCount follows). Raises ErroArquivo.
  void gravar(const QString& linha);
  // FechaArquivo: the trailer, the file put in place of the previous one; then, when the
  // person asked to stop (ctx.Parar or the port's Cancel), raises CanceladoPeloUsuario.
  // Raises ErroArquivo when the file cannot be written.
  void fechar();

  qint64 vCount() const { return registros_; }
  const QString& nome() const { return arquivo_.nome(); }

 private:
  ContextoPAD& ctx_;
  ArquivoTexto arquivo_;
  qint64 registros_ = 0;
};

// Writes the lines (CR LF between them, none after the last) in place of `nomeCompleto`.
// Raises ErroArquivo.
void GravaArquivo(const QString& nomeCompleto, const QStringList& linhas);

}  // namespace mavik
