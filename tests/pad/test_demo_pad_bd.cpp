// The demo municipality through the PAD run, as a person runs it: December for the city
// hall and for the consolidated group, the commitment, liquidation and payment files read
// back as the court reads them, and their totals compared with sums taken straight from
// the base tables by queries of their own. Then the accounting sequence of a month and
// the check the journal file depends on.
#include "app/EscolhaEntidade.h"
#include "mapping/SequenciaContabil.h"
#include "pad/TdmPAD.h"
#include "support/ArquivoPADLido.h"
#include "support/DemoTeste.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QDir>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>

using namespace mavik;
using mavik::teste::ArquivoPADLido;
using mavik::teste::DemoTeste;

// Readable failures.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// One demo (seed 1, scale 1) for the whole program: building it is the slow part. It
// lives between the start and the end of the test run, inside the Qt application.
DemoTeste* municipio = nullptr;

class AmbienteDemo : public ::testing::Environment {
 public:
  void SetUp() override { municipio = new DemoTeste(1, 1); }
  void TearDown() override {
    delete municipio;
    municipio = nullptr;
  }
};
::testing::Environment* const ambiente = ::testing::AddGlobalTestEnvironment(new AmbienteDemo);

class DemoPadBd : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(municipio, nullptr); }
  ConexaoFB& conexao() { return municipio->conexao(); }
  TdmPAD& pad() { return municipio->pad(); }
};

// Where the amount and its sign sit in each record (positions as the layouts count them).
struct LayoutPAD {
  const char* nome;
  int largura;
  int posicaoValor;
  int posicaoSinal;
};
constexpr LayoutPAD kLayouts[] = {
    {"EMPENHO", 741, 66, 79},
    {"LIQUIDAC", 709, 42, 55},
    {"PAGAMENT", 673, 42, 55},
};

// The scope of a run, as the base tables say it, written without the run's filter text.
struct Escopo {
  QString geraPor;
  QString codigo;
  QString subpasta;           // under the year-month folder
  QString entidadesDoEscopo;  // SQL over DESDIS D, with one bound code
};

const Escopo kEntidade1{kPorEntidade, QStringLiteral("1"), QStringLiteral("UG_1"),
                        QStringLiteral("D.EMPRESA = ?")};
const Escopo kGrupo1{kPorGrupo, QStringLiteral("1"), QStringLiteral("GRUPO_1"),
                     QStringLiteral("D.EMPRESA IN (SELECT R.EMPRESA FROM TABEMPREL R WHERE R.GRUPO = ?)")};

// Totals in cents and counts of rows, straight from the tables, for the rules of each
// file: figures cumulative from January to the period's end; reinforcements and zero
// amounts left out; budgetary lines, and of the extra-budgetary ones only the previous
// year's unpaid commitments (3211 processed, 3212 unprocessed; liquidations of the
// unprocessed ones are not liquidations of this file).
struct Esperado {
  qint64 centavos = 0;
  qint64 linhas = -1;  // -1: the file groups rows, so the count is not compared
};

Esperado consultar(ConexaoFB& c, const QString& sql, const Escopo& e, const QDate& fim) {
  QSqlQuery q = c.consultar(sql.arg(e.entidadesDoEscopo), {fim, e.codigo.toInt()});
  EXPECT_TRUE(q.next());
  Esperado r;
  r.centavos = q.value(0).toLongLong();
  if (q.record().count() > 1) r.linhas = q.value(1).toLongLong();
  return r;
}

const QString kLinhaOrcamentaria =
    QStringLiteral("(D.EXTRA = 'N' OR (D.EXTRA = 'S' AND SUBSTRING(D.BALCO FROM 1 FOR 4) IN (%1)))");

Esperado esperadoEmpenhos(ConexaoFB& c, const Escopo& e, const QDate& fim) {
  return consultar(c,
                   QStringLiteral("SELECT CAST(COALESCE(SUM(E.VADEM), 0) * 100 AS BIGINT), COUNT(*) "
                                  "FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA "
                                  "WHERE E.DATAE <= ? AND E.VADEM <> 0 AND COALESCE(E.REFORCO, 'N') <> 'S' "
                                  "AND ") +
                       kLinhaOrcamentaria.arg(QStringLiteral("'3211', '3212'")) + QStringLiteral(" AND %1"),
                   e, fim);
}

// Liquidations from their own table: an annulment (ESTORNO 'S') subtracts its amount.
Esperado esperadoLiquidacoes(ConexaoFB& c, const Escopo& e, const QDate& fim) {
  return consultar(
      c,
      QStringLiteral("SELECT CAST(COALESCE(SUM(IIF(L.ESTORNO = 'S', -L.VALOR, L.VALOR)), 0) * 100 AS BIGINT) "
                     "FROM DESSUB L JOIN DESPES E ON E.PKEMP = L.PKEMP JOIN DESDIS D ON D.FICHA = E.FICHA "
                     "WHERE L.DATAE <= ? AND L.VALOR <> 0 AND COALESCE(E.REFORCO, 'N') <> 'S' AND ") +
          kLinhaOrcamentaria.arg(QStringLiteral("'3211'")) + QStringLiteral(" AND %1"),
      e, fim);
}

