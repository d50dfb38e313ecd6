/*
 * Pairs each output file name with the function that writes it, in a fixed table that a run such
 * as TdmLicitacon::GERA_LICITACON walks from first to last.
 */
#include "licitacon/TabelaArquivosLicitacon.h"

#include "licitacon/EscritoresComissao.h"
#include "licitacon/EscritoresContrato.h"
#include "licitacon/EscritoresContratoAlteracao.h"
#include "licitacon/EscritoresContratoEventos.h"
#include "licitacon/EscritoresContratoItens.h"
#include "licitacon/EscritoresLicitacao.h"
#include "licitacon/EscritoresLotesItens.h"
#include "licitacon/EscritoresPessoas.h"
#include "licitacon/EscritoresPropostas.h"

namespace mavik {

std::span<const ArquivoLicitaconDaLista> arquivosLicitacon() {
  // Static because the returned span only points at the array; a local one would be gone when the
  // function returns. The order of the entries is the order of writing. An entry with a null
  // writer would be skipped by GERA_LICITACON and named in its final message.
  static const ArquivoLicitaconDaLista tabela[] = {
      {"PESSOAS.TXT", &GeraPESSOAS},
      {"MEMBROCONS.TXT", &GeraMEMBROCONS},
      {"COMISSAO.TXT", &GeraCOMISSAO},
      {"MEMCOMISSAO.TXT", &GeraMEMCOMISSAO},
      {"LICITACAO.TXT", &GeraLICITACAO},
      {"LICITANTE.TXT", &GeraLICITANTE},
      {"DOTACAO_LIC.TXT", &GeraDOTACAO_LIC},
      {"EVENTO_LIC.TXT", &GeraEVENTO_LIC},
      {"DOCUMENTO_LIC.TXT", &GeraDOCUMENTO_LIC},
      {"LOTE.TXT", &GeraLOTE},
      {"ITEM.TXT", &GeraITEM},
      {"PROPOSTA.TXT", &GeraPROPOSTA},
      {"LOTE_PROP.TXT", &GeraLOTE_PROP},
      {"ITEM_PROP.TXT", &GeraITEM_PROP},
      {"CONTRATO.TXT", &GeraCONTRATO},
      {"DOTACAO_CON.TXT", &GeraDOTACAO_CON},
      {"EVENTO_CON.TXT", &GeraEVENTO_CON},
      {"DOCUMENTO_CON.TXT", &GeraDOCUMENTO_CON},
      {"RESPONSAVEL_CON.TXT", &GeraRESPONSAVEL_CON},
      {"LOTE_CON.TXT", &GeraLOTE_CON},
      {"ITEM_CON.TXT", &GeraITEM_CON},
      {"ALTERACAO.TXT", &GeraALTERACAO},
  };
  return tabela;
}

}  // namespace mavik
