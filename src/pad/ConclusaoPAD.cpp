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
  return l;
}

ConclusaoPAD concluirExecucaoPAD(const ContextoPAD& ctx, const LogErrosPAD& erros) {
  ConclusaoPAD c;
  c.conferencia = conferencia::conferirPasta(ctx.CaminhoTXT);
  c.resumo.pasta = ctx.CaminhoTXT;
  c.resumo.ocorrenciasVerificacoes = linhasLogErros(erros.entradasAntesDaMarca());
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
      a.registros = -1;
      c.resumo.arquivos << a;
    }
  }
  return c;
}

}  // namespace mavik
