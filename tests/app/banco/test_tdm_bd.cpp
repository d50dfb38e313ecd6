/*
 * Tests the start of the data layer: Tdm opens the database of the configured year, opens the
 * previous year's and the chart-of-accounts databases on request, and checks the script version.
 * It also covers TDmFD, the client row in TCadCli with its column repair and DB filter, the lock
 * dates and the default MAVIK_PARAM row. MunicipioTeste supplies a folder with year databases, and
 * InteracaoGravada records the messages, so a test can tell a mere warning from an error that ends
 * in PedidoFinalizacao. The document exercise and the response limit are process-wide, so tests
 * that set them put them back.
 */
#include "app/banco/TDmFD.h"
#include "app/banco/Tdm.h"
#include "app/banco/VigiaChamadasFB.h"
#include "app/configuracao/MavikParamPadrao.h"
#include "app/erros/Finalizacao.h"
#include "app/texto/FuncoesDocumento.h"
#include "support/BancoTeste.h"
#include "support/InteracaoGravada.h"
#include "support/MunicipioTeste.h"

#include <QDir>
#include <QSqlQuery>

using namespace mavik;
using mavik::teste::InteracaoGravada;
using mavik::teste::MunicipioTeste;
using mavik::teste::TesteBanco;

TEST(Tdm, AbreOBancoDoAnoPeloMotorEmbutido) {
  // Declared before dm, so it already records while the constructor runs and is destroyed only
  // after dm.
  InteracaoGravada interacao;
  MunicipioTeste municipio;
  ConfiguracaoKlov cfg = municipio.configuracao();
  Tdm dm(cfg, Credenciais::doAmbiente());
  EXPECT_TRUE(dm.Conexao().aberta());
  EXPECT_EQ(dm.Conexao().textoBanco(), municipio.bancoDoAno(2025));
  EXPECT_EQ(dm.Mexer, QStringLiteral("2025"));
  EXPECT_EQ(dm.cadCli().clnt1(), QStringLiteral("MUNICÍPIO DE TESTE"));
  EXPECT_EQ(dm.cadCli().nroScript(), 21714);
  // The argument asks for a message when the version is too old. Script 21714 is exactly the
  // minimum, so no message is recorded.
  EXPECT_TRUE(dm.VersaoScriptValida(true));
  EXPECT_TRUE(interacao.mensagens.isEmpty());

  // The second set of connections opens the same database and sets the context on it.
  TDmFD fd(dm);
  EXPECT_EQ(fd.FDCnx().textoBanco(), dm.Conexao().textoBanco());
  // Read on the connection of fd, since each attachment has its own USER_SESSION context. The
  // value -1 is the one for which FiltraDB adds no filter.
  EXPECT_EQ(fd.FDCnx()
                .valor(QStringLiteral(
                    "SELECT CAST(RDB$GET_CONTEXT('USER_SESSION', '_DB') AS VARCHAR(20)) FROM RDB$DATABASE"))
                .toString(),
            QStringLiteral("-1"));
}

// The exercise of the open database, not the calendar year, decides how document
// numbers are read: a 2025 database keeps only the digits even when the calendar has
// reached the alphanumeric CNPJ.
TEST(Tdm, ExercicioDoBancoDecideODocumento) {
  InteracaoGravada interacao;
  // A different year is set first, so finding 2025 afterwards proves that opening the database
  // replaced it.
  definirExercicioDocumentos(2030);
  MunicipioTeste municipio;
  ConfiguracaoKlov cfg = municipio.configuracao();
  Tdm dm(cfg, Credenciais::doAmbiente());
  EXPECT_EQ(exercicioDocumentos(), 2025);
  // The letters ABC are dropped along with the punctuation, which leaves 11 digits instead of 14.
  EXPECT_EQ(SoNumeroCNPJ(QStringLiteral("12.ABC.345/0001-90")), QStringLiteral("12345000190"));
  // The setting outlives dm, so it is reset for the tests that follow in this process.
  definirExercicioDocumentos(0);
}

