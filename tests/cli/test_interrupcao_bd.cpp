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

EstadoSequencia estadoSequencia(const DemoParaPrograma& demo) {
  ConexaoFB c;
  c.definirBanco(demo.demo().bancoAtual);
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
// the status of a refusal). December, once January to November are numbered (a month is
// numbered only after the one before it), on a demo large enough that numbering it
// takes a while after the database is open.
TEST(InterrupcaoCliBd, CtrlCNaSequenciaDesfazENaoTravaODiario) {
#ifdef _WIN32
  GTEST_SKIP() << "sinais POSIX";
#endif
  const DemoParaPrograma grande(6);
  const QString programa = caminhoPrograma(QStringLiteral("mavik-cli"));
  const auto sequencia = [&grande](int mes) {
    return QStringList{QStringLiteral("--config"), grande.demo().klovIni, QStringLiteral("sequencia"),
                       QStringLiteral("--mes"),    QString::number(mes),  QStringLiteral("--entidade"),
                       QStringLiteral("1")};
  };
  const auto nunca = [](const QStringList&, qint64) { return false; };
  for (int mes = 1; mes <= 11; ++mes) {
    const ExecucaoPrograma r = executarPrograma(programa, sequencia(mes), grande.pasta(), SIGINT, nunca);
    ASSERT_TRUE(r.terminou && r.saidaNormal && r.codigo == 0) << "mês " << mes << "\n"
                                                              << r.erros.toStdString();
  }

  const QString banco = QFileInfo(grande.demo().bancoAtual).fileName();
  const EstadoSequencia antes = estadoSequencia(grande);
  for (int vez = 1; vez <= 3; ++vez) {
    SCOPED_TRACE(testing::Message() << "execução " << vez);
    const ExecucaoPrograma r = executarPrograma(
        programa, sequencia(12), grande.pasta(), SIGINT,
        [&banco](const QStringList&, qint64 pid) { return processoComArquivoAberto(pid, banco); });
    ASSERT_TRUE(r.sinalEnviado) << r.erros.toStdString();
    ASSERT_TRUE(r.terminou) << r.erros.toStdString();
    EXPECT_TRUE(r.saidaNormal) << "o programa caiu\n" << r.erros.toStdString();
    EXPECT_EQ(r.codigo, 3) << r.erros.toStdString();
    EXPECT_EQ(r.linhasErros(), QStringList{QStringLiteral("Erro: Operação Cancelada!")});
    EXPECT_TRUE(estadoSequencia(grande) == antes) << "a sequência parada mudou o banco";
  }
}
