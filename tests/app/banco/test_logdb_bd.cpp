/*
 * Tests the session log against a real test database: iniciarLogAposConexao fills Firebird's
 * USER_SESSION context from a shared set of sources, and TLogDB then changes that context and
 * writes rows to LOG_AUDITORIA. FontesDeTeste swaps the sources for fixed ones, so the expected
 * texts can be literals. Results are read back by SQL on the connection that was logged, because
 * USER_SESSION variables belong to a single attachment. The LogDBPuro cases call the text helpers
 * directly and need no database.
 */
#include "app/banco/ConexaoFB.h"
#include "app/banco/LogDB.h"
#include "app/erros/Erros.h"
#include "support/BancoTeste.h"
#include "support/ImpressaoQString.h"

#include <QSqlQuery>

using namespace mavik;
using mavik::teste::TesteBanco;

namespace {

// Replaces the sources of iniciaLog for one test and restores them afterwards.
class FontesDeTeste {
 public:
  // anterior_ is initialised before the constructor body runs, so it holds the sources that were
  // in place earlier. Installing first and copying afterwards would make the destructor restore
  // the test's own sources.
  explicit FontesDeTeste(FontesLogDB fontes) : anterior_(fontesLogDB()) {
    definirFontesLogDB(std::move(fontes));
  }
  // Runs on an early return from a failed ASSERT and on an exception too, so the fixed sources do
  // not leak into the next test of the same process.
  ~FontesDeTeste() { definirFontesLogDB(anterior_); }

 private:
  FontesLogDB anterior_;
};

// Starts from the default sources and leaves versaoServidor alone, so the server version still
// comes from the real database while the machine's values are fixed.
FontesLogDB fontesFixas() {
  FontesLogDB f = fontesLogDBPadrao();
  f.caminhoExecutavel = [] { return QStringLiteral("C:\\KLOV_8\\MAVIK2025.exe"); };
  f.versaoExecutavel = [] { return QStringLiteral("2025.1.3.7"); };
  f.nomeComputador = [] { return QStringLiteral("CONTAB-01"); };
  f.enderecoComputador = [] { return QStringLiteral("10.0.0.15"); };
  f.tipoConexao = [] { return QStringLiteral("SERVIDOR"); };
  // The apostrophe must arrive unchanged. At 7 characters the name is well under the 20 at which
  // it would become "Unknown".
  f.usuarioSO = [] { return std::optional<QString>(QStringLiteral("d'avila")); };
  f.descricaoSO = [] { return QStringLiteral("Windows 10 Version 22H2"); };
  return f;
}

}  // namespace

class LogDB : public TesteBanco {
 protected:
  // The cast gives the context value a definite character set, which accented text such as "Versão
  // SO" needs. A variable that was never set comes back as an empty string here; use definida to
  // tell the two apart.
  QString sessao(const QString& variavel) {
    return conexao()
        .valor(QStringLiteral("SELECT CAST(RDB$GET_CONTEXT('USER_SESSION', ?) AS VARCHAR(255) CHARACTER SET "
                              "WIN1252) FROM RDB$DATABASE"),
               {variavel})
        .toString();
  }
  // RDB$GET_CONTEXT yields NULL for a variable that was never set in this session, so NULL is the
  // test for "not written".
  bool definida(const QString& variavel) {
    return !conexao()
                .valor(QStringLiteral("SELECT RDB$GET_CONTEXT('USER_SESSION', ?) FROM RDB$DATABASE"),
                       {variavel})
                .isNull();
  }
};

TEST_F(LogDB, VersaoDoServidorPeloServicoDoFirebird) {
  const QString versao = versaoServidorFirebird(conexao());
  // The server's own string, e.g. "LI-V3.0.11.33703 Firebird 3.0".
  EXPECT_TRUE(versao.contains(QStringLiteral("Firebird"))) << versao.toStdString();
  // ENGINE_VERSION is the bare number, for example "3.0.11", which is contained in the longer
  // "LI-V3.0.11.33703 Firebird 3.0".
  const QString motor =
      conexao()
          .valor(QStringLiteral("SELECT RDB$GET_CONTEXT('SYSTEM', 'ENGINE_VERSION') FROM RDB$DATABASE"))
          .toString();
  EXPECT_TRUE(versao.contains(motor)) << versao.toStdString() << " / " << motor.toStdString();
}