// Payments: the total through the payment view (one row per payment), the count from
// the bank-account shares, which are the file's records.
Esperado esperadoPagamentos(ConexaoFB& c, const Escopo& e, const QDate& fim) {
  const QString filtro = QStringLiteral(" AND E.VADEM <> 0 AND COALESCE(E.REFORCO, 'N') <> 'S' AND ") +
                         kLinhaOrcamentaria.arg(QStringLiteral("'3211', '3212'")) + QStringLiteral(" AND %1");
  Esperado r = consultar(c,
                         QStringLiteral("SELECT CAST(COALESCE(SUM(P.VAPAG), 0) * 100 AS BIGINT) "
                                        "FROM VIEWVAPAG P JOIN DESPES E ON E.PKEMP = P.PKEMP "
                                        "JOIN DESDIS D ON D.FICHA = E.FICHA WHERE P.DTPAG <= ?") +
                             filtro,
                         e, fim);
  r.linhas =
      consultar(c,
                QStringLiteral("SELECT COUNT(*) FROM RATEIO_PAGAMENTO R JOIN DESPES E ON E.PKEMP = R.PKEMP "
                               "JOIN DESDIS D ON D.FICHA = E.FICHA WHERE R.DTLAN <= ?") +
                    filtro,
                e, fim)
          .centavos;
  return r;
}

// The CNPJ digits and the name that head the files: the entity's own, or for a group
// those of its first member of TIPO 1 (the executive).
QPair<QString, QString> quemEncabeca(ConexaoFB& c, const Escopo& e) {
  const QString sql =
      e.geraPor == kPorGrupo
          ? QStringLiteral(
                "SELECT FIRST 1 T.CGC, T.NOME FROM TABEMPREL R JOIN TABEMPRESA T ON T.EMPRESA = "
                "R.EMPRESA WHERE R.GRUPO = ? AND T.TIPO = 1 ORDER BY R.PK_TABEMPREL")
          : QStringLiteral("SELECT T.CGC, T.NOME FROM TABEMPRESA T WHERE T.EMPRESA = ?");
  QSqlQuery q = c.consultar(sql, {e.codigo.toInt()});
  EXPECT_TRUE(q.next());
  QString cnpj;
  for (const QChar ch : q.value(0).toString())
    if (ch.isDigit()) cnpj += ch;
  return {cnpj, q.value(1).toString().trimmed()};
}

SelecaoPAD selecao(const Escopo& e, int mes, const QStringList& arquivos) {
  SelecaoPAD s;
  s.mes = mes;
  s.geraPor = e.geraPor;
  (e.geraPor == kPorGrupo ? s.codGrupo : s.codEntidade) = e.codigo;
  for (const QString& a : arquivos) s.marcados.insert(a);
  return s;
}

// The 13-character commitment number that ties the three files together.
QSet<QString> numerosDeEmpenho(const QStringList& linhas, int posicao) {
  QSet<QString> n;
  for (const QString& l : linhas) n.insert(l.mid(posicao - 1, 13));
  return n;
}

class DemoPadDezembro : public DemoPadBd, public ::testing::WithParamInterface<Escopo> {};

}  // namespace

