#pragma once
// The session log context (TLogDB / ILogDB): after every connect of the TDmFD
// connections it writes into the Firebird session who and what is connected, so that
// the suite's database can stamp its own audit log. The module only sets session
// variables (SET_CONTEXTO) and appends texts (ADDLOG); the database writes the log.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

namespace mavik {

class ConexaoFB;

enum class TAcaoLogDB {
  INCLUIU,
  ALTEROU,
  EXCLUIU,
  EXECUTOU,
  ENTROU,
  SAIU,
  SQL,
  ERRO,
  MSG,
  BACKUP,
  IMPLANTA,
  REIMPL,
  ACESSO,
  TERMO,
  AUTORIZA,
  LAYOUT,
  INCORPDE,
  DESINCDE,
  DESINCLE,
  TABDEF,
};
// The action's name as the audit log stores it ("INCLUIU", ...).
QString nomeAcaoLogDB(TAcaoLogDB acao);

// Every operation answers the same object, so that calls can be chained.
class ILogDB {
 public:
  virtual ~ILogDB() = default;
  virtual ILogDB& iniciaLog() = 0;
  virtual ILogDB& logLigado() = 0;
  virtual ILogDB& logDesligado() = 0;
  virtual ILogDB& logNomeUsuarioKLOV(const QString& nomeUsuarioKLOV) = 0;
  virtual ILogDB& logCpfUsuarioKLOV(const QString& cpfUsuarioKLOV) = 0;
  virtual ILogDB& logAddHeaderLog(const QString& texto) = 0;
  virtual ILogDB& addTabelaIgnoraLog(const QString& tabela) = 0;
  virtual ILogDB& removeTabelaIgnoraLog(const QString& tabela) = 0;
  virtual ILogDB& addTextoLog(const QString& texto, int db) = 0;
  virtual ILogDB& addTextoLog(const QString& texto, TAcaoLogDB acao, int db) = 0;
  virtual ILogDB& addTextoLog(const QString& texto, TAcaoLogDB acao, const QString& tabela, int db) = 0;
};

// The values iniciaLog writes, each in its session variable (SESSION_<name>).
struct ContextoSessaoLog {
  QString web;           // SESSION_WEB
  QString processoCam;   // SESSION_PROCESSO_CAM
  QString processoNome;  // SESSION_PROCESSO_NOME
  QString processoVrs;   // SESSION_PROCESSO_VRS
  QString computador;    // SESSION_COMPUTADOR
  QString tipoCnx;       // SESSION_TIPOCNX
  QString usuarioSO;     // SESSION_USER_SO
  QString conectadoFB;   // SESSION_CONECTADO_FB
  QString descricaoSO;   // SESSION_ADD_HEADER_LOG ("Versão SO: " + it), when not empty
};

// Where iniciaLog reads its values. The defaults read this process and this machine;
// `tipoConexao` (key Tipo of section KLOV of the located KLOV.INI) is wired by the
// start-up and is "TERMINAL" until then.
struct FontesLogDB {
  std::function<QString()> caminhoExecutavel;
  std::function<QString()> versaoExecutavel;  // a.b.c.d
  std::function<QString()> nomeComputador;
  std::function<QString()> enderecoComputador;
  std::function<QString()> tipoConexao;
  std::function<std::optional<QString>()> usuarioSO;  // nullopt when it cannot be read
  std::function<QString(const ConexaoFB&)> versaoServidor;
  std::function<QString()> descricaoSO;
};
FontesLogDB fontesLogDBPadrao();
void definirFontesLogDB(FontesLogDB fontes);
const FontesLogDB& fontesLogDB();

// Collects every value first (an error here leaves every variable unset).
ContextoSessaoLog coletarContextoSessao(const ConexaoFB& conexao, const FontesLogDB& fontes);

// The user name as logged: "Unknown" when unreadable, empty or 20 characters or more
// (it was read into a buffer of 20 with its terminator).
QString usuarioSOParaLog(const std::optional<QString>& lido);
// "S" for a library (".DLL") or a program run from a network path ("\\"), else "N".
QString sessaoWeb(const QString& caminhoNativo);
// "name (address)", whichever is known, or empty.
QString computadorParaLog(const QString& nome, const QString& endereco);
// Enclosed in single quotes with every single quote doubled.
QString quotado(const QString& valor);

// The Firebird server's own version string (for example "LI-V3.0.11.33703 Firebird
// 3.0"), read through the services interface of the client library from the
// connection's server ("host[/port]:service_mgr") or the local engine ("service_mgr").
// Raises ErroBanco.
QString versaoServidorFirebird(const ConexaoFB& conexao);

class TLogDB final : public ILogDB {
  struct Chave {};

 public:
  // The only way to obtain an instance. A null connection is refused; a closed
  // connection with a database set is opened and the log started.
  static std::shared_ptr<ILogDB> GetInstance(ConexaoFB* conexao);

  // Refused: instances come from GetInstance.
  explicit TLogDB(ConexaoFB* conexao);
  TLogDB(Chave, ConexaoFB* conexao) : FConexaoFD(conexao) {}

  ILogDB& iniciaLog() override;
  ILogDB& logLigado() override;
  ILogDB& logDesligado() override;
  ILogDB& logNomeUsuarioKLOV(const QString& nomeUsuarioKLOV) override;
  ILogDB& logCpfUsuarioKLOV(const QString& cpfUsuarioKLOV) override;
  ILogDB& logAddHeaderLog(const QString& texto) override;
  ILogDB& addTabelaIgnoraLog(const QString& tabela) override;
  ILogDB& removeTabelaIgnoraLog(const QString& tabela) override;
  ILogDB& addTextoLog(const QString& texto, int db) override;
  ILogDB& addTextoLog(const QString& texto, TAcaoLogDB acao, int db) override;
  ILogDB& addTextoLog(const QString& texto, TAcaoLogDB acao, const QString& tabela, int db) override;

 private:
  void contexto(const char* variavel, const QString& valor);
  void tabelasIgnoradas(const QString& argumento);
  void executarComParametros(const QString& sql, const QStringList& nomes, const QVariantList& valores);

  ConexaoFB* FConexaoFD;  // not owned
};

// To call after every connect of FDCnx and FDCnxAnt: starts the session log and writes
// the suite user's display name. Every error is ignored; the connection stays open.
void iniciarLogAposConexao(ConexaoFB& conexao, const QString& nomeUsuarioKLOV) noexcept;

}  // namespace mavik