TEST_F(LogDB, IniciaLogGravaOContextoDaSessao) {
  FontesDeTeste fontes(fontesFixas());
  iniciarLogAposConexao(conexao(), QStringLiteral("Maria O'Neil"));

  EXPECT_EQ(sessao(QStringLiteral("SESSION_WEB")), QStringLiteral("N"));
  EXPECT_EQ(sessao(QStringLiteral("SESSION_PROCESSO_CAM")), QStringLiteral("C:\\KLOV_8\\MAVIK2025.exe"));
  // The file name is what follows the last backslash, whatever path separator the system running
  // the test uses.
  EXPECT_EQ(sessao(QStringLiteral("SESSION_PROCESSO_NOME")), QStringLiteral("MAVIK2025.exe"));
  EXPECT_EQ(sessao(QStringLiteral("SESSION_PROCESSO_VRS")), QStringLiteral("2025.1.3.7"));
  // Name and address are joined as "name (address)"; computadorParaLog drops the parentheses when
  // one of them is missing.
  EXPECT_EQ(sessao(QStringLiteral("SESSION_COMPUTADOR")), QStringLiteral("CONTAB-01 (10.0.0.15)"));
  EXPECT_EQ(sessao(QStringLiteral("SESSION_TIPOCNX")), QStringLiteral("SERVIDOR"));
  EXPECT_EQ(sessao(QStringLiteral("SESSION_USER_SO")), QStringLiteral("d'avila"));
  EXPECT_EQ(sessao(QStringLiteral("SESSION_CONECTADO_FB")), versaoServidorFirebird(conexao()));
  EXPECT_EQ(sessao(QStringLiteral("SESSION_ADD_HEADER_LOG")),
            QStringLiteral("Versão SO: Windows 10 Version 22H2"));
  EXPECT_EQ(sessao(QStringLiteral("SESSION_USER")), QStringLiteral("Maria O'Neil"));
}

// Runs with the default sources, so values that depend on the machine are checked only for their
// shape.
TEST_F(LogDB, ValoresPadraoDestaMaquina) {
  iniciarLogAposConexao(conexao(), QStringLiteral("MASTER"));
  // Three dots mean a version of four parts, like 2025.1.3.7.
  EXPECT_EQ(sessao(QStringLiteral("SESSION_PROCESSO_VRS")).count(QLatin1Char('.')), 3);
  EXPECT_FALSE(sessao(QStringLiteral("SESSION_PROCESSO_NOME")).isEmpty());
  EXPECT_EQ(sessao(QStringLiteral("SESSION_TIPOCNX")), QStringLiteral("TERMINAL"));
  EXPECT_FALSE(sessao(QStringLiteral("SESSION_USER_SO")).isEmpty());
  EXPECT_EQ(sessao(QStringLiteral("SESSION_USER")), QStringLiteral("MASTER"));
}

TEST_F(LogDB, FalhaAoLerAVersaoNaoGravaNadaENaoFechaAConexao) {
  FontesLogDB f = fontesFixas();
  // Throws in the middle of iniciarLogAposConexao. The test has no handler around that call, so an
  // error that escaped it would fail the test.
  f.versaoServidor = [](const ConexaoFB&) -> QString {
    throw ErroBanco(QStringLiteral("unavailable database"));
  };
  FontesDeTeste fontes(f);
  iniciarLogAposConexao(conexao(), QStringLiteral("MASTER"));
  EXPECT_TRUE(conexao().aberta());
  // Both variables must be NULL and not merely empty, which shows that the version is read before
  // either of them is written.
  EXPECT_FALSE(definida(QStringLiteral("SESSION_WEB")));
  EXPECT_FALSE(definida(QStringLiteral("SESSION_USER")));
}

TEST_F(LogDB, NomeDeUsuarioLongoOuIlegivelViraUnknown) {
  // The limit lies between 19 and 20 characters: 19 are kept, while 20 or more, or a name that
  // could not be read, give "Unknown".
  const struct {
    std::optional<QString> lido;
    QString esperado;
  } casos[] = {
      {QStringLiteral("joao"), QStringLiteral("joao")},
      {QString(19, QLatin1Char('a')), QString(19, QLatin1Char('a'))},
      {QString(20, QLatin1Char('a')), QStringLiteral("Unknown")},
      {QString(31, QLatin1Char('b')), QStringLiteral("Unknown")},
      {std::nullopt, QStringLiteral("Unknown")},
  };
  for (const auto& c : casos) EXPECT_EQ(usuarioSOParaLog(c.lido), c.esperado);

  FontesLogDB f = fontesFixas();
  f.usuarioSO = [] { return std::optional<QString>(QStringLiteral("administrador.contab")); };  // 20
  FontesDeTeste fontes(f);
  // iniciaLog is called explicitly so that the context is written from the sources installed just
  // above.
  TLogDB::GetInstance(&conexao())->iniciaLog();
  EXPECT_EQ(sessao(QStringLiteral("SESSION_USER_SO")), QStringLiteral("Unknown"));
}

