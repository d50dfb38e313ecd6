// SIGTERM ends the desktop module with its database open, the way closing it would: the
// program returns from its event loop with status 0. It used to ignore the signal once
// the Firebird client library had taken it over (the library shut the connections down
// under the open window and the module went on running).
#include "support/ProgramaTeste.h"

#include <gtest/gtest.h>
#include <QFileInfo>

#include <csignal>

using namespace mavik::teste;

TEST(EncerramentoDesktopUi, SigtermComOBancoAbertoEncerraOModulo) {
#ifdef _WIN32
  GTEST_SKIP() << "sinais POSIX";
#endif
  const QString programa = caminhoPrograma(QStringLiteral("mavik"));
  ASSERT_TRUE(QFileInfo(programa).isExecutable()) << programa.toStdString();
  const DemoParaPrograma municipio;
  const QString banco = QFileInfo(municipio.demo().bancoAtual).fileName();
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  const QStringList argumentos = {QStringLiteral("--config"), municipio.demo().klovIni,
                                  QStringLiteral("--login"),  QStringLiteral("MASTER"),
                                  QStringLiteral("--nome"),   QStringLiteral("MASTER"),
                                  QStringLiteral("--codigo"), QStringLiteral("1"),
                                  QStringLiteral("--nivel"),  QStringLiteral("1")};

  // A few times: the signal lands at a different point of the start each time.
  for (int vez = 1; vez <= 3; ++vez) {
    SCOPED_TRACE(testing::Message() << "execução " << vez);
    const ExecucaoPrograma r = executarPrograma(
        programa, argumentos, municipio.pasta(), SIGTERM,
        [&banco](const QStringList&, qint64 pid) { return processoComArquivoAberto(pid, banco); }, ambiente,
        60000);
    ASSERT_TRUE(r.iniciou) << r.erros.toStdString();
    ASSERT_TRUE(r.sinalEnviado) << "o banco não foi aberto\n" << r.erros.toStdString();
    ASSERT_TRUE(r.terminou) << "o módulo não terminou com o SIGTERM\n" << r.erros.toStdString();
    EXPECT_TRUE(r.saidaNormal) << "o módulo caiu\n" << r.erros.toStdString();
    EXPECT_EQ(r.codigo, 0) << r.erros.toStdString();
    EXPECT_FALSE(r.erros.contains(QStringLiteral("shutdown"), Qt::CaseInsensitive)) << r.erros.toStdString();
  }
}
