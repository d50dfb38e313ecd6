// Start-up failures that need the Firebird server (MAVIK_TESTE_SERVIDOR = "host/port",
// password in ISC_PASSWORD): credentials the server refuses, and a database file that the
// server holds open while this workstation tries it through the embedded engine.
#include "app/banco/EsquemaBanco.h"
#include "app/banco/Tdm.h"
#include "app/erros/Finalizacao.h"
#include "support/InteracaoGravada.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTcpSocket>
#include <QTemporaryDir>

using namespace mavik;
using mavik::teste::InteracaoGravada;

namespace {

QString servidor() {
  return QProcessEnvironment::systemEnvironment().value(QStringLiteral("MAVIK_TESTE_SERVIDOR"));
}

// A municipality folder the server can reach, with the current year's database made
// through the server, and a KLOV.INI for it (through the server, or as a local path).
class MunicipioServidor {
 public:
  MunicipioServidor() {
    base_ = dir_.path() + QStringLiteral("/klov_8/cid/");
    const QString pasta = base_ + QStringLiteral("ARQ2025/");
    QDir().mkpath(pasta);
    // The server runs as its own user: it must reach the folder.
    for (const QString& p : {dir_.path(), dir_.path() + QStringLiteral("/klov_8"), base_, pasta})
      QFile::setPermissions(p, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                   QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther |
                                   QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup);
    criarBancoDados(bancoServidor(), Credenciais::doAmbiente());
    ConexaoFB c;
    c.definirBanco(bancoServidor());
    aplicarEsquema(c);
    c.executar(QStringLiteral("INSERT INTO CADCLI (PK_CADCLI, MEXER) VALUES (NULL, '2025')"));
  }

  QString arquivo() const { return base_ + QStringLiteral("ARQ2025/KLOV2025.FDB"); }
  QString bancoServidor() const { return servidor() + QLatin1Char(':') + arquivo(); }

  ConfiguracaoKlov configuracao(bool peloServidor) {
    QFile ini(dir_.path() + QStringLiteral("/KLOV.INI"));
    EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(
        QStringLiteral("[KLOV]\r\nAno=2025\r\nServidor=%1\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%2\r\n")
            .arg(peloServidor ? servidor() : QString(), base_)
            .toUtf8());
    ini.close();
    AmbienteExecucao a;
    a.pastaExecutavel = dir_.path();
    return ConfiguracaoKlov(a);
  }

 private:
  QTemporaryDir dir_;
  QString base_;
};

QString mensagemDaPartida(ConfiguracaoKlov& cfg, const Credenciais& credenciais,
                          InteracaoGravada& interacao) {
  interacao.mensagens.clear();
  EXPECT_THROW(Tdm(cfg, credenciais), PedidoFinalizacao);
  if (interacao.mensagens.size() != 1) {
    ADD_FAILURE() << "mensagens: " << interacao.mensagens.size();
    return {};
  }
  EXPECT_EQ(interacao.mensagens[0].titulo, QStringLiteral("Erro na Base de Dados"));
  return interacao.mensagens[0].texto;
}

// "não encontrada" heads the message only when the file is not there.
QString esperado(const QString& banco, const QString& causa) {
  const QString titulo = causa == QStringLiteral("O arquivo não foi encontrado.")
                             ? QStringLiteral("Base de Dados do sistema não encontrada !!! ")
                             : QStringLiteral("Não foi possível abrir a Base de Dados do sistema !!! ");
  return titulo + QStringLiteral("O Sistema será finalizado.\r\rBase de dados: ") + banco +
         QStringLiteral("\rCausa: ") + causa;
}

}  // namespace

TEST(FalhaConexaoServidor, CredenciaisRecusadas) {
  if (servidor().isEmpty()) GTEST_SKIP() << "MAVIK_TESTE_SERVIDOR não definido";
  InteracaoGravada interacao;
  MunicipioServidor municipio;
  ConfiguracaoKlov cfg = municipio.configuracao(true);
  const Credenciais certas = Credenciais::doAmbiente();
  const QString invalidos = QStringLiteral("Usuário ou senha inválidos.");
  struct Caso {
    const char* nome;
    Credenciais credenciais;
    QString causa;
  };
  const Caso casos[] = {
      {"senha errada", {certas.usuario, certas.senha + QStringLiteral("-errada")}, invalidos},
      {"usuário desconhecido", {QStringLiteral("NINGUEM_MAVIK"), certas.senha}, invalidos},
      {"sem senha",
       {certas.usuario, QString()},
       invalidos + QStringLiteral(" Nenhuma senha foi configurada (ISC_PASSWORD ou o arquivo indicado em "
                                  "MAVIK_CREDENCIAIS).")},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    const QString mensagem = mensagemDaPartida(cfg, caso.credenciais, interacao);
    EXPECT_EQ(mensagem.toStdString(), esperado(municipio.bancoServidor(), caso.causa).toStdString());
    // The password tried is never shown.
    if (!caso.credenciais.senha.isEmpty()) {
      EXPECT_FALSE(mensagem.contains(caso.credenciais.senha));
    }
  }
  // With the right ones the same configuration opens without a word.
  interacao.mensagens.clear();
  Tdm dm(cfg, certas);
  EXPECT_TRUE(dm.Conexao().aberta());
  EXPECT_TRUE(interacao.mensagens.isEmpty());
}

// A Firebird server listening on this machine's default port: the client library hands a
// local database that its embedded engine cannot open to that server (the loopback
// provider), so a file held by a server is not seen as busy.
bool servidorNaPortaPadrao() {
  QTcpSocket s;
  s.connectToHost(QStringLiteral("127.0.0.1"), 3050);
  return s.waitForConnected(1000);
}

TEST(FalhaConexaoServidor, ArquivoEmUsoPeloServidor) {
  if (servidor().isEmpty()) GTEST_SKIP() << "MAVIK_TESTE_SERVIDOR não definido";
  if (servidorNaPortaPadrao())
    GTEST_SKIP() << "há um servidor Firebird em 127.0.0.1:3050; o motor local passaria por ele";
  InteracaoGravada interacao;
  MunicipioServidor municipio;
  ConexaoFB doServidor;
  doServidor.definirBanco(municipio.bancoServidor());
  doServidor.abrir();
  // The server keeps the file open: the embedded engine of this workstation cannot share it.
  ConfiguracaoKlov cfg = municipio.configuracao(false);
  EXPECT_EQ(mensagemDaPartida(cfg, Credenciais::doAmbiente(), interacao).toStdString(),
            esperado(municipio.arquivo(),
                     QStringLiteral("O arquivo está em uso por outro processo (outro servidor Firebird ou "
                                    "programa com a base aberta)."))
                .toStdString());
}
