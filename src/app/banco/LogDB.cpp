/*
 * Writes who and what is connected into the variables of a Firebird session, and appends texts to
 * the database's log. iniciaLog gathers the values through coletarContextoSessao, which asks the
 * functions held in one process-wide FontesLogDB, and then sends each through contexto. The
 * remaining operations send their own statement, with log texts bound as parameters by
 * executarComParametros. Sources must be replaced before iniciaLog runs to have an effect on that
 * session. iniciarLogAposConexao wraps the start and swallows its errors, while a direct call to
 * iniciaLog lets them through.
 */
#include "app/banco/LogDB.h"

#include "app/banco/ConexaoFB.h"
#include "app/erros/Erros.h"

#include <ibase.h>
#include <QCoreApplication>
#include <QDir>
#include <QHostInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <string>

namespace mavik {
namespace {

// Session context values are at most 255 characters long in the database.
constexpr int LIMITE_CONTEXTO = 255;

QString versaoQuatroPartes(QString v) {
  QStringList partes = v.trimmed().split(QLatin1Char('.'), Qt::SkipEmptyParts);
  while (partes.size() < 4) partes << QStringLiteral("0");
  return partes.mid(0, 4).join(QLatin1Char('.'));
}

std::optional<QString> usuarioDoAmbiente() {
#ifdef Q_OS_WIN
  QString nome = qEnvironmentVariable("USERNAME");
#else
  QString nome = qEnvironmentVariable("USER");
  if (nome.isEmpty()) nome = qEnvironmentVariable("LOGNAME");
#endif
  // An unset and an empty variable are treated alike; usuarioSOParaLog turns the missing value
  // into "Unknown".
  if (nome.isEmpty()) return std::nullopt;
  return nome;
}

// The last address the lookup of the machine's own host name returns.
QString enderecoDoComputador() {
  // fromName blocks until the lookup ends, so a slow name service delays the start of the log.
  const QList<QHostAddress> enderecos = QHostInfo::fromName(QHostInfo::localHostName()).addresses();
  return enderecos.isEmpty() ? QString() : enderecos.last().toString();
}

// The file name of a path written with either separator (a Windows path read anywhere).
QString nomeDoArquivo(const QString& caminho) {
  // Without a separator both searches give -1, and mid(0) returns the whole text.
  const qsizetype barra = qMax(caminho.lastIndexOf(QLatin1Char('\\')), caminho.lastIndexOf(QLatin1Char('/')));
  return caminho.mid(barra + 1);
}

QString textoStatus(const ISC_STATUS* status) {
  QString texto;
  char buffer[1024];
  const ISC_STATUS* p = status;
  while (fb_interpret(buffer, sizeof buffer, &p)) {
    if (!texto.isEmpty()) texto += QLatin1Char('\n');
    texto += QString::fromLocal8Bit(buffer);
  }
  return texto;
}

void acrescentar(std::string& spb, char item, const QByteArray& valor) {
  // The length travels in a single byte, so the value is cut at 255 bytes.
  const int n = qMin<int>(valor.size(), 255);
  spb += item;
  spb += static_cast<char>(n);
  spb.append(valor.constData(), n);
}

FontesLogDB& global() {
  // Built with the defaults on first use. No lock guards later replacement, so set the sources
  // before other threads start logs.
  static FontesLogDB f = fontesLogDBPadrao();
  return f;
}

}  // namespace

QString nomeAcaoLogDB(TAcaoLogDB acao) {
  // Indexed by the enum's value: the names must keep the order of TAcaoLogDB, and a new action
  // needs its name at the same position.
  static const char* const nomes[] = {"INCLUIU",  "ALTEROU",  "EXCLUIU",  "EXECUTOU", "ENTROU",
                                      "SAIU",     "SQL",      "ERRO",     "MSG",      "BACKUP",
                                      "IMPLANTA", "REIMPL",   "ACESSO",   "TERMO",    "AUTORIZA",
                                      "LAYOUT",   "INCORPDE", "DESINCDE", "DESINCLE", "TABDEF"};
  return QString::fromLatin1(nomes[static_cast<int>(acao)]);
}

QString usuarioSOParaLog(const std::optional<QString>& lido) {
  // A name of 19 characters is kept, one of 20 becomes "Unknown".
  if (!lido || lido->isEmpty() || lido->size() >= 20) return QStringLiteral("Unknown");
  return *lido;
}

// ".DLL" is sought only in the file name, but anywhere within it; the double backslash is sought
// in the whole path. The caller passes native separators, since a share written with forward
// slashes would not match.
QString sessaoWeb(const QString& caminhoNativo) {
  const bool biblioteca = nomeDoArquivo(caminhoNativo).toUpper().contains(QStringLiteral(".DLL"));
  const bool rede = caminhoNativo.toUpper().contains(QStringLiteral("\\\\"));
  return (biblioteca || rede) ? QStringLiteral("S") : QStringLiteral("N");
}

QString computadorParaLog(const QString& nome, const QString& endereco) {
  if (!nome.isEmpty() && !endereco.isEmpty())
    return nome + QStringLiteral(" (") + endereco + QLatin1Char(')');
  return nome.isEmpty() ? endereco : nome;
}

QString quotado(const QString& valor) {
  QString v = valor;
  v.replace(QLatin1Char('\''), QStringLiteral("''"));
  return QLatin1Char('\'') + v + QLatin1Char('\'');
}

QString versaoServidorFirebird(const ConexaoFB& conexao) {
  // "host[/port]:path" names a server; a local path (a drive letter at most before
  // the first colon) the local engine.
  const QString banco = conexao.textoBanco();
  const qsizetype doisPontos = banco.indexOf(QLatin1Char(':'));
  // In "srv/3050:/dados/x.fdb" the colon is at 8, so the server is "srv/3050". In "C:\x.fdb" it is
  // at 1, and without a colon it is -1: both mean the local engine.
  const QString servidor = doisPontos > 1 ? banco.left(doisPontos) : QString();
  const QByteArray servico =
      (servidor.isEmpty() ? QStringLiteral("service_mgr") : servidor + QStringLiteral(":service_mgr"))
          .toLocal8Bit();

  std::string spb;
  spb += static_cast<char>(isc_spb_version);
  spb += static_cast<char>(isc_spb_current_version);
  const Credenciais& cred = conexao.credenciais();
  if (!cred.usuario.isEmpty()) acrescentar(spb, isc_spb_user_name, cred.usuario.toLocal8Bit());
  if (!cred.senha.isEmpty()) acrescentar(spb, isc_spb_password, cred.senha.toLocal8Bit());

  ISC_STATUS_ARRAY status{};
  isc_svc_handle servicoHandle = 0;
  if (isc_service_attach(status, static_cast<unsigned short>(servico.size()), servico.constData(),
                         &servicoHandle, static_cast<unsigned short>(spb.size()), spb.data()))
    throw ErroBanco(textoStatus(status));

  const char pedido[] = {isc_info_svc_server_version};
  char resposta[1024] = {};
  const bool falhou = isc_service_query(status, &servicoHandle, nullptr, 0, nullptr, sizeof pedido, pedido,
                                        sizeof resposta, resposta) != 0;
  // The message is taken before the detach, which has a status vector of its own and runs whether
  // or not the query failed, so the service handle is not left open.
  const QString erro = falhou ? textoStatus(status) : QString();
  ISC_STATUS_ARRAY statusFim{};
  isc_service_detach(statusFim, &servicoHandle);
  if (falhou) throw ErroBanco(erro);

  if (resposta[0] != isc_info_svc_server_version)
    throw ErroBanco(QStringLiteral("Versão do servidor Firebird não informada."));
  // The answer is the item code, a two-byte length with the low byte first, and the text from
  // offset 3. Bytes 26 and 0 announce 26 characters.
  const int tamanho = static_cast<int>(isc_vax_integer(resposta + 1, 2));
  // The three leading bytes leave room for at most 1021 characters; a larger length would read
  // past the buffer.
  if (tamanho < 0 || tamanho > static_cast<int>(sizeof resposta) - 3)
    throw ErroBanco(QStringLiteral("Versão do servidor Firebird não informada."));
  return QString::fromLatin1(resposta + 3, tamanho);
}

// The functions stored here run at each collection, not now, so every session start reads fresh
// values.
FontesLogDB fontesLogDBPadrao() {
  FontesLogDB f;
  f.caminhoExecutavel = [] {
    // applicationFilePath needs the application object; without one the path is empty.
    return QCoreApplication::instance() ? QDir::toNativeSeparators(QCoreApplication::applicationFilePath())
                                        : QString();
  };
  f.versaoExecutavel = [] {
#ifdef MAVIK_VERSAO
    return versaoQuatroPartes(QStringLiteral(MAVIK_VERSAO));
#else
    return QStringLiteral("0.0.0.0");
#endif
  };
  f.nomeComputador = [] { return QSysInfo::machineHostName(); };
  f.enderecoComputador = enderecoDoComputador;
  f.tipoConexao = [] { return QStringLiteral("TERMINAL"); };
  f.usuarioSO = usuarioDoAmbiente;
  f.versaoServidor = versaoServidorFirebird;
  f.descricaoSO = [] { return QSysInfo::prettyProductName(); };
  return f;
}

// Replaces the whole set. A function left empty is allowed: coletarContextoSessao has a fallback
// for each.
void definirFontesLogDB(FontesLogDB fontes) { global() = std::move(fontes); }

const FontesLogDB& fontesLogDB() { return global(); }

// Exceptions from a source pass through to the caller. Texts are not cut here; contexto applies
// the length limit.
ContextoSessaoLog coletarContextoSessao(const ConexaoFB& conexao, const FontesLogDB& f) {
  ContextoSessaoLog c;
  c.processoCam = f.caminhoExecutavel ? f.caminhoExecutavel() : QString();
  c.processoNome = nomeDoArquivo(c.processoCam);
  c.web = sessaoWeb(c.processoCam);
  c.processoVrs = f.versaoExecutavel ? versaoQuatroPartes(f.versaoExecutavel()) : QStringLiteral("0.0.0.0");
  c.computador = computadorParaLog(f.nomeComputador ? f.nomeComputador().trimmed() : QString(),
                                   f.enderecoComputador ? f.enderecoComputador().trimmed() : QString());
  c.tipoCnx = f.tipoConexao ? f.tipoConexao().trimmed() : QString();
  // A source that answers only blanks counts as missing too.
  if (c.tipoCnx.isEmpty()) c.tipoCnx = QStringLiteral("TERMINAL");
  c.usuarioSO = usuarioSOParaLog(f.usuarioSO ? f.usuarioSO() : std::nullopt);
  // The default source attaches to the server's service manager, separately from `conexao`, and
  // may raise ErroBanco.
  c.conectadoFB = f.versaoServidor ? f.versaoServidor(conexao) : QString();
  c.descricaoSO = f.descricaoSO ? f.descricaoSO().trimmed() : QString();
  return c;
}

// Makes a new object on each call, which holds the bare pointer, so the connection must outlive
// it. For a connection already open the log is not started: the caller still has to call
// iniciaLog. With a blank database text the connection stays closed.
std::shared_ptr<ILogDB> TLogDB::GetInstance(ConexaoFB* conexao) {
  if (!conexao) throw ErroMavik(QStringLiteral("Obrigado informar a conexão!!!"));
  auto log = std::make_shared<TLogDB>(Chave{}, conexao);
  if (!conexao->aberta() && !conexao->textoBanco().trimmed().isEmpty()) {
    conexao->abrir();
    log->iniciaLog();
  }
  return log;
}

// The usable constructor takes the private Chave, which only code inside the class can name.
TLogDB::TLogDB(ConexaoFB*) : FConexaoFD(nullptr) {
  throw ErroMavik(
      QStringLiteral(
          "Não use o constructor da classe diretamente, recupere a instância ativa com %1.GetInstance")
          .arg(QStringLiteral("TLogDB")));
}

// Does nothing on a closed connection. The value is cut before quoting, so the cut can't split a
// doubled quote and leave the literal open.
void TLogDB::contexto(const char* variavel, const QString& valor) {
  if (!FConexaoFD->aberta()) return;
  FConexaoFD->executar(QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('%1', %2);")
                           .arg(QLatin1String(variavel), quotado(valor.trimmed().left(LIMITE_CONTEXTO))));
}

ILogDB& TLogDB::iniciaLog() {
  // Everything is read before the first statement: a failure leaves the session as it was.
  const ContextoSessaoLog c = coletarContextoSessao(*FConexaoFD, global());
  contexto("SESSION_WEB", c.web);
  contexto("SESSION_PROCESSO_CAM", c.processoCam);
  contexto("SESSION_PROCESSO_NOME", c.processoNome);
  contexto("SESSION_PROCESSO_VRS", c.processoVrs);
  contexto("SESSION_COMPUTADOR", c.computador);
  contexto("SESSION_TIPOCNX", c.tipoCnx);
  contexto("SESSION_USER_SO", c.usuarioSO);
  contexto("SESSION_CONECTADO_FB", c.conectadoFB);
  // Other empty values are still written, as ''; an empty system description leaves its variable
  // alone.
  if (!c.descricaoSO.isEmpty())
    contexto("SESSION_ADD_HEADER_LOG", QStringLiteral("Versão SO: ") + c.descricaoSO);
  return *this;
}

ILogDB& TLogDB::logLigado() {
  // Unlike contexto, this has no check for an open connection, and errors reach the caller. The
  // same goes for the other operations that call executar directly.
  FConexaoFD->executar(QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('SESSION_LOG', 'S');"));
  return *this;
}

ILogDB& TLogDB::logDesligado() {
  FConexaoFD->executar(QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('SESSION_LOG', 'N');"));
  return *this;
}

ILogDB& TLogDB::logNomeUsuarioKLOV(const QString& nomeUsuarioKLOV) {
  FConexaoFD->executar(QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('SESSION_USER', %1);")
                           .arg(quotado(nomeUsuarioKLOV.trimmed().left(LIMITE_CONTEXTO))));
  return *this;
}

ILogDB& TLogDB::logCpfUsuarioKLOV(const QString& cpfUsuarioKLOV) {
  FConexaoFD->executar(QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('SESSION_CPF', %1);")
                           .arg(quotado(cpfUsuarioKLOV.trimmed().left(LIMITE_CONTEXTO))));
  return *this;
}

// Uses the variable that iniciaLog fills with the system description, so the order of the two
// calls matters.
ILogDB& TLogDB::logAddHeaderLog(const QString& texto) {
  FConexaoFD->executar(QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('SESSION_ADD_HEADER_LOG', %1);")
                           .arg(quotado(texto.trimmed().left(LIMITE_CONTEXTO))));
  return *this;
}

void TLogDB::tabelasIgnoradas(const QString& argumento) {
  // Optional: the audit may simply keep logging the table.
  try {
    if (!FConexaoFD->aberta()) return;
    FConexaoFD->executar(
        QStringLiteral("EXECUTE PROCEDURE EXEC_SESSION_EXCEPT_TABLES(%1);").arg(quotado(argumento)));
  } catch (...) {
  }
}

ILogDB& TLogDB::addTabelaIgnoraLog(const QString& tabela) {
  tabelasIgnoradas(tabela.trimmed());
  return *this;
}

ILogDB& TLogDB::removeTabelaIgnoraLog(const QString& tabela) {
  const QString nome = tabela.trimmed();
  // The leading minus is the mark added below; a name that already has it is ignored rather than
  // sent with two.
  if (nome.startsWith(QLatin1Char('-'))) return *this;
  // "CLIENTES" is sent as '-CLIENTES', and an empty name as '' instead of a lone minus.
  tabelasIgnoradas(nome.isEmpty() ? QString() : QLatin1Char('-') + nome);
  return *this;
}

// Names and values pair by position, and names come without the colon, which is added when
// binding. Differing counts are refused before the connection is touched.
void TLogDB::executarComParametros(const QString& sql, const QStringList& nomes,
                                   const QVariantList& valores) {
  if (nomes.size() != valores.size())
    throw ErroMavik(QStringLiteral("Quantidade de parametros e valores diferente."));
  if (!FConexaoFD) return;
  // Here a closed connection is opened, but this does not start the log context.
  if (!FConexaoFD->aberta()) FConexaoFD->abrir();
  QSqlQuery q(FConexaoFD->db());
  if (!q.prepare(sql)) throw ErroBanco(textoErro(q.lastError()));
  for (qsizetype i = 0; i < nomes.size(); ++i) q.bindValue(QLatin1Char(':') + nomes[i], valores[i], QSql::In);
  if (!q.exec()) throw ErroBanco(textoErro(q.lastError()));
}

// The text is bound, so it needs neither quoting nor the 255-character cut. Blank text sends
// nothing.
ILogDB& TLogDB::addTextoLog(const QString& texto, int db) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) return *this;
  executarComParametros(QStringLiteral("EXECUTE PROCEDURE ADDLOG(:TEXTOLOG, 'MSG', NULL, %1);").arg(db),
                        {QStringLiteral("TEXTOLOG")}, {t});
  return *this;
}

ILogDB& TLogDB::addTextoLog(const QString& texto, TAcaoLogDB acao, int db) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) return *this;
  // The second arg() scans the result of the first; that works because action names come from a
  // fixed table and hold no percent sign.
  executarComParametros(QStringLiteral("EXECUTE PROCEDURE ADDLOG(:TEXTOLOG, %1, NULL, %2);")
                            .arg(quotado(nomeAcaoLogDB(acao).toUpper().trimmed()))
                            .arg(db),
                        {QStringLiteral("TEXTOLOG")}, {t});
  return *this;
}

