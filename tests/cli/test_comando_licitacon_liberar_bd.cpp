// Send status on the demo through the command line: a run marks what it reported and is
// finished (checked against the files and the database by queries of the test's own),
// a later run leaves it out, licitacon-liberar brings it back; a PDF the compression
// cannot read fails the run with exit 3 and nothing marked.
#include "GeradorDemo.h"
#include "app/banco/ConexaoFB.h"
#include "support/ImpressaoQString.h"
#include "support/LinhasConsulta.h"
#include "support/ProgramaTeste.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>

using namespace mavik;

namespace {

struct Execucao {
  int saida = -1;
  QString texto;
};

class LiberarLicitacon : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    municipio_ = new teste::DemoParaPrograma;
    demo_ = &municipio_->demo();
    QDir().mkpath(municipio_->pasta() + QStringLiteral("/appdata"));
  }
  static void TearDownTestSuite() { delete municipio_; }

  static Execucao cli(const QStringList& argumentos) {
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("APPDATA"), municipio_->pasta() + QStringLiteral("/appdata"));
    p.setProcessEnvironment(ambiente);
    p.setWorkingDirectory(municipio_->pasta());
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(teste::caminhoPrograma(QStringLiteral("mavik-cli")),
            QStringList{QStringLiteral("--config"), demo_->klovIni} + argumentos);
    p.waitForFinished(-1);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
  }
  static QString pasta(const QString& nome) { return municipio_->pasta() + QLatin1Char('/') + nome; }
  static Execucao gerar(const QString& data, const QString& nomePasta) {
    return cli({QStringLiteral("licitacon"), QStringLiteral("--data"), data, QStringLiteral("--entidade"),
                QStringLiteral("1"), QStringLiteral("--pasta"), pasta(nomePasta)});
  }
  // The database is opened only between runs of the program.
  static QStringList consulta(const QString& sql) {
    ConexaoFB c;
    c.definirBanco(demo_->bancoAtual);
    c.definirCredenciais(Credenciais::doAmbiente());
    c.abrir();
    const QStringList r = teste::linhasDaConsulta(c, sql);
    c.fechar();
    return r;
  }
  static void executar(const QString& sql, const QVariantList& valores = {}) {
    ConexaoFB c;
    c.definirBanco(demo_->bancoAtual);
    c.definirCredenciais(Credenciais::doAmbiente());
    c.abrir();
    c.executar(sql, valores);
    c.fechar();
  }
  // Fields `a` and `b` (1-based) of every detail line of a file; empty when it is absent.
  static QSet<QString> chavesDoArquivo(const QString& nomePasta, const QString& arquivo, int a, int b) {
    QFile f(QDir(pasta(nomePasta)).filePath(arquivo));
    QSet<QString> r;
    if (!f.open(QIODevice::ReadOnly)) return r;
    const QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    for (const QString& l : linhas.mid(1)) {
      const QStringList c = l.split(QLatin1Char('|'));
      r.insert(c.value(a - 1) + QLatin1Char('/') + c.value(b - 1));
    }
    return r;
  }
  // What a run at `data` written into `nomePasta` must have marked, worked out from its
  // files and the closing events: procurements by NUMPRO/ANOMOD of LICITACAO.TXT (absent
  // while that file is not written), contracts by number/year of CONTRATO.TXT.
  static QStringList esperados(const QString& nomePasta, const QString& dataIso) {
    const QSet<QString> licitacoes = chavesDoArquivo(nomePasta, QStringLiteral("LICITACAO.TXT"), 1, 2);
    const QSet<QString> contratos = chavesDoArquivo(nomePasta, QStringLiteral("CONTRATO.TXT"), 4, 5);
    QStringList r;
    for (const QString& l :
         consulta(QStringLiteral(
                      "SELECT DISTINCT 'L' || z.NLICITACAO, TRIM(a.NUMPRO) || '/' || a.ANOMOD FROM CADLIC a "
                      "JOIN CADLICITACAO z ON z.NUMLIC = a.NUMLIC JOIN MAVIK_EVENTO e ON e.TIPO = 'L' AND "
                      "e.NUMLIC = "
                      "z.NLICITACAO WHERE a.EMPRESA = 1 AND e.TIPO_EVENTO IN "
                      "('ANO','ENC','EFI','EFH','EFC','REO') "
                      "AND e.DT_EVENTO <= '%1'")
                      .arg(dataIso)))
      if (licitacoes.contains(l.section(QLatin1Char('|'), 1))) r << l.section(QLatin1Char('|'), 0, 0);
    for (const QString& k :
         consulta(QStringLiteral(
                      "SELECT DISTINCT 'C' || a.CODIGO, SUBSTRING(a.CODIGO FROM 1 FOR 4) || '/' || a.ANO "
                      "FROM CONTRATOS a "
                      "JOIN MAVIK_EVENTO e ON e.TIPO = 'C' AND e.CONTRATO = a.CODIGO WHERE a.EMPRESA = 1 "
                      "AND e.TIPO_EVENTO IN ('CON','RES','AOC','ADC') AND e.DT_EVENTO <= '%1'")
                      .arg(dataIso)))
      if (contratos.contains(k.section(QLatin1Char('|'), 1))) r << k.section(QLatin1Char('|'), 0, 0);
    r.sort();
    return r;
  }
  // What the database says is marked with the date.
  static QStringList marcados(const QString& dataIso) {
    QStringList r = consulta(
        QStringLiteral(
            "SELECT 'L' || NLICITACAO FROM CADLICITACAO WHERE ENVIOU_TCE = 'S' AND DTENVIO_TCE = '%1' "
            "UNION SELECT 'C' || CODIGO FROM CONTRATOS WHERE ENVIOU_TCE = 'S' AND DTENVIO_TCE = '%1'")
            .arg(dataIso));
    r.sort();
    return r;
  }

  static inline teste::DemoParaPrograma* municipio_ = nullptr;
  static inline const demo::ResultadoDemo* demo_ = nullptr;
};

}  // namespace

