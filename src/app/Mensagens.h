#pragma once
// The message dialogs of the screens, through the interaction port: the core never
// shows a window itself.

#include "app/Interacao.h"

#include <QString>

namespace mavik {

// A message with the caption of its kind ("Atenção" boxes included); no answer.
void Mensagem(const QString& texto, TipoMensagem tipo = TipoMensagem::Aviso, Botoes botoes = Botoes::Ok);
// The same dialog, returning the button pressed.
Resposta Pergunta(const QString& texto, TipoMensagem tipo = TipoMensagem::Confirmacao,
                  Botoes botoes = Botoes::SimNao);

}  // namespace mavik
