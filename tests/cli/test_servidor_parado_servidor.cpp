// A Firebird server that stops answering in the middle of "mavik-cli pad": its process is
// frozen (SIGSTOP) as soon as the run announces its second file (the connections are all
// open by then: the statements are what waits). Ctrl+C must still end the
// run within seconds, the way Cancel does (status 3, "Operação Cancelada pelo Usuário!");
// without Ctrl+C, the time limit of the KLOV.INI (TEMPO_LIMITE_RESPOSTA) ends it with a
// message that says so. The server address comes from MAVIK_TESTE_SERVIDOR, its process
// id from MAVIK_TESTE_SERVIDOR_PID (scripts/testar.sh sets both), the password from
// ISC_PASSWORD. The server is thawed (SIGCONT) whatever the test's outcome.
#include "cli/InterrupcaoPAD.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>

#include <csignal>
#ifndef _WIN32
#include <sys/types.h>
#include <unistd.h>
#endif

using namespace mavik::teste;

namespace {

#ifndef _WIN32
// Freezes the server's process on demand; thaws it when the test ends, however it ends.
class ServidorCongelado {
 public:
  explicit ServidorCongelado(pid_t pid) : pid_(pid) {}
  ~ServidorCongelado() { descongelar(); }
  ServidorCongelado(const ServidorCongelado&) = delete;
  ServidorCongelado& operator=(const ServidorCongelado&) = delete;

  void congelar() {
    if (!congelado_ && ::kill(pid_, SIGSTOP) == 0) congelado_ = true;
  }
  void descongelar() {
    if (congelado_) ::kill(pid_, SIGCONT);
    congelado_ = false;
  }
  bool congelado() const { return congelado_; }

 private:
  pid_t pid_;
  bool congelado_ = false;
};

// Many files: after the freeze the run always has statements left to wait on, however
// late a busy machine lets the test see the announcement.
const QStringList kArquivosDoMes = {
    QStringLiteral("EMPENHO"),  QStringLiteral("LIQUIDAC"), QStringLiteral("PAGAMENT"),
    QStringLiteral("BAL_REC"),  QStringLiteral("RECEITA"),  QStringLiteral("BAL_DESP"),
    QStringLiteral("BAL_VER"),  QStringLiteral("RD_EXTRA"), QStringLiteral("DECRETO"),
    QStringLiteral("ORGAO"),    QStringLiteral("UNIORCAM"), QStringLiteral("FUNCAO"),
    QStringLiteral("PROGRAMA"), QStringLiteral("PROJATIV"), QStringLiteral("RUBRICA"),
    QStringLiteral("RECURSO"),  QStringLiteral("CREDOR")};

// A run on the demo, the server frozen at its second file; `segundosAteCtrlC` after the
// freeze the program gets SIGINT (never, when negative). A run still going 90 seconds
// after that is killed and reported as not ended: that is the hang this test is about.
ExecucaoPrograma executarComServidorParado(const DemoParaPrograma& municipio, ServidorCongelado& servidor,
                                           int segundosAteCtrlC) {
  const QStringList argumentos = {
      QStringLiteral("--config"), municipio.demo().klovIni,     QStringLiteral("pad"),
      QStringLiteral("--mes"),    QStringLiteral("12"),         QStringLiteral("--entidade"),
      QStringLiteral("1"),        QStringLiteral("--arquivos"), kArquivosDoMes.join(QLatin1Char(','))};
  QElapsedTimer desdeOCongelamento;
  const auto momento = [&](const QStringList& linhas, qint64) {
    if (!servidor.congelado() && arquivosAnunciados(linhas).size() >= 2) {
      servidor.congelar();
      desdeOCongelamento.start();
    }
    return segundosAteCtrlC >= 0 && servidor.congelado() &&
           desdeOCongelamento.elapsed() >= segundosAteCtrlC * 1000;
  };
  QDir(pastaDezembro(municipio)).removeRecursively();
  ExecucaoPrograma r =
      executarPrograma(caminhoPrograma(QStringLiteral("mavik-cli")), argumentos, municipio.pasta(), SIGINT,
                       momento, QProcessEnvironment::systemEnvironment(), 90000);
  servidor.descongelar();
  return r;
}

// The server's process, from the environment of the test command; 0 when not set.
pid_t pidDoServidor() {
  bool ok = false;
  const qint64 pid = QProcessEnvironment::systemEnvironment()
                         .value(QStringLiteral("MAVIK_TESTE_SERVIDOR_PID"))
                         .toLongLong(&ok);
  return ok && pid > 1 ? static_cast<pid_t>(pid) : 0;
}
#endif

}  // namespace

