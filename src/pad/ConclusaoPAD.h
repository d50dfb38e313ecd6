#pragma once
// What a PAD run leaves for the person to see once it ends: the summary of the files it
// wrote (records and amount totals) with the pre-generation checks' entries, which alone
// do not keep the module open and would otherwise be lost when it ends, and the
// Conferência of its folder. Both come from one reading of the folder.

#include "pad/ContextoPAD.h"
#include "pad/LogErrosPAD.h"
#include "pad/conferencia/ConferenciaPAD.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace mavik {

struct ResumoExecucaoPAD {
  QString pasta;
  // The files the run wrote, in the order it wrote them.
  QList<conferencia::ResumoArquivo> arquivos;
  // The pre-generation checks' entries in the "Erros" memo form (empty when none).
  QStringList ocorrenciasVerificacoes;
  // What the person should do next (importing last year's registers), one per line.
  QStringList avisos;

  // The summary as the command line prints it.
  QStringList linhas() const;
};

struct ConclusaoPAD {
  ResumoExecucaoPAD resumo;
  conferencia::RelatorioConferencia conferencia;
};

// After a run that wrote files: the Conferência of ctx.CaminhoTXT and the summary of the
// files in ctx.arquivosGravados. It reads the files only: the run's outcome and its log
// stay as they are.
ConclusaoPAD concluirExecucaoPAD(const ContextoPAD& ctx, const LogErrosPAD& erros);

}  // namespace mavik