TEST(Tdm, BancoAusenteFinalizaEAnteriorAusenteSoAvisa) {
  InteracaoGravada interacao;
  {
    // The second argument leaves the database file out, so the constructor of Tdm has nothing to
    // open.
    MunicipioTeste semBanco(2025, false);
    ConfiguracaoKlov cfg = semBanco.configuracao();
    // The message is shown first and the exception then carries the request to end out of the
    // constructor.
    EXPECT_THROW(Tdm(cfg, Credenciais::doAmbiente()), PedidoFinalizacao);
    ASSERT_EQ(interacao.mensagens.size(), 1);
    // The system's message, then the database tried and why it did not open.
    EXPECT_EQ(interacao.mensagens[0].texto,
              QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.\r\r"
                             "Base de dados: ") +
                  semBanco.bancoDoAno(2025) + QStringLiteral("\rCausa: O arquivo não foi encontrado."));
    EXPECT_EQ(interacao.mensagens[0].titulo, QStringLiteral("Erro na Base de Dados"));
    EXPECT_EQ(interacao.mensagens[0].tipo, TipoMensagem::Erro);
  }
  // Cleared before each new step so that the count of one refers to that step alone.
  interacao.mensagens.clear();
  MunicipioTeste municipio;
  ConfiguracaoKlov cfg = municipio.configuracao();
  Tdm dm(cfg, Credenciais::doAmbiente());
  // Previous year missing: the warning, then the attempt goes on (and fails here).
  EXPECT_ANY_THROW(dm.ConexaoAnt());
  // Unlike the missing main database, this case is told as a warning and not as an error.
  ASSERT_EQ(interacao.mensagens.size(), 1);
  EXPECT_EQ(interacao.mensagens[0].titulo, QStringLiteral("Atençao"));
  EXPECT_EQ(interacao.mensagens[0].tipo, TipoMensagem::Aviso);
  EXPECT_TRUE(interacao.mensagens[0].texto.startsWith(
      QStringLiteral("Não foi encontrada a Base de Dados do ano Anterior !")));
  EXPECT_TRUE(interacao.mensagens[0].texto.endsWith(QStringLiteral("\r\rBase de dados: ") +
                                                    municipio.bancoDoAno(2024) +
                                                    QStringLiteral("\rCausa: O arquivo não foi encontrado.")))
      << interacao.mensagens[0].texto.toStdString();

  // Once the previous year exists it opens without a word.
  interacao.mensagens.clear();
  // The same dm is used again after its failed attempt: the failure is not remembered, and the
  // next call tries to open the file once more.
  municipio.criarBancoDoAno(2024);
  EXPECT_TRUE(dm.ConexaoAnt().aberta());
  EXPECT_TRUE(interacao.mensagens.isEmpty());

  // The chart-of-accounts database is missing: its message, and the process is to end.
  EXPECT_THROW(dm.ConexaoPCASP(), PedidoFinalizacao);
  ASSERT_EQ(interacao.mensagens.size(), 1);
  // The chart of accounts is looked for in the TABDEF folder of the installation and not in the
  // folder of a year.
  EXPECT_EQ(
      interacao.mensagens[0].texto,
      QStringLiteral("Base de Dados do sistema não encontrada TCE_PCASP.FDB!!! O Sistema será finalizado."
                     "\r\rBase de dados: ") +
          municipio.pasta() +
          QStringLiteral("/KLOV_8/TABDEF/TCE_PCASP.FDB\rCausa: O arquivo não foi encontrado."));
}

