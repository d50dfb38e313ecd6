/*
 * Checks how INI files are read, rewritten and turned into database folders, per-user copies and
 * time limits. The first test works on ArquivoIni alone; the others write a KLOV.INI into a
 * temporary folder through gravar, point pastaExecutavel at it and build a ConfiguracaoKlov to
 * question. APPDATA and the domain are handed over in variaveis, so the process environment is
 * left untouched. Where the cases of a table share one KLOV.INI, it is rewritten and a new
 * configuration is built for each case.
 */
#include "app/configuracao/ArquivoIni.h"
#include "app/configuracao/ConfiguracaoKlov.h"
#include "app/erros/Erros.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace mavik;

namespace {

// Creates missing parent folders and replaces the whole file, so a second call on the same path
// leaves nothing of the first text. The ASSERT only leaves this helper: the calling test records
// the failure but runs on.
void gravar(const QString& caminho, const QString& texto) {
  QDir().mkpath(QFileInfo(caminho).absolutePath());
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Latin-1 gives one byte per accented letter, as in the ANSI files under test; UTF-8 would write
  // two and break the byte comparison.
  f.write(texto.toLatin1());
}

// One row of the folder table: the lines below the [KLOV] header, the kind asked for and the
// folder expected, closing separator included.
struct CasoCaminho {
  const char* ini;
  const char* tipo;
  const char* esperado;
};

}  // namespace

TEST(ArquivoIni, ValoresDoWindowsFicamLiteraisAoLerEGravar) {
  QTemporaryDir dir;
  const QString caminho = dir.filePath(QStringLiteral("MAVIKPARAM.ini"));
  // The doubled backslashes are C++ escapes: the file holds a backslash followed by t and by n,
  // which a reader that interprets escapes would turn into a tab and a line break.
  gravar(caminho,
         QStringLiteral("; comentário da suíte\r\n[mavik]\r\nCAMINHO_ANT = C:\\KLOV_8\\Dez\\t\\n\r\n"
                        "GERAPADPOR=GRUPO DE ENTIDADE\r\n\r\n[ANEXO_5]\r\nHABITANTES=\"12345\"\r\n"));
  ArquivoIni ini(caminho);
  // The section is [mavik] in the file and the key is in capitals there, so this lookup also
  // proves that case is ignored and that the blanks around "=" are dropped.
  EXPECT_EQ(ini.ler(QStringLiteral("MAVIK"), QStringLiteral("caminho_ant")),
            QStringLiteral("C:\\KLOV_8\\Dez\\t\\n"));
  // The quotes are removed on reading only; the byte comparison below expects them still in the
  // file after saving.
  EXPECT_EQ(ini.ler(QStringLiteral("ANEXO_5"), QStringLiteral("HABITANTES")), QStringLiteral("12345"));
  EXPECT_EQ(ini.ler(QStringLiteral("MAVIK"), QStringLiteral("CAMINHOLC"), QStringLiteral("x")),
            QStringLiteral("x"));

  // Three kinds of write: a new key in an existing section, a new value for an existing key, and a
  // key whose section does not exist yet.
  ini.escrever(QStringLiteral("MAVIK"), QStringLiteral("CAMINHOLC"), QStringLiteral("\\\\srv\\Licitações\\"));
  ini.escrever(QStringLiteral("MAVIK"), QStringLiteral("GERAPADPOR"), QStringLiteral("ENTIDADE"));
  ini.escrever(QStringLiteral("NOVA"), QStringLiteral("A"), QStringLiteral("1"));
  ini.salvar();

  // A second object reads from disk, so the value cannot come from what the first one holds in
  // memory.
  ArquivoIni relido(caminho);
  EXPECT_EQ(relido.ler(QStringLiteral("MAVIK"), QStringLiteral("CAMINHOLC")),
            QStringLiteral("\\\\srv\\Licitações\\"));
  // Compared as raw bytes because reading through ArquivoIni would hide changes of layout: the
  // header must stay [mavik] though it was written to as MAVIK. The expected literal is split
  // after \xf5 since the "e" that follows would count as another hex digit.
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Comments and order kept; the new key joins its section; ANSI bytes (ç = 0xE7).
  EXPECT_EQ(f.readAll(),
            QByteArray("; coment\xe1rio da su\xedte\r\n[mavik]\r\nCAMINHO_ANT = C:\\KLOV_8\\Dez\\t\\n\r\n"
                       "GERAPADPOR=ENTIDADE\r\nCAMINHOLC=\\\\srv\\Licita\xe7\xf5"
                       "es\\\r\n\r\n[ANEXO_5]\r\n"
                       "HABITANTES=\"12345\"\r\n\r\n[NOVA]\r\nA=1\r\n"));
}

