// A current-year database that does not open: the start-up keeps the system's message and
// adds the database tried and the cause. Every kind of failure here is made on this
// machine: files for the embedded engine, and ports on 127.0.0.1 where nothing listens
// or where a socket accepts and never answers.
#include "app/banco/Tdm.h"
#include "app/erros/Finalizacao.h"
#include "support/InteracaoGravada.h"
#include "support/MunicipioTeste.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTemporaryDir>
#include <functional>

using namespace mavik;
using mavik::teste::InteracaoGravada;
using mavik::teste::MunicipioTeste;

namespace {

const QString kNaoEncontrada =
    QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.");
const QString kNaoAbriu =
    QStringLiteral("Não foi possível abrir a Base de Dados do sistema !!! O Sistema será finalizado.");
const QString kArquivoAusente = QStringLiteral("O arquivo não foi encontrado.");

// The only message of a start-up that must end.
QString mensagemDaPartida(ConfiguracaoKlov& cfg, InteracaoGravada& interacao) {
  interacao.mensagens.clear();
  EXPECT_THROW(Tdm(cfg, Credenciais::doAmbiente()), PedidoFinalizacao);
  if (interacao.mensagens.size() != 1) {
    ADD_FAILURE() << "mensagens: " << interacao.mensagens.size();
    return {};
  }
  EXPECT_EQ(interacao.mensagens[0].titulo, QStringLiteral("Erro na Base de Dados"));
  EXPECT_EQ(interacao.mensagens[0].tipo, TipoMensagem::Erro);
  return interacao.mensagens[0].texto;
}

// "não encontrada" heads the message only when the file is not there.
QString esperado(const QString& banco, const QString& causa) {
  return (causa == kArquivoAusente ? kNaoEncontrada : kNaoAbriu) + QStringLiteral("\r\rBase de dados: ") +
         banco + QStringLiteral("\rCausa: ") + causa;
}

void gravar(const QString& caminho, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(caminho).absolutePath());
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Bytes that are no database: the same every run.
QByteArray bytesAoAcaso(int n) {
  QRandomGenerator gerador(20250301);
  QByteArray b(n, '\0');
  for (char& c : b) c = char(gerador.bounded(256));
  return b;
}

// A KLOV.INI whose database server is 127.0.0.1 at `porta`, with a short time limit.
struct MunicipioNoServidor {
  explicit MunicipioNoServidor(quint16 porta) {
    gravar(dir.filePath(QStringLiteral("KLOV.INI")),
           QStringLiteral("[KLOV]\r\nAno=2025\r\nServidor=127.0.0.1/%1\r\nSO_Servidor=LINUX\r\n"
                          "Caminho_Base_Dados=/dados/klov_8/cid/\r\n[MAVIK]\r\nTEMPO_LIMITE_CONEXAO=2\r\n")
               .arg(porta)
               .toLatin1());
  }
  ConfiguracaoKlov configuracao() const {
    AmbienteExecucao a;
    a.pastaExecutavel = dir.path();
    return ConfiguracaoKlov(a);
  }
  QTemporaryDir dir;
};

}  // namespace

TEST(FalhaConexaoBd, ArquivoDaBaseAusenteDanificadoOuVazio) {
  InteracaoGravada interacao;
  const QString danificado = QStringLiteral("O arquivo está danificado ou não é uma base de dados Firebird.");
  struct Caso {
    const char* nome;
    std::function<void(const QString&)> preparar;  // given the database file's path
    QString causa;
  };
  const std::vector<Caso> casos = {
      {"ausente", [](const QString&) {}, kArquivoAusente},
      {"bytes ao acaso", [](const QString& c) { gravar(c, bytesAoAcaso(64 * 1024)); }, danificado},
      {"vazio", [](const QString& c) { gravar(c, {}); }, danificado},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    MunicipioTeste municipio(2025, false);
    caso.preparar(municipio.bancoDoAno(2025));
    ConfiguracaoKlov cfg = municipio.configuracao();
    EXPECT_EQ(mensagemDaPartida(cfg, interacao).toStdString(),
              esperado(municipio.bancoDoAno(2025), caso.causa).toStdString());
  }
}

