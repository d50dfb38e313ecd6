// TCE_4111.TXT and RD_EXTRA.TXT against pad_diario.sql (March 2025). Every expected line
// is written field by field from the fixture rows.

#include "app/Cancelamento.h"
#include "pad/DespesaTeste.h"
#include "pad/EscritoresDiario.h"
#include "pad/TabelaArquivosPAD.h"

#include <QFile>

using namespace mavik;
using namespace mavik::teste;

namespace {

class DiarioTeste : public DespesaTeste {
 protected:
  void SetUp() override {
    DespesaTeste::SetUp();
    banco().carregarFixture(QStringLiteral("pad_diario.sql"));
  }
  void grupo(const char* membros) {
    ctx.TipoEntidade = QStringLiteral("G");
    ctx.FILTRO_EMPRESA = QStringLiteral(" AND (%1)").arg(QLatin1String(membros));
  }
  QStringList gerarDiario() { return gerar(TCE_4111, QStringLiteral("TCE_4111"), 276); }
  QStringList gerarExtra() { return gerar(RD_EXTRA, QStringLiteral("RD_EXTRA"), 44); }
};

// One journal record: account (13 digits), unit, sequence, block (12), document (13),
// date, amount in cents, side, history text, document type, group, indicator, source,
// complement.
struct Lancamento {
  const char* conta;
  const char* unidade;
  int seq;
  const char* bloco;
  QString documento;
  const char* data;
  qint64 centavos;
  char lado;
  QString historico;
  const char* tipoDoc;
  const char* grupo;
  const char* isf;
  const char* fonte;
  const char* complemento;
};

QString linha(const Lancamento& l) {
  return zer(7) + l.conta + l.unidade + zer(4) +                                // 1-3
         QStringLiteral("%1").arg(l.seq, 12, 10, QLatin1Char('0')) + l.bloco +  // 4, 5
         l.documento + l.data +                                                 // 6, 7
         QStringLiteral("%1").arg(l.centavos, 17, 10, QLatin1Char('0')) +       // 8
         QLatin1Char(l.lado) + zer(12) +                                        // 9, 10
         l.historico + esp(150 - l.historico.size()) +                          // 11
         l.tipoDoc + l.grupo + l.isf + zer(4) + zer(4) +                        // 12-16
         l.fonte + l.complemento + zer(4);                                      // 17-19
}

const QString kEmpenho42 = QStringLiteral("EMPENHO 42 MATERIAL DE EXPEDIENTE");  // "-" dropped, LF a space
const QString kLiquidacao = QStringLiteral("LIQUIDACAO 42 1");  // the first of the two; "/" a space
const QString kPagamento = QStringLiteral("PAGAMENTO 7");
const char* kSemBloco = "000000000000";

// Entity 1, in account, sequence and side order. `empenho` is the commitment document.
QStringList entidade1(const QString& empenho) {
  return {
      // BANCO: the payment without block; sequence 4 debited and credited in one group
      // (never netted), without description; source of the indicator F
      linha({"1111101000000", "0101", 3, kSemBloco, "0000000000007", "15032025", 15000, 'C', kPagamento, "3",
             "1", "F", "1500", "1002"}),
      linha({"1111101000000",
             "0101",
             4,
             "202500000104",
             "0000000000077",
             "20032025",
             3000,
             'D',
             {},
             "0",
             "1",
             "F",
             "2600",
             "0000"}),
      linha({"1111101000000",
             "0101",
             4,
             "202500000104",
             "0000000000077",
             "20032025",
             3000,
             'C',
             {},
             "0",
             "1",
             "F",
             "2600",
             "0000"}),
      // FORNECEDORES: liquidation 42/1 (a null complement is "0000"), payment 7
      linha({"2131101000000", "0101", 2, "202500000102", "0000000000421", "12032025", 15000, 'C', kLiquidacao,
             "2", "2", "F", "1500", "0000"}),
      linha({"2131101000000", "0101", 3, "202500000103", "0000000000007", "15032025", 15000, 'D', kPagamento,
             "3", "2", "F", "1500", "1002"}),
      // CONSIGNACOES: a synthetic account has no unit, no indicator, no source
      linha({"2188000000000",
             "0000",
             4,
             "202500000104",
             "0000000000077",
             "20032025",
             1234,
             'C',
             {},
             "0",
             "2",
             " ",
             "0000",
             "0000"}),
      // CREDITO DISPONIVEL: 100.00 + 50.00 in one line; prefix 6221301 keeps the source
      linha({"6221301000000", "0101", 1, "202500000101", empenho, "10032025", 15000, 'C', kEmpenho42, "1",
             "3", "P", "1500", "1002"}),
      // CREDITO EMPENHADO: no indicator, no source
      linha({"6221302000000", "0101", 1, "202500000101", empenho, "10032025", 15000, 'D', kEmpenho42, "1",
             "3", " ", "0000", "0000"}),
      linha({"6221302000000", "0101", 2, "202500000102", "0000000000421", "12032025", 15000, 'C', kLiquidacao,
             "2", "3", " ", "0000", "0000"}),
  };
}

// The lines of entities 2 and 12, whose sequence 1 is each one's own entry.
QString linhaEntidade2(const QString& documento) {
  return linha({"6221301000000", "0202", 1, "202500000201", documento, "05032025", 8000, 'C',
                QStringLiteral("EMPENHO DA CAMARA"), "1", "3", "P", "1500", "1002"});
}
QString linhaEntidade12(const QString& documento) {
  return linha({"6221301000000", "1212", 1, "202500001201", documento, "06032025", 1000, 'C',
                QStringLiteral("EMPENHO DA AUTARQUIA"), "1", "3", "P", "1500", "1002"});
}

}  // namespace

