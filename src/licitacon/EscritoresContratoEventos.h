#pragma once
// The contract files about what happened to a contract and who answers for it: its
// events, the documents of its events (written beside the files) and its responsible
// persons, in both procurement branches.

#include "licitacon/ExecucaoLicitacon.h"

#include <QString>

namespace mavik {

// EVENTO_CON.TXT: the contract events up to the reference date, except those whose
// document is the contract itself or one of the documents the court does not take as an
// event; an amendment or apostille event only with its term.
void GeraEVENTO_CON(ExecucaoLicitacon& execucao);
// DOCUMENTO_CON.TXT: the documents of the contract events, each attached file written
// into the output folder under the name the line gives.
void GeraDOCUMENTO_CON(ExecucaoLicitacon& execucao);
// RESPONSAVEL_CON.TXT: the persons responsible for the contracts with their periods.
void GeraRESPONSAVEL_CON(ExecucaoLicitacon& execucao);

// NOME_ARQUIVO_DOCUMENTO of a contract event: "Contrato_" + code + "_" + sequence with
// ".", "-" and "/" replaced by "_", then "." + extension; then made safe.
QString nomeAnexoContrato(const QString& codigo, const QString& sequencia, const QString& extensao);

}  // namespace mavik
