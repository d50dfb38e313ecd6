/*
 * Writes text files made of a header line, the records and a closing line with the record count.
 * Constructing an ArquivoPAD writes the header, gravar() adds records, and fechar() writes the
 * finalizer and confirms the file. The count is mirrored in the shared context's vCount, which
 * each new ArquivoPAD resets.
 */
#include "pad/ArquivoPAD.h"

#include "app/Interacao.h"
#include "app/texto/FuncoesTexto.h"

#include <QFileInfo>

namespace mavik {
namespace {

// Lets a Cancel click reach the run now and then on very long files.
constexpr qint64 kLinhasEntreEventos = 4096;
// How often the file's progress is told (a power of two, dividing the above).
constexpr qint64 kLinhasEntreProgresso = 256;

}  // namespace

bool tokenComRemessa(const QString& token) {
  const QString t = token.toUpper();
  return t == u"TCE_4111" || t == u"CADASTRO" || t == u"LEIAME";
}

QString CabecalhoPAD(const ContextoPAD& ctx, const QString& token) {
  const QString fim = TiraPonto(ctx.sDtFim);
  QString linha = ZeroEsquerda(ctx.CNPJ, 14) + QStringLiteral("0101") + ctx.ANO + fim + fim +
                  EspacoDireita(80, ctx.NOMEENTIDADE);
  // Appended after the name field, so the columns before it are the same for every token.
  if (tokenComRemessa(token)) linha += ZeroEsquerda(ctx.CODIGO_REMESSA, 12);
  return linha;
}

// The count leaves out the header and this line itself: 37 records give "FINALIZADOR0000000037".
QString FinalizadorPAD(qint64 registros) {
  return QStringLiteral("FINALIZADOR") + ZeroEsquerda(QString::number(registros), 10);
}

void avisarGeracaoPAD(const QString& nome) {
  interacao().aguarde(QStringLiteral("Gerando arquivo: ") + nome + QStringLiteral(".TXT..."));
}

ArquivoPAD::ArquivoPAD(ContextoPAD& ctx, const QString& token) : ArquivoPAD(ctx, token, ctx.arquivo(token)) {}

ArquivoPAD::ArquivoPAD(ContextoPAD& ctx, const QString& token, const QString& nomeCompleto)
    : ctx_(ctx), arquivo_(nomeCompleto) {
  ctx_.vCount = 0;
  arquivo_.gravarLinha(CabecalhoPAD(ctx_, token));
}

void ArquivoPAD::gravar(const QString& linha) {
  arquivo_.gravarLinha(linha);
  ctx_.vCount = ++registros_;
  if (registros_ % kLinhasEntreProgresso == 0) {
    if (ctx_.aoProgressoArquivo)
      ctx_.aoProgressoArquivo(QFileInfo(arquivo_.nome()).completeBaseName(), registros_, false);
    // Nested in the progress test, which works because 4096 is 16 times 256.
    if (registros_ % kLinhasEntreEventos == 0) interacao().processarEventos();
  }
}

void ArquivoPAD::fechar() {
  // A second call does nothing, so the finalizer and the arquivosGravados entry are not doubled.
  if (arquivo_.confirmado()) return;
  arquivo_.gravarLinha(FinalizadorPAD(registros_));
  arquivo_.confirmar();
  const QFileInfo gravado(arquivo_.nome());
  ctx_.arquivosGravados << gravado.fileName();
  if (ctx_.aoProgressoArquivo) ctx_.aoProgressoArquivo(gravado.completeBaseName(), registros_, true);
  // The file is complete and in place: only now may a Cancel end the run.
  interacao().processarEventos();
  if (interacao().cancelado()) ctx_.Parar = true;
  // Also stops when Parar was set earlier; the file is already confirmed and listed by then.
  if (ctx_.Parar) throw CanceladoPeloUsuario();
}

// Writes the lines as given, without header, finalizer or count.
void GravaArquivo(const QString& nomeCompleto, const QStringList& linhas) {
  ArquivoTexto arquivo(nomeCompleto);
  for (const QString& l : linhas) arquivo.gravarLinha(l);
  arquivo.confirmar();
}

}  // namespace mavik