ILogDB& TLogDB::addTextoLog(const QString& texto, TAcaoLogDB acao, const QString& tabela, int db) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) return *this;
  const QString nomeTabela = tabela.trimmed().toUpper();
  // Concatenated, not arg(): a table name must not be read as a placeholder.
  executarComParametros(QStringLiteral("EXECUTE PROCEDURE ADDLOG(:TEXTOLOG, ") +
                            quotado(nomeAcaoLogDB(acao).toUpper().trimmed()) + QStringLiteral(", ") +
                            (nomeTabela.isEmpty() ? QStringLiteral("NULL") : quotado(nomeTabela)) +
                            QStringLiteral(", ") + QString::number(db) + QStringLiteral(");"),
                        {QStringLiteral("TEXTOLOG")}, {t});
  return *this;
}

void iniciarLogAposConexao(ConexaoFB& conexao, const QString& nomeUsuarioKLOV) noexcept {
  try {
    std::shared_ptr<ILogDB> log = TLogDB::GetInstance(&conexao);
    // If GetInstance had to open the connection, the context is written twice. When iniciaLog
    // fails, the user name is not written either.
    log->iniciaLog().logNomeUsuarioKLOV(nomeUsuarioKLOV);
  } catch (...) {
    // The session log is optional: the connection stays open without it.
  }
}

}  // namespace mavik