TEST(LogDBPuro, SessaoWebEComputador) {
  // The answer is "S" for a network path starting with two backslashes or for a file name ending
  // in .dll, and "N" for a program on a local drive.
  EXPECT_EQ(sessaoWeb(QStringLiteral("C:\\KLOV_8\\MAVIK2025.exe")), QStringLiteral("N"));
  EXPECT_EQ(sessaoWeb(QStringLiteral("\\\\servidor\\klov\\MAVIK2025.exe")), QStringLiteral("S"));
  EXPECT_EQ(sessaoWeb(QStringLiteral("C:\\KLOV_8\\mavikweb.dll")), QStringLiteral("S"));
  EXPECT_EQ(sessaoWeb(QStringLiteral("C:\\KLOV.DLL\\MAVIK.exe")), QStringLiteral("N"));  // only the file name
  EXPECT_EQ(computadorParaLog(QStringLiteral("PC"), {}), QStringLiteral("PC"));
  EXPECT_EQ(computadorParaLog({}, QStringLiteral("10.0.0.1")), QStringLiteral("10.0.0.1"));
  EXPECT_EQ(computadorParaLog({}, {}), QString());
  // Each apostrophe is doubled and the result is wrapped in a pair: the three in a'b''c become six
  // inside the outer quotes.
  EXPECT_EQ(quotado(QStringLiteral("a'b''c")), QStringLiteral("'a''b''''c'"));
}

TEST_F(LogDB, ObtencaoDaInstancia) {
  try {
    TLogDB::GetInstance(nullptr);
    FAIL();
  } catch (const ErroMavik& e) {
    EXPECT_EQ(e.mensagem(), QStringLiteral("Obrigado informar a conexão!!!"));
  }
  try {
    // The constructor can be called from here but refuses at run time; instances are obtained
    // through GetInstance.
    TLogDB direto(&conexao());
    FAIL();
  } catch (const ErroMavik& e) {
    EXPECT_EQ(e.mensagem(),
              QStringLiteral("Não use o constructor da classe diretamente, recupere a instância ativa com "
                             "TLogDB.GetInstance"));
  }
  // A closed connection with a database set is opened and its log started.
  FontesDeTeste fontes(fontesFixas());
  ConexaoFB outra;
  outra.definirBanco(banco().caminho());
  outra.definirCredenciais(conexao().credenciais());
  // This call opens the connection and starts the log, so the fixed sources have to be installed
  // before it.
  TLogDB::GetInstance(&outra);
  ASSERT_TRUE(outra.aberta());
  // Queried on outra itself, since sessao reads the context of the fixture's connection.
  EXPECT_EQ(outra
                .valor(QStringLiteral("SELECT CAST(RDB$GET_CONTEXT('USER_SESSION', 'SESSION_TIPOCNX') AS "
                                      "VARCHAR(255)) FROM RDB$DATABASE"))
                .toString(),
            QStringLiteral("SERVIDOR"));
}

TEST_F(LogDB, LigaDesligaUsuarioCpfECabecalho) {
  auto log = TLogDB::GetInstance(&conexao());
  log->logLigado()
      .logCpfUsuarioKLOV(QStringLiteral(" 123.456.789-09 "))
      .logAddHeaderLog(QStringLiteral("Geração PAD"));
  EXPECT_EQ(sessao(QStringLiteral("SESSION_LOG")), QStringLiteral("S"));
  // Only the outer spaces are removed; the punctuation of the number stays.
  EXPECT_EQ(sessao(QStringLiteral("SESSION_CPF")), QStringLiteral("123.456.789-09"));
  EXPECT_EQ(sessao(QStringLiteral("SESSION_ADD_HEADER_LOG")), QStringLiteral("Geração PAD"));
  // Switching off writes "N"; it does not clear the variable.
  log->logDesligado();
  EXPECT_EQ(sessao(QStringLiteral("SESSION_LOG")), QStringLiteral("N"));
}

