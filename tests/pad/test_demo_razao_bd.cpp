// The demo municipality's ledger through the PAD run: December for the city hall and the
// group with the trial balance and its closing version. Every line foots (closing =
// opening + debits - credits, each balance on one side), every synthetic account holds
// exactly the analytic lines of the accounts beneath it in the chart, the classes agree
// with the postings summed apart, the ledger balances (openings and every month's
// entries), every line carries its nature of information (P, O or C), and the closing
// entries leave the classes 3 and 4 at zero. November writes no closing trial balance.
#include "app/EscolhaEntidade.h"
#include "pad/TdmPAD.h"
#include "support/ArquivoPADLido.h"
#include "support/DemoTeste.h"
#include "support/LinhasConsulta.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QMap>
#include <QSet>

using namespace mavik;
using mavik::teste::ArquivoPADLido;
using mavik::teste::DemoTeste;

namespace {

DemoTeste* municipio = nullptr;

::testing::Environment* const ambiente =
    ::testing::AddGlobalTestEnvironment(new teste::AmbienteDemo(municipio));

// The six amounts of a line (cents), as the court reads them.
struct Saldos {
  qint64 aberturaD = 0, aberturaC = 0, debito = 0, credito = 0, fechamentoD = 0, fechamentoC = 0;
  bool legivel = true;
};

Saldos saldosDaLinha(const QString& l) {
  Saldos s;
  qint64* campos[] = {&s.aberturaD, &s.aberturaC, &s.debito, &s.credito, &s.fechamentoD, &s.fechamentoC};
  for (int i = 0; i < 6; ++i) {
    const QString texto = l.mid(24 + 13 * i, 13);
    for (const QChar c : texto)
      if (c < u'0' || c > u'9') s.legivel = false;
    *campos[i] = texto.toLongLong();
  }
  return s;
}

// Net figures of a set of lines: opening and closing as debit minus credit.
struct Liquido {
  qint64 abertura = 0, debito = 0, credito = 0, fechamento = 0;
  bool operator==(const Liquido&) const = default;
};
Liquido liquido(const Saldos& s) {
  return {s.aberturaD - s.aberturaC, s.debito, s.credito, s.fechamentoD - s.fechamentoC};
}
std::ostream& operator<<(std::ostream& os, const Liquido& l) {
  return os << "abertura " << l.abertura << ", débito " << l.debito << ", crédito " << l.credito
            << ", fechamento " << l.fechamento;
}

struct Escopo {
  const char* nome;
  QString geraPor;
  QString codigo;
  const char* entidades;  // the postings of the scope, as a condition on Z.UG
};

SelecaoPAD selecao(const Escopo& e, int mes) {
  SelecaoPAD s;
  s.mes = mes;
  s.geraPor = e.geraPor;
  (e.geraPor == kPorGrupo ? s.codGrupo : s.codEntidade) = e.codigo;
  s.marcados.insert(QStringLiteral("BAL_VER"));
  s.marcados.insert(QStringLiteral("BVER_ENC"));
  return s;
}

// The postings of the scope on accounts of the chart summed apart per class, in cents:
// net opening, debits and credits of the year's entries up to `maxIe`.
QMap<QString, Liquido> classesSomadas(const Escopo& e, int maxIe) {
  QMap<QString, Liquido> r;
  for (const QString& l : teste::linhasDaConsulta(
           municipio->conexao(),
           QStringLiteral("SELECT SUBSTRING(Z.BALCO FROM 1 FOR 1), "
                          "CAST(SUM(IIF(Z.IE <= 1, Z.DEBIT - Z.CREDI, 0)) * 100 AS BIGINT), "
                          "CAST(SUM(IIF(Z.IE > 1 AND Z.IE <= %1, Z.DEBIT, 0)) * 100 AS BIGINT), "
                          "CAST(SUM(IIF(Z.IE > 1 AND Z.IE <= %1, Z.CREDI, 0)) * 100 AS BIGINT) "
                          "FROM CONDIA_TCE Z JOIN CONPLA_TCE C ON C.BALCO = Z.BALCO "
                          "WHERE Z.UG %2 AND (Z.IE <= 1 OR Z.DATAE BETWEEN '01.01.2025' AND '31.12.2025') "
                          "GROUP BY 1")
               .arg(maxIe)
               .arg(QLatin1String(e.entidades)))) {
    const QStringList c = l.split(u'|');
    const qint64 abertura = c[1].toLongLong(), debito = c[2].toLongLong(), credito = c[3].toLongLong();
    r.insert(c[0], {abertura, debito, credito, abertura + debito - credito});
  }
  return r;
}

class DemoRazaoDezembro : public ::testing::TestWithParam<Escopo> {
 protected:
  void SetUp() override { ASSERT_NE(municipio, nullptr); }
};

TEST_P(DemoRazaoDezembro, BalancetesFecham) {
  const Escopo& e = GetParam();
  const SelecaoPAD s = selecao(e, 12);
  QStringList memo;
  municipio->pad().lerParametrosGerais();
  ASSERT_EQ(municipio->pad().GerarArquivos(s, memo), ResultadoPAD::Sucesso) << memo.join(u'\n').toStdString();

  // The ancestors of every account of the chart.
  QMap<QString, QSet<QString>> ancestrais;
  for (const QString& r : teste::linhasDaConsulta(
           municipio->conexao(),
           QStringLiteral("SELECT TRIM(BALCO), TRIM(COALESCE(N1, '')), TRIM(COALESCE(N2, '')), "
                          "TRIM(COALESCE(N3, '')), TRIM(COALESCE(N4, '')), TRIM(COALESCE(N5, '')), "
                          "TRIM(COALESCE(N6, '')), TRIM(COALESCE(N7, '')), TRIM(COALESCE(N8, '')), "
                          "TRIM(COALESCE(N9, '')), TRIM(COALESCE(N10, '')) FROM CONPLA_TCE"))) {
    const QStringList c = r.split(u'|');
    for (int i = 1; i < c.size(); ++i)
      if (!c[i].isEmpty() && c[i] != c[0]) ancestrais[c[0]].insert(c[i]);
  }
  ASSERT_FALSE(ancestrais.isEmpty());

  for (const char* nome : {"BAL_VER", "BVER_ENC"}) {
    SCOPED_TRACE(nome);
    const ArquivoPADLido a = ArquivoPADLido::ler(municipio->pad().ctx.CaminhoTXT + QLatin1Char('/') +
                                                 QLatin1String(nome) + QStringLiteral(".TXT"));
    ASSERT_TRUE(a.existe);
    EXPECT_TRUE(a.problemas.isEmpty());
    EXPECT_EQ(a.finalizador, QStringLiteral("FINALIZADOR%1").arg(a.dados.size(), 10, 10, QLatin1Char('0')));

    QMap<QString, Liquido> sinteticas;  // code -> figures of its line
    QMap<QString, Liquido> somaAbaixo;  // synthetic code -> sum of the analytic lines beneath
    QMap<QString, Saldos> classes;      // class -> its level-1 line
    Saldos disponivel;                  // the analytic lines of the available credit, summed
    int ruins = 0, analiticas = 0;
    for (const QString& l : a.dados) {
      const Saldos sd = saldosDaLinha(l);
      if (l.mid(251, 2) == u"01") classes.insert(l.mid(7, 1), sd);
      if (l.startsWith(u"00000006221100000000") && l.at(250) == u'A') {
        disponivel.fechamentoD += sd.fechamentoD;
        disponivel.fechamentoC += sd.fechamentoC;
      }
      const bool ok = l.size() == 277 && sd.legivel && (sd.aberturaD == 0 || sd.aberturaC == 0) &&
                      (sd.fechamentoD == 0 || sd.fechamentoC == 0) &&
                      sd.fechamentoD - sd.fechamentoC == sd.aberturaD - sd.aberturaC + sd.debito - sd.credito;
      if (!ok && ++ruins <= 5) ADD_FAILURE() << "linha não fecha: " << l.toStdString();
      // The nature of the information: patrimonial (classes 1-4), budgetary (5-6), control (7-8).
      const int classe = l.at(7).digitValue();
      const QChar natureza = classe <= 4 ? u'P' : (classe <= 6 ? u'O' : u'C');
      if (l.at(255) != natureza && ++ruins <= 5) ADD_FAILURE() << "natureza: " << l.toStdString();
      const QString conta = l.left(20);
      const QString codigo = QString::number(conta.toLongLong());
      const Liquido liq = liquido(sd);
      if (l.at(250) == u'S') {
        EXPECT_FALSE(sinteticas.contains(codigo)) << "sintética repetida: " << codigo.toStdString();
        sinteticas.insert(codigo, liq);
        continue;
      }
      ++analiticas;
      for (const QString& acima : ancestrais.value(codigo)) {
        Liquido& soma = somaAbaixo[acima];
        soma.abertura += liq.abertura;
        soma.debito += liq.debito;
        soma.credito += liq.credito;
        soma.fechamento += liq.fechamento;
      }
    }
    EXPECT_EQ(ruins, 0);
    EXPECT_GT(analiticas, 0);
    ASSERT_FALSE(sinteticas.isEmpty());
    for (auto it = sinteticas.cbegin(); it != sinteticas.cend(); ++it)
      EXPECT_EQ(it.value(), somaAbaixo.value(it.key())) << "sintética " << it.key().toStdString();

    // Each class as the postings summed apart give it; the ledger balances: the openings,
    // the year's debits and credits, the closing balances.
    const bool encerramento = QLatin1String(nome) == QLatin1String("BVER_ENC");
    const QMap<QString, Liquido> somadas = classesSomadas(e, encerramento ? 34 : 30);
    ASSERT_EQ(classes.keys(), somadas.keys());
    Saldos total;
    for (auto it = classes.cbegin(); it != classes.cend(); ++it) {
      EXPECT_EQ(liquido(it.value()), somadas.value(it.key())) << "classe " << it.key().toStdString();
      total.aberturaD += it->aberturaD;
      total.aberturaC += it->aberturaC;
      total.debito += it->debito;
      total.credito += it->credito;
      total.fechamentoD += it->fechamentoD;
      total.fechamentoC += it->fechamentoC;
    }
    EXPECT_GT(total.aberturaD, 0);
    EXPECT_EQ(total.aberturaD, total.aberturaC);
    EXPECT_GT(total.debito, 0);
    EXPECT_EQ(total.debito, total.credito);
    EXPECT_EQ(total.fechamentoD, total.fechamentoC);

    // The closing entries take the year's variations into the result: the classes 3 and 4
    // end at zero in the closing trial balance only.
    for (const QString& classe : {QStringLiteral("3"), QStringLiteral("4")}) {
      const Saldos& c = classes[classe];
      EXPECT_GT(c.debito, 0) << classe.toStdString();
      if (encerramento)
        EXPECT_TRUE(c.fechamentoD == 0 && c.fechamentoC == 0) << classe.toStdString();
      else
        EXPECT_NE(c.fechamentoD + c.fechamentoC, 0) << classe.toStdString();
    }
    // Nothing is committed beyond the appropriation and its alterations: the available
    // credit ends on the credit side.
    if (!encerramento) {
      EXPECT_EQ(disponivel.fechamentoD, 0);
      EXPECT_GT(disponivel.fechamentoC, 0);
    }
  }

  // Every month's entries balance on their own (those of the chart, in the scope).
  const QStringList meses = teste::linhasDaConsulta(
      municipio->conexao(),
      QStringLiteral(
          "SELECT EXTRACT(MONTH FROM Z.DATAE), CAST((SUM(Z.DEBIT) - SUM(Z.CREDI)) * 100 AS BIGINT), "
          "IIF(SUM(Z.DEBIT) > 0, 1, 0) "
          "FROM CONDIA_TCE Z JOIN CONPLA_TCE C ON C.BALCO = Z.BALCO "
          "WHERE Z.UG %1 AND Z.IE BETWEEN 2 AND 30 GROUP BY 1 ORDER BY 1")
          .arg(QLatin1String(e.entidades)));
  QStringList esperado;
  for (int m = 1; m <= 12; ++m) esperado << QStringLiteral("%1|0|1").arg(m);
  EXPECT_EQ(meses, esperado);
}

// Before December the closing trial balance is not written, though ticked; the month's
// trial balance still balances.
TEST_P(DemoRazaoDezembro, NovembroSemBalanceteDeEncerramento) {
  const Escopo& e = GetParam();
  QStringList memo;
  municipio->pad().lerParametrosGerais();
  ASSERT_EQ(municipio->pad().GerarArquivos(selecao(e, 11), memo), ResultadoPAD::Sucesso)
      << memo.join(u'\n').toStdString();
  const QString pasta = municipio->pad().ctx.CaminhoTXT;
  ASSERT_TRUE(pasta.contains(QStringLiteral("2025_MES_11")));
  EXPECT_FALSE(QFileInfo::exists(pasta + QStringLiteral("/BVER_ENC.TXT")));
  const ArquivoPADLido a = ArquivoPADLido::ler(pasta + QStringLiteral("/BAL_VER.TXT"));
  ASSERT_TRUE(a.existe);
  qint64 debitos = 0, creditos = 0;
  for (const QString& l : a.dados)
    if (l.mid(251, 2) == u"01") {
      debitos += saldosDaLinha(l).debito;
      creditos += saldosDaLinha(l).credito;
    }
  EXPECT_GT(debitos, 0);
  EXPECT_EQ(debitos, creditos);
}

INSTANTIATE_TEST_SUITE_P(EntidadeEGrupo, DemoRazaoDezembro,
                         ::testing::Values(Escopo{"Entidade1", kPorEntidade, QStringLiteral("1"), "= 1"},
                                           Escopo{"Grupo1", kPorGrupo, QStringLiteral("1"),
                                                  "IN (SELECT EMPRESA FROM TABEMPREL WHERE GRUPO = 1)"}),
                         [](const ::testing::TestParamInfo<Escopo>& i) { return std::string(i.param.nome); });

}  // namespace