TEST(ConfiguracaoKlov, PastasPorTipo) {
  // An A in the kind goes back one year, and a digit after it goes back that many: with Ano=2025,
  // BA gives ARQ2024, BA2 ARQ2023 and DA3 ARQ2022. The T kinds have no year. Their base is cut
  // after the klov_8 marker, which comes out in capitals, so /dados/klov_8/cid/ becomes
  // /dados/KLOV_8/TABDEF/; a base without the marker, such as C:\Base\, just gets TABDEF added.
  const CasoCaminho casos[] = {
      // Server on Linux: the current year's database folder and the previous years.
      {"Servidor=srv\nSO_Servidor=LINUX\nCaminho_Base_Dados=/dados/klov_8/\nAno=2025", "B",
       "srv:/dados/klov_8/ARQ2025/"},
      {"Servidor=srv\nSO_Servidor=LINUX\nCaminho_Base_Dados=/dados/klov_8/\nAno=2025", "BA",
       "srv:/dados/klov_8/ARQ2024/"},
      {"Servidor=srv\nSO_Servidor=LINUX\nCaminho_Base_Dados=/dados/klov_8/\nAno=2025", "BA2",
       "srv:/dados/klov_8/ARQ2023/"},
      {"Servidor=srv/3051\nCaminho_Base_Dados=D:\\KLOV_8\\Cid\\\nAno=2025", "B",
       "srv/3051:D:\\KLOV_8\\Cid\\ARQ2025\\"},
      // Chart of accounts on the server: the base cut at the marker (any case), "TABDEF".
      {"Servidor=srv\nSO_Servidor=LINUX\nCaminho_Base_Dados=/dados/klov_8/cid/\nAno=2025", "TB",
       "srv:/dados/KLOV_8/TABDEF/"},
      {"Servidor=srv\nServidorTABDEF=pcasp/"
       "3050\nCaminho_Base_Dados_TABDEF=E:\\TAB\\\nCaminho_Base_Dados=C:\\X\\\nAno=2025",
       "TB", "pcasp/3050:E:\\TAB\\TABDEF\\"},
      // Without a server every kind is the server path itself.
      {"Caminho_Base_Dados=C:\\KLOV_8\\Cidades\\X\\\nAno=2025", "B", "C:\\KLOV_8\\Cidades\\X\\ARQ2025\\"},
      {"Caminho_Base_Dados=C:\\KLOV_8\\Cidades\\X\\\nAno=2025", "D", "C:\\KLOV_8\\Cidades\\X\\ARQ2025\\"},
      {"Caminho_Base_Dados=C:\\KLOV_8\\Cidades\\X\\\nAno=2025", "DA3", "C:\\KLOV_8\\Cidades\\X\\ARQ2022\\"},
      {"Caminho_Base_Dados=C:\\Klov_8\\Cidades\\X\\\nAno=2025", "TB", "C:\\KLOV_8\\TABDEF\\"},
      {"Caminho_Base_Dados=C:\\Klov_8\\Cidades\\X\\\nAno=2025", "TD", "C:\\KLOV_8\\TABDEF\\"},
      {"Caminho_Base_Dados=C:\\Base\\\nAno=2025", "TB", "C:\\Base\\TABDEF\\"},
  };
  QTemporaryDir dir;
  for (const CasoCaminho& c : casos) {
    const QString ini = dir.filePath(QStringLiteral("KLOV.INI"));
    gravar(ini, QStringLiteral("[KLOV]\n") + QString::fromLatin1(c.ini) + QStringLiteral("\n"));
    AmbienteExecucao a;
    a.pastaExecutavel = dir.path();
    ConfiguracaoKlov cfg(a);
    EXPECT_EQ(cfg.CaminhoPorTipo(QString::fromLatin1(c.tipo)), QString::fromLatin1(c.esperado))
        << c.ini << " " << c.tipo;
  }
}