TEST_F(LiberarLicitacon, MarcaOsEncerradosReportadosELiberarTrazDeVolta) {
  const Execucao maio = gerar(QStringLiteral("31/05/2025"), QStringLiteral("maio"));
  ASSERT_TRUE(maio.saida == 0 || maio.saida == 1) << maio.texto.toStdString();
  const QStringList esperadoMaio = esperados(QStringLiteral("maio"), QStringLiteral("2025-05-31"));
  // The contract concluded on 20/05 is among them; the one amended in September is not.
  EXPECT_TRUE(esperadoMaio.contains(QStringLiteral("C0901/25")));
  EXPECT_FALSE(esperadoMaio.contains(QStringLiteral("C0902/25")));
  EXPECT_EQ(marcados(QStringLiteral("2025-05-31")), esperadoMaio);
  // The set it wrote passes the check of the written files.
  const Execucao conferencia =
      cli({QStringLiteral("licitacon"), QStringLiteral("--data"), QStringLiteral("31/05/2025"),
           QStringLiteral("--entidade"), QStringLiteral("1"), QStringLiteral("--pasta"),
           pasta(QStringLiteral("maio")), QStringLiteral("--verificar")});
  EXPECT_EQ(conferencia.saida, 0) << conferencia.texto.toStdString();
  EXPECT_TRUE(conferencia.texto.contains(QStringLiteral("Conferência dos arquivos gravados em ")));
  EXPECT_TRUE(conferencia.texto.contains(QStringLiteral("Nenhum problema encontrado.")));

  // June leaves them out and keeps their date.
  const Execucao junho = gerar(QStringLiteral("30/06/2025"), QStringLiteral("junho"));
  ASSERT_TRUE(junho.saida == 0 || junho.saida == 1) << junho.texto.toStdString();
  EXPECT_FALSE(chavesDoArquivo(QStringLiteral("junho"), QStringLiteral("CONTRATO.TXT"), 4, 5)
                   .contains(QStringLiteral("0901/2025")));
  EXPECT_EQ(marcados(QStringLiteral("2025-05-31")), esperadoMaio);
  EXPECT_TRUE(marcados(QStringLiteral("2025-06-30")).isEmpty());

  // One date missing: refused, nothing released.
  const Execucao semAte = cli({QStringLiteral("licitacon-liberar"), QStringLiteral("--todas"),
                               QStringLiteral("--de"), QStringLiteral("01/05/2025")});
  EXPECT_EQ(semAte.saida, 2);
  EXPECT_TRUE(
      semAte.texto.contains(QStringLiteral("Período \"De\" e \"Até\" por Data de Envio obrigatório")));
  EXPECT_EQ(marcados(QStringLiteral("2025-05-31")), esperadoMaio);

  // A quote in the key is a key that does not exist.
  const Execucao aspa = cli({QStringLiteral("licitacon-liberar"), QStringLiteral("--contrato"),
                             QStringLiteral("0901/25' OR '1'='1")});
  EXPECT_EQ(aspa.saida, 2);
  EXPECT_TRUE(aspa.texto.contains(QStringLiteral("Contrato não Enviado ao TCE!!!")));
  EXPECT_EQ(marcados(QStringLiteral("2025-05-31")), esperadoMaio);

  // The whole period released: June's run reports them again and marks them with its date.
  const Execucao todas =
      cli({QStringLiteral("licitacon-liberar"), QStringLiteral("--todas"), QStringLiteral("--de"),
           QStringLiteral("01/05/2025"), QStringLiteral("--ate"), QStringLiteral("31/05/2025")});
  EXPECT_EQ(todas.saida, 0) << todas.texto.toStdString();
  EXPECT_TRUE(marcados(QStringLiteral("2025-05-31")).isEmpty());
  const Execucao denovo = gerar(QStringLiteral("30/06/2025"), QStringLiteral("junho2"));
  ASSERT_TRUE(denovo.saida == 0 || denovo.saida == 1) << denovo.texto.toStdString();
  EXPECT_TRUE(chavesDoArquivo(QStringLiteral("junho2"), QStringLiteral("CONTRATO.TXT"), 4, 5)
                  .contains(QStringLiteral("0901/2025")));
  EXPECT_EQ(marcados(QStringLiteral("2025-06-30")),
            esperados(QStringLiteral("junho2"), QStringLiteral("2025-06-30")));

  // One contract by its code.
  const Execucao um =
      cli({QStringLiteral("licitacon-liberar"), QStringLiteral("--contrato"), QStringLiteral("0901/25")});
  EXPECT_EQ(um.saida, 0) << um.texto.toStdString();
  EXPECT_EQ(
      consulta(QStringLiteral("SELECT ENVIOU_TCE, DTENVIO_TCE FROM CONTRATOS WHERE CODIGO = '0901/25'")),
      QStringList{QStringLiteral("|")});
  // Leave the demo as it was for the next test.
  EXPECT_EQ(cli({QStringLiteral("licitacon-liberar"), QStringLiteral("--todas"), QStringLiteral("--de"),
                 QStringLiteral("01/01/2025"), QStringLiteral("--ate"), QStringLiteral("31/12/2025")})
                .saida,
            0);
}

