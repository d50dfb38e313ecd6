/*
 * Builds the closing report of a PAD run from its output folder. The folder is checked first and
 * the summary takes its figures from that result, so the files must already be in place when this
 * runs. The log entries made before the generation and, in one case, a notice about prior-year
 * registers are added to it.
 */
#include "pad/ConclusaoPAD.h"

#include "pad/LogErrosXML.h"

#include <QDir>

namespace mavik {

QStringList ResumoExecucaoPAD::linhas() const {
  QStringList l;
  l << QStringLiteral("Resumo da geração (%1 arquivo(s)):").arg(arquivos.size());
  for (const conferencia::ResumoArquivo& a : arquivos) l << QStringLiteral("  ") + a.texto();
  if (!ocorrenciasVerificacoes.isEmpty()) {
    l << QStringLiteral("Ocorrências das verificações anteriores à geração:");
    l << ocorrenciasVerificacoes;
  }
  l << avisos;
  return l;
}

ConclusaoPAD concluirExecucaoPAD(const ContextoPAD& ctx, const LogErrosPAD& erros) {
  ConclusaoPAD c;
  c.conferencia = conferencia::conferirPasta(ctx.CaminhoTXT);
  c.resumo.pasta = ctx.CaminhoTXT;
  c.resumo.ocorrenciasVerificacoes = linhasLogErros(erros.entradasAntesDaMarca());
  // Both conditions are needed: codes of earlier years missing and no auxiliary register imported.
  // The first arg fills both %1 places, with 2024 when ANO is "2025".
  if (c.conferencia.faltamCodigosDeAnosAnteriores() && !ctx.auxiliaresImportados) {
    const int anterior = ctx.ANO.toInt() - 1;
    c.resumo.avisos
        << QStringLiteral(
               "Os cadastros gerados não trazem, sob o seu ano, os códigos dos empenhos de "
               "exercícios anteriores, e nenhum arquivo auxiliar foi importado para esta escolha. "
               "Importe os arquivos auxiliares transmitidos em dezembro de %1 (na tela do PAD: F7 "
               "e \"Arquivos Auxiliares\"; na linha de comando: mavik-cli auxiliares %2 %3 "
               "--pasta PASTA_DE_DEZEMBRO_DE_%1) e gere os arquivos de novo.")
               .arg(anterior)
               .arg(ctx.TipoEntidade == u"G" ? QStringLiteral("--grupo") : QStringLiteral("--entidade"))
               .arg(ctx.CodGrpEnt);
  }
  // Walking the written names, not the checked ones, keeps the writing order and leaves out files
  // this run did not write.
  for (const QString& nome : ctx.arquivosGravados) {
    bool achado = false;
    for (const conferencia::ResumoArquivo& a : c.conferencia.resumo) {
      if (a.arquivo.compare(nome, Qt::CaseInsensitive) != 0) continue;
      c.resumo.arquivos << a;
      achado = true;
      break;
    }
    // A file of no known layout (or gone since): counted as it was written.
    if (!achado) {
      conferencia::ResumoArquivo a;
      a.arquivo = nome;
      // -1 keeps this entry apart from a file with zero records.
      a.registros = -1;
      c.resumo.arquivos << a;
    }
  }
  return c;
}

}  // namespace mavik