TEST(FalhaConexaoBd, ArquivoSomenteLeitura) {
  InteracaoGravada interacao;
  MunicipioTeste municipio;
  const QString banco = municipio.bancoDoAno(2025);
  ASSERT_TRUE(QFile::setPermissions(banco, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  // A privileged user writes whatever the permissions say: then the file is made immutable.
  bool imutavel = false;
  if (QFile f(banco); f.open(QIODevice::ReadWrite)) {
    f.close();
    imutavel = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), banco}) == 0;
    if (!imutavel) GTEST_SKIP() << "não foi possível tornar o arquivo somente leitura";
  }
  ConfiguracaoKlov cfg = municipio.configuracao();
  const QString mensagem = mensagemDaPartida(cfg, interacao);
  if (imutavel) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), banco});
  QFile::setPermissions(banco, QFile::ReadOwner | QFile::WriteOwner);
  EXPECT_EQ(mensagem.toStdString(),
            esperado(banco, QStringLiteral("O arquivo é somente leitura: não há permissão para gravar nele."))
                .toStdString());
}

// A port where nothing listens is refused at once; a socket that accepts the connection
// and never answers is given up after the time limit of the KLOV.INI (2 seconds here).
TEST(FalhaConexaoBd, ServidorQueRecusaOuNaoResponde) {
  InteracaoGravada interacao;
  QTcpServer fechado;
  ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
  const quint16 portaFechada = fechado.serverPort();
  fechado.close();
  // Connections wait in the listening queue: nobody reads them, nothing is ever sent back.
  QTcpServer mudo;
  ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost));

  struct Caso {
    const char* nome;
    quint16 porta;
    QString causa;
  };
  const Caso casos[] = {
      {"porta fechada", portaFechada,
       QStringLiteral("O servidor não aceitou a conexão: o Firebird não está em execução nele ou a porta "
                      "está fechada.")},
      {"servidor mudo", mudo.serverPort(), QStringLiteral("O servidor não respondeu em 2 segundos.")},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    MunicipioNoServidor municipio(caso.porta);
    ConfiguracaoKlov cfg = municipio.configuracao();
    const QString banco =
        QStringLiteral("127.0.0.1/%1:/dados/klov_8/cid/ARQ2025/KLOV2025.FDB").arg(caso.porta);
    EXPECT_EQ(mensagemDaPartida(cfg, interacao).toStdString(), esperado(banco, caso.causa).toStdString());
  }
}

// Any other connection that does not open says the same through its error.
TEST(FalhaConexaoBd, ConexaoQueNaoAbreDizBaseECausa) {
  QTcpServer mudo;
  ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost));
  QTemporaryDir dir;
  struct Caso {
    const char* nome;
    QString banco;
    QString causa;
  };
  const Caso casos[] = {
      {"embutido", dir.filePath(QStringLiteral("ARQ2025/KLOV2025.FDB")),
       QStringLiteral("O arquivo não foi encontrado.")},
      {"servidor mudo", QStringLiteral("127.0.0.1/%1:/dados/KLOV2025.FDB").arg(mudo.serverPort()),
       QStringLiteral("O servidor não respondeu em 1 segundo.")},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    ConexaoFB conexao;
    conexao.definirBanco(caso.banco);
    conexao.definirTempoLimite(1);
    try {
      conexao.abrir();
      ADD_FAILURE() << "a conexão não deveria abrir";
    } catch (const ErroConexao& e) {
      EXPECT_EQ(e.banco(), caso.banco);
      EXPECT_EQ(e.causa().toStdString(), caso.causa.toStdString());
      EXPECT_TRUE(
          e.mensagem().startsWith(QStringLiteral("Não foi possível abrir a base de dados.\rBase de dados: ") +
                                  caso.banco + QStringLiteral("\rCausa: ") + caso.causa))
          << e.what();
    }
    EXPECT_FALSE(conexao.aberta());
  }
}