TEST_F(LiberarLicitacon, ComCompressaoPdfIlegivelSai3ENadaMarcado) {
  executar(QStringLiteral("UPDATE MAVIK_PARAM SET COMPRIMIR_ARQ_PDF = 'S'"));
  const QStringList antes =
      consulta(QStringLiteral("SELECT NLICITACAO, ENVIOU_TCE, DTENVIO_TCE FROM CADLICITACAO UNION ALL "
                              "SELECT CODIGO, ENVIOU_TCE, DTENVIO_TCE FROM CONTRATOS"));
  const QByteArray ruim = QByteArray("%PDF-1.4\nilegível\n") + QByteArray(3000, 'x');
  executar(QStringLiteral("UPDATE COMISSAO SET ARQDIGITAL = ? WHERE CODCOMISS = 2"), {ruim});

  const Execucao e = gerar(QStringLiteral("31/05/2025"), QStringLiteral("ruim"));
  EXPECT_EQ(e.saida, 3) << e.texto.toStdString();
  EXPECT_TRUE(e.texto.contains(QStringLiteral("Erro converter. Código:1"))) << e.texto.toStdString();
  EXPECT_EQ(consulta(QStringLiteral("SELECT NLICITACAO, ENVIOU_TCE, DTENVIO_TCE FROM CADLICITACAO UNION ALL "
                                    "SELECT CODIGO, ENVIOU_TCE, DTENVIO_TCE FROM CONTRATOS")),
            antes);
  QFile original(QDir(pasta(QStringLiteral("ruim"))).filePath(QStringLiteral("Comissao_2_7-2025.pdf")));
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  EXPECT_EQ(original.readAll(), ruim);

  // With readable documents the run compresses, keeps the small ones as they were and
  // leaves nothing temporary.
  executar(
      QStringLiteral("UPDATE COMISSAO SET ARQDIGITAL = (SELECT ARQDIGITAL FROM COMISSAO WHERE CODCOMISS = 1) "
                     "WHERE CODCOMISS = 2"));
  const Execucao boa = gerar(QStringLiteral("31/05/2025"), QStringLiteral("boa"));
  EXPECT_TRUE(boa.saida == 0 || boa.saida == 1) << boa.texto.toStdString();
  const QDir saida(pasta(QStringLiteral("boa")));
  EXPECT_TRUE(saida.entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden).isEmpty());
  const QStringList atos =
      consulta(QStringLiteral("SELECT CODCOMISS, PORTARIA FROM COMISSAO WHERE EMPRESA = 1 ORDER BY 1"));
  ASSERT_FALSE(atos.isEmpty());
  for (const QString& a : atos) {
    const QString codigo = a.section(QLatin1Char('|'), 0, 0);
    const QString nome =
        QStringLiteral("Comissao_%1_%2.pdf").arg(codigo, a.section(QLatin1Char('|'), 1).replace(u'/', u'-'));
    QFile f(saida.filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    ConexaoFB c;
    c.definirBanco(demo_->bancoAtual);
    c.definirCredenciais(Credenciais::doAmbiente());
    c.abrir();
    EXPECT_EQ(f.readAll(),
              c.valor(QStringLiteral("SELECT ARQDIGITAL FROM COMISSAO WHERE CODCOMISS = ?"), {codigo.toInt()})
                  .toByteArray())
        << nome.toStdString();
    c.fechar();
  }
  // The demo's scanned homologation (procurement 9501, an uncompressed page image) shrinks
  // and is still a whole PDF.
  ConexaoFB c;
  c.definirBanco(demo_->bancoAtual);
  c.definirCredenciais(Credenciais::doAmbiente());
  c.abrir();
  const QByteArray digitalizada =
      c.valor(
           QStringLiteral("SELECT d.ARQDIGITAL FROM MAVIK_DOCUMENTO d JOIN MAVIK_EVENTO e ON e.CODEVENTO = "
                          "d.CODEVENTO WHERE e.NUMLIC = 9501 AND e.TIPO_EVENTO = 'HOM'"))
          .toByteArray();
  c.fechar();
  ASSERT_GT(digitalizada.size(), 500000);
  QFile homologacao(saida.filePath(QStringLiteral("Licitacao_9501_3.pdf")));
  ASSERT_TRUE(homologacao.open(QIODevice::ReadOnly));
  const QByteArray comprimida = homologacao.readAll();
  EXPECT_LT(comprimida.size(), digitalizada.size() / 2);
  EXPECT_TRUE(comprimida.startsWith("%PDF-"));
  EXPECT_TRUE(comprimida.trimmed().endsWith("%%EOF"));
  executar(QStringLiteral("UPDATE MAVIK_PARAM SET COMPRIMIR_ARQ_PDF = 'N'"));
}