TEST(ServidorParadoCli, CtrlCETempoLimiteEncerramAExecucao) {
#ifdef _WIN32
  GTEST_SKIP() << "sinais POSIX";
#else
  const QString endereco =
      QProcessEnvironment::systemEnvironment().value(QStringLiteral("MAVIK_TESTE_SERVIDOR"));
  if (endereco.isEmpty()) GTEST_SKIP() << "MAVIK_TESTE_SERVIDOR não definido";
  const pid_t pid = pidDoServidor();
  ASSERT_NE(pid, 0) << "MAVIK_TESTE_SERVIDOR_PID não definido (scripts/servidor-firebird.sh pid)";
  ServidorCongelado servidor(pid);

  DemoParaPrograma municipio(kEscalaInterrupcao);
  apontarDemoParaServidor(municipio.demo().klovIni, endereco);

  {
    SCOPED_TRACE("Ctrl+C com o servidor parado");
    const ExecucaoPrograma r = executarComServidorParado(municipio, servidor, 1);
    ASSERT_TRUE(r.iniciou) << r.erros.toStdString();
    ASSERT_TRUE(r.sinalEnviado) << r.erros.toStdString();
    ASSERT_TRUE(r.terminou) << "o Ctrl+C não encerrou a execução\n" << r.erros.toStdString();
    EXPECT_TRUE(r.saidaNormal) << r.erros.toStdString();
    EXPECT_EQ(r.codigo, 3) << r.erros.toStdString();
    bool cancelada = false;
    for (const QString& linha : r.linhasErros())
      cancelada =
          cancelada || linha.startsWith(QStringLiteral("Informação: Operação Cancelada pelo Usuário!"));
    EXPECT_TRUE(cancelada) << r.erros.toStdString();
    EXPECT_FALSE(r.erros.contains(QStringLiteral("Arquivos Gerados"))) << r.erros.toStdString();
    // Nothing half written is left: what is there is whole.
    for (const QString& nome : QDir(pastaDezembro(municipio)).entryList(QDir::Files | QDir::Hidden)) {
      const ArquivoPADLido a = ArquivoPADLido::ler(pastaDezembro(municipio) + QLatin1Char('/') + nome);
      EXPECT_TRUE(a.problemas.isEmpty()) << nome.toStdString();
    }
  }

  {
    SCOPED_TRACE("tempo limite de 3 segundos, sem Ctrl+C");
    QFile ini(municipio.demo().klovIni);
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("\r\n[MAVIK]\r\nTEMPO_LIMITE_RESPOSTA=3\r\n");
    ini.close();
    const ExecucaoPrograma r = executarComServidorParado(municipio, servidor, -1);
    ASSERT_TRUE(r.iniciou) << r.erros.toStdString();
    ASSERT_TRUE(r.terminou) << "o tempo limite não encerrou a execução\n" << r.erros.toStdString();
    EXPECT_FALSE(r.sinalEnviado);
    EXPECT_TRUE(r.saidaNormal) << r.erros.toStdString();
    EXPECT_EQ(r.codigo, 3) << r.erros.toStdString();
    EXPECT_TRUE(
        r.erros.contains(QStringLiteral("O banco de dados não respondeu em 3 segundos e a operação foi "
                                        "interrompida.")))
        << r.erros.toStdString();
    EXPECT_FALSE(r.erros.contains(QStringLiteral("Arquivos Gerados"))) << r.erros.toStdString();
  }
#endif
}
