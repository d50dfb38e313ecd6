#pragma once
// The entity or group of the PAD screen (or of the command line) as the owner of the
// imported rows, resolved as the run resolves its choice; and the questions the screen
// asks before an import or a deletion.

#include "pad/ImportacaoAuxiliar.h"

#include <QString>
#include <optional>

namespace mavik {

class TdmPAD;

// ValidaGerarPADPor, then the CNPJ, the entity type and the municipality (the 'C'
// parameter row must have been read). Empty, with its message shown, when refused.
std::optional<DonoImportacao> DonoDaEscolha(TdmPAD& pad, const QString& geraPor, const QString& codEntidade,
                                            const QString& codGrupo);

// The confirmations of "Arquivos Auxiliares", "Arquivos do ano anterior" and
// "Limpar Registros Ano Anterior"; a council (entity type 2) has no revenue files.
QString perguntaAuxiliares(const QString& pasta, const DonoImportacao& dono);
QString perguntaAnterior(const QString& pasta, const DonoImportacao& dono);
QString perguntaLimparAnterior(const DonoImportacao& dono);

}  // namespace mavik
