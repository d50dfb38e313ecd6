#pragma once
// The start-up of both front ends: configuration located, data modules created in order,
// the current-year database opened and the script-version gate passed.

#include "app/ContextoAplicacao.h"

#include <memory>

namespace mavik {

// `arquivoConfig` is the KLOV.INI named by --config (empty: the one beside the
// executable). Raises PedidoFinalizacao when a check fails; its message has been shown.
std::unique_ptr<ContextoAplicacao> iniciarAplicacao(const QString& arquivoConfig);

}  // namespace mavik
