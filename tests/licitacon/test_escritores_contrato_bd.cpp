// The contract files over the LicitaCon fixture and its contracts (licitacon_contratos.sql):
// both procurement branches, the contractor that marks a contract without procurement,
// lots and items, every branch of the amendments with the renewal and readjustment
// percentages, and the day counts without their dates. Lines worked out by hand from the
// fixture.
#include "app/EscolhaEntidade.h"
#include "app/banco/EsquemaBanco.h"
#include "app/banco/Tdm.h"
#include "licitacon/EscritoresContrato.h"
#include "licitacon/EscritoresContratoAlteracao.h"
#include "licitacon/EscritoresContratoEventos.h"
#include "licitacon/EscritoresContratoItens.h"
#include "licitacon/TdmLicitacon.h"
#include "support/BancoTeste.h"
#include "support/ImpressaoQString.h"
#include "support/InteracaoGravada.h"
#include "support/MunicipioTeste.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

using namespace mavik;

namespace {

struct Contratos {
  Contratos() : cfg(municipio.configuracao()), dm(cfg, Credenciais::doAmbiente()), lc(dm) {
    for (const char* fixture : {"licitacon_base.sql", "licitacon_contratos.sql"})
      executarScript(dm.Conexao(), teste::lerFixture(QString::fromLatin1(fixture)), {});
    lc.pastaExecutavel = saida.filePath(QStringLiteral("bin"));
    QDir().mkpath(lc.pastaExecutavel);
    lc.lerParametrosGerais();
    lc.ctx.dataGeracao = QDate(2025, 7, 1);
    const SelecaoLicitacon s{QStringLiteral("30/06/2025"), kPorEntidade, QStringLiteral("1"), QString(),
                             saida.filePath(QStringLiteral("LicitaCon"))};
    EXPECT_FALSE(lc.TEM_ERRO(s));
  }
  QStringList linhas(EscritorLicitacon escritor, const QString& arquivo) {
    ExecucaoLicitacon x{lc.ctx, dm.Conexao(), lc.erros};
    escritor(x);
    QFile f(QDir(lc.ctx.CaminhoTXT).filePath(arquivo));
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("<ausente>")};
    const QStringList l = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    // The header's count is checked here; the tests compare the detail lines.
    EXPECT_EQ(l.first().section(QLatin1Char('|'), 5), QString::number(l.size() - 1)) << arquivo.toStdString();
    return l.mid(1);
  }
  QStringList problemas() const {
    QStringList r;
    for (const ErroPAD& e : lc.erros.entradas())
      r << e.SEQ + QLatin1Char(' ') + e.TIPO + QLatin1Char('|') + e.ID + QLatin1Char('|') + e.ERRO;
    return r;
  }

  teste::InteracaoGravada interacao;
  QTemporaryDir saida;
  teste::MunicipioTeste municipio;
  ConfiguracaoKlov cfg;
  Tdm dm;
  TdmLicitacon lc;
};

QString linha(const QStringList& campos) { return campos.join(QLatin1Char('|')); }

const QString kEpsilon = QStringLiteral("33444555000166");

}  // namespace

