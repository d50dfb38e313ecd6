#pragma once
// One Firebird connection: a named QSqlDatabase over the Firebird client library,
// dialect 3, character set WIN1252. The database text is a local path (embedded
// engine) or "server[/port]:path" (Firebird server over TCP).

#include "app/banco/AnexacaoFB.h"
#include "app/configuracao/Credenciais.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <memory>

namespace mavik {

class ConexaoFB {
 public:
  explicit ConexaoFB(const QString& nome = {});
  ~ConexaoFB();
  ConexaoFB(const ConexaoFB&) = delete;
  ConexaoFB& operator=(const ConexaoFB&) = delete;

  void definirBanco(const QString& textoBanco);
  const QString& textoBanco() const { return textoBanco_; }
  void definirCredenciais(const Credenciais& credenciais);
  const Credenciais& credenciais() const { return credenciais_; }
  // Seconds a server has to answer the connection (kTempoLimiteConexaoPadrao).
  void definirTempoLimite(int segundos) { tempoLimite_ = segundos; }
  int tempoLimite() const { return tempoLimite_; }

  // Opens the connection; raises ErroConexao (the database, the cause in Portuguese and
  // the server's text) on failure.
  void abrir();
  void fechar();
  bool aberta() const;
  const QString& nome() const { return nome_; }
  QSqlDatabase db() const;
  // The connection's attachment in WIN1252 for long reads (CursorFB): opened on first
  // use (the connection first, when it is not open), detached when the connection closes.
  // Raises ErroConexao.
  AnexacaoFB& anexacaoWin1252();

  // Runs one statement; values reach it as bound parameters. Raises ErroBanco.
  void executar(const QString& sql, const QVariantList& parametros = {});
  // A forward-only query, positioned before the first row. Exact numerics come back
  // as text (never through double). Raises ErroBanco.
  QSqlQuery consultar(const QString& sql, const QVariantList& parametros = {});
  // The first column of the first row, or an invalid QVariant when there is no row.
  // Raises ErroBanco (a failed fetch included).
  QVariant valor(const QString& sql, const QVariantList& parametros = {});

  void iniciarTransacao();
  void confirmar();
  void desfazer();
  bool emTransacao() const { return emTransacao_; }

 private:
  // Closes the driver's attachment (rolling back or committing a pending transaction).
  void encerrar(bool confirmarPendente);

  QString nome_;
  QString textoBanco_;
  Credenciais credenciais_;
  int tempoLimite_ = kTempoLimiteConexaoPadrao;
  bool emTransacao_ = false;
  // The driver's attachment, for the watch over waiting calls (VigiaChamadasFB).
  unsigned int handle_ = 0;
  int servidor_ = 0;
  std::unique_ptr<AnexacaoFB> anexacaoWin1252_;
};

// Commits on confirmar(); rolls back when it leaves scope otherwise (an exception).
// Inside a transaction the caller already holds, it takes part in that one: its
// confirmar() commits nothing and its end rolls nothing back, so that the caller's
// change stays whole (an exception that leaves it reaches the caller's guard).
class TransacaoFB {
 public:
  explicit TransacaoFB(ConexaoFB& conexao);
  ~TransacaoFB();
  TransacaoFB(const TransacaoFB&) = delete;
  TransacaoFB& operator=(const TransacaoFB&) = delete;
  void confirmar();

 private:
  ConexaoFB& conexao_;
  bool propria_;  // this guard started the transaction
  bool ativa_ = true;
};

// The server's text of a failed statement, as Firebird wrote it.
QString textoErro(const QSqlError& erro);

}  // namespace mavik
