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
#include "support/ImpressaoQString.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <map>
#include <memory>
#include <tuple>

using namespace mavik;
using mavik::teste::ArquivoPADLido;
using mavik::teste::DemoTeste;

namespace {

// One demo (seed 1, scale 1) for the whole program: building it is the slow part. It
// lives between the start and the end of the test run, inside the Qt application.
DemoTeste* municipio = nullptr;

::testing::Environment* const ambiente =
    ::testing::AddGlobalTestEnvironment(new teste::AmbienteDemo(municipio));

class DemoPadBd : public ::testing::Test {
 protected:
  // The screen's settings, as the run's screen reads them when it opens: every test
  // stands on its own, whatever ran before it.
  void SetUp() override {
    ASSERT_NE(municipio, nullptr);
    pad().lerParametrosGerais();
  }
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
// year's unpaid commitments (3211 unprocessed, 3212 processed; the processed ones were
// liquidated last year, so their liquidations are not liquidations of this file).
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

// ---- Revenue files --------------------------------------------------------------------

// The key of a revenue line, the same in both files: code, unit, deduction type, source,
// source complement.
struct ChaveReceitaLida {
  QString codre, unidade, ref, fonte, complemento;
  friend bool operator<(const ChaveReceitaLida& a, const ChaveReceitaLida& b) {
    return std::tie(a.codre, a.unidade, a.ref, a.fonte, a.complemento) <
           std::tie(b.codre, b.unidade, b.ref, b.fonte, b.complemento);
  }
  friend bool operator==(const ChaveReceitaLida&, const ChaveReceitaLida&) = default;
};

qint64 sinalizado(const QString& linha, int posicao, int tamanho) {
  const auto v = teste::centavosSinalizados(linha, posicao, tamanho);
  EXPECT_TRUE(v.has_value()) << "valor ilegível na posição " << posicao << ": " << linha.toStdString();
  return v.value_or(0);
}

// The receipts of the scope up to the period's end, in cents, from the base tables.
qint64 arrecadadoNoEscopo(ConexaoFB& c, const Escopo& e, const QDate& fim) {
  return consultar(c,
                   QStringLiteral("SELECT CAST(COALESCE(SUM(R.VAREC), 0) * 100 AS BIGINT) FROM RECEIT R "
                                  "JOIN RECDIS D ON D.FICHA = R.FICHA WHERE R.DTREC <= ? AND %1"),
                   e, fim)
      .centavos;
}

// December, both revenue files: the frame and width of every line; per line key, the
// twelve months of RECEITA add up to what BAL_REC says was collected; the analytic lines
// (deductions included) and the first-level totals each add up to the receipts of the
// scope; and the demo's cases show: interest under several sources, restitution and
// FUNDEB deductions, a negative month, a capital transfer forecast at the year's end.
TEST_P(DemoPadDezembro, ArquivosDaReceita) {
  const Escopo& e = GetParam();
  const QDate fim(2025, 12, 31);
  QStringList memo;
  const ResultadoPAD r =
      pad().GerarArquivos(selecao(e, 12, {QStringLiteral("BAL_REC"), QStringLiteral("RECEITA")}), memo);
  ASSERT_EQ(r, ResultadoPAD::Sucesso) << memo.join(u'\n').toStdString();
  const QString pasta = pad().ctx.CaminhoTXT;

  std::map<ChaveReceitaLida, qint64> balanco, meses;
  qint64 analiticas = 0, primeiroNivel = 0;
  for (const auto& [nome, largura] : {std::pair{"BAL_REC", 259}, std::pair{"RECEITA", 275}}) {
    SCOPED_TRACE(nome);
    const ArquivoPADLido a =
        ArquivoPADLido::ler(pasta + QLatin1Char('/') + QString::fromLatin1(nome) + QStringLiteral(".TXT"));
    ASSERT_TRUE(a.existe);
    EXPECT_TRUE(a.problemas.isEmpty()) << a.problemas.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(a.cabecalho.size(), 118);
    EXPECT_EQ(a.finalizador, QStringLiteral("FINALIZADOR%1").arg(a.dados.size(), 10, 10, QLatin1Char('0')));
    ASSERT_FALSE(a.dados.isEmpty());
    const bool ehBalanco = largura == 259;
    for (const QString& l : a.dados) {
      ASSERT_EQ(l.size(), largura) << l.toStdString();
      if (ehBalanco) {
        const ChaveReceitaLida k{l.mid(0, 20), l.mid(20, 4), l.mid(227, 3), l.mid(247, 4), l.mid(251, 4)};
        EXPECT_FALSE(balanco.count(k)) << "linha repetida: " << l.toStdString();
        const qint64 realizada = sinalizado(l, 38, 13);
        balanco[k] = realizada;
        if (l.at(224) == u'A') analiticas += realizada;
        if (l.at(224) == u'S' && l.mid(225, 2) == u"01") primeiroNivel += realizada;
      } else {
        const ChaveReceitaLida k{l.mid(0, 20), l.mid(20, 4), l.mid(252, 3), l.mid(263, 4), l.mid(267, 4)};
        EXPECT_FALSE(meses.count(k)) << "linha repetida: " << l.toStdString();
        qint64 soma = 0;
        for (int m = 0; m < 12; ++m) soma += sinalizado(l, 25 + 13 * m, 13);
        for (int b = 0; b < 6; ++b) sinalizado(l, 181 + 12 * b, 12);
        meses[k] = soma;
      }
    }
  }
  // The same line keys, and the months add up to the collected amount of each.
  QStringList so;
  for (const auto& [k, v] : balanco)
    if (!meses.count(k)) so << QStringLiteral("só no BAL_REC: ") + k.codre + k.unidade + k.ref + k.fonte;
  for (const auto& [k, v] : meses)
    if (!balanco.count(k)) so << QStringLiteral("só no RECEITA: ") + k.codre + k.unidade + k.ref + k.fonte;
  EXPECT_TRUE(so.isEmpty()) << so.join(u'\n').toStdString();
  for (const auto& [k, v] : balanco)
    if (meses.count(k)) {
      EXPECT_EQ(meses.at(k), v) << (k.codre + k.unidade + k.ref + k.fonte).toStdString();
    }

  const qint64 arrecadado = arrecadadoNoEscopo(conexao(), e, fim);
  EXPECT_NE(arrecadado, 0);
  EXPECT_EQ(analiticas, arrecadado);
  EXPECT_EQ(primeiroNivel, arrecadado);

  // Interest of the city hall under three sources (and of the pension fund in the
  // group): a line for each, in both files.
  const QString juros = QStringLiteral("00001321001100000000");
  int linhasJuros = 0;
  for (const auto& [k, v] : meses) linhasJuros += k.codre == juros && k.ref == u"000";
  EXPECT_EQ(linhasJuros, e.geraPor == kPorGrupo ? 4 : 3);

  // Deductions of both kinds; ITBI negative in July; the capital transfer only in the
  // last bimester.
  QSet<QString> tipos;
  for (const auto& [k, v] : meses) tipos << k.ref;
  EXPECT_TRUE(tipos.contains(QStringLiteral("101")));
  EXPECT_TRUE(tipos.contains(QStringLiteral("105")));
  const ArquivoPADLido receita = ArquivoPADLido::ler(pasta + QStringLiteral("/RECEITA.TXT"));
  bool itbi = false, capital = false;
  for (const QString& l : receita.dados) {
    if (l.startsWith(QStringLiteral("00001112530100000000")) && l.mid(252, 3) == u"000") {
      itbi = true;
      EXPECT_LT(sinalizado(l, 25 + 13 * 6, 13), 0) << l.toStdString();
    }
    if (l.startsWith(QStringLiteral("00002411510100000000"))) {
      capital = true;
      for (int b = 0; b < 5; ++b) EXPECT_EQ(sinalizado(l, 181 + 12 * b, 12), 0) << l.toStdString();
      EXPECT_GT(sinalizado(l, 181 + 12 * 5, 12), 0) << l.toStdString();
      for (int m = 0; m < 10; ++m) EXPECT_EQ(sinalizado(l, 25 + 13 * m, 13), 0) << l.toStdString();
    }
  }
  EXPECT_TRUE(itbi);
  EXPECT_TRUE(capital);
}

// The council (type 2) has no revenue files: the run succeeds and writes neither.
TEST_F(DemoPadBd, CamaraSemArquivosDaReceita) {
  const Escopo camara{kPorEntidade, QStringLiteral("2"), QStringLiteral("UG_2"),
                      QStringLiteral("D.EMPRESA = ?")};
  QStringList memo;
  const ResultadoPAD r =
      pad().GerarArquivos(selecao(camara, 12, {QStringLiteral("BAL_REC"), QStringLiteral("RECEITA")}), memo);
  ASSERT_EQ(r, ResultadoPAD::Sucesso) << memo.join(u'\n').toStdString();
  EXPECT_EQ(pad().ctx.TIPO_ENTIDADE, 2);
  EXPECT_FALSE(QFile::exists(pad().ctx.CaminhoTXT + QStringLiteral("/BAL_REC.TXT")));
  EXPECT_FALSE(QFile::exists(pad().ctx.CaminhoTXT + QStringLiteral("/RECEITA.TXT")));
}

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