TEST(EscritoresContrato, ContratoNosDoisRamosConsorcioGerenciadorEPrazoSemInicio) {
  Contratos c;
  EXPECT_EQ(
      c.linhas(&GeraCONTRATO, QStringLiteral("CONTRATO.TXT")),
      (QStringList{
          // Several entities: the consortium's CNPJ and the managing entity (entity 2).
          linha({"0019",
                 "2024",
                 "CNC",
                 "0005",
                 "2025",
                 "CON",
                 "000019",
                 "2024",
                 "J",
                 kEpsilon,
                 "01/01/2025",
                 "28/02/2026",
                 "1000,00",
                 "01/01/2025",
                 "S",
                 "365",
                 "",
                 "",
                 "N",
                 "",
                 "92802784000190",
                 "01234567000195",
                 "S",
                 ""}),
          // Without court record: the reference from the process's own number, not the
          // contract's (000077/25); the end from the amendment.
          linha({"000018", "2025",   "DPV",        "0007",       "2025",   "OUT",        "000018", "2025",
                 "J",      kEpsilon, "01/05/2025", "31/05/2025", "200,00", "01/05/2025", "N",      "31",
                 "",       "",       "N",          "",           "",       "",           "S",      ""}),
          linha({"0010", "2025",   "PRE",        "0001",       "2025",    "CON",        "000010", "2025",
                 "J",    kEpsilon, "01/04/2025", "31/12/2025", "1000,00", "01/04/2025", "N",      "275",
                 "",     "",       "N",          "",           "",        "",           "S",      ""}),
          linha({"0010", "2025",   "PRE",        "0003",       "2025",   "CON",        "000010", "2025",
                 "J",    kEpsilon, "02/04/2025", "31/12/2025", "500,00", "02/04/2025", "N",      "274",
                 "",     "",       "N",          "",           "",       "",           "S",      ""}),
          linha({"999999",     "2099",
                 "NSA",        "0006",
                 "2025",       "CON",
                 "000010",     "2025",
                 "J",          "92802784000190",
                 "10/05/2025", "10/11/2025",
                 "100,00",     "10/05/2025",
                 "N",          "185",
                 "",           "",
                 "N",          "",
                 "",           "",
                 "S",          ""}),
          // No start of validity: no day count rather than a number from no date.
          linha({"0010", "2025",   "PRE", "0008",       "2025",  "CON",        "000010", "2025",
                 "J",    kEpsilon, "",    "31/12/2025", "50,00", "01/06/2025", "N",      "",
                 "",     "",       "N",   "",           "",      "",           "S",      ""}),
      }));
}

TEST(EscritoresContrato, EventosEDocumentosComAnexos) {
  Contratos c;
  // Up to the reference date; not the contract's own document (CTR) nor ODC; amendment
  // and apostille events only with their term (event 87 has none); no document sorts
  // first.
  const QStringList c5 = {"0019", "2024", "CNC", "0005", "2025", "CON"};
  const QStringList c6 = {"999999", "2099", "NSA", "0006", "2025", "CON"};
  const QStringList c7 = {"000077", "2025", "DPV", "0007", "2025", "OUT"};
  auto evento = [](const QStringList& chave, const QStringList& resto) { return linha(chave + resto); };
  EXPECT_EQ(c.linhas(&GeraEVENTO_CON, QStringLiteral("EVENTO_CON.TXT")),
            (QStringList{
                evento(c5, {"7", "APO", "10/06/2025", "", "", "", "", ""}),
                evento(c6, {"", "NOT", "05/06/2025", "", "", "", "", ""}),
                evento(c5, {"4", "APO", "01/04/2025", "DOM", "Diário 4", "", "", ""}),
                evento(c5, {"6", "APO", "01/06/2025", "DOM", "Diário 6", "", "", ""}),
                evento(c5, {"2", "TAD", "01/02/2025", "DOM", "Diário 2", "", "", ""}),
                evento(c5, {"3", "TAD", "01/03/2025", "DOM", "Diário 3", "", "", ""}),
                evento(c5, {"5", "TAD", "01/05/2025", "DOM", "Diário 5", "", "", ""}),
                evento(c7, {"3", "APO", "25/05/2025", "DOM", "Diário 21", "", "", ""}),
                evento(c7, {"2", "TAD", "20/05/2025", "DOM", "Diário 20", "", "", ""}),
                evento(c6, {"2", "OFS", "10/05/2025", "INT", "Portal", "", "", ""}),
            }));
  EXPECT_EQ(
      c.problemas(),
      (QStringList{QStringLiteral("ECO07 EVENTO_CON|CONTRATO: 0006/2025, TIPO DE DOCUMENTO: |Sequência do "
                                  "Evento não informado.")}));

  // Every event up to the date, the contract's own document too; the name only with a
  // document, the file only with its content.
  const QStringList c1 = {"0010", "2025", "PRE", "0001", "2025", "CON"};
  const QStringList c3 = {"0010", "2025", "PRE", "0003", "2025", "CON"};
  const QStringList c8 = {"0010", "2025", "PRE", "0008", "2025", "CON"};
  EXPECT_EQ(c.linhas(&GeraDOCUMENTO_CON, QStringLiteral("DOCUMENTO_CON.TXT")),
            (QStringList{
                evento(c5, {"7", "APO", ""}),
                evento(c5, {"8", "TAD", ""}),
                evento(c5, {"10", "ODC", ""}),
                evento(c5, {"1", "CTR", "Contrato_0005_25_1.pdf"}),
                evento(c5, {"2", "TAD", "Contrato_0005_25_2.pdf"}),
                evento(c5, {"3", "TAD", "Contrato_0005_25_3.pdf"}),
                evento(c5, {"4", "APO", "Contrato_0005_25_4.pdf"}),
                evento(c5, {"5", "TAD", "Contrato_0005_25_5.pdf"}),
                evento(c5, {"6", "APO", "Contrato_0005_25_6.pdf"}),
                evento(c7, {"2", "TAD", "Contrato_0007_25_2.pdf"}),
                evento(c7, {"3", "APO", "Contrato_0007_25_3.pdf"}),
                evento(c1, {"1", "CTR", ""}),
                evento(c3, {"1", "CTR", "Contrato_0003_25_1.pdf"}),
                evento(c6, {"", "NOT", ""}),
                evento(c6, {"1", "CTR", ""}),
                evento(c6, {"2", "OFS", "Contrato_0006_25_2.pdf"}),
                evento(c8, {"1", "CTR", ""}),
            }));
  QDir pasta(c.lc.ctx.CaminhoTXT);
  EXPECT_EQ(
      pasta.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name),
      (QStringList{QStringLiteral("Contrato_0003_25_1.pdf"), QStringLiteral("Contrato_0005_25_1.pdf"),
                   QStringLiteral("Contrato_0005_25_2.pdf"), QStringLiteral("Contrato_0005_25_4.pdf")}));
  QFile apostila(pasta.filePath(QStringLiteral("Contrato_0005_25_4.pdf")));
  ASSERT_TRUE(apostila.open(QIODevice::ReadOnly));
  EXPECT_EQ(apostila.readAll(), QByteArray("%PDF4"));
}

