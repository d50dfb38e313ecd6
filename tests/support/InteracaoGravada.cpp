/*
 * Answers questions for a test with no user present, and can turn a run cancelled partway.
 */
#include "support/InteracaoGravada.h"

namespace mavik::teste {

Resposta InteracaoGravada::mensagem(const QString& texto, const QString& titulo, TipoMensagem tipo,
                                    Botoes botoes) {
  mensagens.append({texto, titulo, tipo, botoes});
  if (!respostas.isEmpty()) return respostas.takeFirst();
  return (botoes == Botoes::SimNao || botoes == Botoes::SimNaoCancelar || botoes == Botoes::NaoSim)
             ? Resposta::Sim
             : Resposta::Ok;
}

void InteracaoGravada::processarEventos() {
  ++eventosProcessados;
  // With cancelarAposEventos at 3, the third call sets cancelar, and nothing here clears it again.
  if (cancelarAposEventos > 0 && eventosProcessados >= cancelarAposEventos) cancelar = true;
}

}  // namespace mavik::teste
