// The watch over calls that wait for the database, on the embedded engine: a statement
// that would run for hours is cancelled by the time limit (the limit's message) or by a
// stop request (the run's cancel), through our own cursor and through the SQL driver
// alike. The frozen server, which also needs its connections given up, is in
// tests/cli/test_servidor_parado_servidor.cpp.
#include "app/Cancelamento.h"
#include "app/ExecucaoEmSegundoPlano.h"
#include "app/banco/CursorFB.h"
#include "app/banco/VigiaChamadasFB.h"
#include "app/erros/Erros.h"
#include "support/BancoTeste.h"
#include "support/InteracaoGravada.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <functional>
#include <thread>

using namespace mavik;
using mavik::teste::TesteBanco;

namespace {

// Hundreds of system rows to the fourth power: hours of counting.
const QString kSemFim = QStringLiteral(
    "SELECT COUNT(*) FROM RDB$FIELDS A CROSS JOIN RDB$FIELDS B CROSS JOIN RDB$FIELDS C "
    "CROSS JOIN RDB$FIELDS D");

// The two ways a statement runs: the file writers' cursor, the driver's query.
struct Caminho {
  const char* nome;
  std::function<void(ConexaoFB&)> executar;
};
const Caminho kCaminhos[] = {
    {"CursorFB",
     [](ConexaoFB& c) {
       CursorFB cursor(c, kSemFim);
       while (cursor.proxima()) {
       }
     }},
    {"ConexaoFB::consultar", [](ConexaoFB& c) { c.valor(kSemFim); }},
};

// Restores the process-wide settings whatever the test's outcome.
struct Restaurar {
  ~Restaurar() {
    definirTempoLimiteResposta(kTempoLimiteRespostaPadrao);
    limparPedidoParada();
  }
};

class VigiaChamadas : public TesteBanco {};

}  // namespace

TEST_F(VigiaChamadas, TempoLimiteCancelaAConsultaEDizOPrazo) {
  Restaurar restaurar;
  definirTempoLimiteResposta(1);
  for (const Caminho& caminho : kCaminhos) {
    SCOPED_TRACE(caminho.nome);
    try {
      caminho.executar(conexao());
      ADD_FAILURE() << "a consulta terminou sem ser cancelada";
    } catch (const ErroBanco& e) {
      EXPECT_EQ(e.mensagem(),
                QStringLiteral("O banco de dados não respondeu em 1 segundos e a operação foi interrompida. "
                               "Verifique se o servidor do Firebird e a rede estão funcionando; para "
                               "consultas mais demoradas, aumente TEMPO_LIMITE_RESPOSTA na seção [MAVIK] do "
                               "KLOV.INI."));
    }
    // The connection still works afterwards.
    EXPECT_EQ(conexao().valor(QStringLiteral("SELECT 1 FROM RDB$DATABASE")).toInt(), 1);
  }
}

TEST_F(VigiaChamadas, PedidoDeParadaCancelaAConsultaQueNaoVolta) {
  Restaurar restaurar;
  definirTempoLimiteResposta(0);  // no limit: only the stop ends it
  for (const Caminho& caminho : kCaminhos) {
    SCOPED_TRACE(caminho.nome);
    limparPedidoParada();
    // Ctrl+C half a second into the statement, from another thread as a signal comes.
    std::thread ctrlC([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      avisarPedidoParada();
    });
    EXPECT_THROW(caminho.executar(conexao()), CanceladoPeloUsuario);
    ctrlC.join();
    limparPedidoParada();
    EXPECT_EQ(conexao().valor(QStringLiteral("SELECT 1 FROM RDB$DATABASE")).toInt(), 1);
  }
}

// The Cancel of a screen reaches a statement that keeps the run's thread waiting: the
// run on its thread ends with the cancel instead of waiting for the statement.
TEST_F(VigiaChamadas, CancelarDaTelaCancelaAConsultaDaExecucaoEmSegundoPlano) {
  Restaurar restaurar;
  definirTempoLimiteResposta(0);
  mavik::teste::InteracaoGravada tela;
  QTimer::singleShot(500, [&tela] { tela.cancelar = true; });
  const QString caminho = banco().caminho();
  ExecucaoEmSegundoPlano execucao(tela, nullptr);
  EXPECT_THROW(execucao.executar([&caminho] {
    ConexaoFB propria;
    propria.definirBanco(caminho);
    propria.abrir();
    CursorFB cursor(propria, kSemFim);
    while (cursor.proxima()) {
    }
  }),
               CanceladoPeloUsuario);
}

// A stop request leaves calls that answer alone: the run completes its current file.
TEST_F(VigiaChamadas, PedidoDeParadaNaoInterrompeConsultasQueRespondem) {
  Restaurar restaurar;
  avisarPedidoParada();
  QElapsedTimer relogio;
  relogio.start();
  int linhas = 0;
  // Short statements, one after the other, for longer than the stop's grace.
  while (relogio.elapsed() < 3000) {
    CursorFB cursor(conexao(), QStringLiteral("SELECT RDB$FIELD_NAME FROM RDB$FIELDS"));
    while (cursor.proxima()) ++linhas;
  }
  EXPECT_GT(linhas, 0);
}

TEST(VigiaChamadasServidor, ConexoesAoMesmoServidorSaoAgrupadas) {
  EXPECT_EQ(servidorVigiado(QStringLiteral("/dados/KLOV2025.FDB")), 0);
  EXPECT_EQ(servidorVigiado(QStringLiteral("C:\\KLOV_8\\ARQ2025\\KLOV2025.FDB")), 0);
  const int servidor = servidorVigiado(QStringLiteral("127.0.0.1/3050:/dados/ARQ2025/KLOV2025.FDB"));
  EXPECT_NE(servidor, 0);
  EXPECT_EQ(servidorVigiado(QStringLiteral("127.0.0.1/3050:/dados/ARQ2024/KLOV2024.FDB")), servidor);
  EXPECT_NE(servidorVigiado(QStringLiteral("127.0.0.1/3051:/dados/ARQ2025/KLOV2025.FDB")), servidor);
  EXPECT_NE(servidorVigiado(QStringLiteral("srv:C:\\KLOV_8\\ARQ2025\\KLOV2025.FDB")), servidor);
  EXPECT_EQ(servidorVigiado(QStringLiteral("SRV:D:\\outra.fdb")),
            servidorVigiado(QStringLiteral("srv:C:\\KLOV_8\\ARQ2025\\KLOV2025.FDB")));
}
