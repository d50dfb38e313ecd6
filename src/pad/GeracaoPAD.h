#pragma once
// The pieces of a PAD generation run (TdmPAD::GERA_PAD): its outcome, the two data fixes
// it applies before the writers, the entity type of the choice and the rule that says
// which items of the file list are written.

#include "pad/TabelaArquivosPAD.h"

#include <QString>

namespace mavik {

class ConexaoFB;
class Tdm;
struct ContextoPAD;

enum class ResultadoPAD {
  RecusadoEscolha,    // no entity or group typed: the message was shown, nothing else
  RecusadoValidacao,  // TEM_ERRO listed problems; nothing was written
  Sucesso,            // every file written, the error log empty
  ComErros,           // files written, the error log has entries
  CanceladoAntes,     // Cancel before the first file ("Operação Cancelada!")
  Cancelado,          // Cancel during the run: the file being built was completed
};

// The module ends after an error-free or a cancelled run; the front end decides how.
inline bool encerraModulo(ResultadoPAD r) {
  return r == ResultadoPAD::Sucesso || r == ResultadoPAD::Cancelado || r == ResultadoPAD::CanceladoAntes;
}

// "Gerando arquivo: NOME.TXT..." and, once records are written, their count.
QString textoGerandoArquivo(const QString& nome, qint64 registros);
// What the end messages add: two line breaks and the run's output folder.
QString textoPastaGerada(const ContextoPAD& ctx);
// The status line at the end of a run: that it ended (or was cancelled) and how many
// files it wrote.
QString textoFimGeracao(const ContextoPAD& ctx, bool cancelada);
// "Operação Cancelada pelo Usuário!" with the files this run wrote and their folder,
// and the files of earlier runs left in that folder.
QString mensagemCancelamentoPAD(const ContextoPAD& ctx);

// Whether an item is written for this entity type and month (besides being ticked).
bool condicaoAtendida(CondicaoArquivoPAD condicao, int tipoEntidade, int mes);

// The reporting entity's TIPO (0 when empty) and CGC as stored: the chosen entity's row;
// for a group its first member (by code) of TIPO 1 that passes the entity filter, and
// TIPO 0 with no CGC when none does.
struct EntidadeInformante {
  int tipo = 0;
  QString cgc;
};
EntidadeInformante entidadeInformante(ConexaoFB& conexao, const ContextoPAD& ctx);

// TIPO_ENTIDADE: the reporting entity's TIPO (for a group 1 when a member has TIPO 1, else 0).
int TIPO_ENTIDADE(ConexaoFB& conexao, const ContextoPAD& ctx);

// Data fix 1: deduction rows without a court code get "9" + their revenue code.
void corrigirDeducoesSemCodigoTCE(ConexaoFB& conexao);
// Data fix 2: entities without CODAUDESP get their own code. The lock dates of the
// entities (not incorporated) are cleared for the update and put back afterwards, all in
// one transaction: on any failure nothing has changed, and the failure propagates.
void corrigirCodAudesp(Tdm& dm);

}  // namespace mavik
