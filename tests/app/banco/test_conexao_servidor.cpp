// Connections over TCP to the Firebird server that scripts/testar.sh starts on
// 127.0.0.1 (MAVIK_TESTE_SERVIDOR = "host/port", password in ISC_PASSWORD).
#include "app/banco/ConexaoFB.h"
#include "app/banco/CursorFB.h"
#include "app/erros/Erros.h"
#include "app/banco/EsquemaBanco.h"

#include <QDir>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mavik;

namespace {

// Empty when the variable is not set, which is what each test checks before it skips.
QString servidor() { return QProcessEnvironment::systemEnvironment().value(QStringLiteral("MAVIK_TESTE_SERVIDOR")); }

}  // namespace

// Creates the database, applies the schema and writes a row through the server, then reads the row
// back twice: by the connection and by a cursor, which opens an attachment of its own.
TEST(ConexaoServidor, CriaEAbreUmaBasePeloServidorTcp) {
  if (servidor().isEmpty()) GTEST_SKIP() << "MAVIK_TESTE_SERVIDOR não definido";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // QTemporaryDir gives access to its owner alone, while the server process creates the database
  // file. If it runs as another user, it needs write and search permission here or the creation
  // fails.
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                        QFile::WriteOther | QFile::ExeOther);
  const QString texto = servidor() + QLatin1Char(':') + dir.filePath(QStringLiteral("SERVIDOR.FDB"));

  const Credenciais credenciais = Credenciais::doAmbiente();
  criarBancoDados(texto, credenciais);
  ConexaoFB conexao;
  conexao.definirBanco(texto);
  conexao.abrir();
  aplicarEsquema(conexao);

  EXPECT_EQ(conexao.valor(QStringLiteral("SELECT NROSCRIPT FROM VERSAO")).toInt(), 21714);
  // MON$REMOTE_PROTOCOL is null for an embedded attachment, so the prefix proves that the
  // connection went over the network; it matches TCPv4 and TCPv6 alike.
  const QString protocolo =
      conexao
          .valor(QStringLiteral("SELECT MON$REMOTE_PROTOCOL FROM MON$ATTACHMENTS "
                                "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"))
          .toString()
          .trimmed();
  EXPECT_TRUE(protocolo.startsWith(QStringLiteral("TCP"))) << protocolo.toStdString();
  conexao.executar(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (?, ?)"),
                   {7, QStringLiteral("CÂMARA MUNICIPAL")});
  EXPECT_EQ(conexao.valor(QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 7")).toString(),
            QStringLiteral("CÂMARA MUNICIPAL"));

  // The writers' cursor opens its WIN1252 attachment through the server as well, with the
  // same user and password.
  CursorFB cursor(conexao, QStringLiteral("SELECT NOME, MON$REMOTE_PROTOCOL FROM TABEMPRESA "
                                          "CROSS JOIN MON$ATTACHMENTS WHERE EMPRESA = 7 "
                                          "AND MON$ATTACHMENT_ID = CURRENT_CONNECTION "
                                          "AND MON$CHARACTER_SET_ID = 53"));
  // The filter on MON$CHARACTER_SET_ID yields a row only if this attachment is in set 53, so a
  // cursor in another set fails here.
  ASSERT_TRUE(cursor.proxima());
  EXPECT_EQ(cursor.texto(0), QStringLiteral("CÂMARA MUNICIPAL"));
  EXPECT_TRUE(cursor.texto(1).startsWith(QStringLiteral("TCP"))) << cursor.texto(1).toStdString();
}

TEST(ConexaoServidor, SenhaErradaChegaComoErroDoBanco) {
  if (servidor().isEmpty()) GTEST_SKIP() << "MAVIK_TESTE_SERVIDOR não definido";
  ConexaoFB conexao;
  conexao.definirBanco(servidor() + QStringLiteral(":/nao/existe/KLOV2025.FDB"));
  conexao.definirCredenciais({QStringLiteral("SYSDBA"), QStringLiteral("senha-errada")});
  // Only abrir() is inside the check: a throw from the two setters would fail the test.
  EXPECT_THROW(conexao.abrir(), ErroBanco);
}
