// The command line's PAD run on the demo municipality, as a separate process: a file the
// disk refuses ends it with exit status 3 and the reason, never with the success message.
#include "GeradorDemo.h"
#include "app/banco/ConexaoFB.h"
#include "support/ImpressaoQString.h"
#include "support/ProgramaTeste.h"
#include "support/SistemaArquivosPequeno.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

using namespace mavik;
using mavik::teste::SistemaArquivosPequeno;

namespace {

constexpr int kSaidaOk = 0;
constexpr int kSaidaRecusado = 2;
constexpr int kSaidaFalha = 3;
const QString kSucesso = QStringLiteral("Arquivos Gerados Com Sucesso!");

struct Execucao {
  int saida = -1;
  QString texto;  // stdout and stderr together
};

class ComandoPAD : public ::testing::Test {
 protected:
  // One demo for the program; the command opens its database itself, so no connection
  // of this process stays open on it.
  static void SetUpTestSuite() {
    municipio_ = new teste::DemoParaPrograma;
    demo_ = &municipio_->demo();
    pasta_ = new QDir(municipio_->pasta());
    QDir().mkpath(pasta_->filePath(QStringLiteral("trabalho")));
  }
  static void TearDownTestSuite() {
    delete pasta_;
    delete municipio_;
  }

  // December of an entity, the files asked for (all available ones when `arquivos` is empty).
  static Execucao dezembro(const QString& entidade, const QString& arquivos) {
    QProcess p;
    p.setWorkingDirectory(pasta_->filePath(QStringLiteral("trabalho")));
    p.setProcessChannelMode(QProcess::MergedChannels);
    QStringList argumentos{QStringLiteral("--config"),
                           demo_->klovIni,
                           QStringLiteral("pad"),
                           QStringLiteral("--mes"),
                           QStringLiteral("12"),
                           QStringLiteral("--entidade"),
                           entidade};
    if (!arquivos.isEmpty()) argumentos << QStringLiteral("--arquivos") << arquivos;
    p.start(teste::caminhoPrograma(QStringLiteral("mavik-cli")), argumentos);
    p.waitForFinished(-1);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
  }
  // December of the council (entity 2), commitments only.
  static Execucao empenhoDaCamara() { return dezembro(QStringLiteral("2"), QStringLiteral("EMPENHO")); }
  static QString pastaEmpenho() { return demo_->pastaSaidaPad + QStringLiteral("/2025_MES_12/UG_2"); }
  static QString empenho() { return pastaEmpenho() + QStringLiteral("/EMPENHO.TXT"); }
  static QString recusa(const QString& motivo) {
    return QStringLiteral("Não foi possível gravar o arquivo ") + QDir::toNativeSeparators(empenho()) +
           QStringLiteral(": ") + motivo;
  }

