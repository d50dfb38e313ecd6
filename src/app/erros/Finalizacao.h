#pragma once
// A start-up or run check that must end the process raises PedidoFinalizacao after it
// has shown its own message: the core never exits by itself; the front end catches this
// and ends the process quietly.

#include "app/erros/Erros.h"

namespace mavik {

class PedidoFinalizacao : public ErroMavik {
 public:
  using ErroMavik::ErroMavik;
};

}  // namespace mavik
