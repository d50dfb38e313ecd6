#include "licitacon/TabelaArquivosLicitacon.h"

#include "licitacon/EscritoresComissao.h"
#include "licitacon/EscritoresContrato.h"
#include "licitacon/EscritoresContratoAlteracao.h"
#include "licitacon/EscritoresContratoEventos.h"
#include "licitacon/EscritoresContratoItens.h"
#include "licitacon/EscritoresPessoas.h"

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
      {"LOTE.TXT", nullptr},
      {"ITEM.TXT", nullptr},
      {"PROPOSTA.TXT", nullptr},
      {"LOTE_PROP.TXT", nullptr},
      {"ITEM_PROP.TXT", nullptr},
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
