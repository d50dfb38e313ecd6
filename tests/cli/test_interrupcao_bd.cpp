// Ctrl+C during mavik-cli runs with the embedded engine, again and again: the client
// library's signal handling must not shut the engine down under the run, and a stopped
// run ends with status 3, the PAD run and the accounting sequence alike.
#include "app/banco/ConexaoFB.h"
#include "cli/InterrupcaoPAD.h"

#include <QFileInfo>
#include <memory>

using namespace mavik;
using namespace mavik::teste;

namespace {

// One demo for the program: building it is the slow part.
DemoParaPrograma* municipio = nullptr;

class AmbienteDemo : public ::testing::Environment {
 public:
  void SetUp() override { municipio = new DemoParaPrograma(kEscalaInterrupcao); }
  void TearDown() override {
    delete municipio;
    municipio = nullptr;
  }
};
::testing::Environment* const ambiente = ::testing::AddGlobalTestEnvironment(new AmbienteDemo);

// What a completed sequence changes: the numbers of the month's entries and the journal
// lock of the city hall. Read with a connection of this process, closed before the
// program runs again (the embedded engine keeps a database to one process at a time).
struct EstadoSequencia {
  QString numeros;
  QString trava;
  bool operator==(const EstadoSequencia&) const = default;
};

EstadoSequencia estadoSequencia() {
  ConexaoFB c;
  c.definirBanco(municipio->demo().bancoAtual);
  EstadoSequencia e;
  e.numeros = c.valor(QStringLiteral("SELECT COUNT(SEQ_SAGRES) || '/' || COALESCE(SUM(SEQ_SAGRES), 0) "
                                     "FROM CONDIA_TCE"))
                  .toString();
  e.trava = c.valor(QStringLiteral("SELECT COALESCE(CAST(TRAVADIARIO AS VARCHAR(10)), '-') FROM TABEMPRESA "
                                   "WHERE EMPRESA = 1"))
                .toString();
  return e;
}

}  // namespace

TEST(InterrupcaoCliBd, CtrlCNaGeracaoPADParaDepoisDoArquivoEmCurso) {
#ifdef _WIN32
  GTEST_SKIP() << "sinais POSIX";
#endif
  ASSERT_NE(municipio, nullptr);
  interromperGeracoes(*municipio, 5);
}

// The sequence checks for a stop while it numbers the month's entries: Ctrl+C pressed
// once the database is open stops it there, rolled back, with status 3 (it used to be 2,
// the status of a refusal).
TEST(InterrupcaoCliBd, CtrlCNaSequenciaDesfazENaoTravaODiario) {
#ifdef _WIN32
  GTEST_SKIP() << "sinais POSIX";
#endif
  ASSERT_NE(municipio, nullptr);
  const QString programa = caminhoPrograma(QStringLiteral("mavik-cli"));
  const QStringList argumentos = {QStringLiteral("--config"),  municipio->demo().klovIni,
                                  QStringLiteral("sequencia"), QStringLiteral("--mes"),
                                  QStringLiteral("12"),        QStringLiteral("--entidade"),
                                  QStringLiteral("1")};
  const QString banco = QFileInfo(municipio->demo().bancoAtual).fileName();
  const EstadoSequencia antes = estadoSequencia();
  for (int vez = 1; vez <= 3; ++vez) {
    SCOPED_TRACE(testing::Message() << "execução " << vez);
    const ExecucaoPrograma r = executarPrograma(
        programa, argumentos, municipio->pasta(), SIGINT,
        [&banco](const QStringList&, qint64 pid) { return processoComArquivoAberto(pid, banco); });
    ASSERT_TRUE(r.sinalEnviado) << r.erros.toStdString();
    ASSERT_TRUE(r.terminou) << r.erros.toStdString();
    EXPECT_TRUE(r.saidaNormal) << "o programa caiu\n" << r.erros.toStdString();
    EXPECT_EQ(r.codigo, 3) << r.erros.toStdString();
    EXPECT_EQ(r.linhasErros(), QStringList{QStringLiteral("Erro: Operação Cancelada!")});
    EXPECT_TRUE(estadoSequencia() == antes) << "a sequência parada mudou o banco";
  }
}
