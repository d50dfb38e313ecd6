#include "app/EscolhaEntidade.h"
#include "app/banco/EsquemaBanco.h"
#include "app/banco/Tdm.h"
#include "licitacon/EscritoresLotesItens.h"
#include "licitacon/EscritoresPropostas.h"
#include "licitacon/TdmLicitacon.h"
#include "support/BancoTeste.h"
#include "support/ImpressaoQString.h"
#include "support/InteracaoGravada.h"
#include "support/MunicipioTeste.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace mavik;
using mavik::teste::InteracaoGravada;
using mavik::teste::MunicipioTeste;

namespace {

// The LicitaCon base with the lots, items and proposals fixture, prepared for a run of
// entity 1 up to 30/06/2025.
struct Ambiente {
  Ambiente() : cfg(municipio.configuracao()), dm(cfg, Credenciais::doAmbiente()), lc(dm) {
    executarScript(dm.Conexao(), teste::lerFixture(QStringLiteral("licitacon_base.sql")), {});
    executarScript(dm.Conexao(), teste::lerFixture(QStringLiteral("licitacon_itens.sql")), {});
    lc.pastaExecutavel = saida.filePath(QStringLiteral("bin"));
    QDir().mkpath(lc.pastaExecutavel);
    lc.lerParametrosGerais();
    lc.ctx.dataGeracao = QDate(2025, 7, 1);
  }
  void preparar() {
    ASSERT_FALSE(lc.TEM_ERRO({QStringLiteral("30/06/2025"), kPorEntidade, QStringLiteral("1"), QString(),
                              saida.filePath(QStringLiteral("LicitaCon"))}));
  }
  QStringList gerar(EscritorLicitacon escritor, const QString& arquivo) {
    ExecucaoLicitacon x{lc.ctx, dm.Conexao(), lc.erros};
    escritor(x);
    QFile f(QDir(lc.ctx.CaminhoTXT).filePath(arquivo));
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("<ausente>")};
    QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    // The header's last field is the record count.
    EXPECT_EQ(linhas.first(), QStringLiteral("11222333000181|01/01/2025|30/06/2025|01/07/2025|PREFEITURA|%1")
                                  .arg(linhas.size() - 1))
        << arquivo.toStdString();
    linhas.removeFirst();
    return linhas;
  }
  QStringList erros() const {
    QStringList r;
    for (const ErroPAD& e : lc.erros.entradas()) r << e.SEQ + QLatin1Char(' ') + e.ID;
    return r;
  }
  void executar(const QString& sql) { dm.Conexao().executar(sql); }

  InteracaoGravada interacao;
  QTemporaryDir saida;
  MunicipioTeste municipio;
  ConfiguracaoKlov cfg;
  Tdm dm;
  TdmLicitacon lc;
};

