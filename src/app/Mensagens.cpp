/*
 * Passes message boxes to the port interacao() gives, with an empty title so the kind's caption
 * applies.
 */
#include "app/Mensagens.h"

namespace mavik {

void Mensagem(const QString& texto, TipoMensagem tipo, Botoes botoes) {
  interacao().mensagem(texto, QString(), tipo, botoes);
}

Resposta Pergunta(const QString& texto, TipoMensagem tipo, Botoes botoes) {
  return interacao().mensagem(texto, QString(), tipo, botoes);
}

}  // namespace mavik
