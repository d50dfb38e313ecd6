/*
 * Finds one Portuguese cause for a Firebird failure and builds the ErroConexao message around it.
 * causaFalhaAnexacao works on the structured report of a failed attachment: the time limit first,
 * then login, network and file errors, and at last the library's own first line.
 * causaErroBancoPorTexto has only a text to go by and searches it for English phrases. In both the
 * first match wins, so the order of the tests is part of the result.
 */
#include "app/erros/FalhaConexao.h"

#include <ibase.h>

#include <initializer_list>

namespace mavik {
namespace {

const QChar CR(13);
// causaFalhaAnexacao returns this text and ErroConexao::naoEncontrada compares with it, so both
// must keep using the one constant.
const QString kArquivoNaoEncontrado = QStringLiteral("O arquivo não foi encontrado.");

// True when at least one of the codes occurs, at any position in the vector.
bool tem(const FalhaAnexacao& f, std::initializer_list<qint64> codigos) {
  for (qint64 c : codigos)
    if (f.codigos.contains(c)) return true;
  return false;
}

// A text argument (a server's system message arrives as text) containing one of `trechos`.
bool argumentoContem(const FalhaAnexacao& f, std::initializer_list<const char*> trechos) {
  for (const QString& a : f.argumentos)
    for (const char* t : trechos)
      if (a.contains(QLatin1String(t), Qt::CaseInsensitive)) return true;
  return false;
}

// The operation an I/O error names ("open", "lock", "read" ...), empty for other errors.
QString operacaoES(const FalhaAnexacao& f) {
  // Position 0 is required because the arguments are one flat list: with another error ahead, the
  // first argument could belong to that one. For example, isc_io_error first with arguments "Lock"
  // and a file name gives "lock".
  const qsizetype i = f.codigos.indexOf(isc_io_error);
  // The operation is the first text argument of the I/O error, which is the first
  // error of the vector whenever the library reports one.
  return i == 0 && !f.argumentos.isEmpty() ? f.argumentos.first().toLower() : QString();
}

// Error numbers of the operating system, by what they mean here.
enum class ErroSistema { Nenhum, NaoEncontrado, SemPermissao, SomenteLeitura, EmUso, Outro };

ErroSistema erroSistema(const FalhaAnexacao& f) {
  // A number decides alone; the text arguments are searched only when none came.
  if (f.erroSistema != 0) {
    // Windows' numbers and Unix's errno differ; the library says which one it sent.
    const qint64 n = f.erroSistema;
    // The same number can differ between the systems: 32 is a sharing violation on Windows, but
    // falls to Outro as a Unix errno.
    if (f.erroWindows) {
      if (n == 2 || n == 3) return ErroSistema::NaoEncontrado;  // file, path not found
      if (n == 5) return ErroSistema::SemPermissao;             // access denied
      if (n == 19) return ErroSistema::SomenteLeitura;          // write protected
      if (n == 32 || n == 33) return ErroSistema::EmUso;        // sharing, lock violation
      return ErroSistema::Outro;
    }
    if (n == 2 || n == 20) return ErroSistema::NaoEncontrado;  // ENOENT, ENOTDIR
    if (n == 1 || n == 13) return ErroSistema::SemPermissao;   // EPERM, EACCES
    if (n == 30) return ErroSistema::SomenteLeitura;           // EROFS
    return ErroSistema::Outro;
  }
  // Through a server the system's message comes as its text (Linux or Windows, English).
  if (argumentoContem(f, {"No such file", "cannot find the file", "cannot find the path", "Not a directory"}))
    return ErroSistema::NaoEncontrado;
  if (argumentoContem(f, {"Permission denied", "Access is denied", "Operation not permitted"}))
    return ErroSistema::SemPermissao;
  if (argumentoContem(f, {"Read-only file system", "write-protected"})) return ErroSistema::SomenteLeitura;
  if (argumentoContem(f, {"being used by another process", "locked a portion of the file"}))
    return ErroSistema::EmUso;
  return ErroSistema::Nenhum;
}

QString primeiraLinha(const QString& texto) {
  const QString t = texto.trimmed();
  const qsizetype fim = t.indexOf(QLatin1Char('\n'));
  // The second trim removes the carriage return left when the lines end in CR LF.
  return fim < 0 ? t : t.left(fim).trimmed();
}

}  // namespace

QString causaFalhaAnexacao(const FalhaAnexacao& f) {
  // Tested before the codes, so whatever the library reported beside a timeout does not change the
  // cause. A limit of 1 reads "em 1 segundo.", 10 reads "em 10 segundos.".
  if (f.semResposta)
    return QStringLiteral("O servidor não respondeu em %1 %2.")
        .arg(f.tempoLimite)
        .arg(f.tempoLimite == 1 ? QStringLiteral("segundo") : QStringLiteral("segundos"));

  if (tem(f, {isc_login})) {
    QString causa = QStringLiteral("Usuário ou senha inválidos.");
    if (f.semSenha)
      causa += QStringLiteral(
          " Nenhuma senha foi configurada (ISC_PASSWORD ou o arquivo indicado em MAVIK_CREDENCIAIS).");
    return causa;
  }

  // The specific network codes come before isc_network_error, which Firebird sends together with
  // them; tested first, the general code would hide the precise cause. All of them precede the
  // file tests, so that a socket's error number is not read as a file error.
  if (tem(f, {isc_net_lookup_err}))
    return QStringLiteral("O servidor não foi encontrado na rede (nome ou endereço inválido).");
  if (tem(f, {isc_net_connect_err, isc_net_connect_listen_err}))
    return QStringLiteral(
        "O servidor não aceitou a conexão: o Firebird não está em execução nele ou a porta está fechada.");
  if (tem(f, {isc_conn_lost, isc_lost_db_connection, isc_net_read_err, isc_net_write_err}))
    return QStringLiteral("A conexão com o servidor foi interrompida.");
  if (tem(f, {isc_network_error})) return QStringLiteral("O servidor não respondeu (falha de rede).");
  if (tem(f, {isc_connect_reject}))
    return QStringLiteral("O servidor recusou a conexão (versão do Firebird ou do protocolo incompatível).");

  const QString operacao = operacaoES(f);
  const ErroSistema sistema = erroSistema(f);
  // This test and the next two stand before the general I/O test further down: a "lock" or "read"
  // failure also carries isc_io_error and would otherwise end as "Não foi possível abrir o
  // arquivo.".
  if (tem(f, {isc_already_opened}) || operacao == QLatin1String("lock") || sistema == ErroSistema::EmUso)
    return QStringLiteral(
        "O arquivo está em uso por outro processo (outro servidor Firebird ou programa com a base aberta).");
  // isc_no_priv counts only when an argument names "read-write"; any other missing privilege goes
  // on to the tests below.
  if ((tem(f, {isc_no_priv}) && argumentoContem(f, {"read-write"})) || sistema == ErroSistema::SomenteLeitura)
    return QStringLiteral("O arquivo é somente leitura: não há permissão para gravar nele.");
  if (tem(f, {isc_wrong_ods, isc_badodsver}))
    return QStringLiteral(
        "A base de dados é de outra versão do Firebird (estrutura de arquivo incompatível).");
  if (tem(f, {isc_bad_db_format}) || operacao == QLatin1String("read") || tem(f, {isc_io_read_err}))
    return QStringLiteral("O arquivo está danificado ou não é uma base de dados Firebird.");
  if (tem(f, {isc_io_error, isc_io_open_err, isc_io_access_err})) {
    // Not found and no permission are believed only together with an I/O code, unlike in use and
    // read-only above, which need none.
    if (sistema == ErroSistema::NaoEncontrado) return kArquivoNaoEncontrado;
    if (sistema == ErroSistema::SemPermissao) return QStringLiteral("Sem permissão para abrir o arquivo.");
    return QStringLiteral("Não foi possível abrir o arquivo.");
  }
  if (tem(f, {isc_shutdown, isc_shutinprog}))
    return QStringLiteral("A base de dados está fechada para manutenção (shutdown).");
  if (tem(f, {isc_unavailable})) return QStringLiteral("O Firebird não está disponível.");

  // No code was recognised: only the first line of the library's text is quoted, and an empty text
  // still gives a sentence.
  const QString linha = primeiraLinha(f.texto);
  return linha.isEmpty() ? QStringLiteral("Erro desconhecido do Firebird.")
                         : QStringLiteral("Erro do Firebird: ") + linha;
}

// The phrases are searched without regard to case, group by group. A text such as "deadlock"
// followed by "update conflicts with concurrent update" gives the conflict cause once. The empty
// result tells the caller that no phrase matched.
QString causaErroBancoPorTexto(const QString& texto) {
  const auto contem = [&texto](std::initializer_list<const char*> frases) {
    for (const char* f : frases)
      if (texto.contains(QLatin1String(f), Qt::CaseInsensitive)) return true;
    return false;
  };
  if (contem({"Error reading data from the connection", "Error writing data to the connection",
              "connection lost"}))
    return QStringLiteral("A conexão com o servidor de banco de dados foi interrompida.");
  if (contem({"connection shutdown"}))
    return QStringLiteral(
        "A conexão com o banco de dados foi encerrada (servidor desligado ou conexão derrubada).");
  if (contem({"deadlock", "update conflicts with concurrent update", "lock conflict on no wait transaction"}))
    return QStringLiteral(
        "Outro usuário alterava os mesmos registros ao mesmo tempo (conflito de atualização). Tente "
        "novamente em alguns instantes.");
  if (contem({"database shutdown", "shutdown in progress"}))
    return QStringLiteral("A base de dados foi fechada para manutenção (shutdown).");
  return {};
}

QString explicacaoFalhaConexao(const QString& banco, const QString& causa) {
  QString texto;
  // With an empty banco the text is the "Causa: " line alone.
  if (!banco.isEmpty()) texto = QStringLiteral("Base de dados: ") + banco + CR;
  return texto + QStringLiteral("Causa: ") + causa;
}

// The base class is built before banco_ and causa_ exist, so the message is made from the
// parameters through the free function, not through explicacao(). The library's text follows after
// two CRs and is left out, separators included, when it is blank.
ErroConexao::ErroConexao(const QString& banco, const QString& causa, const QString& textoBiblioteca)
    : ErroBanco(
          QStringLiteral("Não foi possível abrir a base de dados.") + CR +
          explicacaoFalhaConexao(banco, causa) +
          (textoBiblioteca.trimmed().isEmpty() ? QString() : QString(CR) + CR + textoBiblioteca.trimmed())),
      banco_(banco),
      causa_(causa) {}

// Compares the whole text, so it is true only for a cause identical to the constant, as
// causaFalhaAnexacao returns it.
bool ErroConexao::naoEncontrada() const { return causa_ == kArquivoNaoEncontrado; }

QString ErroConexao::explicacao() const { return explicacaoFalhaConexao(banco_, causa_); }

}  // namespace mavik
