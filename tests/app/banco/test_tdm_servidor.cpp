// The current-year connection through a Firebird server over TCP (Servidor with a port).
// The server address comes from MAVIK_TESTE_SERVIDOR ("127.0.0.1/3050"), the password
// from ISC_PASSWORD.
#include "app/banco/EsquemaBanco.h"
#include "app/banco/Tdm.h"
#include "support/InteracaoGravada.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

using namespace mavik;

TEST(ConexaoServidor, AbreOBancoDoAnoPeloServidor) {
  const QString servidor =
      QProcessEnvironment::systemEnvironment().value(QStringLiteral("MAVIK_TESTE_SERVIDOR"));
  // The skip returns before any folder or database is created, so a machine without a Firebird
  // server does not fail the suite.
  if (servidor.isEmpty()) GTEST_SKIP() << "MAVIK_TESTE_SERVIDOR não definido";
  teste::InteracaoGravada interacao;
  QTemporaryDir dir;
  // The server runs as its own user: it must reach the folder.
  const QString base = dir.path() + QStringLiteral("/klov_8/cid/");
  const QString pasta = base + QStringLiteral("ARQ2025/");
  QDir().mkpath(pasta);
  // QTemporaryDir gives its folder to the owner alone, and another user needs the execute right on
  // each level to get down to the file, so the whole chain is opened.
  for (const QString& p : {dir.path(), dir.path() + QStringLiteral("/klov_8"), base, pasta})
    QFile::setPermissions(p, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                 QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther |
                                 QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup);
  const Credenciais credenciais = Credenciais::doAmbiente();
  const QString banco = servidor + QLatin1Char(':') + pasta + QStringLiteral("KLOV2025.FDB");
  criarBancoDados(banco, credenciais);
  {
    // The block ends this connection's life before Tdm opens its own.
    ConexaoFB c;
    c.definirCredenciais(credenciais);
    c.definirBanco(banco);
    aplicarEsquema(c);
    // dm.Mexer must later hold this value, which proves a row was read and not just a connection
    // opened.
    c.executar(QStringLiteral("INSERT INTO CADCLI (PK_CADCLI, MEXER) VALUES (NULL, '2025')"));
  }
  QFile ini(dir.path() + QStringLiteral("/KLOV.INI"));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  // SO_Servidor has to be given, because the configuration assumes WINDOWS without it. The
  // password stays out of the file; Tdm gets it through the credentials.
  ini.write(
      QStringLiteral("[KLOV]\r\nAno=2025\r\nServidor=%1\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%2\r\n")
          .arg(servidor, base)
          .toUtf8());
  ini.close();

  AmbienteExecucao a;
  a.pastaExecutavel = dir.path();
  ConfiguracaoKlov cfg(a);
  Tdm dm(cfg, credenciais);
  EXPECT_EQ(dm.Conexao().textoBanco(), banco);
  EXPECT_EQ(dm.Mexer, QStringLiteral("2025"));
  EXPECT_TRUE(dm.VersaoScriptValida(true));
  EXPECT_TRUE(interacao.mensagens.isEmpty());
  dm.desconectar();
}
