// The contract files of the command line's LicitaCon run on a fresh demo, checked
// against each other and against the database: one CONTRATO line per reportable
// contract, every other contract file naming only contracts of CONTRATO, each lot worth
// the sum of its items, every contractor and responsible person in PESSOAS, and the
// contractor of contracts without procurement where it belongs.
#include "GeradorDemo.h"
#include "app/banco/ConexaoFB.h"
#include "app/texto/Valor.h"
#include "support/ImpressaoQString.h"
#include "support/ProgramaTeste.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

using namespace mavik;

namespace {

const QString kSemLicitacao = QStringLiteral("92802784000190");

class ContratosLicitacon : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    municipio_ = new teste::DemoParaPrograma;
    QDir pasta(municipio_->pasta());
    pasta.mkpath(QStringLiteral("appdata"));
    saidaPrefeitura_ =
        new Execucao(executar({QStringLiteral("--entidade"), QStringLiteral("1"), QStringLiteral("--pasta"),
                               pastaDe(QStringLiteral("prefeitura"))}));
    saidaGrupo_ =
        new Execucao(executar({QStringLiteral("--grupo"), QStringLiteral("1"), QStringLiteral("--sim"),
                               QStringLiteral("--pasta"), pastaDe(QStringLiteral("grupo"))}));
  }
  static void TearDownTestSuite() {
    delete saidaPrefeitura_;
    delete saidaGrupo_;
    delete municipio_;
  }

  struct Execucao {
    int saida = -1;
    QString texto;
  };
  static QString pastaDe(const QString& nome) { return QDir(municipio_->pasta()).filePath(nome); }
  static Execucao executar(const QStringList& argumentos) {
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("APPDATA"), pastaDe(QStringLiteral("appdata")));
    p.setProcessEnvironment(ambiente);
    p.setWorkingDirectory(municipio_->pasta());
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(teste::caminhoPrograma(QStringLiteral("mavik-cli")),
            QStringList{QStringLiteral("--config"), municipio_->demo().klovIni, QStringLiteral("licitacon"),
                        QStringLiteral("--data"), QStringLiteral("31/12/2025")} +
                argumentos);
    p.waitForFinished(-1);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
  }
  // The detail lines of a file, split into fields.
  static QList<QStringList> linhas(const QString& pasta, const QString& arquivo) {
    QFile f(QDir(pastaDe(pasta)).filePath(arquivo));
    if (!f.open(QIODevice::ReadOnly)) {
      ADD_FAILURE() << "sem " << arquivo.toStdString();
      return {};
    }
    const QStringList l = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    QList<QStringList> r;
    for (const QString& linha : l.mid(1)) r << linha.split(QLatin1Char('|'));
    return r;
  }
  static QList<QStringList> prefeitura(const char* arquivo) {
    return linhas(QStringLiteral("prefeitura"), QString::fromLatin1(arquivo));
  }
  static QVariant consulta(const QString& sql) {
    ConexaoFB c;
    c.definirBanco(municipio_->demo().bancoAtual);
    c.definirCredenciais(Credenciais::doAmbiente());
    c.abrir();
    const QVariant v = c.valor(sql);
    c.fechar();
    return v;
  }
  static QString juntar(const QStringList& campos, int de, int ate) {
    return campos.mid(de, ate - de + 1).join(QLatin1Char('|'));
  }

  static inline teste::DemoParaPrograma* municipio_ = nullptr;
  static inline Execucao* saidaPrefeitura_ = nullptr;
  static inline Execucao* saidaGrupo_ = nullptr;
};

}  // namespace

