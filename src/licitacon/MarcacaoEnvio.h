#pragma once
// The end of a LicitaCon run: the procurements and contracts this run reported that are
// finished by the reference date are marked as sent with that date, so that later runs
// leave them out. Only what this run's LICITACAO and CONTRATO wrote can be marked: a
// finished procurement that was never reported (it fails a selection rule) stays to be
// reported. Everything happens in one transaction.

#include "licitacon/ContextoLicitacon.h"

#include <QString>

namespace mavik {

class ConexaoFB;

// Event types that finish a procurement (MAVIK_EVENTO TIPO 'L') and a contract ('C').
inline const QString kEventosEncerramentoLicitacao =
    QStringLiteral("'ANO', 'ENC', 'EFI', 'EFH', 'EFC', 'REO'");
inline const QString kEventosEncerramentoContrato = QStringLiteral("'CON', 'RES', 'AOC', 'ADC'");

struct ResultadoMarcacao {
  int licitacoes = 0;  // CADLICITACAO rows marked
  int contratos = 0;   // CONTRATOS rows marked
};

// Marks, for the run's entity filter and reference date:
//  1. procurements with a send date whose CADLIC record lost its own (a release made on
//     the purchasing side) are cleared, so that the next run reports them again;
//  2. the CADLIC record and 3. the CADLICITACAO row of every procurement in
//     ctx.licitacoesEscritas with a closing event up to the date and no send date yet;
//  4. every contract in ctx.contratosEscritos with a closing event up to the date and no
//     send date yet.
// Raises ErroBanco (nothing is then changed).
ResultadoMarcacao marcarEnviados(ConexaoFB& conexao, const ContextoLicitacon& ctx);

}  // namespace mavik