// Grouped by account, sequence, date and document; the document types; the opening
// entry, April's entry and the zero group left out; the block missing from the bank's
// posting logged once (the line is still written, with a zero block).
TEST_F(DiarioTeste, DiarioDaEntidade) {
  EXPECT_EQ(gerarDiario(), entidade1(QStringLiteral("0002025000042")));
  ASSERT_EQ(erros.entradas().size(), 1);
  const ErroPAD& e = erros.entradas().first();
  EXPECT_EQ(e.SEQ, u"TCE_01");
  EXPECT_EQ(e.TIPO, u"TCE_4111");
  EXPECT_EQ(e.ID, u"Conta Cód: 00000001111101000000");
  EXPECT_EQ(e.ERRO, u"BLOCO Contábil não informado");
  EXPECT_EQ(e.SOLUCAO, u"Para correção gerar o diário novamente (Lançamentos Mensais)");
}

// A group of three entities, each numbered on its own: every sequence 1 keeps its own
// entity's description. In CARAA a commitment's document carries the entity code:
// commitment 1234 of 2024 of entity 2 is 0002024201234; entity 12 takes the place of
// one more leading zero (0020251200042), so the field stays 13 wide.
TEST_F(DiarioTeste, GrupoNoMunicipioQueNumeraPorEntidade) {
  parametros.municipio = QStringLiteral("CARAA");
  grupo("TABEMPRESA.EMPRESA=1 OR TABEMPRESA.EMPRESA=2 OR TABEMPRESA.EMPRESA=12");
  QStringList esperado = entidade1(QStringLiteral("0002025100042"));
  esperado << linhaEntidade2(QStringLiteral("0002024201234"))
           << linhaEntidade12(QStringLiteral("0020251200042"));
  EXPECT_EQ(gerarDiario(), esperado);
}

// Elsewhere the commitment's document has no entity code.
TEST_F(DiarioTeste, GrupoForaDoMunicipioQueNumeraPorEntidade) {
  grupo("TABEMPRESA.EMPRESA=2 OR TABEMPRESA.EMPRESA=12");
  EXPECT_EQ(gerarDiario(), (QStringList{linhaEntidade2(QStringLiteral("0002024001234")),
                                        linhaEntidade12(QStringLiteral("0002025000042"))}));
  EXPECT_FALSE(erros.comErros());
}

