/*
 * Ties the name of each PAD item to the function that writes it and to the condition under which
 * it belongs in a run. The conditions are only stored here; this code never evaluates them. The
 * array has static storage, so the span handed out stays valid for the whole program, and an index
 * found by name points into that same order. The array's size is written out: a new row needs a
 * higher count, and a count above the rows given would leave entries with a null name and writer.
 */
#include "pad/TabelaArquivosPAD.h"

#include "pad/EscritoresAnterior.h"
#include "pad/EscritoresCadastros.h"
#include "pad/EscritoresDespesa.h"
#include "pad/EscritoresDiario.h"
#include "pad/EscritoresOrcamento.h"
#include "pad/EscritoresRazao.h"
#include "pad/EscritoresReceita.h"

#include <array>

namespace mavik {
namespace {

using C = CondicaoArquivoPAD;

// A writer joins the run by taking its place here.
const std::array<ArquivoDaLista, 27> kArquivos{{
    {"EMPENHO", C::Sempre, EMPENHO},
    {"LIQUIDAC", C::Sempre, LIQUIDAC},
    {"PAGAMENT", C::Sempre, PAGAMENT},
    {"BAL_REC", C::TipoNao2, BAL_REC},
    {"RECEITA", C::TipoNao2, RECEITA},
    {"BAL_DESP", C::Sempre, BAL_DESP},
    {"BAL_VER", C::Sempre, BAL_VER},
    {"BVER_ENC", C::Dezembro, BVER_ENC},
    {"RD_EXTRA", C::Sempre, RD_EXTRA},
    {"DECRETO", C::Sempre, DECRETO},
    {"ORGAO", C::Sempre, ORGAO},
    {"UNIORCAM", C::Sempre, UNIORCAM},
    {"FUNCAO", C::Sempre, FUNCAO},
    {"SUBFUNC", C::Sempre, SUBFUNC},
    {"PROGRAMA", C::Sempre, PROGRAMA},
    {"PROJATIV", C::Sempre, PROJATIV},
    {"RUBRICA", C::Sempre, RUBRICA},
    {"RECURSO", C::Sempre, RECURSO},
    {"CREDOR", C::Sempre, CREDOR},
    {"CTA_DISP", C::Sempre, CTA_DISP},
    {"CTA_OPER", C::TipoNao2, CTA_OPER},
    {"BREC_ANT", C::TipoNao2, BREC_ANT},
    {"REC_ANT", C::TipoNao2, REC_ANT},
    {"BRUB_ANT", C::Sempre, BRUB_ANT},
    {"BVER_ANT", C::Sempre, BVER_ANT},
    {"BVMOVANT", C::Sempre, BVMOVANT_ANTERIOR},  // option 2: last year's rows
    {"TCE_4111", C::Sempre, TCE_4111_CADASTRO_LEIAME},  // TCE_4111, then CADASTRO, then LEIAME
}};

}  // namespace

std::span<const ArquivoDaLista> arquivosPAD() { return kArquivos; }

// The whole name must match once outer blanks and case are ignored: " bal_rec " gives 3, while
// "BAL" alone gives -1.
int indiceArquivoPAD(const QString& item) {
  for (size_t i = 0; i < kArquivos.size(); ++i)
    if (item.trimmed().compare(QLatin1String(kArquivos[i].item), Qt::CaseInsensitive) == 0)
      return static_cast<int>(i);
  // An empty or unknown name ends here, so test the result before using it as an index.
  return -1;
}

}  // namespace mavik