TEST(ConfiguracaoKlov, PastasDaEstacaoComServidorEErros) {
  QTemporaryDir dir;
  // Kept inside the temporary folder because asking for TD really creates a directory.
  const QString estacao = dir.filePath(QStringLiteral("mapa/klov_8/cid/"));
  gravar(dir.filePath(QStringLiteral("KLOV.INI")),
         QStringLiteral("[KLOV]\nServidor=srv\nCaminho_Base_Dados=/x/\nDiretorio_Servidor=%1\nAno=2025\n")
             .arg(estacao));
  AmbienteExecucao a;
  a.pastaExecutavel = dir.path();
  ConfiguracaoKlov cfg(a);
  // Workstation folders are expected with the separator of the machine running the test, whatever
  // system the server has.
  const QString sep = QDir::separator();
  // With a server set, the D kinds start from Diretorio_Servidor; the /x/ of Caminho_Base_Dados
  // must not show up.
  EXPECT_EQ(cfg.CaminhoPorTipo(QStringLiteral("DA")), estacao + QStringLiteral("ARQ2024") + sep);
  // The workstation view of TABDEF is created when missing.
  const QString tabdef = dir.filePath(QStringLiteral("mapa/KLOV_8")) + sep + QStringLiteral("TABDEF") + sep;
  EXPECT_EQ(cfg.CaminhoPorTipo(QStringLiteral("TD")), tabdef);
  EXPECT_TRUE(QDir(tabdef).exists());
  // None of these three keys is in the file, so the values are the built-in defaults.
  EXPECT_EQ(cfg.valor(QStringLiteral("SO_Servidor")), QStringLiteral("WINDOWS"));
  EXPECT_EQ(cfg.valor(QStringLiteral("DLL")), QStringLiteral("fbclient.dll"));
  EXPECT_EQ(cfg.valor(QStringLiteral("Tipo")), QStringLiteral("TERMINAL"));
  EXPECT_THROW(cfg.CaminhoPorTipo(QStringLiteral("X")), ErroMavik);
  // TB alone is valid; the year digit is refused here instead of being ignored.
  EXPECT_THROW(cfg.CaminhoPorTipo(QStringLiteral("TB2")), ErroMavik);

  // A workstation folder that cannot be created.
  gravar(dir.filePath(QStringLiteral("arquivo")), QStringLiteral("x"));
  // A plain file stands where the parent folder should be, so creating TABDEF below it fails even
  // for a user with full rights.
  gravar(dir.filePath(QStringLiteral("KLOV.INI")),
         QStringLiteral("[KLOV]\nServidor=srv\nDiretorio_Servidor_TABDEF=%1/\n")
             .arg(dir.filePath(QStringLiteral("arquivo"))));
  ConfiguracaoKlov bloqueada(a);
  try {
    bloqueada.CaminhoPorTipo(QStringLiteral("TD"));
    FAIL();
  } catch (const ErroMavik& e) {
    EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Não é possível criar o diretório: "))) << e.what();
  }
}

