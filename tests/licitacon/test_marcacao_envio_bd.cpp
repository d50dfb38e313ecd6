// The end of a LicitaCon run: what it reported and is finished is marked as sent, in one
// transaction, after the files and the compression; nothing when it stops before.
#include "DemoLicitacon.h"
#include "app/EscolhaEntidade.h"
#include "app/banco/EsquemaBanco.h"
#include "app/banco/Tdm.h"
#include "app/erros/Erros.h"
#include "licitacon/CompressaoPDF.h"
#include "licitacon/MarcacaoEnvio.h"
#include "licitacon/RegrasLicitacon.h"
#include "licitacon/TabelaArquivosLicitacon.h"
#include "licitacon/TdmLicitacon.h"
#include "support/BancoTeste.h"
#include "support/ImpressaoQString.h"
#include "support/InteracaoGravada.h"
#include "support/LinhasConsulta.h"
#include "support/MunicipioTeste.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <vector>

using namespace mavik;

namespace {

// The LicitaCon fixture (entity 1; procurements 10 and 17 reportable, 12 and 14 not;
// contracts 0001/25 and 0003/25 reportable, 0002/25 already sent) with closing events:
//   110 ENC 02/04 (fixture);  117 ENC on the date under test;
//   112 and 114 ENC 01/04 (finished, but never reported: R2, R4);
//   115 sent with 30/04, its purchasing record's date cleared, ENC 02/04;
//   contract 0003/25 CON 10/05, 0001/25 RES 01/06, 0002/25 (sent, never reported) CON 10/05.
struct Ambiente {
  explicit Ambiente(const QString& encerramento117 = QStringLiteral("2025-06-01"))
      : cfg(municipio.configuracao()), dm(cfg, Credenciais::doAmbiente()), lc(dm) {
    executarScript(dm.Conexao(), teste::lerFixture(QStringLiteral("licitacon_base.sql")), {});
    for (const QString& sql : {
             QStringLiteral("INSERT INTO MAVIK_EVENTO (CODEVENTO, TIPO, NUMLIC, TIPO_EVENTO, TIPO_DOCUMENTO, "
                            "SQ_EVENTO, DT_EVENTO) VALUES (80, 'L', 117, 'ENC', 'TER', 2, '%1')")
                 .arg(encerramento117),
             QStringLiteral("INSERT INTO MAVIK_EVENTO (CODEVENTO, TIPO, NUMLIC, TIPO_EVENTO, TIPO_DOCUMENTO, "
                            "SQ_EVENTO, DT_EVENTO) VALUES (81, 'L', 112, 'ENC', 'TER', 2, '2025-04-01')"),
             QStringLiteral("INSERT INTO MAVIK_EVENTO (CODEVENTO, TIPO, NUMLIC, TIPO_EVENTO, TIPO_DOCUMENTO, "
                            "SQ_EVENTO, DT_EVENTO) VALUES (82, 'L', 114, 'ENC', 'TER', 2, '2025-04-01')"),
             QStringLiteral("INSERT INTO MAVIK_EVENTO (CODEVENTO, TIPO, NUMLIC, TIPO_EVENTO, TIPO_DOCUMENTO, "
                            "SQ_EVENTO, DT_EVENTO) VALUES (83, 'L', 115, 'ENC', 'TER', 2, '2025-04-02')"),
             QStringLiteral(
                 "UPDATE CADLICITACAO SET DTENVIO_TCE = '2025-04-30', CADLIC = 'S' WHERE NLICITACAO = 115"),
             QStringLiteral(
                 "INSERT INTO MAVIK_EVENTO (CODEVENTO, TIPO, CONTRATO, TIPO_EVENTO, TIPO_DOCUMENTO, "
                 "SQ_EVENTO, DT_EVENTO) VALUES (84, 'C', '0003/25', 'CON', 'TER', 2, '2025-05-10')"),
             QStringLiteral(
                 "INSERT INTO MAVIK_EVENTO (CODEVENTO, TIPO, CONTRATO, TIPO_EVENTO, TIPO_DOCUMENTO, "
                 "SQ_EVENTO, DT_EVENTO) VALUES (85, 'C', '0001/25', 'RES', 'TER', 2, '2025-06-01')"),
             QStringLiteral(
                 "INSERT INTO MAVIK_EVENTO (CODEVENTO, TIPO, CONTRATO, TIPO_EVENTO, TIPO_DOCUMENTO, "
                 "SQ_EVENTO, DT_EVENTO) VALUES (86, 'C', '0002/25', 'CON', 'TER', 2, '2025-05-10')"),
         })
      dm.Conexao().executar(sql);
    lc.pastaExecutavel = saida.filePath(QStringLiteral("bin"));
    QDir().mkpath(lc.pastaExecutavel);
    lc.lerParametrosGerais();
    lc.ctx.dataGeracao = QDate(2025, 7, 1);
    interacao.respostas = {Resposta::Sim};
  }
  QString pasta() const { return saida.filePath(QStringLiteral("LicitaCon")); }
  SelecaoLicitacon selecao(const QString& data = QStringLiteral("31/05/2025")) const {
    return {data, kPorEntidade, QStringLiteral("1"), QString(), pasta()};
  }
  // NLICITACAO|ENVIOU_TCE|DTENVIO_TCE|CADLIC, then the purchasing record's ENVIOTCE|DTENVIO_TCE.
  QStringList licitacoes() {
    return teste::linhasDaConsulta(
        dm.Conexao(),
        QStringLiteral(
            "SELECT z.NLICITACAO, z.ENVIOU_TCE, z.DTENVIO_TCE, z.CADLIC, l.ENVIOTCE, l.DTENVIO_TCE "
            "FROM CADLICITACAO z LEFT JOIN CADLIC l ON l.NUMLIC = z.NUMLIC ORDER BY 1"));
  }
  QStringList contratos() {
    return teste::linhasDaConsulta(
        dm.Conexao(), QStringLiteral("SELECT CODIGO, ENVIOU_TCE, DTENVIO_TCE FROM CONTRATOS ORDER BY 1"));
  }

