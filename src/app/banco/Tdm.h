#pragma once
// The first data module: the current-year, previous-year and chart-of-accounts
// connections with their before-connect checks, the client row, the script-version
// gate and the entity lock dates.

#include "app/TCadCli.h"
#include "app/banco/ConexaoFB.h"
#include "app/configuracao/ConfiguracaoKlov.h"
#include "app/erros/FalhaConexao.h"

#include <QString>
#include <memory>
#include <optional>

namespace mavik {

// The script number the module requires of the suite's database.
constexpr int kScriptMinimo = 21714;

// True when the platform's Firebird client library can be loaded.
bool bibliotecaClienteDisponivel();

class Tdm {
 public:
  // Creates the client-row object (selector -1), opens Conexao and reads MEXER.
  // Raises PedidoFinalizacao when the current-year database is not found.
  Tdm(ConfiguracaoKlov& configuracao, const Credenciais& credenciais);
  ~Tdm();

  // The connections; each is opened through its before-connect checks on first use.
  // On a thread that installed an attachment of its own (ConexaoDaThread), Conexao() is
  // that one.
  ConexaoFB& Conexao();
  ConexaoFB& ConexaoAnt();
  ConexaoFB& ConexaoPCASP();
  // Runs the before-connect step (message, termination request) and connects.
  void abrirConexao();
  void abrirConexaoAnt();
  void abrirConexaoPCASP();
  void desconectar();
  // The previous year's database text as last set (empty until ConexaoAnt is opened).
  QString textoBancoAnt() const { return conexaoAnt_.textoBanco(); }

  // A throw-away connection to CaminhoPorTipo(kind with its first "D" made "B") + file.
  bool TestaBaseDados(const QString& arquivo, const QString& tipo) const;
  // The same test, telling why it failed: the database text tried and the cause (empty
  // when the connection opens).
  std::optional<ErroConexao> diagnosticarBaseDados(const QString& arquivo, const QString& tipo) const;
  // NROSCRIPT of VERSAO against kScriptMinimo; shows the gate message when asked to.
  bool VersaoScriptValida(bool mostrarMensagem);

  // Entity lock dates (kind "TRA" = TRAVA, "TDO" = TRAVADIARIO).
  void DestravaEntidade(const QString& tipo, int empresa);
  // `data` is DD/MM/YYYY (or DD.MM.YYYY); empty does nothing; only moves a date forward.
  void TravaEntidade(const QString& tipo, int empresa, const QString& data);

  TCadCli& cadCli() { return *cadCli_; }
  ConfiguracaoKlov& configuracao() { return configuracao_; }
  const Credenciais& credenciais() const { return credenciais_; }
  // Seconds a server has to answer a connection (KLOV.INI), for every connection made.
  int tempoLimiteConexao() const { return tempoLimite_; }
  QString Mexer;

 private:
  ConfiguracaoKlov& configuracao_;
  Credenciais credenciais_;
  int tempoLimite_;
  ConexaoFB conexao_;
  ConexaoFB conexaoAnt_;
  ConexaoFB conexaoPcasp_;
  std::unique_ptr<TCadCli> cadCli_;
};

// While it lives, Tdm::Conexao() called on the thread that made it answers `propria`, an
// attachment of that thread's own to the same database: a Firebird attachment is never
// used by two threads at once, so a run moved off the GUI thread brings its own and the
// screens keep theirs.
class ConexaoDaThread {
 public:
  ConexaoDaThread(Tdm& dm, ConexaoFB& propria);
  ~ConexaoDaThread();
  ConexaoDaThread(const ConexaoDaThread&) = delete;
  ConexaoDaThread& operator=(const ConexaoDaThread&) = delete;

 private:
  Tdm* dmAnterior_;
  ConexaoFB* anterior_;
};

}  // namespace mavik