TEST(ConfiguracaoKlov, CopiaPorUsuarioDoTerminalServices) {
  QTemporaryDir dir;
  // The folder above EXES supplies the municipality, with its blank made an underscore: "Sao Joao"
  // is expected as Sao_Joao.
  const QString exe = dir.filePath(QStringLiteral("KLOV 8/Sao Joao/EXES/"));
  // TERMINAL_SERVICES=S is what asks for a copy per user.
  gravar(exe + QStringLiteral("KLOV.INI"), QStringLiteral("[KLOV]\nTERMINAL_SERVICES=S\nAno=2025\n"));
  const QString appData = dir.filePath(QStringLiteral("appdata"));

  struct Caso {
    QString dominio;
    QString esperado;
  } casos[] = {
      {QStringLiteral("prefeitura"), appData + QStringLiteral("/QUENDARI/KLOV_8/")},
      // The maker's own domain (trimmed, any case) gets one copy per municipality.
      {QStringLiteral(" quendari "), appData + QStringLiteral("/QUENDARI/Sao_Joao/KLOV_8/")},
  };
  for (const Caso& c : casos) {
    AmbienteExecucao a;
    a.pastaExecutavel = exe;
    a.variaveis.insert(QStringLiteral("APPDATA"), appData);
    a.variaveis.insert(QStringLiteral("USERDOMAIN"), c.dominio);
    a.dominioInterno = QStringLiteral("QUENDARI");
    ConfiguracaoKlov cfg(a);
    // LocalizaIni gives the folder with its closing slash; arquivoIni, used further down, gives
    // the full file name.
    EXPECT_EQ(cfg.LocalizaIni(), c.esperado);
    // Reading the year through the new location shows that the contents were copied, not just the
    // folder made.
    EXPECT_EQ(cfg.valor(QStringLiteral("Ano")), QStringLiteral("2025"));
  }

  // The copy is never overwritten: a per-user change survives the next start.
  const QString copia = appData + QStringLiteral("/QUENDARI/KLOV_8/KLOV.INI");
  // Overwrites the copy left by the first case of the loop. No USERDOMAIN is set below, which
  // leads to that same folder.
  gravar(copia, QStringLiteral("[KLOV]\nAno=2030\n"));
  AmbienteExecucao a;
  a.pastaExecutavel = exe;
  a.variaveis.insert(QStringLiteral("APPDATA"), appData);
  ConfiguracaoKlov cfg(a);
  EXPECT_EQ(cfg.arquivoIni(), copia);
  EXPECT_EQ(cfg.valor(QStringLiteral("Ano")), QStringLiteral("2030"));
  EXPECT_EQ(cfg.anoBase(), QStringLiteral("2025"));  // the year chosen beside the executable

  // The copy cannot be made (APPDATA is a file): the executable's folder, silently.
  gravar(dir.filePath(QStringLiteral("arquivo")), QStringLiteral("x"));
  // The folder for the copy cannot be created under a plain file, so the copy fails.
  a.variaveis.insert(QStringLiteral("APPDATA"), dir.filePath(QStringLiteral("arquivo")));
  ConfiguracaoKlov semCopia(a);
  EXPECT_EQ(semCopia.LocalizaIni(), exe);

  // Windows-style APPDATA uses "\" (the path itself is of no use on this machine).
  const QString semTerminal = dir.filePath(QStringLiteral("local/"));
  gravar(semTerminal + QStringLiteral("KLOV.INI"), QStringLiteral("[KLOV]\nAno=2025\n"));
  AmbienteExecucao w;
  w.pastaExecutavel = semTerminal;
  w.variaveis.insert(QStringLiteral("APPDATA"), QStringLiteral("C:\\Users\\ana\\AppData\\Roaming"));
  EXPECT_EQ(ConfiguracaoKlov(w).arquivoMavikParamUsuario(),
            QStringLiteral("C:\\Users\\ana\\AppData\\Roaming\\MAVIKPARAM.ini"));
}

TEST(ConfiguracaoKlov, TempoLimiteDaConexao) {
  struct Caso {
    const char* secaoMavik;  // the MAVIK section's lines, or null for none
    int esperado;
  };
  // Both ends of the range 1 to 600 belong to it: 600 is kept, while 0 and 601 fall back to 15, as
  // do text and an empty value.
  const Caso casos[] = {
      {nullptr, 15},
      {"TEMPO_LIMITE_CONEXAO=5", 5},
      {"tempo_limite_conexao = 600", 600},
      {"TEMPO_LIMITE_CONEXAO=0", 15},
      {"TEMPO_LIMITE_CONEXAO=601", 15},
      {"TEMPO_LIMITE_CONEXAO=dez", 15},
      {"TEMPO_LIMITE_CONEXAO=", 15},
  };
  QTemporaryDir dir;
  for (const Caso& c : casos) {
    QString texto = QStringLiteral("[KLOV]\nAno=2025\n");
    // A null leaves the whole section out, which is a different case from a section whose key is
    // empty.
    if (c.secaoMavik)
      texto += QStringLiteral("[MAVIK]\n") + QString::fromLatin1(c.secaoMavik) + QLatin1Char('\n');
    gravar(dir.filePath(QStringLiteral("KLOV.INI")), texto);
    AmbienteExecucao a;
    a.pastaExecutavel = dir.path();
    EXPECT_EQ(ConfiguracaoKlov(a).tempoLimiteConexao(), c.esperado) << (c.secaoMavik ? c.secaoMavik : "-");
  }
}

