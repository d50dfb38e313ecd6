#pragma once
// The demo's procurements as items, lots, proposals and results.

namespace mavik {
class ConexaoFB;
}

namespace mavik::demo {

// Reportable procurements of the city hall (NUMLIC and NLICITACAO 7200-7299) for every
// kind of judgement: global without lots, global by lot (with a deserted and a failed
// lot, and a bidder replaced in the second session), per item (a disqualified proposal,
// small enterprises), a rate auction (MTX), a work with its BDI, and a direct purchase
// whose winner is the price quotation's.
void gerarLicitacaoItens(ConexaoFB& conexao, int ano);

}  // namespace mavik::demo