// The extra-budgetary accounts of entity 1: the TIPO of each code; INSS RETIDO, credits
// only (and two budget lines), one R line; IRRF, debits equal to credits, both lines;
// the opening credit, April's debit and the account outside 1138/2188 left out.
TEST_F(DiarioTeste, SaldosExtraorcamentarios) {
  EXPECT_EQ(gerarExtra(), (QStringList{
                              "00000001138101000000"
                              "0101"
                              "0000000030000"
                              "D"
                              "07"
                              "0000",
                              "00000001138101000000"
                              "0101"
                              "0000000010000"
                              "R"
                              "07"
                              "0000",
                              "00000002188103010000"
                              "0101"
                              "0000000015000"
                              "R"
                              "03"
                              "0000",
                              "00000002188108000000"
                              "0101"
                              "0000000000500"
                              "D"
                              "06"
                              "0000",
                              "00000002188108000000"
                              "0101"
                              "0000000002000"
                              "R"
                              "06"
                              "0000",
                              "00000002188201010000"
                              "0101"
                              "0000000004000"
                              "D"
                              "04"
                              "0000",
                              "00000002188201010000"
                              "0101"
                              "0000000004000"
                              "R"
                              "04"
                              "0000",
                          }));
}

// The group: entity 2's account of the same code is a line of its own unit.
TEST_F(DiarioTeste, SaldosExtraorcamentariosDoGrupo) {
  modoGrupo();
  const QStringList linhas = gerarExtra();
  ASSERT_EQ(linhas.size(), 8);
  EXPECT_EQ(linhas[2], QStringLiteral("00000002188103010000"
                                      "0101"
                                      "0000000015000"
                                      "R"
                                      "03"
                                      "0000"));
  EXPECT_EQ(linhas[3], QStringLiteral("00000002188103010000"
                                      "0202"
                                      "0000000007000"
                                      "R"
                                      "03"
                                      "0000"));
}

// January: only what moved until 31 January (PENSAO's credit of 20.00).
TEST_F(DiarioTeste, SaldosExtraorcamentariosAteOFimDoMes) {
  ctx.definirPeriodo(2025, 1);
  fimDoPeriodo = QStringLiteral("31012025");
  EXPECT_EQ(gerarExtra(), QStringList{QStringLiteral("00000002188108000000"
                                                     "0101"
                                                     "0000000002000"
                                                     "R"
                                                     "06"
                                                     "0000")});
}

// The list item writes the journal, then CADASTRO, then LEIAME; a stop asked for while
// the journal is built lets it be completed and starts nothing else.
TEST_F(DiarioTeste, ItemDaListaGravaDiarioCadastroELeiame) {
  const auto& item = arquivosPAD()[static_cast<size_t>(indiceArquivoPAD(QStringLiteral("TCE_4111")))];
  EXPECT_EQ(item.escritor, &TCE_4111_CADASTRO_LEIAME);
  EXPECT_EQ(arquivosPAD()[static_cast<size_t>(indiceArquivoPAD(QStringLiteral("RD_EXTRA")))].escritor,
            &RD_EXTRA);

  ExecucaoPAD ex{ctx, conexao(), parametros, erros};
  ctx.Parar = true;
  EXPECT_THROW(item.escritor(ex), CanceladoPeloUsuario);
  EXPECT_TRUE(QFile::exists(ctx.arquivo(QStringLiteral("TCE_4111"))));
  EXPECT_FALSE(QFile::exists(ctx.arquivo(QStringLiteral("CADASTRO"))));
  EXPECT_FALSE(QFile::exists(ctx.arquivo(QStringLiteral("LEIAME"))));

  ctx.Parar = false;
  porta.aguardes.clear();
  item.escritor(ex);
  EXPECT_EQ(porta.aguardes, (QStringList{QStringLiteral("Gerando arquivo: TCE_4111.TXT..."),
                                         QStringLiteral("Gerando arquivo: CADASTRO.TXT..."),
                                         QStringLiteral("Gerando arquivo: LEIAME.TXT...")}));
  QFile leiame(ctx.arquivo(QStringLiteral("LEIAME")));
  ASSERT_TRUE(leiame.open(QIODevice::ReadOnly));
  const QList<QByteArray> linhas = leiame.readAll().split('\n');
  ASSERT_EQ(linhas.size(), 3);
  EXPECT_EQ(linhas[0].size(), 130 + 1);  // the header and its CR
  EXPECT_EQ(QString::fromLatin1(linhas[1]), QStringLiteral("Sem Informações").leftJustified(100) + u'\r');
}