// The limit of one database call, and a warning for a value out of range of either key
// (naming the value, the range and the file) instead of the default taken in silence.
TEST(ConfiguracaoKlov, TempoLimiteDaRespostaEAvisosDeValorForaDoIntervalo) {
  struct Caso {
    const char* secaoMavik;  // the MAVIK section's lines, or null for none
    int conexao;
    int resposta;
    QStringList avisos;  // with %1 for the file's path
  };
  // Builds the expected warning. The three texts go in with one arg call, and the numbers then
  // fill %4, %5 and %6 in turn. The path is not known until the temporary folder exists, so
  // %ARQUIVO% holds its place; arg leaves it alone because no digit follows the percent sign.
  const auto fora = [](const char* chave, const char* valor, int minimo, int maximo, int padrao) {
    return QStringLiteral(
               "%1=\"%2\" na seção [MAVIK] de %3 está fora do intervalo de %4 a %5 segundos; "
               "será usado o padrão de %6 segundos.")
        .arg(QLatin1String(chave), QLatin1String(valor), QStringLiteral("%ARQUIVO%"))
        .arg(minimo)
        .arg(maximo)
        .arg(padrao);
  };
  // Zero is a valid response limit but not a valid connection limit, so only the latter warns. An
  // empty value takes the default without a warning. When both keys are wrong, the connection's
  // warning is expected first.
  const Caso casos[] = {
      {nullptr, 15, 600, {}},
      {"TEMPO_LIMITE_RESPOSTA=0", 15, 0, {}},
      {"TEMPO_LIMITE_RESPOSTA=86400\nTEMPO_LIMITE_CONEXAO=600", 600, 86400, {}},
      {"TEMPO_LIMITE_RESPOSTA=", 15, 600, {}},
      {"TEMPO_LIMITE_CONEXAO=0", 15, 600, {fora("TEMPO_LIMITE_CONEXAO", "0", 1, 600, 15)}},
      {"TEMPO_LIMITE_CONEXAO=dez\nTEMPO_LIMITE_RESPOSTA=-5",
       15,
       600,
       {fora("TEMPO_LIMITE_CONEXAO", "dez", 1, 600, 15), fora("TEMPO_LIMITE_RESPOSTA", "-5", 0, 86400, 600)}},
      {"TEMPO_LIMITE_RESPOSTA=86401", 15, 600, {fora("TEMPO_LIMITE_RESPOSTA", "86401", 0, 86400, 600)}},
  };
  QTemporaryDir dir;
  const QString arquivo = dir.filePath(QStringLiteral("KLOV.INI"));
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.secaoMavik ? c.secaoMavik : "-");
    QString texto = QStringLiteral("[KLOV]\nAno=2025\n");
    if (c.secaoMavik)
      texto += QStringLiteral("[MAVIK]\n") + QString::fromLatin1(c.secaoMavik) + QLatin1Char('\n');
    gravar(arquivo, texto);
    AmbienteExecucao a;
    a.pastaExecutavel = dir.path();
    const ConfiguracaoKlov cfg(a);
    EXPECT_EQ(cfg.tempoLimiteConexao(), c.conexao);
    EXPECT_EQ(cfg.tempoLimiteResposta(), c.resposta);
    QStringList esperados;
    // Works on a copy, since replace changes the string in place and the table is const.
    for (const QString& aviso : c.avisos)
      esperados << QString(aviso).replace(QStringLiteral("%ARQUIVO%"), QDir::toNativeSeparators(arquivo));
    // Comparing whole lists makes an unexpected extra warning fail too; the rows with {} demand
    // silence.
    EXPECT_EQ(cfg.avisosTempoLimite(), esperados);
  }
}
