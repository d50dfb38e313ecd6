// The main job on a fresh demo: last year's December files, which the demo wrote as
// transmitted, imported through the command line for the city hall and for the group,
// then the whole PAD set of December written. Every line has its layout's width and the
// previous-period files keep their relations to last year's files.
#include "GeradorDemo.h"
#include "pad/conferencia/LayoutsPAD.h"
#include "support/ArquivoPADLido.h"
#include "support/ProgramaTeste.h"
#include "support/RelacoesAnterior.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>

using namespace mavik;

namespace {

struct Execucao {
  int saida = -1;
  QString texto;  // stdout and stderr together
};

class AnoAnteriorDemo : public ::testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() {
    municipio_ = new teste::DemoParaPrograma;
    // As the main job does: the accounting sequence of the year, which TCE_4111 needs.
    for (int mes = 1; mes <= 12; ++mes) {
      const Execucao e = executar({QStringLiteral("sequencia"), QStringLiteral("--mes"), QString::number(mes),
                                   QStringLiteral("--grupo"), QStringLiteral("1")});
      ASSERT_EQ(e.saida, 0) << mes << ": " << e.texto.toStdString();
    }
  }
  static void TearDownTestSuite() {
    delete municipio_;
    municipio_ = nullptr;
  }
  static Execucao executar(const QStringList& argumentos) {
    QProcess p;
    p.setWorkingDirectory(municipio_->pasta());
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(teste::caminhoPrograma(QStringLiteral("mavik-cli")),
            QStringList{QStringLiteral("--config"), municipio_->demo().klovIni} + argumentos);
    p.waitForFinished(-1);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
  }

  static teste::DemoParaPrograma* municipio_;
};

teste::DemoParaPrograma* AnoAnteriorDemo::municipio_ = nullptr;

// "--entidade 1" writes UG_1, "--grupo 1" GRUPO_1.
TEST_P(AnoAnteriorDemo, ImportaEGeraOConjuntoInteiro) {
  const QString opcao = QString::fromLatin1(GetParam());
  const QString subpasta = opcao == u"--entidade" ? QStringLiteral("UG_1") : QStringLiteral("GRUPO_1");
  const demo::ResultadoDemo& d = municipio_->demo();
  ASSERT_FALSE(d.pastaAnoAnterior.isEmpty());
  const QString anterior = d.pastaAnoAnterior + QLatin1Char('/') + subpasta;

  const Execucao imp =
      executar({QStringLiteral("anterior"), opcao, QStringLiteral("1"), QStringLiteral("--pasta"), anterior});
  ASSERT_EQ(imp.saida, 0) << imp.texto.toStdString();

  const Execucao pad = executar(
      {QStringLiteral("pad"), QStringLiteral("--mes"), QStringLiteral("12"), opcao, QStringLiteral("1")});
  ASSERT_TRUE(pad.saida == 0 || pad.saida == 1) << pad.texto.toStdString();
  const QString pasta = d.pastaSaidaPad + QStringLiteral("/2025_MES_12/") + subpasta;
  EXPECT_TRUE(pad.texto.contains(QStringLiteral("Arquivos gravados em ") + QDir::toNativeSeparators(pasta)))
      << pad.texto.toStdString();

  // The whole set: every item of the run's list (TCE_4111 with CADASTRO and LEIAME), each
  // line of the width of its layout.
  QStringList esperados{QStringLiteral("EMPENHO"),  QStringLiteral("LIQUIDAC"),  QStringLiteral("PAGAMENT"),
                        QStringLiteral("BAL_REC"),  QStringLiteral("RECEITA"),   QStringLiteral("BAL_DESP"),
                        QStringLiteral("BAL_VER"),  QStringLiteral("BVER_ENC"),  QStringLiteral("RD_EXTRA"),
                        QStringLiteral("DECRETO"),  QStringLiteral("ORGAO"),     QStringLiteral("UNIORCAM"),
                        QStringLiteral("FUNCAO"),   QStringLiteral("SUBFUNCAO"), QStringLiteral("PROGRAMA"),
                        QStringLiteral("PROJATIV"), QStringLiteral("RUBRICA"),   QStringLiteral("RECURSO"),
                        QStringLiteral("CREDOR"),   QStringLiteral("CTA_DISP"),  QStringLiteral("CTA_OPER"),
                        QStringLiteral("BREC_ANT"), QStringLiteral("REC_ANT"),   QStringLiteral("BRUB_ANT"),
                        QStringLiteral("BVER_ANT"), QStringLiteral("BVMOVANT"),  QStringLiteral("TCE_4111"),
                        QStringLiteral("CADASTRO"), QStringLiteral("LEIAME")};
  for (const QString& nome : esperados) {
    SCOPED_TRACE(nome.toStdString());
    const teste::ArquivoPADLido a = teste::ArquivoPADLido::ler(pasta + QLatin1Char('/') + nome + ".TXT");
    ASSERT_TRUE(a.existe);
    EXPECT_TRUE(a.problemas.isEmpty()) << a.problemas.join(u'\n').toStdString();
    const conferencia::LayoutArquivo* layout = conferencia::layoutsVigentes().layout(nome);
    ASSERT_NE(layout, nullptr);
    for (const QString& l : a.dados) {
      const bool larguraDoLayout =
          std::find(layout->larguras.begin(), layout->larguras.end(), l.size()) != layout->larguras.end();
      EXPECT_TRUE(larguraDoLayout) << l.size() << ": " << l.toStdString();
      if (!larguraDoLayout) break;
    }
  }
  // The previous-period files are not empty: the demo's year before has movement.
  for (const char* nome : {"BREC_ANT", "REC_ANT", "BRUB_ANT", "BVER_ANT", "BVMOVANT"})
    EXPECT_FALSE(teste::ArquivoPADLido::ler(pasta + QLatin1Char('/') + nome + ".TXT").dados.isEmpty())
        << nome;

  // The relations to last year's files; no budget line of the demo is beyond S11.
  teste::conferirArquivosAnteriores(anterior, pasta, 2024, LogErrosPAD());
  // And the run's own check of the folder agrees.
  EXPECT_TRUE(pad.texto.contains(QStringLiteral("[APROVADA] BVMOVANT contra o movimento do BVER_ANT")))
      << pad.texto.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Escolhas, AnoAnteriorDemo, ::testing::Values("--entidade", "--grupo"),
                         [](const auto& info) { return std::string(info.param + 2); });

}  // namespace