// A time limit out of range is said at start-up (the default is used); the limit of a
// database call in range takes effect for the process.
TEST(Tdm, TempoLimiteForaDoIntervaloEAvisado) {
  InteracaoGravada interacao;
  MunicipioTeste municipio;
  {
    // The inner block closes the file, so the appended lines are on disk before the configuration
    // is read. Append mode keeps what the file already contains.
    QFile ini(municipio.klovIni());
    ASSERT_TRUE(ini.open(QIODevice::Append));
    // 900 is above the maximum of 600 and falls back to 15 with a warning; 42 is in range and is
    // taken without a word.
    ini.write("[MAVIK]\r\nTEMPO_LIMITE_CONEXAO=900\r\nTEMPO_LIMITE_RESPOSTA=42\r\n");
  }
  ConfiguracaoKlov cfg = municipio.configuracao();
  {
    Tdm dm(cfg, Credenciais::doAmbiente());
    EXPECT_EQ(dm.tempoLimiteConexao(), 15);
    EXPECT_EQ(tempoLimiteResposta(), 42);
  }
  // The response limit belongs to the process and stays at 42 after dm is gone, so the default is
  // put back by hand.
  definirTempoLimiteResposta(kTempoLimiteRespostaPadrao);
  ASSERT_EQ(interacao.mensagens.size(), 1);
  // The text names the key, the rejected value, the section and the file, so the user can find the
  // line to change.
  EXPECT_EQ(
      interacao.mensagens[0].texto,
      QStringLiteral("TEMPO_LIMITE_CONEXAO=\"900\" na seção [MAVIK] de ") +
          QDir::toNativeSeparators(municipio.klovIni()) +
          QStringLiteral(" está fora do intervalo de 1 a 600 segundos; será usado o padrão de 15 segundos."));
  EXPECT_EQ(interacao.mensagens[0].titulo, QStringLiteral("Atenção"));
  EXPECT_EQ(interacao.mensagens[0].tipo, TipoMensagem::Aviso);
}

// A previous-year database that is there but does not open is not "not found".
TEST(Tdm, AnteriorDanificadoNaoEDadoComoNaoEncontrado) {
  InteracaoGravada interacao;
  MunicipioTeste municipio;
  // Only the database of 2025 was prepared, so the folder for 2024 has to exist before a file can
  // be written in it.
  QDir().mkpath(QFileInfo(municipio.bancoDoAno(2024)).absolutePath());
  {
    QFile f(municipio.bancoDoAno(2024));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file is there and has content, but it does not begin with a Firebird header, so it is
    // found and then fails to open.
    f.write(QByteArray(8192, 'x'));
  }
  ConfiguracaoKlov cfg = municipio.configuracao();
  Tdm dm(cfg, Credenciais::doAmbiente());
  // The attempt still fails after the message, as it does when the file is missing; what differs
  // is the text.
  EXPECT_ANY_THROW(dm.ConexaoAnt());
  ASSERT_EQ(interacao.mensagens.size(), 1);
  EXPECT_EQ(
      interacao.mensagens[0].texto,
      QStringLiteral("Não foi possível abrir a Base de Dados do ano Anterior ! Serão utilizadas informações "
                     "dos arquivos texto de Dezembro do ano anterior caso existam!\r\rBase de dados: ") +
          municipio.bancoDoAno(2024) +
          QStringLiteral("\rCausa: O arquivo está danificado ou não é uma base de dados Firebird."));
}

TEST(Tdm, PortaoDaVersaoDoScript) {
  InteracaoGravada interacao;
  MunicipioTeste municipio;
  ConfiguracaoKlov cfg = municipio.configuracao();
  Tdm dm(cfg, Credenciais::doAmbiente());
  // One below the minimum of 21714, the nearest value that must be refused.
  dm.Conexao().executar(QStringLiteral("UPDATE VERSAO SET NROSCRIPT = 21713"));
  // With false the answer is the same but nothing is shown, so a caller can ask without disturbing
  // the user.
  EXPECT_FALSE(dm.VersaoScriptValida(false));
  EXPECT_TRUE(interacao.mensagens.isEmpty());
  // Even with a message the version check only returns false and throws nothing.
  EXPECT_FALSE(dm.VersaoScriptValida(true));
  ASSERT_EQ(interacao.mensagens.size(), 1);
  const QChar cr(13);
  EXPECT_EQ(interacao.mensagens[0].texto,
            QStringLiteral(
                "Para utilizar essa versão do Gerador TCE! É necessário ATUALIZAR O TABDEF no mínimo para o "
                "script 21714 !") +
                cr + QStringLiteral("O script atual do seu banco de dados é 21713.") + cr +
                QStringLiteral("O módulo será finalizado!"));
  EXPECT_EQ(interacao.mensagens[0].titulo, QStringLiteral("Atenção"));
  EXPECT_EQ(interacao.mensagens[0].tipo, TipoMensagem::Informacao);
  // The number is read from the database at each check, so the update counts without reopening.
  // The valid answer adds no second message.
  dm.Conexao().executar(QStringLiteral("UPDATE VERSAO SET NROSCRIPT = 21714"));
  EXPECT_TRUE(dm.VersaoScriptValida(true));
  EXPECT_EQ(interacao.mensagens.size(), 1);
}