TEST_F(ContratosLicitacon, UmaLinhaPorContratoReportavelEChavesDosOutrosArquivosNoCONTRATO) {
  ASSERT_EQ(saidaPrefeitura_->saida, 0) << saidaPrefeitura_->texto.toStdString();
  EXPECT_TRUE(saidaPrefeitura_->texto.contains(QStringLiteral("Arquivos Gerados Com Sucesso!")));

  // Signed up to the date, of the city hall, not sent before this run (the run marks the
  // finished ones with its date), with a contract event with a document type, a
  // contractor and a procurement process.
  const int reportaveis =
      consulta(QStringLiteral(
                   "SELECT COUNT(*) FROM CONTRATOS c WHERE c.EMPRESA = 1 AND c.DTASSI <= '2025-12-31' "
                   "AND (COALESCE(c.ENVIOU_TCE, 'N') <> 'S' OR c.DTENVIO_TCE = '2025-12-31') AND EXISTS "
                   "(SELECT 1 FROM MAVIK_EVENTO e WHERE "
                   "e.TIPO = 'C' AND e.CONTRATO = c.CODIGO AND TRIM(COALESCE(e.TIPO_DOCUMENTO, '')) <> '') "
                   "AND EXISTS (SELECT 1 FROM DESFOR d WHERE d.CODIF = c.CODIF) "
                   "AND EXISTS (SELECT 1 FROM CADLICITACAO p WHERE p.NLICITACAO = c.NUMLIC)"))
          .toInt();
  const QList<QStringList> contratos = prefeitura("CONTRATO.TXT");
  EXPECT_GE(reportaveis, 6);
  EXPECT_EQ(contratos.size(), reportaveis);

  QSet<QString> comReferencia, chaves;
  for (const QStringList& c : contratos) {
    ASSERT_EQ(c.size(), 24);
    comReferencia << juntar(c, 0, 5);
    chaves << juntar(c, 3, 5);
  }
  for (const char* arquivo :
       {"DOTACAO_CON.TXT", "EVENTO_CON.TXT", "DOCUMENTO_CON.TXT", "RESPONSAVEL_CON.TXT", "ALTERACAO.TXT"}) {
    const QList<QStringList> l = prefeitura(arquivo);
    EXPECT_FALSE(l.isEmpty()) << arquivo;
    for (const QStringList& campos : l)
      EXPECT_TRUE(comReferencia.contains(juntar(campos, 0, 5)))
          << arquivo << ": " << campos.join('|').toStdString();
  }
  // The lot files write the procurement number as an integer: the contract key only.
  for (const char* arquivo : {"LOTE_CON.TXT", "ITEM_CON.TXT"}) {
    const QList<QStringList> l = prefeitura(arquivo);
    EXPECT_FALSE(l.isEmpty()) << arquivo;
    for (const QStringList& campos : l)
      EXPECT_TRUE(chaves.contains(juntar(campos, 3, 5))) << arquivo << ": " << campos.join('|').toStdString();
  }
}

TEST_F(ContratosLicitacon, CadaLoteValeASomaDosSeusItens) {
  QMap<QString, Valor> somaItens;
  for (const QStringList& i : prefeitura("ITEM_CON.TXT")) {
    ASSERT_EQ(i.size(), 13);
    somaItens[juntar(i, 0, 6)] += Valor::deTexto(i.at(10));
  }
  const QList<QStringList> lotes = prefeitura("LOTE_CON.TXT");
  ASSERT_EQ(lotes.size(), somaItens.size());
  for (const QStringList& l : lotes) {
    ASSERT_EQ(l.size(), 8);
    EXPECT_TRUE(somaItens.contains(juntar(l, 0, 6))) << l.join('|').toStdString();
    EXPECT_EQ(Valor::deTexto(l.at(7)), somaItens.value(juntar(l, 0, 6))) << l.join('|').toStdString();
  }
}

TEST_F(ContratosLicitacon, ContratadosEResponsaveisEmPESSOAS) {
  QSet<QString> pessoas;
  for (const QStringList& p : prefeitura("PESSOAS.TXT")) pessoas << p.value(1);
  for (const QStringList& c : prefeitura("CONTRATO.TXT"))
    EXPECT_TRUE(pessoas.contains(c.at(9))) << "contratado " << c.at(9).toStdString();
  for (const QStringList& r : prefeitura("RESPONSAVEL_CON.TXT"))
    EXPECT_TRUE(pessoas.contains(r.at(7))) << "responsável " << r.at(7).toStdString();
}

