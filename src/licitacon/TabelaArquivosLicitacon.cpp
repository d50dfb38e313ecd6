#include "licitacon/TabelaArquivosLicitacon.h"

#include "licitacon/EscritoresComissao.h"
#include "licitacon/EscritoresContrato.h"
#include "licitacon/EscritoresLotesItens.h"
#include "licitacon/EscritoresPessoas.h"
#include "licitacon/EscritoresPropostas.h"

namespace mavik {

std::span<const ArquivoLicitaconDaLista> arquivosLicitacon() {
  static const ArquivoLicitaconDaLista tabela[] = {
      {"PESSOAS.TXT", &GeraPESSOAS},
      {"MEMBROCONS.TXT", &GeraMEMBROCONS},
      {"COMISSAO.TXT", &GeraCOMISSAO},
      {"MEMCOMISSAO.TXT", &GeraMEMCOMISSAO},
      {"LICITACAO.TXT", nullptr},
      {"LICITANTE.TXT", nullptr},
      {"DOTACAO_LIC.TXT", nullptr},
      {"EVENTO_LIC.TXT", nullptr},
      {"DOCUMENTO_LIC.TXT", nullptr},
      {"LOTE.TXT", &GeraLOTE},
      {"ITEM.TXT", &GeraITEM},
      {"PROPOSTA.TXT", &GeraPROPOSTA},
      {"LOTE_PROP.TXT", &GeraLOTE_PROP},
      {"ITEM_PROP.TXT", &GeraITEM_PROP},
      {"CONTRATO.TXT", &GeraCONTRATO},
      {"DOTACAO_CON.TXT", &GeraDOTACAO_CON},
      {"EVENTO_CON.TXT", nullptr},
      {"DOCUMENTO_CON.TXT", nullptr},
      {"RESPONSAVEL_CON.TXT", nullptr},
      {"LOTE_CON.TXT", nullptr},
      {"ITEM_CON.TXT", nullptr},
      {"ALTERACAO.TXT", nullptr},
  };
  return tabela;
}

}  // namespace mavik