TEST(TDmFD, BancoDoPlanoDeContasNoServidor) {
  // A path with a server, with or without a port, is returned unchanged, including a Windows path
  // behind the server name.
  EXPECT_EQ(TDmFD::bancoTcePcasp(QStringLiteral("srv/3050:/dados/KLOV_8/TABDEF/TCE_PCASP.FDB")),
            QStringLiteral("srv/3050:/dados/KLOV_8/TABDEF/TCE_PCASP.FDB"));
  EXPECT_EQ(TDmFD::bancoTcePcasp(QStringLiteral("srv:C:\\KLOV_8\\TABDEF\\TCE_PCASP.FDB")),
            QStringLiteral("srv:C:\\KLOV_8\\TABDEF\\TCE_PCASP.FDB"));
  // A local path keeps its drive letter.
  EXPECT_EQ(TDmFD::bancoTcePcasp(QStringLiteral("C:\\KLOV_8\\TABDEF\\TCE_PCASP.FDB")),
            QStringLiteral("C:\\KLOV_8\\TABDEF\\TCE_PCASP.FDB"));
}

// Adds nothing to TesteBanco; it only gives these tests a suite name of their own.
class ClienteBd : public TesteBanco {};

TEST_F(ClienteBd, ReparoDasColunasNaOrdem) {
  // CID is dropped before EST, the opposite of the order in which they are expected back.
  banco().executar(
      QStringLiteral("ALTER TABLE CADCLI DROP CID; ALTER TABLE CADCLI DROP EST; "
                     "ALTER TABLE CADCLI DROP CARREGA_XML; ALTER TABLE TABEMPRESA DROP TIPO;"));
  // The result lists the commands that were run, in the fixed order of the repair and not in the
  // order the columns were lost.
  EXPECT_EQ(TCadCli::repararColunas(conexao()),
            (QStringList{QStringLiteral("ALTER TABLE CADCLI ADD EST VARCHAR(2)"),
                         QStringLiteral("ALTER TABLE CADCLI ADD CID VARCHAR(30)"),
                         QStringLiteral("ALTER TABLE CADCLI ADD CARREGA_XML VARCHAR(1)"),
                         QStringLiteral("ALTER TABLE TABEMPRESA ADD TIPO INTEGER")}));
  // Nothing is missing any more, so a second run executes nothing and can be repeated at will.
  EXPECT_TRUE(TCadCli::repararColunas(conexao()).isEmpty());
  conexao().executar(
      QStringLiteral("INSERT INTO CADCLI (PK_CADCLI, MEXER, EST, CID, CARREGA_XML) VALUES (NULL, '2025', "
                     "'RS', 'Ijuí', 'S')"));
  TCadCli cli(conexao(), -1);
  EXPECT_EQ(cli.estado(), QStringLiteral("RS"));
  EXPECT_EQ(cli.cidade(), QStringLiteral("Ijuí"));
  EXPECT_TRUE(cli.carregaXml());
}