TEST_F(ContratosLicitacon, ContratadoSemLicitacaoComReferenciaPropriaEForaDosLotes) {
  QSet<QString> especiais;
  for (const QStringList& c : prefeitura("CONTRATO.TXT")) {
    const bool especial = c.at(9) == kSemLicitacao;
    EXPECT_EQ(juntar(c, 0, 2) == QStringLiteral("999999|2099|NSA"), especial) << c.join('|').toStdString();
    if (especial) especiais << juntar(c, 3, 5);
  }
  ASSERT_FALSE(especiais.isEmpty());
  // Its lines in the other files carry the same reference.
  for (const char* arquivo : {"DOCUMENTO_CON.TXT", "RESPONSAVEL_CON.TXT"}) {
    int vistas = 0;
    for (const QStringList& l : prefeitura(arquivo))
      if (especiais.contains(juntar(l, 3, 5))) {
        ++vistas;
        EXPECT_EQ(juntar(l, 0, 2), QStringLiteral("999999|2099|NSA")) << arquivo;
      }
    EXPECT_GT(vistas, 0) << arquivo;
  }
  // Its items name a lot of the work, but never reach the lot files.
  EXPECT_GT(
      consulta(QStringLiteral("SELECT COUNT(*) FROM CONTRATOSITEMLICIT i JOIN CONTRATOS c ON c.CODIGO = "
                              "i.CONTRATO JOIN DESFOR d ON d.CODIF = c.CODIF WHERE i.LOTELIC IS NOT NULL "
                              "AND d.AUDESP_NUMERO = '92802784000190'"))
          .toInt(),
      0);
  for (const char* arquivo : {"LOTE_CON.TXT", "ITEM_CON.TXT"})
    for (const QStringList& l : prefeitura(arquivo))
      EXPECT_FALSE(especiais.contains(juntar(l, 3, 5))) << arquivo << ": " << l.join('|').toStdString();
}

TEST_F(ContratosLicitacon, RenovacoesEReajustesDaDemo) {
  QStringList alteracoes;
  for (const QStringList& a : prefeitura("ALTERACAO.TXT")) alteracoes << a.join(QLatin1Char('|'));
  // 0933: renewed from 36.000,00 down to 33.000,00 for a year from 15/08.
  EXPECT_TRUE(
      alteracoes.contains(QStringLiteral("0031|2025|CNC|0933|2025|CON|2|REN||364|33000,00|||8,33|||||||")));
  // 0931: +12.500,00 on 250.000,00 + 25.000,00 - 5.000,00 (the extension and the other
  // operation change nothing).
  EXPECT_TRUE(alteracoes.contains(
      QStringLiteral("0031|2025|CNC|0931|2025|CON|4|RJP|||12500,00||4,63||||Reajuste pelo INCC||||")));

  // The council's contract (another entity of the group) on the city hall's procurement,
  // through the consortium: renewed from 48.000,00 up to 52.800,00.
  // Status 1: the group holds the autarchy, whose planted documents without files the
  // check of the written set lists.
  ASSERT_EQ(saidaGrupo_->saida, 1) << saidaGrupo_->texto.toStdString();
  EXPECT_TRUE(saidaGrupo_->texto.contains(
      QStringLiteral("o documento anexo \"Contrato_0911_25_1.pdf\" não está na pasta.")));
  const QString consorcio =
      consulta(
          QStringLiteral("SELECT AUDESP_NUMERO FROM DESFOR WHERE NOME = 'CONSÓRCIO VIAS DAS ARAUCÁRIAS'"))
          .toString();
  const QString gerenciador = consulta(QStringLiteral("SELECT CGC FROM TABEMPRESA WHERE EMPRESA = 1"))
                                  .toString()
                                  .remove(QRegularExpression(QStringLiteral("[./-]")));
  bool achou = false;
  for (const QStringList& c : linhas(QStringLiteral("grupo"), QStringLiteral("CONTRATO.TXT")))
    if (juntar(c, 3, 5) == QStringLiteral("0932|2025|CON")) {
      achou = true;
      EXPECT_EQ(c.at(14), QStringLiteral("S"));  // guarantee
      EXPECT_EQ(c.at(20), consorcio);
      EXPECT_EQ(c.at(21), gerenciador);
    }
  EXPECT_TRUE(achou);
  QStringList doGrupo;
  for (const QStringList& a : linhas(QStringLiteral("grupo"), QStringLiteral("ALTERACAO.TXT")))
    doGrupo << a.join(QLatin1Char('|'));
  EXPECT_TRUE(
      doGrupo.contains(QStringLiteral("0031|2025|CNC|0932|2025|CON|2|REN||364|52800,00||10,00||||||||")));
}