TEST_F(LogDB, TabelasIgnoradas) {
  auto lista = [&] { return sessao(QStringLiteral("SESSION_EXCEPT_TABLES")); };
  auto log = TLogDB::GetInstance(&conexao());
  log->addTabelaIgnoraLog(QStringLiteral(" condia_tce ")).addTabelaIgnoraLog(QStringLiteral("TABEMPRESA"));
  // Names are trimmed and upper-cased, and the list has a semicolon at both ends, so a search for
  // ";NAME;" cannot match part of a longer name.
  EXPECT_EQ(lista(), QStringLiteral(";CONDIA_TCE;TABEMPRESA;"));
  // A name that already starts with "-" executes nothing: the list stays as it is.
  log->removeTabelaIgnoraLog(QStringLiteral("-TABEMPRESA"));
  EXPECT_EQ(lista(), QStringLiteral(";CONDIA_TCE;TABEMPRESA;"));
  log->removeTabelaIgnoraLog(QStringLiteral("CONDIA_TCE"));
  EXPECT_EQ(lista(), QStringLiteral(";TABEMPRESA;"));
  // A quote in a name reaches the procedure as data, never as SQL.
  log->addTabelaIgnoraLog(QStringLiteral("X'); DELETE FROM CADCLI; --"));
  EXPECT_TRUE(lista().contains(QStringLiteral("X'); DELETE FROM CADCLI; --")));
  // Errors are ignored (a closed connection is not used at all).
  conexao().fechar();
  // Must neither throw nor reopen the connection, which the next check confirms.
  log->addTabelaIgnoraLog(QStringLiteral("MAVIK_PARAM"));
  EXPECT_FALSE(conexao().aberta());
}

TEST_F(LogDB, TextosDoLogDeAuditoria) {
  auto log = TLogDB::GetInstance(&conexao());
  // Five texts are sent but four rows are expected, because the blank one is skipped. The user
  // name given here goes into USUARIO of the rows that follow.
  log->logNomeUsuarioKLOV(QStringLiteral("MASTER"))
      .addTextoLog(QStringLiteral("  Geração iniciada  "), 2)
      .addTextoLog(QStringLiteral("   "), 2)  // empty: nothing written
      .addTextoLog(QStringLiteral("Marcadas como enviadas"), TAcaoLogDB::EXECUTOU, 1)
      .addTextoLog(QStringLiteral("O'Brien; DROP TABLE X"), TAcaoLogDB::ALTEROU,
                   QStringLiteral(" licitacao "), 3)
      .addTextoLog(QStringLiteral("sem tabela"), TAcaoLogDB::TABDEF, QStringLiteral("  "), 4);
  QSqlQuery q = conexao().consultar(
      QStringLiteral("SELECT USUARIO, ACAO, TABELA, TEXTO, DB FROM LOG_AUDITORIA ORDER BY PK_LOG_AUDITORIA"));
  QStringList linhas;
  while (q.next()) {
    QStringList campos;
    // NULL gets its own marker, since toString would turn both NULL and empty text into an empty
    // string and a blank table name must be stored as NULL.
    for (int i = 0; i < 5; ++i)
      campos << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
    linhas << campos.join(QLatin1Char('|'));
  }
  EXPECT_EQ(linhas, (QStringList{
                        QStringLiteral("MASTER|MSG|<null>|Geração iniciada|2"),
                        QStringLiteral("MASTER|EXECUTOU|<null>|Marcadas como enviadas|1"),
                        QStringLiteral("MASTER|ALTEROU|LICITACAO|O'Brien; DROP TABLE X|3"),
                        QStringLiteral("MASTER|TABDEF|<null>|sem tabela|4"),
                    }));
}

// These names are the texts stored in the ACAO column, so a changed name would no longer match
// rows already written.
TEST(LogDBPuro, NomesDasAcoes) {
  EXPECT_EQ(nomeAcaoLogDB(TAcaoLogDB::INCLUIU), QStringLiteral("INCLUIU"));
  EXPECT_EQ(nomeAcaoLogDB(TAcaoLogDB::MSG), QStringLiteral("MSG"));
  EXPECT_EQ(nomeAcaoLogDB(TAcaoLogDB::INCORPDE), QStringLiteral("INCORPDE"));
  EXPECT_EQ(nomeAcaoLogDB(TAcaoLogDB::TABDEF), QStringLiteral("TABDEF"));
}