// December, the three files: the frame of every file, the width of every record, and the
// total of every file against the tables.
TEST_P(DemoPadDezembro, ArquivosFecham) {
  const Escopo& e = GetParam();
  const QDate fim(2025, 12, 31);
  QStringList memo;
  const ResultadoPAD r = pad().GerarArquivos(
      selecao(e, 12, {QStringLiteral("EMPENHO"), QStringLiteral("LIQUIDAC"), QStringLiteral("PAGAMENT")}),
      memo);
  ASSERT_EQ(r, ResultadoPAD::Sucesso) << memo.join(u'\n').toStdString();
  const QString pasta = pad().ctx.CaminhoTXT;
  EXPECT_EQ(QDir::cleanPath(pasta),
            QDir::cleanPath(municipio->demo().pastaSaidaPad + QStringLiteral("/2025_MES_12/") + e.subpasta));

  const auto [cnpj, nome] = quemEncabeca(conexao(), e);
  ASSERT_EQ(cnpj.size(), 14);
  const QString cabecalho = cnpj + QStringLiteral("01012025") + QStringLiteral("31122025") +
                            QStringLiteral("31122025") + nome.leftJustified(80, u' ', true);

  const Esperado esperados[] = {esperadoEmpenhos(conexao(), e, fim), esperadoLiquidacoes(conexao(), e, fim),
                                esperadoPagamentos(conexao(), e, fim)};
  QStringList dados[3];
  for (int i = 0; i < 3; ++i) {
    const LayoutPAD& lay = kLayouts[i];
    SCOPED_TRACE(lay.nome);
    const ArquivoPADLido a = ArquivoPADLido::ler(pasta + QLatin1Char('/') + QString::fromLatin1(lay.nome) +
                                                 QStringLiteral(".TXT"));
    ASSERT_TRUE(a.existe);
    EXPECT_TRUE(a.problemas.isEmpty()) << a.problemas.join(QStringLiteral("; ")).toStdString();
    // One byte a character: the accented name keeps the header at 118 bytes.
    EXPECT_EQ(a.cabecalho.size(), 118);
    EXPECT_EQ(a.cabecalho, cabecalho);
    EXPECT_EQ(a.finalizador, QStringLiteral("FINALIZADOR%1").arg(a.dados.size(), 10, 10, QLatin1Char('0')));
    EXPECT_FALSE(a.dados.isEmpty());

    qint64 total = 0;
    int ruins = 0;
    for (const QString& l : a.dados) {
      if (l.size() != lay.largura) {
        if (++ruins <= 3) ADD_FAILURE() << "linha de " << l.size() << " caracteres: " << l.toStdString();
        continue;
      }
      const auto v = teste::centavosDaLinha(l, lay.posicaoValor, 13, lay.posicaoSinal);
      if (!v) {
        if (++ruins <= 3) ADD_FAILURE() << "valor ilegível: " << l.toStdString();
        continue;
      }
      EXPECT_NE(*v, 0) << "valor zero: " << l.toStdString();
      total += *v;
    }
    EXPECT_EQ(ruins, 0);
    EXPECT_EQ(total, esperados[i].centavos);
    if (esperados[i].linhas >= 0) {
      EXPECT_EQ(a.dados.size(), esperados[i].linhas);
    }
    dados[i] = a.dados;
  }

  // Every liquidation and payment refers back to a commitment of the commitment file.
  const QSet<QString> empenhos = numerosDeEmpenho(dados[0], 45);
  for (const QString& n : numerosDeEmpenho(dados[1], 1))
    EXPECT_TRUE(empenhos.contains(n)) << "liquidação sem empenho: " << n.toStdString();
  for (const QString& n : numerosDeEmpenho(dados[2], 1))
    EXPECT_TRUE(empenhos.contains(n)) << "pagamento sem empenho: " << n.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EntidadeEGrupo, DemoPadDezembro, ::testing::Values(kEntidade1, kGrupo1),
                         [](const ::testing::TestParamInfo<Escopo>& i) {
                           return i.param.geraPor == kPorGrupo ? std::string("Grupo1")
                                                               : std::string("Entidade1");
                         });

// A month without its accounting sequence stops the journal file; once the month is
// numbered, the check passes for that month and scope, and only for them.
TEST_F(DemoPadBd, SequenciaDoMesLiberaOArquivoDoDiario) {
  const SelecaoPAD janeiro = selecao(kEntidade1, 1, {QStringLiteral("TCE_4111")});
  const QString aviso = QStringLiteral(
      "O registro TCE_4111, esta marcado para geração, porém existem lançamentos sem Sequêncial Contábil "
      "gerado, acesse Menu Principal -> Configuração -> Sequência Contábil!");
  pad().lerParametrosGerais();
  ASSERT_TRUE(pad().ValidaGerarPADPor(janeiro));
  QStringList memo;
  EXPECT_TRUE(pad().TEM_ERRO(janeiro, memo));
  EXPECT_TRUE(memo.contains(aviso)) << memo.join(u'\n').toStdString();
  EXPECT_TRUE(pad().CHECA_SEQ_SAGRES());

  SequenciaContabil sequencia(conexao());
  ASSERT_EQ(sequencia.executar({1, kPorEntidade, QStringLiteral("1"), 2025}), ResultadoSequencia::Concluida);
  EXPECT_GT(sequencia.grupos(), 0);
  EXPECT_EQ(sequencia.primeiro(), 1);
  EXPECT_EQ(sequencia.ultimo(), sequencia.grupos());

  memo.clear();
  EXPECT_FALSE(pad().TEM_ERRO(janeiro, memo)) << memo.join(u'\n').toStdString();
  EXPECT_FALSE(pad().CHECA_SEQ_SAGRES());

  // February of the same entity still lacks its numbers; so does January of the group,
  // whose other entities were not numbered.
  for (const SelecaoPAD& outra : {selecao(kEntidade1, 2, {QStringLiteral("TCE_4111")}),
                                  selecao(kGrupo1, 1, {QStringLiteral("TCE_4111")})}) {
    ASSERT_TRUE(pad().ValidaGerarPADPor(outra));
    memo.clear();
    EXPECT_TRUE(pad().TEM_ERRO(outra, memo));
    EXPECT_TRUE(memo.contains(aviso));
    EXPECT_TRUE(pad().CHECA_SEQ_SAGRES());
  }
}