TEST_F(ClienteBd, ReparoParaNoPrimeiroErro) {
  // CADCLI as a view without EST: its ALTER fails, and the missing TABEMPRESA.TIPO is not tried.
  banco().executar(QStringLiteral(
      "DROP TRIGGER CADCLI_BI; DROP TABLE CADCLI; ALTER TABLE TABEMPRESA DROP TIPO;"
      "CREATE TABLE CADCLI_BASE (MEXER VARCHAR(4), CGC VARCHAR(18), CLNT1 VARCHAR(80), CONTROLE_RESERVA "
      "VARCHAR(1), "
      "CID VARCHAR(30), SEMXML VARCHAR(1), CICLO_PPA INTEGER, PCASP VARCHAR(1), CIDADE_IBGE VARCHAR(7), "
      "CARREGA_XML VARCHAR(1), EMPRESA INTEGER);"
      "CREATE VIEW CADCLI AS SELECT * FROM CADCLI_BASE;"));
  // The failed command is not listed and its error does not reach the caller, so an empty list
  // does not by itself mean that no column is missing.
  EXPECT_TRUE(TCadCli::repararColunas(conexao()).isEmpty());
  // No row comes back for the column, which gives a null value: TIPO is still absent because the
  // repair stopped earlier.
  EXPECT_TRUE(
      conexao()
          .valor(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'TABEMPRESA' "
                                "AND RDB$FIELD_NAME = 'TIPO'"))
          .isNull());
}

TEST_F(ClienteBd, FiltroMultiBancoConformeOScript) {
  conexao().executar(QStringLiteral("INSERT INTO CADCLI (PK_CADCLI, MEXER, DB) VALUES (NULL, '2025', 2)"));
  // The filter begins with script 15344: with 15343 the selector is ignored and GetDB gives -1. A
  // selector of -1 also means no filter, whereas 0 is a real value and is filtered.
  struct Caso {
    int script, seletor;
    QString filtro;
    int db;
  } casos[] = {
      {21714, 2, QStringLiteral("  WHERE CC.DB = 2 "), 2},
      {21714, -1, QString(), -1},
      {15344, 0, QStringLiteral("  WHERE CC.DB = 0 "), 0},
      {15343, 2, QString(), -1},
  };
  for (const Caso& c : casos) {
    conexao().executar(QStringLiteral("UPDATE VERSAO SET NROSCRIPT = ?"), {c.script});
    // A new object is built after each update, so it works with the script number of its own case.
    TCadCli cli(conexao(), c.seletor);
    EXPECT_EQ(cli.FiltraDB(QStringLiteral("CC"), QStringLiteral("WHERE")), c.filtro)
        << c.script << "/" << c.seletor;
    EXPECT_EQ(cli.GetDB(), c.db);
  }
  conexao().executar(QStringLiteral("UPDATE VERSAO SET NROSCRIPT = 21714"));
  TCadCli cli(conexao(), 4);
  // Without an alias the column has no prefix. The blanks around the text belong to it, so it can
  // be joined directly to a statement.
  EXPECT_EQ(cli.FiltraDB({}, QStringLiteral("AND")), QStringLiteral("  AND DB = 4 "));
}

