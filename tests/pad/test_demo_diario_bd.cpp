// The demo municipality's journal and extra-budgetary balances, once the city hall's
// twelve months carry their accounting sequence: the journal ties to the closing trial
// balance account by account and its debits equal its credits, with no posting left
// without block; RD_EXTRA has a line per side of every extra-budgetary account the demo
// moves, each the account's movement in BAL_VER, under the TIPO of its code.
#include "app/EscolhaEntidade.h"
#include "mapping/SequenciaContabil.h"
#include "pad/TdmPAD.h"
#include "support/ArquivoPADLido.h"
#include "support/DemoTeste.h"
#include "support/ImpressaoQString.h"

#include <gtest/gtest.h>
#include <QMap>
#include <QSet>
#include <utility>

using namespace mavik;
using mavik::teste::ArquivoPADLido;
using mavik::teste::DemoTeste;

namespace {

DemoTeste* municipio = nullptr;

::testing::Environment* const ambiente =
    ::testing::AddGlobalTestEnvironment(new teste::AmbienteDemo(municipio));

ArquivoPADLido ler(const char* nome) {
  return ArquivoPADLido::ler(municipio->pad().ctx.CaminhoTXT + QLatin1Char('/') + QLatin1String(nome) +
                             QStringLiteral(".TXT"));
}

// Debits and credits, in cents.
using Movimento = std::pair<qint64, qint64>;

// The movement (DEBITO, CREDITO) of the analytic lines of a trial balance per
// (account, unit), where there was any.
QMap<std::pair<QString, QString>, Movimento> movimentoDoBalancete(const ArquivoPADLido& a) {
  QMap<std::pair<QString, QString>, Movimento> m;
  for (const QString& l : a.dados) {
    // Field 13 is "S" for the analytic accounts; a line of opening balance only has no
    // posting in the journal.
    const qint64 debito = l.mid(50, 13).toLongLong(), credito = l.mid(63, 13).toLongLong();
    if (l.at(254) != u'S' || (debito == 0 && credito == 0)) continue;
    Movimento& v = m[{l.left(20), l.mid(20, 4)}];
    v.first += debito;
    v.second += credito;
  }
  return m;
}

TEST(DemoDiario, DiarioFechaComOBalanceteDeEncerramento) {
  ASSERT_NE(municipio, nullptr);
  SequenciaContabil sequencia(municipio->conexao());
  for (int mes = 1; mes <= 12; ++mes)
    ASSERT_EQ(sequencia.executar({mes, kPorEntidade, QStringLiteral("1"), 2025}),
              ResultadoSequencia::Concluida)
        << mes;

  SelecaoPAD s;
  s.mes = 12;
  s.geraPor = kPorEntidade;
  s.codEntidade = QStringLiteral("1");
  for (const char* nome : {"BAL_VER", "BVER_ENC", "RD_EXTRA", "TCE_4111"})
    s.marcados.insert(QLatin1String(nome));
  QStringList memo;
  municipio->pad().lerParametrosGerais();
  const ResultadoPAD r = municipio->pad().GerarArquivos(s, memo);
  // Every posting of the demo has its block: the journal records no TCE_01 entry, the
  // only finding these files can record.
  EXPECT_EQ(r, ResultadoPAD::Sucesso) << memo.join(u'\n').toStdString();
  for (const ErroPAD& e : municipio->pad().erros.entradas())
    ADD_FAILURE() << e.SEQ.toStdString() << " " << e.ID.toStdString();

  const ArquivoPADLido diario = ler("TCE_4111");
  ASSERT_TRUE(diario.existe);
  EXPECT_TRUE(diario.problemas.isEmpty());
  EXPECT_EQ(diario.cabecalho.size(), 130);
  ASSERT_FALSE(diario.dados.isEmpty());
  EXPECT_EQ(diario.finalizador,
            QStringLiteral("FINALIZADOR%1").arg(diario.dados.size(), 10, 10, QLatin1Char('0')));

  // Per account and unit, the journal's debits and credits.
  QMap<std::pair<QString, QString>, Movimento> doDiario;
  qint64 debitos = 0, creditos = 0;
  int ruins = 0;
  for (const QString& l : diario.dados) {
    const QChar lado = l.size() == 276 ? l.at(90) : QChar();
    if ((lado != u'D' && lado != u'C') || l.mid(73, 17).toLongLong() <= 0) {
      if (++ruins <= 5) ADD_FAILURE() << "linha inválida: " << l.toStdString();
      continue;
    }
    const qint64 valor = l.mid(73, 17).toLongLong();
    Movimento& m = doDiario[{l.left(20), l.mid(20, 4)}];
    (lado == u'D' ? m.first : m.second) += valor;
    (lado == u'D' ? debitos : creditos) += valor;
  }
  EXPECT_EQ(ruins, 0);
  EXPECT_EQ(debitos, creditos);

  const ArquivoPADLido encerramento = ler("BVER_ENC");
  ASSERT_TRUE(encerramento.existe);
  EXPECT_EQ(doDiario, movimentoDoBalancete(encerramento));

  // Every extra-budgetary line is the movement of its account in the trial balance.
  const ArquivoPADLido extra = ler("RD_EXTRA");
  ASSERT_TRUE(extra.existe);
  EXPECT_TRUE(extra.problemas.isEmpty());
  const QMap<std::pair<QString, QString>, Movimento> balancete = movimentoDoBalancete(ler("BAL_VER"));
  // The city hall's extra-budgetary accounts, as the demo moves them: the INSS withheld
  // at payment and paid out monthly, the ISS withheld and not yet paid out (credits
  // only), a bidder's guarantee received and given back and an advance given and
  // returned (debits equal to credits); the TIPO by the code's first match.
  struct ContaEsperada {
    const char* conta;
    const char* tipo;
    const char* idents;
  };
  const ContaEsperada esperadas[] = {{"1138101000000", "07", "DR"},
                                     {"2188101010000", "04", "DR"},
                                     {"2188103010000", "03", "R"},
                                     {"2188108010000", "06", "DR"}};
  QMap<QString, QString> identsPorConta;
  QMap<QString, QSet<QString>> tiposPorConta;
  QMap<QString, Movimento> doExtra;
  for (const QString& l : extra.dados) {
    ASSERT_EQ(l.size(), 44) << l.toStdString();
    const std::pair<QString, QString> chave{l.left(20), l.mid(20, 4)};
    EXPECT_TRUE(balancete.contains(chave)) << l.toStdString();
    const Movimento m = balancete.value(chave);
    const qint64 valor = l.mid(24, 13).toLongLong();
    EXPECT_GT(valor, 0) << l.toStdString();
    EXPECT_EQ(valor, l.at(37) == u'D' ? m.first : m.second) << l.toStdString();
    EXPECT_EQ(l.right(4), QStringLiteral("0000")) << l.toStdString();
    const QString conta = l.left(20).mid(7);
    identsPorConta[conta] += l.at(37);
    tiposPorConta[conta].insert(l.mid(38, 2));
    (l.at(37) == u'D' ? doExtra[conta].first : doExtra[conta].second) += valor;
  }
  EXPECT_EQ(extra.dados.size(), 7);
  QSet<QString> tipos;
  for (const ContaEsperada& e : esperadas) {
    const QString conta = QString::fromLatin1(e.conta);
    EXPECT_EQ(identsPorConta.value(conta), QString::fromLatin1(e.idents)) << e.conta;
    EXPECT_EQ(tiposPorConta.value(conta), QSet<QString>{QString::fromLatin1(e.tipo)}) << e.conta;
    tipos.insert(QString::fromLatin1(e.tipo));
  }
  EXPECT_EQ(identsPorConta.size(), 4);
  EXPECT_GE(tipos.size(), 2);
  // Deposits and withdrawals are never netted: equal sides give two equal lines.
  EXPECT_EQ(doExtra.value(QStringLiteral("2188108010000")).first,
            doExtra.value(QStringLiteral("2188108010000")).second);
  EXPECT_EQ(doExtra.value(QStringLiteral("1138101000000")).first,
            doExtra.value(QStringLiteral("1138101000000")).second);
}

}  // namespace
