#pragma once
// The one place an unexpected error reaches: the desktop module routes every exception
// that leaves an event here, the command line the one that ends its command. The text
// goes to the person through the interaction port.

#include <QString>
#include <exception>

namespace mavik {

// The Portuguese text shown for an exception.
QString textoDaExcecao(const std::exception& erro);

// Shows the error (a termination request has already shown its own message and only
// marks the process to end).
void tratarExcecao(const std::exception& erro);

// True once a check asked the process to end.
bool finalizacaoSolicitada();

}  // namespace mavik