// Two documents of one contract event (0005's signature, sequence 1): two names, two
// files, each with its own content, whichever of the two comes first.
TEST(EscritoresContrato, DoisDocumentosDoMesmoEventoNaoSeSobrepoem) {
  Contratos c;
  executarScript(
      c.dm.Conexao(),
      QStringLiteral("INSERT INTO MAVIK_DOCUMENTO (PK_MAVIK_DOCUMENTO, CODEVENTO, TITULO, ARQDIGITAL, "
                     "TPARQDIGITAL) VALUES (NULL, 80, 'CONTRATO ANEXO', x'255044463142', 'pdf');"),
      {});
  QStringList nomes;
  for (const QString& l : c.linhas(&GeraDOCUMENTO_CON, QStringLiteral("DOCUMENTO_CON.TXT")))
    if (l.contains(QStringLiteral("|CTR|Contrato_0005_25_1"))) nomes << l.section(QLatin1Char('|'), -1);
  nomes.sort();
  EXPECT_EQ(nomes, (QStringList{QStringLiteral("Contrato_0005_25_1.pdf"),
                                QStringLiteral("Contrato_0005_25_1_2.pdf")}));
  QList<QByteArray> conteudos;
  for (const QString& n : nomes) {
    QFile f(QDir(c.lc.ctx.CaminhoTXT).filePath(n));
    conteudos << (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>"));
  }
  std::sort(conteudos.begin(), conteudos.end());
  EXPECT_EQ(conteudos, (QList<QByteArray>{QByteArray("%PDF1"), QByteArray("%PDF1B")}));
}

TEST(EscritoresContrato, ResponsaveisComSeusPeriodos) {
  Contratos c;
  EXPECT_EQ(c.linhas(&GeraRESPONSAVEL_CON, QStringLiteral("RESPONSAVEL_CON.TXT")),
            (QStringList{
                // No own period: the contract's start and the latest amendment's end.
                linha({"0019", "2024", "CNC", "0005", "2025", "CON", "F", "11111111111", "FI", "01/01/2025",
                       "28/02/2026", "", "", ""}),
                // Without court record the contract's validity, whatever the row says.
                linha({"000077", "2025", "DPV", "0007", "2025", "OUT", "F", "", "GE", "01/05/2025",
                       "31/05/2025", "", "", ""}),
                linha({"0010", "2025", "PRE", "0003", "2025", "CON", "F", "", "GE", "02/04/2025",
                       "31/12/2025", "", "", ""}),
                linha({"999999", "2099", "NSA", "0006", "2025", "CON", "F", "11111111111", "GE", "12/05/2025",
                       "31/10/2025", "", "", ""}),
                linha({"0010", "2025", "PRE", "0008", "2025", "CON", "F", "11111111111", "FI", "",
                       "31/12/2025", "", "", ""}),
            }));
  // The person without document is listed once for both of its contracts.
  EXPECT_EQ(
      c.problemas(),
      (QStringList{
          QStringLiteral("RCO08 RESPONSAVEL_CON|FORNECEDOR: 908, NOME: ZECA FISCAL|Número de Documento do "
                         "Responsável do Contrato não Informado."),
          QStringLiteral("RCO10 RESPONSAVEL_CON|CONTRATO: 0008/2025|Data de Inicio da Responsabilidade não "
                         "Informada."),
      }));
}

TEST(EscritoresContrato, LotesSomamSeusItensSemOContratadoSemLicitacao) {
  Contratos c;
  // 0006 (the contractor without procurement) and the item of 0005 without lot are left
  // out; the procurement number as an integer; the rates only for the work.
  EXPECT_EQ(c.linhas(&GeraLOTE_CON, QStringLiteral("LOTE_CON.TXT")),
            (QStringList{QStringLiteral("19|2024|CNC|0005|2025|CON|1|500,00"),
                         QStringLiteral("19|2024|CNC|0005|2025|CON|2|500,00"),
                         QStringLiteral("10|2025|PRE|0003|2025|CON|1|300,00")}));
  EXPECT_EQ(c.linhas(&GeraITEM_CON, QStringLiteral("ITEM_CON.TXT")),
            (QStringList{QStringLiteral("19|2024|CNC|0005|2025|CON|1|1|2,00|100,00|200,00|25,00|10,50"),
                         QStringLiteral("19|2024|CNC|0005|2025|CON|1|2|1,00|300,00|300,00||"),
                         QStringLiteral("19|2024|CNC|0005|2025|CON|2||0,00|0,00|0,00||"),
                         QStringLiteral("19|2024|CNC|0005|2025|CON|2|3|4,00|125,00|500,00||"),
                         QStringLiteral("10|2025|PRE|0003|2025|CON|1|2|3,00|100,00|300,00||")}));
  EXPECT_EQ(
      c.problemas(),
      (QStringList{QStringLiteral("ICON08 ITEM_CON|CONTRATO: 0005/2025|Número do Item não Informado.")}));
}

TEST(EscritoresContrato, AlteracoesNosQuatroRamos) {
  Contratos c;
  const QStringList c5 = {"0019", "2024", "CNC", "0005", "2025", "CON"};
  const QStringList c7 = {"000077", "2025", "DPV", "0007", "2025", "OUT"};
  // SQ_EVENTO, CD_TIPO_OPERACAO, then fields 9 to 21.
  auto alteracao = [](const QStringList& chave, const QStringList& resto) {
    QStringList campos = chave + resto;
    while (campos.size() < 21) campos << QString();
    return linha(campos);
  };
  EXPECT_EQ(c.linhas(&GeraALTERACAO, QStringLiteral("ALTERACAO.TXT")),
            (QStringList{
                // Readjustment +50,00 on the value in force (the renewal to 990,00 plus the
                // increase of 10,00): 5,00 %.
                alteracao(c5, {"4", "RJP", "", "", "50,00", "", "5,00", "", "", "", "Reajuste IPCA"}),
                alteracao(c5, {"6", "OUT", "Troca do gestor fiscal"}),
                // Renewal up from the contract's 1.000,00 to 1.100,00.
                alteracao(c5, {"2", "REN", "", "364", "1100,00", "", "10,00", ""}),
                // Renewal down from the earlier renewal's 1.100,00 to 990,00, without opening
                // date: no day count.
                alteracao(c5, {"3", "REN", "", "", "990,00", "", "", "10,00"}),
                alteracao(c5, {"5", "ACA", "", "", "10,00"}),
                // After the reference date, but amendments have no date filter.
                alteracao(c5, {"11", "RVS", "", "", "", "100,00"}),
                // The branches without court record.
                alteracao(c7, {"3", "REF", "", "", "", "5,00", "", "", "", "", "Reequilíbrio"}),
                alteracao(c7, {"2", "RVP", "", "", "", "20,00"}),
            }));
}