TEST_F(ClienteBd, TravasSoAvancam) {
  InteracaoGravada interacao;
  // dm works on the database of this municipality and not on the one from the fixture, so the
  // checks below read through dm.Conexao().
  MunicipioTeste municipio;
  ConfiguracaoKlov cfg = municipio.configuracao();
  Tdm dm(cfg, Credenciais::doAmbiente());
  // A column name cannot be bound as a parameter, so it is put into the text; the names used are
  // literals. A NULL lock gives a null date.
  auto trava = [&](const char* coluna) {
    return dm.Conexao()
        .valor(QStringLiteral("SELECT %1 FROM TABEMPRESA WHERE EMPRESA = 1").arg(QLatin1String(coluna)))
        .toDate();
  };
  // "TRA" moves the TRAVA column and "TDO" moves TRAVADIARIO, and each leaves the other untouched.
  dm.TravaEntidade(QStringLiteral("TRA"), 1, QStringLiteral("31/03/2025"));  // empty stored date: set
  EXPECT_EQ(trava("TRAVA"), QDate(2025, 3, 31));
  dm.TravaEntidade(QStringLiteral("TRA"), 1, QStringLiteral("28/02/2025"));  // earlier: unchanged
  EXPECT_EQ(trava("TRAVA"), QDate(2025, 3, 31));
  dm.TravaEntidade(QStringLiteral("TRA"), 1, QStringLiteral("30/04/2025"));
  EXPECT_EQ(trava("TRAVA"), QDate(2025, 4, 30));
  dm.TravaEntidade(QStringLiteral("TRA"), 1, QString());  // empty: nothing
  EXPECT_EQ(trava("TRAVA"), QDate(2025, 4, 30));
  EXPECT_TRUE(trava("TRAVADIARIO").isNull());
  dm.TravaEntidade(QStringLiteral("TDO"), 1, QStringLiteral("15/01/2025"));
  EXPECT_EQ(trava("TRAVADIARIO"), QDate(2025, 1, 15));

  dm.DestravaEntidade(QStringLiteral("TDO"), 99);  // unknown entity: nothing changes
  EXPECT_EQ(trava("TRAVADIARIO"), QDate(2025, 1, 15));
  dm.DestravaEntidade(QStringLiteral("TDO"), 1);
  // Unlocking empties the date entirely. It is also the only way back shown here, since
  // TravaEntidade ignores an earlier date.
  EXPECT_TRUE(trava("TRAVADIARIO").isNull());
  EXPECT_EQ(trava("TRAVA"), QDate(2025, 4, 30));

  // Inside a transaction of the caller the lock changes are part of it: nothing is
  // committed on the way, and the caller's rollback takes them all back.
  {
    // The guard is never confirmed in this block, so leaving the block rolls the transaction back.
    TransacaoFB chamador(dm.Conexao());
    dm.DestravaEntidade(QStringLiteral("TRA"), 1);
    dm.TravaEntidade(QStringLiteral("TDO"), 1, QStringLiteral("28/02/2025"));
    EXPECT_TRUE(dm.Conexao().emTransacao());
    EXPECT_TRUE(trava("TRAVA").isNull());  // seen inside the transaction
  }
  EXPECT_FALSE(dm.Conexao().emTransacao());
  // Both columns are as they were before the block: TRAVA has its April date again and TRAVADIARIO
  // is empty.
  EXPECT_EQ(trava("TRAVA"), QDate(2025, 4, 30));
  EXPECT_TRUE(trava("TRAVADIARIO").isNull());
  {
    TransacaoFB chamador(dm.Conexao());
    dm.TravaEntidade(QStringLiteral("TDO"), 1, QStringLiteral("28/02/2025"));
    // Confirming before the block ends makes the lock permanent; the same change was lost in the
    // block above.
    chamador.confirmar();
  }
  EXPECT_EQ(trava("TRAVADIARIO"), QDate(2025, 2, 28));
}

TEST_F(ClienteBd, LinhaPadraoDeMavikParam) {
  conexao().executar(
      QStringLiteral("INSERT INTO CADCLI (PK_CADCLI, CID) VALUES (NULL, 'São João do Polêsine')"));
  // The date given here supplies LICANO, so the row says 2025 and keeps it when the next call
  // passes a date in 2026.
  garantirMavikParamPadrao(conexao(), QDate(2025, 6, 1));
  garantirMavikParamPadrao(conexao(), QDate(2026, 1, 1));  // a second call adds nothing
  QSqlQuery q =
      conexao().consultar(QStringLiteral("SELECT SIAPC, CTA_DISP, CAD_RELAC_FICHA, RUBZEROS, LICANO, "
                                         "CONTRATO_PAD, TIPO, MUNICIPIO FROM MAVIK_PARAM"));
  ASSERT_TRUE(q.next());
  QStringList valores;
  for (int i = 0; i < 8; ++i) valores << q.value(i).toString().trimmed();  // CHAR columns come padded
  // The last value comes from CID of the client row, turned into capitals without accents: "São
  // João do Polêsine" becomes "SAO JOAO DO POLESINE".
  EXPECT_EQ(valores, (QStringList{"F", "C", "S", "000", "2025", "C", "C", "SAO JOAO DO POLESINE"}));
  // There must be exactly one row after the two calls.
  EXPECT_FALSE(q.next());

  // A blank value counts as missing: the next call fills the default "F" into the existing row
  // instead of adding another.
  conexao().executar(QStringLiteral("UPDATE MAVIK_PARAM SET SIAPC = ' '"));
  garantirMavikParamPadrao(conexao());
  EXPECT_EQ(conexao().valor(QStringLiteral("SELECT SIAPC FROM MAVIK_PARAM")).toString().trimmed(),
            QStringLiteral("F"));
}
