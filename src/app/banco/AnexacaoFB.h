#pragma once
// A throw-away attachment made through the Firebird client library itself. The SQL
// module's driver can neither limit how long a server may take to answer (the library
// waits three minutes for one that accepts the connection and stays silent) nor hand
// over the library's error codes; both are needed to say why a database does not open.

#include "app/configuracao/Credenciais.h"
#include "app/erros/FalhaConexao.h"

#include <QString>
#include <optional>

namespace mavik {

// Seconds a server has to answer a connection before it counts as not answering.
constexpr int kTempoLimiteConexaoPadrao = 15;

// True when the database text names a server ("host[/port]:path", "inet://...",
// "\\host\path"); a local path opens through the embedded engine.
bool bancoRemoto(const QString& textoBanco);

// Attaches to `textoBanco` with the connection settings (user, password, WIN1252) and
// detaches at once; the server has `tempoLimite` seconds to answer. Empty when it opened,
// else what the library said.
std::optional<FalhaAnexacao> testarAnexacao(const QString& textoBanco, const Credenciais& credenciais,
                                            int tempoLimite);

}  // namespace mavik