  // The demo in a temporary folder of its own (the demo is its "demo" subfolder).
  static inline teste::DemoParaPrograma* municipio_ = nullptr;
  static inline const demo::ResultadoDemo* demo_ = nullptr;
  static inline QDir* pasta_ = nullptr;
};

// A PAD run of the command on the demo: `escolha` is "--entidade N" or "--grupo N" as two
// arguments.
Execucao padDoDemo(const QString& klovIni, const QString& trabalho, const QString& mes,
                   const QStringList& escolha, const QString& arquivos) {
  QProcess p;
  p.setWorkingDirectory(trabalho);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(
      teste::caminhoPrograma(QStringLiteral("mavik-cli")),
      QStringList{QStringLiteral("--config"), klovIni, QStringLiteral("pad"), QStringLiteral("--mes"), mes} +
          escolha + QStringList{QStringLiteral("--arquivos"), arquivos});
  p.waitForFinished(-1);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

QByteArray ler(const QString& nome) {
  QFile f(nome);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

}  // namespace

// The trial balances of the city hall and of the group: both written in December, the
// closing one left out in November though asked for.
TEST_F(ComandoPAD, BalancetesSoComEncerramentoEmDezembro) {
  const QString arquivos = QStringLiteral("BAL_VER,BVER_ENC");
  const struct {
    QStringList escolha;
    QString pasta;
  } escopos[] = {{{QStringLiteral("--entidade"), QStringLiteral("1")}, QStringLiteral("UG_1")},
                 {{QStringLiteral("--grupo"), QStringLiteral("1")}, QStringLiteral("GRUPO_1")}};
  for (const auto& e : escopos) {
    SCOPED_TRACE(e.pasta.toStdString());
    for (const QString& mes : {QStringLiteral("12"), QStringLiteral("11")}) {
      const QString pasta = demo_->pastaSaidaPad + QStringLiteral("/2025_MES_") + mes + u'/' + e.pasta;
      QDir(pasta).removeRecursively();
      const Execucao r =
          padDoDemo(demo_->klovIni, pasta_->filePath(QStringLiteral("trabalho")), mes, e.escolha, arquivos);
      EXPECT_EQ(r.saida, kSaidaOk) << r.texto.toStdString();
      EXPECT_TRUE(r.texto.contains(kSucesso)) << r.texto.toStdString();
      EXPECT_TRUE(QFileInfo::exists(pasta + QStringLiteral("/BAL_VER.TXT"))) << mes.toStdString();
      EXPECT_EQ(QFileInfo::exists(pasta + QStringLiteral("/BVER_ENC.TXT")), mes == u"12")
          << mes.toStdString();
    }
  }
}

// The same run with room to write, then with a folder where the file goes.
TEST_F(ComandoPAD, ArquivoRecusadoSaiComFalha) {
  QDir(pastaEmpenho()).removeRecursively();
  const Execucao livre = empenhoDaCamara();
  EXPECT_EQ(livre.saida, kSaidaOk) << livre.texto.toStdString();
  EXPECT_TRUE(livre.texto.contains(kSucesso)) << livre.texto.toStdString();
  EXPECT_TRUE(ler(empenho()).split('\n').last().startsWith("FINALIZADOR"));

  QFile::remove(empenho());
  ASSERT_TRUE(QDir().mkpath(empenho()));
  const Execucao pasta = empenhoDaCamara();
  EXPECT_EQ(pasta.saida, kSaidaFalha);
  EXPECT_TRUE(pasta.texto.contains(recusa(QStringLiteral("o destino é uma pasta"))))
      << pasta.texto.toStdString();
  EXPECT_FALSE(pasta.texto.contains(kSucesso));
  QDir(empenho()).removeRecursively();
}

// A small disk in place of the output folder, with room for all of the file but its
// last page: the first 16 KiB of the write buffer go out, the rest is refused when the
// file is put in place. The previous file stays as it was, no temporary file is left.
TEST_F(ComandoPAD, DiscoCheioSaiComFalha) {
  SistemaArquivosPequeno disco(128, demo_->pastaSaidaPad);
  if (!disco.disponivel()) GTEST_SKIP() << disco.motivo().toStdString();
  const Execucao livre = empenhoDaCamara();
  ASSERT_EQ(livre.saida, kSaidaOk) << livre.texto.toStdString();
  const qint64 livres = (QFileInfo(empenho()).size() - 1) / 4096 * 4096;
  ASSERT_GT(livres, 16384);
  const QByteArray anterior = "ANTIGO\r\nFINALIZADOR0000000000";
  {
    QFile f(empenho());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(anterior), anterior.size());
  }
  ASSERT_TRUE(disco.encher(livres));
  const Execucao cheio = empenhoDaCamara();
  EXPECT_EQ(cheio.saida, kSaidaFalha);
  EXPECT_TRUE(cheio.texto.contains(recusa(QStringLiteral("sem espaço em disco"))))
      << cheio.texto.toStdString();
  EXPECT_FALSE(cheio.texto.contains(kSucesso));
  EXPECT_EQ(ler(empenho()).toStdString(), anterior.toStdString());
  EXPECT_EQ(QDir(pastaEmpenho()).entryList(QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("EMPENHO.TXT")});
}

// The demo's ledger has no accounting sequence yet: the journal is refused before any
// file is written, with the reason, and the status says so.
TEST_F(ComandoPAD, DiarioSemSequenciaContabilRecusado) {
  const QString pasta = demo_->pastaSaidaPad + QStringLiteral("/2025_MES_12/UG_1");
  QDir(pasta).removeRecursively();
  const Execucao r = dezembro(QStringLiteral("1"), QStringLiteral("RD_EXTRA,TCE_4111"));
  EXPECT_EQ(r.saida, kSaidaRecusado) << r.texto.toStdString();
  EXPECT_TRUE(r.texto.contains(QStringLiteral(
      "O registro TCE_4111, esta marcado para geração, porém existem lançamentos sem Sequêncial Contábil "
      "gerado, acesse Menu Principal -> Configuração -> Sequência Contábil!")))
      << r.texto.toStdString();
  EXPECT_FALSE(r.texto.contains(kSucesso));
  EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/TCE_4111.TXT")));
  EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/RD_EXTRA.TXT")));
}

// The Conferência of the folder follows the run's output; a file left there by another
// program that breaks its frame gives findings, and the run's exit status stays that of
// the run.
TEST_F(ComandoPAD, ConferenciaDepoisDoLogSemMudarASaida) {
  ASSERT_TRUE(QDir().mkpath(pastaEmpenho()));
  QFile estranho(pastaEmpenho() + QStringLiteral("/CTA_OPER.TXT"));
  ASSERT_TRUE(estranho.open(QIODevice::WriteOnly));
  estranho.write("CABECALHO CURTO\r\nREGISTRO\r\nFINALIZADOR0000000001");
  estranho.close();
  const Execucao r = empenhoDaCamara();
  QFile::remove(estranho.fileName());
  EXPECT_EQ(r.saida, kSaidaOk) << r.texto.toStdString();
  const qsizetype conferencia = r.texto.indexOf(QStringLiteral("Conferência da pasta "));
  ASSERT_GE(conferencia, 0) << r.texto.toStdString();
  EXPECT_GT(conferencia, r.texto.indexOf(kSucesso));
  EXPECT_TRUE(r.texto.contains(QStringLiteral("[APROVADA] Estrutura de EMPENHO.TXT")))
      << r.texto.toStdString();
  EXPECT_TRUE(r.texto.contains(QStringLiteral("[COM ACHADOS] Estrutura de CTA_OPER.TXT")))
      << r.texto.toStdString();
  // Before it, the summary of the run's own files: EMPENHO with as many records as its
  // trailer counts, and not the file the run did not write.
  const qsizetype resumo = r.texto.indexOf(QStringLiteral("Resumo da geração (1 arquivo(s)):"));
  ASSERT_GE(resumo, 0) << r.texto.toStdString();
  EXPECT_LT(resumo, conferencia);
  QFile empenho(pastaEmpenho() + QStringLiteral("/EMPENHO.TXT"));
  ASSERT_TRUE(empenho.open(QIODevice::ReadOnly));
  const QByteArray bytes = empenho.readAll();
  const qint64 registros = bytes.mid(bytes.lastIndexOf("FINALIZADOR") + 11).toLongLong();
  EXPECT_GT(registros, 0);
  EXPECT_TRUE(r.texto.contains(QStringLiteral("  EMPENHO.TXT: %1 registro(s); empenhado ").arg(registros)))
      << r.texto.toStdString();
  EXPECT_FALSE(r.texto.mid(resumo, conferencia - resumo).contains(QStringLiteral("CTA_OPER")));
}

// A finding of the checks before the run alone (a revenue entry typed a day after its
// receipt): the run ends with success and exit 0, and the finding is printed.
TEST_F(ComandoPAD, EntradaDasVerificacoesSozinhaTerminaComSucesso) {
  QVariantList chave;
  auto deslocarLancamento = [&chave](int dias) {
    ConexaoFB c;
    c.definirBanco(demo_->bancoAtual);
    c.definirCredenciais(Credenciais::doAmbiente());
    c.abrir();
    if (chave.isEmpty()) {
      QSqlQuery q = c.consultar(QStringLiteral(
          "SELECT FIRST 1 L.FICHA, L.NLANC FROM RECEIT L JOIN RECDIS R ON R.FICHA = L.FICHA "
          "WHERE R.EMPRESA = 1 AND L.DTLAN = L.DTREC AND L.DTREC <= '2025-12-30' ORDER BY L.FICHA, L.NLANC"));
      if (!q.next()) return;
      chave = {q.value(0), q.value(1)};
    }
    c.executar(QStringLiteral("UPDATE RECEIT SET DTLAN = DTLAN + %1 WHERE FICHA = ? AND NLANC = ?").arg(dias),
               chave);
    c.fechar();
  };
  deslocarLancamento(1);
  ASSERT_EQ(chave.size(), 2) << "the demo has no revenue entry of entity 1";
  const Execucao r = dezembro(QStringLiteral("1"), QStringLiteral("EMPENHO"));
  deslocarLancamento(-1);

  EXPECT_EQ(r.saida, kSaidaOk) << r.texto.toStdString();
  EXPECT_TRUE(r.texto.contains(kSucesso)) << r.texto.toStdString();
  const qsizetype titulo =
      r.texto.indexOf(QStringLiteral("Ocorrências das verificações anteriores à geração:"));
  ASSERT_GE(titulo, 0) << r.texto.toStdString();
  EXPECT_GT(r.texto.indexOf(QStringLiteral("TIPO: RECEITA\nID: FICHA: ") + chave[0].toString() +
                            QStringLiteral(", N lançamento: ") + chave[1].toString() +
                            QStringLiteral("\nERRO: Data de Lançamento da Receita diferente da Data "
                                           "Recebimento")),
            titulo)
      << r.texto.toStdString();
}

// The demo has no previous year imported: by default the previous-period files are left
// out with a notice, so the run is not refused for the previous-year folder (only, here,
// for the journal's missing sequence); asked for by name, the folder is required.
TEST_F(ComandoPAD, AnteriorDeFonteSemImportacao) {
  const Execucao todos = dezembro(QStringLiteral("1"), QString());
  EXPECT_TRUE(
      todos.texto.contains(QStringLiteral("Sem arquivos do ano anterior importados nem --pasta-ant: "
                                          "BREC_ANT, REC_ANT, BRUB_ANT, BVER_ANT, BVMOVANT não serão "
                                          "gerados.")))
      << todos.texto.toStdString();
  EXPECT_FALSE(todos.texto.contains(QStringLiteral("não encontrado ou inacessível")))
      << todos.texto.toStdString();

  const Execucao pedido = dezembro(QStringLiteral("1"), QStringLiteral("BVER_ANT"));
  EXPECT_EQ(pedido.saida, kSaidaRecusado) << pedido.texto.toStdString();
  EXPECT_TRUE(pedido.texto.contains(QStringLiteral("não encontrado ou inacessível!")))
      << pedido.texto.toStdString();
}

// The list of entities sent to a full disk: a failure, never exit 0 with half a list.
TEST_F(ComandoPAD, EntidadesComDiscoCheioSaiComFalha) {
  if (!QFile::exists(QStringLiteral("/dev/full"))) GTEST_SKIP() << "sem /dev/full";
  QProcess p;
  p.setWorkingDirectory(pasta_->filePath(QStringLiteral("trabalho")));
  p.setStandardOutputFile(QStringLiteral("/dev/full"));
  p.start(teste::caminhoPrograma(QStringLiteral("mavik-cli")),
          {QStringLiteral("--config"), demo_->klovIni, QStringLiteral("entidades")});
  ASSERT_TRUE(p.waitForFinished(120000));
  EXPECT_EQ(p.exitCode(), kSaidaFalha);
  EXPECT_TRUE(QString::fromLocal8Bit(p.readAllStandardError())
                  .contains(QStringLiteral("Não foi possível gravar a saída do comando")));
}

// Without last year's auxiliary registers, the register files list this year's codes
// only: the end of the run says how to import them. Once imported, the codes of the
// commitments carried over are there under their year and the advice is gone. (Last:
// the import stays in the demo.)
TEST_F(ComandoPAD, CadastrosSemOsCodigosDosRestosDizemComoImportar) {
  const QString arquivos = QStringLiteral("EMPENHO,ORGAO,UNIORCAM");
  const QString conselho = QStringLiteral(
      "nenhum arquivo auxiliar foi importado para esta escolha. Importe os arquivos auxiliares transmitidos "
      "em dezembro de 2024 (na tela do PAD: F7 e \"Arquivos Auxiliares\"; na linha de comando: mavik-cli "
      "auxiliares --entidade 1 --pasta PASTA_DE_DEZEMBRO_DE_2024) e gere os arquivos de novo.");
  const QString regra = QStringLiteral("Órgãos e unidades em ORGAO e UNIORCAM, por ano");
  const Execucao sem = dezembro(QStringLiteral("1"), arquivos);
  EXPECT_EQ(sem.saida, kSaidaOk) << sem.texto.toStdString();
  EXPECT_TRUE(sem.texto.contains(conselho)) << sem.texto.toStdString();
  EXPECT_TRUE(sem.texto.contains(QStringLiteral("[COM ACHADOS] ") + regra)) << sem.texto.toStdString();

  QProcess importacao;
  importacao.setWorkingDirectory(pasta_->filePath(QStringLiteral("trabalho")));
  importacao.setProcessChannelMode(QProcess::MergedChannels);
  importacao.start(
      teste::caminhoPrograma(QStringLiteral("mavik-cli")),
      {QStringLiteral("--config"), demo_->klovIni, QStringLiteral("auxiliares"), QStringLiteral("--entidade"),
       QStringLiteral("1"), QStringLiteral("--pasta"), demo_->pastaAnoAnterior + QStringLiteral("/UG_1")});
  ASSERT_TRUE(importacao.waitForFinished(300000));
  ASSERT_EQ(importacao.exitCode(), kSaidaOk) << importacao.readAll().toStdString();

  const Execucao com = dezembro(QStringLiteral("1"), arquivos);
  EXPECT_EQ(com.saida, kSaidaOk) << com.texto.toStdString();
  EXPECT_FALSE(com.texto.contains(conselho)) << com.texto.toStdString();
  EXPECT_TRUE(com.texto.contains(QStringLiteral("[APROVADA] ") + regra)) << com.texto.toStdString();
}
