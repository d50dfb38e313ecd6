// The demo municipality's ledger through the PAD run: December for the city hall and the
// group with the trial balance and its closing version. Every line foots (closing =
// opening + debits - credits, each balance on one side) and every synthetic account
// holds exactly the analytic lines of the accounts beneath it in the chart.
#include "app/EscolhaEntidade.h"
#include "pad/TdmPAD.h"
#include "support/ArquivoPADLido.h"
#include "support/DemoTeste.h"
#include "support/LinhasConsulta.h"

#include <gtest/gtest.h>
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
};

class DemoRazaoDezembro : public ::testing::TestWithParam<Escopo> {
 protected:
  void SetUp() override { ASSERT_NE(municipio, nullptr); }
};

TEST_P(DemoRazaoDezembro, BalancetesFecham) {
  const Escopo& e = GetParam();
  SelecaoPAD s;
  s.mes = 12;
  s.geraPor = e.geraPor;
  (e.geraPor == kPorGrupo ? s.codGrupo : s.codEntidade) = e.codigo;
  s.marcados.insert(QStringLiteral("BAL_VER"));
  s.marcados.insert(QStringLiteral("BVER_ENC"));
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
    int ruins = 0, analiticas = 0;
    for (const QString& l : a.dados) {
      const Saldos sd = saldosDaLinha(l);
      const bool ok = l.size() == 277 && sd.legivel && (sd.aberturaD == 0 || sd.aberturaC == 0) &&
                      (sd.fechamentoD == 0 || sd.fechamentoC == 0) &&
                      sd.fechamentoD - sd.fechamentoC == sd.aberturaD - sd.aberturaC + sd.debito - sd.credito;
      if (!ok && ++ruins <= 5) ADD_FAILURE() << "linha não fecha: " << l.toStdString();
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
  }
}

INSTANTIATE_TEST_SUITE_P(EntidadeEGrupo, DemoRazaoDezembro,
                         ::testing::Values(Escopo{"Entidade1", kPorEntidade, QStringLiteral("1")},
                                           Escopo{"Grupo1", kPorGrupo, QStringLiteral("1")}),
                         [](const ::testing::TestParamInfo<Escopo>& i) { return std::string(i.param.nome); });

}  // namespace
