#pragma once
// The demo's contracts as the LicitaCon contract files read them: works in lots with
// guarantees, several entities on one procurement, a consortium, a contract whose process
// has no court record, the contractor that marks a contract without procurement, every
// kind of amendment and apostille, and events up to the closing with their documents.

namespace mavik {
class ConexaoFB;
}

namespace mavik::demo {

void gerarContratosLicitacon(ConexaoFB& conexao, int ano);

}  // namespace mavik::demo