// The text of a Latin-1 file line for a literal with accents.
QString l1(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

TEST(EscritoresLotesItens, LotesEItensDosTresJulgamentos) {
  Ambiente a;
  a.preparar();
  // CCP first (31: lot 1 awarded, 2 deserted, 3 failed), then PRE 30 (global over three
  // items: one lot holding the whole final value) and PRE 32 (one lot per item).
  EXPECT_EQ(a.gerar(&GeraLOTE, QStringLiteral("LOTE.TXT")),
            (QStringList{
                l1("0031|2025|CCP|1|Material elétrico|200,00|190,00|A|J|11222333000144|||T||"),
                l1("0031|2025|CCP|2|Ferramentas|80,00|0,00|D|||||N||"),
                l1("0031|2025|CCP|3|Cabos|50,00|0,00|F|||||N||"),
                l1("0030|2025|PRE|1|Proposta para todos os itens|300,00|280,00||J|11222333000144|||||"),
                l1("0032|2025|PRE|1|Papel A4 CX|1000,00|1000,00||J|11222333000144|||||"),
                l1("0032|2025|PRE|2|Manutenção de impressoras UN|100,00|90,00||J|55666777000188|||||"),
            }));
  // Lots judged together list their awarded items (the deserted lot has none); the global
  // judgement one line "LOTE"; the items judged one by one their own values, with the
  // result, the micro-enterprise benefit and the two rate fields of MTX.
  EXPECT_EQ(
      a.gerar(&GeraITEM, QStringLiteral("ITEM.TXT")),
      (QStringList{
          l1("0031|2025|CCP|1|1|1|Lâmpada LED "
             "9W|2,00|UN|50,00|100,00|||||||47,50|95,00|||E|||J|11222333000144|||"
             "||"),
          l1("0031|2025|CCP|1|2|2|Reator eletrônico|4,00|UN|25,00|100,00|||||||23,75|95,00|||E|||J|"
             "11222333000144|||||"),
          l1("0031|2025|CCP|3|4|4|Cabo flexível|5,00|UN|10,00|50,00|||||||9,00|45,00|||E|||||||||"),
          l1("0030|2025|PRE|1|1|1|LOTE|1,00|UN|300,00|300,00|||||||280,00|280,00|||E|||J|11222333000144||||"
             "|"),
          l1("0032|2025|PRE|1|1|1|Papel "
             "A4|10,00|CX|100,00|1000,00||||||A|100,00|1000,00|||M|||J|11222333000144|||"
             "L|0,00|0,00"),
          l1("0032|2025|PRE|2|2|2|Manutenção de impressoras|1,00|UN|100,00|100,00||||||A|90,00|90,00|||S|||J|"
             "55666777000188|||L|0,00|0,00"),
      }));
  // Deserted and failed lots name no winner, so nothing is missing.
  EXPECT_TRUE(a.erros().isEmpty()) << a.erros().join(QLatin1Char('\n')).toStdString();
}

TEST(EscritoresLotesItens, PropostasComLicitanteDesclassificadoESubstituido) {
  Ambiente a;
  a.preparar();
  // 952 was replaced by 953; 951 is disqualified in the global judgement of 30; the
  // totals are the bidders' final values, else what they proposed.
  EXPECT_EQ(a.gerar(&GeraPROPOSTA, QStringLiteral("PROPOSTA.TXT")),
            (QStringList{
                QStringLiteral("0031|2025|CCP|J|11222333000144|20/04/2025|C|190,00||||"),
                QStringLiteral("0031|2025|CCP|J|44555666000177|20/04/2025|C|240,00||||"),
                QStringLiteral("0030|2025|PRE|J|11222333000144|10/04/2025|C|280,00||||"),
                QStringLiteral("0030|2025|PRE|F|12345678909|10/04/2025|C|295,00||8,50||"),
                QStringLiteral("0032|2025|PRE|J|11222333000144|15/04/2025|C|1000,00||||"),
                QStringLiteral("0032|2025|PRE|J|55666777000188|15/04/2025|C|90,00||||"),
            }));
  // Per lot: only classified proposals (951's disqualified one for item 1 of 32 is out);
  // the result, the enablement and the winner mark for the lots judged together.
  EXPECT_EQ(a.gerar(&GeraLOTE_PROP, QStringLiteral("LOTE_PROP.TXT")),
            (QStringList{
                QStringLiteral("0031|2025|CCP|J|11222333000144|1||190,00|||C||H"),
                QStringLiteral("0031|2025|CCP|J|44555666000177|1||195,00|||D||H"),
                QStringLiteral("0031|2025|CCP|J|44555666000177|3||45,00|||D||H"),
                QStringLiteral("0030|2025|PRE|J|11222333000144|1||280,00|||||"),
                QStringLiteral("0030|2025|PRE|F|12345678909|1||295,00|8,50||||"),
                QStringLiteral("0032|2025|PRE|J|11222333000144|1||1000,00|||||"),
                QStringLiteral("0032|2025|PRE|J|55666777000188|2||90,00|||||"),
            }));
  // Per item: the awarded items of a lot at each bidder's own price when it gave one
  // (24,375 x 4 = 97,50); the rate auction's unit value is raised by the rate
  // (100,00 at 10 % gives 110,00, 90,00 at 8 % gives 97,20).
  EXPECT_EQ(a.gerar(&GeraITEM_PROP, QStringLiteral("ITEM_PROP.TXT")),
            (QStringList{
                QStringLiteral("0031|2025|CCP|J|11222333000144|1|1||||47,50|95,00|||||"),
                QStringLiteral("0031|2025|CCP|J|11222333000144|1|2||||23,75|95,00|||||"),
                QStringLiteral("0031|2025|CCP|J|44555666000177|1|1||||48,75|97,50|||||"),
                QStringLiteral("0031|2025|CCP|J|44555666000177|1|2||||24,38|97,50|||||"),
                QStringLiteral("0031|2025|CCP|J|44555666000177|3|4||||9,00|45,00|||||"),
                QStringLiteral("0030|2025|PRE|J|11222333000144|1|1||||280,00|280,00|||||"),
                QStringLiteral("0030|2025|PRE|F|12345678909|1|1||||295,00|295,00|8,50||||"),
                QStringLiteral("0032|2025|PRE|J|11222333000144|1|1||||110,00|1000,00|||C|10,00|H"),
                QStringLiteral("0032|2025|PRE|J|55666777000188|2|2||||97,20|90,00|||C|8,00|H"),
            }));
}

TEST(EscritoresLotesItens, FaseVencedorEValorFinalDoLoteGlobal) {
  const QString inicio = QStringLiteral("0030|2025|PRE|1|Proposta para todos os itens|300,00|");
  const QString semLances = QStringLiteral(
      "DELETE FROM CADPRO_FINAL WHERE NUMLIC = 30; DELETE FROM CADPRO_PROPOSTA WHERE NUMLIC = 30; "
      "DELETE FROM PROLICS WHERE NUMLIC = 30");
  const struct {
    const char* caso;
    QString sql;
    QString linha;
    QStringList erros;
  } casos[] = {
      // Before adjudication neither the homologated value nor the winner is written.
      {"fase de julgamento",
       QStringLiteral(
           "INSERT INTO MAVIK_EVENTO (CODEVENTO, TIPO, NUMLIC, TIPO_FASE, TIPO_EVENTO, TIPO_DOCUMENTO, "
           "SQ_EVENTO, DT_EVENTO) VALUES (83, 'L', 130, 'JUL', 'JUL', 'ATA', 2, '2025-06-01')"),
       inicio + QStringLiteral("||||||||"),
       {}},
      // No bidder and no quotation: a missing final value is 0,00 and the winner is missing.
      {"sem vencedor",
       semLances,
       inicio + QStringLiteral("0,00||||||||"),
       {QStringLiteral("LLO09 LICITAÇÃO: 000030/25, LICITANTE: , NOME: ")}},
      // The released quotation names the winner: the lowest price above zero.
      {"vencedor da cotação",
       semLances +
           QStringLiteral("; INSERT INTO CADORC (ID_CADORC, NUMLIC, LIBERADO_TELA) VALUES (30, 30, 'L'); "
                          "INSERT INTO ICADORC (ID_CADORC, ITEM, CODIF, VLRUNI) VALUES (30, 1, 954, 12); "
                          "INSERT INTO ICADORC (ID_CADORC, ITEM, CODIF, VLRUNI) VALUES (30, 1, 951, 10); "
                          "INSERT INTO ICADORC (ID_CADORC, ITEM, CODIF, VLRUNI) VALUES (30, 1, 950, 0)"),
       inicio + QStringLiteral("0,00||J|55666777000188|||||"),
       {}},
  };
  for (const auto& c : casos) {
    Ambiente a;
    for (const QString& sql : c.sql.split(QStringLiteral("; "))) a.executar(sql);
    a.preparar();
    const QStringList lotes = a.gerar(&GeraLOTE, QStringLiteral("LOTE.TXT"));
    EXPECT_EQ(lotes.value(3), c.linha) << c.caso;
    EXPECT_EQ(a.erros(), c.erros) << c.caso;
  }
}

TEST(EscritoresLotesItens, ConvidadoQueNaoParticipaFicaForaDasPropostas) {
  Ambiente a;
  // 31 as an invitation: 953 was invited and took no part; 950 has no identification.
  a.executar(QStringLiteral("UPDATE CADLIC SET TIPOOBJETO_TCE = 'CNV-MPR-COM' WHERE NUMLIC = 31"));
  a.executar(QString::fromUtf8(
      "UPDATE PROLIC SET IDENTIFIC = 'Convidado e não participante' WHERE NUMLIC = 31 AND CODIF = 953"));
  a.preparar();
  const QStringList propostas = a.gerar(&GeraPROPOSTA, QStringLiteral("PROPOSTA.TXT"));
  EXPECT_EQ(propostas.first(), QStringLiteral("0031|2025|CNV|J|11222333000144|20/04/2025|C|190,00||||"));
  EXPECT_EQ(propostas.filter(QStringLiteral("0031|")).size(), 1);
  EXPECT_EQ(a.gerar(&GeraLOTE_PROP, QStringLiteral("LOTE_PROP.TXT")).filter(QStringLiteral("0031|")),
            (QStringList{QStringLiteral("0031|2025|CNV|J|11222333000144|1||190,00|||C||H")}));
  EXPECT_EQ(a.gerar(&GeraITEM_PROP, QStringLiteral("ITEM_PROP.TXT")).filter(QStringLiteral("0031|")).size(),
            2);
}

TEST(EscritoresLotesItens, ObraLevaDataPercentuaisECotacao) {
  Ambiente a;
  // 30 as a work: the items' BDI and social charges (their lowest of the lot), the final
  // row's and the winning proposal's.
  for (const char* sql : {
           "UPDATE CADLIC SET OBRA = 'S' WHERE NUMLIC = 30",
           "UPDATE CADPROLIC SET PERC_BDI = 25 - 5 * (ITEM - 1) * (3 - ITEM), PERC_ENCSOC = 75 + 5 * ITEM "
           "WHERE NUMLIC = 30",
           "UPDATE CADPRO_FINAL SET PERC_BDI = 22.5, PERC_ENCSOC = 81 WHERE NUMLIC = 30",
           "UPDATE CADPRO_PROPOSTA SET PERC_BDI = 22.5, PERC_ENCSOC = 81 WHERE NUMLIC = 30 AND CODIF = 950",
       })
    a.executar(QString::fromLatin1(sql));
  a.preparar();
  // BDI 25, 20, 25 and social charges 80, 85, 90: 20,00 and 80,00.
  EXPECT_EQ(a.gerar(&GeraITEM, QStringLiteral("ITEM.TXT")).value(3),
            QStringLiteral("0030|2025|PRE|1|1|1|LOTE|1,00|UN|300,00|300,00|01/04/2025|20,00|80,00|1|COTACAO||"
                           "280,00|280,00|22,50|81,00|E|||J|11222333000144|||||"));
  EXPECT_EQ(a.gerar(&GeraLOTE_PROP, QStringLiteral("LOTE_PROP.TXT")).value(3),
            QStringLiteral("0030|2025|PRE|J|11222333000144|1|0,00|280,00|||||"));
  EXPECT_EQ(a.gerar(&GeraITEM_PROP, QStringLiteral("ITEM_PROP.TXT")).value(5),
            QStringLiteral("0030|2025|PRE|J|11222333000144|1|1|22,50|0,00|81,00|280,00|280,00|||||"));
}
