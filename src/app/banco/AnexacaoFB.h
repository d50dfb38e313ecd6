#pragma once
// Attachments made through the Firebird client library itself, beside the SQL module's
// driver:
// - a throw-away one that tells why a database does not open: the driver can neither
//   limit how long a server may take to answer (the library waits three minutes for one
//   that accepts the connection and stays silent) nor hand over the library's error codes;
// - AnexacaoFB, one that stays open in WIN1252 for the long reads of the file writers.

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

// An attachment in WIN1252, the database's own character set, with the connection
// settings (user, password, role). The driver's attachment talks UTF-8 whatever its
// options say, so the engine transliterates every text column of every row it sends;
// through this one the stored bytes come as they are and the reader decodes them once.
// A text column of another set (NONE, UTF8) reaches it in WIN1252 as well.
//
// ConexaoFB::anexacaoWin1252() keeps one beside each open connection (CursorFB reads
// through it); it can also stand alone, for instance in another thread. Like every
// handle of the client library, it is used by one thread at a time. Its transactions are
// its own: it sees what is committed, never what a transaction of the driver's
// attachment has not committed yet.
class AnexacaoFB {
 public:
  // The library's handle type (isc_db_handle), without its header here.
  using Handle = unsigned int;

  // Attaches; raises ErroConexao (the database, the cause in Portuguese, the library's
  // text) when it does not open. The server has `tempoLimite` seconds to answer.
  AnexacaoFB(const QString& textoBanco, const Credenciais& credenciais,
             int tempoLimite = kTempoLimiteConexaoPadrao);
  // Detaches (a failure there is ignored: nothing of ours is left to lose).
  ~AnexacaoFB();
  AnexacaoFB(const AnexacaoFB&) = delete;
  AnexacaoFB& operator=(const AnexacaoFB&) = delete;

  // For the library's calls (isc_start_transaction, isc_dsql_allocate_statement ...).
  Handle* handle() { return &handle_; }
  const QString& textoBanco() const { return textoBanco_; }
  // Its server for the watch over waiting calls (VigiaChamadasFB).
  int servidorVigiado() const { return servidor_; }

 private:
  QString textoBanco_;
  int servidor_ = 0;
  Handle handle_ = 0;
};

}  // namespace mavik