  teste::InteracaoGravada interacao;
  QTemporaryDir saida;
  teste::MunicipioTeste municipio;
  ConfiguracaoKlov cfg;
  Tdm dm;
  TdmLicitacon lc;
};

// Stands in for the LICITACAO writer of the full set: it reports what the rules select.
void licitacaoReportada(ExecucaoLicitacon& x) {
  for (const int numlic : licitacoesReportaveis(x.conexao, x.ctx, RegrasReportavel::todas()))
    x.ctx.licitacoesEscritas.insert(
        x.conexao.valor(QStringLiteral("SELECT NLICITACAO FROM CADLICITACAO WHERE NUMLIC = ?"), {numlic})
            .toInt());
}

std::vector<ArquivoLicitaconDaLista> tabelaComLicitacao() {
  std::vector<ArquivoLicitaconDaLista> t(arquivosLicitacon().begin(), arquivosLicitacon().end());
  for (ArquivoLicitaconDaLista& a : t)
    if (QByteArrayView(a.nome) == "LICITACAO.TXT") a.escritor = &licitacaoReportada;
  return t;
}

// The lines before the run, for the cases that must change nothing.
const QStringList kLicitacoesAntes{"110|N||||", "111|N||||", "112|N||||",
                                   "113|N||||", "114|N||||", "115|S|2025-04-30|S||",
                                   "116|N||||", "117|||||"};
const QStringList kContratosAntes{"0001/25|N|", "0002/25|S|", "0003/25|N|"};

}  // namespace

TEST(MarcacaoEnvio, SoOQueARodadaReportouEEstaEncerradaAteAData) {
  const struct {
    const char* encerramento117;
    const char* linha117;
  } casos[] = {
      // closed on the reference date: marked
      {"2025-05-31", "117|S|2025-05-31|S|S|2025-05-31"},
      // closed the day after: still to be reported
      {"2025-06-01", "117|||||"},
  };
  for (const auto& c : casos) {
    Ambiente a(QString::fromLatin1(c.encerramento117));
    const auto tabela = tabelaComLicitacao();
    EXPECT_EQ(a.lc.GerarArquivos(a.selecao(), tabela), ResultadoLicitacon::ComErros) << c.encerramento117;
    // 110 reported and closed on 02/04; 112 and 114 closed but never reported stay as
    // they were; 115's send date had been cleared on the purchasing side: its marks go,
    // and the next run reports it again.
    EXPECT_EQ(a.licitacoes(),
              (QStringList{"110|S|2025-05-31|S|S|2025-05-31", "111|N||||", "112|N||||", "113|N||||",
                           "114|N||||", "115|||S||", "116|N||||", QString::fromLatin1(c.linha117)}))
        << c.encerramento117;
    // 0003/25 closed on 10/05; 0001/25 only on 01/06; 0002/25 was not in CONTRATO.TXT.
    EXPECT_EQ(a.contratos(), (QStringList{"0001/25|N|", "0002/25|S|", "0003/25|S|2025-05-31"}));
    EXPECT_EQ(a.lc.ctx.contratosEscritos, (QSet<QString>{"0001/25", "0003/25"}));
  }
}

