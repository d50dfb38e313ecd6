#pragma once
// The journal and the extra-budgetary balances: TCE_4111.TXT (every posting of the year
// up to the period's end that carries its accounting sequence, summed per account,
// sequence, date and document, one line per side, 276-character records under the
// 130-character header) and RD_EXTRA.TXT (the debits and the credits of the
// extra-budgetary accounts from 1 January, 44-character records).

#include "pad/ExecucaoPAD.h"

#include <QString>
#include <QVariant>

namespace mavik {

void TCE_4111(ExecucaoPAD& execucao);
void RD_EXTRA(ExecucaoPAD& execucao);
// The item TCE_4111 of the file list: the journal, then CADASTRO, then LEIAME. A stop
// request is honoured after each of the three files.
void TCE_4111_CADASTRO_LEIAME(ExecucaoPAD& execucao);

// ---- Pieces of the journal record ---------------------------------------------------------

// The document type of an accounting event: "1" commitment, "2" liquidation, "3"
// payment, "0" any other event (codes compared trimmed, as the suite writes them).
QString TipoDocumentoDiario(const QString& evento);
// The document field (13). A commitment's document (type "1") is its commitment number,
// built exactly as the expenditure files build it (NumeroEmpenhoPAD), with the posting's
// entity as the entity code; any other document is N(13) of its number.
QString DocumentoDiario(bool porEntidade, const QString& tipoDocumento, const QVariant& ndoc,
                        const QVariant& anoDoc, qint64 entidade);
// The accounting block: characters 5 to 16 of BLCONT (its four-character prefix left
// out), trimmed.
QString BlocoDiario(const QString& blcont);
// The history of a sequence as the record writes it: line breaks and tabs become spaces,
// cut to 150, spaces after (150 spaces for an empty description).
QString HistoricoDiario(const QString& descricao);

// ---- Pieces of the extra-budgetary record -------------------------------------------------

// The TIPO of an extra-budgetary account from its court code, first rule that holds:
// "03" for 2188103 and 2188104, "04" for 2188?01 (any fifth digit), "06" for 2188108,
// "07" for any other.
QString TipoExtra(const QString& balcoTce);

}  // namespace mavik
