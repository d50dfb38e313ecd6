#pragma once
// A watch over the calls of the Firebird client library that wait for the database.
// The library waits for a server's answer with no limit: a server that stops answering
// mid-run (frozen, its machine hung, the network cut without a reset) holds the call,
// and with it the run, for ever; Ctrl+C is noticed only between files. Firebird 3 has no
// statement timeout and TCP keepalive does not help (a frozen server's machine still
// answers it), so a thread of ours watches every such call (ChamadaFB) and cancels it:
// - when it has waited longer than the limit (TEMPO_LIMITE_RESPOSTA of the KLOV.INI);
// - when a stop was asked and the call still waits a moment later: a database that
//   answers lets the run end its current file as Cancel promises; one that does not is
//   not waited for.
// The cancel asks the server first (fb_cancel_raise); a server that does not take it
// within a moment is given up: the client side of every connection to it is closed
// (fb_cancel_abort), so that what the run does afterwards (rollback, detach) fails at
// once instead of waiting again.

#include <QString>

namespace mavik {

// Seconds a call may wait for the database by default (heavy report queries included).
constexpr int kTempoLimiteRespostaPadrao = 600;
constexpr int kTempoLimiteRespostaMaximo = 86400;

// The limit of every call from now on, in seconds; 0 waits with no limit.
void definirTempoLimiteResposta(int segundos);
int tempoLimiteResposta();

// The person asked the running operation to stop (Ctrl+C, Cancel). Safe in a signal
// handler and on any thread: it only sets a flag the watch reads.
void avisarPedidoParada() noexcept;
// A new operation starts: an earlier request no longer counts.
void limparPedidoParada() noexcept;

// The server of a database text as the watch knows it: 0 for a local path (the embedded
// engine, which always takes a cancel), else a number shared by every connection to the
// same server ("host/port" of "host/port:path"): the connections given up together.
int servidorVigiado(const QString& textoBanco);

// A connection to this server opened: it answers (a server given up earlier is watched
// as any other from now on).
void servidorRespondeu(int servidor);

// An open attachment (its isc_db_handle), closed with the others of its server when that
// server is given up; retired before it is detached.
void registrarAnexacaoVigiada(unsigned int handle, int servidor);
void retirarAnexacaoVigiada(unsigned int handle);

// One call that may wait for the database, watched while the object lives (on the
// thread that makes the call). `handle` is the attachment's isc_db_handle. Cheap: a
// fetch of every row is one.
class ChamadaFB {
 public:
  ChamadaFB(unsigned int handle, int servidor);
  ~ChamadaFB();
  ChamadaFB(const ChamadaFB&) = delete;
  ChamadaFB& operator=(const ChamadaFB&) = delete;

  // After the call failed: raises what the watch's cancel means, when it cancelled it
  // (or an earlier call on the same connection whose cancel the server delivered late,
  // `textoErro` naming the cancel): CanceladoPeloUsuario for a stop request, ErroBanco
  // saying the database did not answer within the limit. Returns otherwise.
  void lancarSeCancelada(const QString& textoErro = {}) const;
  // After the call succeeded: raises the same when the watch sent its cancel meanwhile.
  // That cancel would otherwise reach the connection's next call, maybe a fetch whose
  // failure reads as the end of the rows.
  void lancarSeCanceladaAposSucesso() const;

  struct Posto;

 private:
  Posto& posto_;
  unsigned long long sequencia_;
  int servidor_;
  // The call this one interrupts on the same thread (a cleanup inside another call).
  unsigned int handleAnterior_;
  int servidorAnterior_;
  long long inicioAnterior_;
  unsigned long long sequenciaAnterior_;
};

}  // namespace mavik
