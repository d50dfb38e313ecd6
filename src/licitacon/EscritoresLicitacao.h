#pragma once
// The files that describe the reported procurements themselves: LICITACAO.TXT (one line
// per procurement), LICITANTE.TXT (bidders), DOTACAO_LIC.TXT (budget lines of the
// items), EVENTO_LIC.TXT (events, with the appeals) and DOCUMENTO_LIC.TXT (the events'
// documents, whose files are written beside the text files).

#include "licitacon/ExecucaoLicitacon.h"

#include <QString>

namespace mavik {

void GeraLICITACAO(ExecucaoLicitacon& execucao);
void GeraLICITANTE(ExecucaoLicitacon& execucao);
void GeraDOTACAO_LIC(ExecucaoLicitacon& execucao);
void GeraEVENTO_LIC(ExecucaoLicitacon& execucao);
void GeraDOCUMENTO_LIC(ExecucaoLicitacon& execucao);

// The court's legal-basis code of a procurement's ARTIGO_INCISO text: the rows of the
// table are tried in order and the first that matches gives the code; none -> empty.
QString codigoFundamentacao(const QString& artigoInciso);

// The three tests the procurement rules use, kept apart on purpose:
// `valor` occurs within the text `lista` (a substring test; an empty value never
// matches, although an empty text is contained in every text).
bool ocorreEm(const QString& valor, const QString& lista);
// `valor` equals one of the comma-separated items of `lista`.
bool ehUmDe(const QString& valor, const QString& lista);
// `texto` contains `parte` (an empty `parte` never matches).
bool contem(const QString& texto, const QString& parte);

// NOME_ARQUIVO_DOCUMENTO of a procurement document: "Licitacao_" + the event's
// procurement key + "_" + its sequence (".", "-" and "/" as "_"), "." + extension; then
// made safe for a file name.
QString nomeAnexoLicitacao(const QString& nlicitacao, const QString& sqEvento, const QString& extensao);

}  // namespace mavik