TEST(MarcacaoEnvio, UmaRodadaDepoisDoFimDeixaDeFora) {
  Ambiente a(QStringLiteral("2025-05-31"));
  const auto tabela = tabelaComLicitacao();
  ASSERT_EQ(a.lc.GerarArquivos(a.selecao(), tabela), ResultadoLicitacon::ComErros);
  // The next month: what was marked is no longer reported, and its date stays.
  a.interacao.respostas = {Resposta::Sim};
  ASSERT_EQ(a.lc.GerarArquivos(a.selecao(QStringLiteral("30/06/2025")), tabela),
            ResultadoLicitacon::ComErros);
  EXPECT_EQ(a.lc.ctx.licitacoesEscritas, (QSet<int>{115}));
  EXPECT_EQ(a.lc.ctx.contratosEscritos, (QSet<QString>{"0001/25"}));
  const QStringList l = a.licitacoes();
  EXPECT_EQ(l.first(), QStringLiteral("110|S|2025-05-31|S|S|2025-05-31"));
  EXPECT_EQ(l.last(), QStringLiteral("117|S|2025-05-31|S|S|2025-05-31"));
  // 115 reported again this time and closed: marked with the new date; 0001/25 too.
  EXPECT_EQ(l.at(5), QStringLiteral("115|S|2025-06-30|S|S|2025-06-30"));
  EXPECT_EQ(a.contratos(), (QStringList{"0001/25|S|2025-06-30", "0002/25|S|", "0003/25|S|2025-05-31"}));
}

TEST(MarcacaoEnvio, CancelarOuFalhaAntesNaoMarcaNada) {
  {
    // Cancel during the files.
    Ambiente a(QStringLiteral("2025-05-31"));
    a.interacao.cancelar = true;
    const auto tabela = tabelaComLicitacao();
    EXPECT_EQ(a.lc.GerarArquivos(a.selecao(), tabela), ResultadoLicitacon::Cancelado);
    EXPECT_EQ(a.licitacoes(), kLicitacoesAntes);
    EXPECT_EQ(a.contratos(), kContratosAntes);
  }
  if (QStandardPaths::findExecutable(programaGhostscript()).isEmpty())
    GTEST_SKIP() << "Ghostscript ausente (scripts/instalar-dependencias.sh)";
  {
    // Compression on, and the commission's document is not a PDF the interpreter can read.
    Ambiente a(QStringLiteral("2025-05-31"));
    a.dm.Conexao().executar(QStringLiteral("UPDATE MAVIK_PARAM SET COMPRIMIR_ARQ_PDF = 's'"));
    const auto tabela = tabelaComLicitacao();
    try {
      a.lc.GerarArquivos(a.selecao(), tabela);
      ADD_FAILURE() << "devia falhar";
    } catch (const ErroMavik& e) {
      EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Erro converter. Código:1")))
          << e.mensagem().toStdString();
    }
    EXPECT_EQ(a.licitacoes(), kLicitacoesAntes);
    EXPECT_EQ(a.contratos(), kContratosAntes);
    // The document is left as the run wrote it, the wait window closed.
    QFile anexo(QDir(a.pasta()).filePath(QStringLiteral("Comissao_5_12-2025.pdf")));
    ASSERT_TRUE(anexo.open(QIODevice::ReadOnly));
    EXPECT_EQ(anexo.readAll(), QByteArray("%PDF-1.4\n"));
    EXPECT_EQ(a.interacao.aguardes.last(), QString());
  }
  {
    // With a good document the same run compresses and marks.
    Ambiente a(QStringLiteral("2025-05-31"));
    a.dm.Conexao().executar(QStringLiteral("UPDATE MAVIK_PARAM SET COMPRIMIR_ARQ_PDF = 'S'"));
    a.dm.Conexao().executar(QStringLiteral("UPDATE COMISSAO SET ARQDIGITAL = ? WHERE CODCOMISS = 5"),
                            {demo::pdfDemo(QStringLiteral("Portaria"), true)});
    // The events' documents of the fixture are bare headers the interpreter cannot read.
    a.dm.Conexao().executar(
        QStringLiteral("UPDATE MAVIK_DOCUMENTO SET ARQDIGITAL = ? WHERE ARQDIGITAL IS NOT NULL"),
        {demo::pdfDemo(QStringLiteral("Documento do evento"))});
    const auto tabela = tabelaComLicitacao();
    EXPECT_EQ(a.lc.GerarArquivos(a.selecao(), tabela), ResultadoLicitacon::ComErros);
    EXPECT_EQ(a.lc.ultimaMarcacao.licitacoes, 2);
    EXPECT_EQ(a.lc.ultimaMarcacao.contratos, 1);
    EXPECT_LT(QFileInfo(QDir(a.pasta()).filePath(QStringLiteral("Comissao_5_12-2025.pdf"))).size(),
              demo::pdfDemo(QStringLiteral("Portaria"), true).size());
    EXPECT_TRUE(a.interacao.aguardes.contains(QStringLiteral("Comprimindo arquivo: Comissao_5_12-2025.pdf")));
  }
}
