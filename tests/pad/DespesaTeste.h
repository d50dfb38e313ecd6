#pragma once
// Shared set-up of the commitment, liquidation and payment tests: a fresh database with
// the expenditure fixtures, the run context of March 2025 for entity 1, and the written
// file read back and checked for its frame.

#include "pad/ArquivoPAD.h"
#include "pad/ExecucaoPAD.h"
#include "support/BancoTeste.h"
#include "support/ImpressaoQString.h"
#include "support/InteracaoGravada.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <ostream>

namespace mavik::teste {

// n spaces / n zeros, for writing expected lines piece by piece.
inline QString esp(int n) { return QString(n, u' '); }
inline QString zer(int n) { return QString(n, u'0'); }
// A description field: the cleaned text followed by spaces to 400.
inline QString hist(const QString& texto) { return texto + esp(400 - texto.size()); }

class DespesaTeste : public TesteBanco {
 protected:
  void SetUp() override {
    TesteBanco::SetUp();
    ASSERT_TRUE(pasta_.isValid());
    ctx.definirPeriodo(2025, 3);
    ctx.CNPJ = QStringLiteral("87612800000109");
    ctx.NOMEENTIDADE = QStringLiteral("PREFEITURA MUNICIPAL DE TESTE");
    ctx.FILTRO_EMPRESA = QStringLiteral(" AND (TABEMPRESA.EMPRESA = '1') ");
    ctx.CaminhoTXT = pasta_.path();
    banco().carregarFixture(QStringLiteral("pad_despesa_base.sql"));
  }

  // Group mode over entities 1 and 2, as the entity choice writes it.
  void modoGrupo() {
    ctx.TipoEntidade = QStringLiteral("G");
    ctx.FILTRO_EMPRESA = QStringLiteral(" AND (TABEMPRESA.EMPRESA=1 OR TABEMPRESA.EMPRESA=2)");
  }

  // Runs the writer and answers the data lines of its file, after checking the header,
  // the trailer and the line ends (CR LF between lines, none after the trailer) and that
  // every data line is `largura` characters long.
  QStringList gerar(EscritorPAD escritor, const QString& nome, int largura) {
    ExecucaoPAD ex{ctx, conexao(), parametros, erros};
    escritor(ex);
    QFile f(ctx.CaminhoTXT + QLatin1Char('/') + nome + QStringLiteral(".TXT"));
    if (!f.open(QIODevice::ReadOnly)) {
      ADD_FAILURE() << "arquivo ausente: " << nome.toStdString();
      return {};
    }
    const QString texto = QString::fromLatin1(f.readAll());
    EXPECT_FALSE(texto.endsWith(u"\r\n"));
    QStringList linhas = texto.split(QStringLiteral("\r\n"));
    EXPECT_GE(linhas.size(), 2);
    if (linhas.size() < 2) return {};
    // Header: CNPJ, 1 January, the period's end twice, the name in 80 (and twelve zeros of
    // remittance code in the journal and the two register files written with it).
    const bool remessa = nome == u"TCE_4111" || nome == u"CADASTRO" || nome == u"LEIAME";
    EXPECT_EQ(linhas.first(), QStringLiteral("87612800000109"
                                             "01012025") +
                                  fimDoPeriodo + fimDoPeriodo +
                                  QStringLiteral("PREFEITURA MUNICIPAL DE TESTE") + esp(80 - 29) +
                                  (remessa ? zer(12) : QString()));
    const QStringList dados = linhas.mid(1, linhas.size() - 2);
    EXPECT_EQ(linhas.last(), QStringLiteral("FINALIZADOR%1").arg(dados.size(), 10, 10, QLatin1Char('0')));
    EXPECT_EQ(ctx.vCount, dados.size());
    for (const QString& l : dados) EXPECT_EQ(l.size(), largura) << l.toStdString();
    EXPECT_EQ(porta.aguardes.value(0),
              QStringLiteral("Gerando arquivo: ") + nome + QStringLiteral(".TXT..."));
    return dados;
  }

  ContextoPAD ctx;
  // The period's end as the header writes it (ddmmyyyy); a test of another month sets it
  // with the period.
  QString fimDoPeriodo = QStringLiteral("31032025");
  ParametrosPAD parametros;
  LogErrosPAD erros;
  InteracaoGravada porta;

 private:
  QTemporaryDir pasta_;
};

}  // namespace mavik::teste
