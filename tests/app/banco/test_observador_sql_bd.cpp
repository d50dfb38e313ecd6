// The statements the connection and the cursor send reach the observer, with their bound
// parameters, in the order they are sent; with no observer nothing is told.
#include "app/banco/ConexaoFB.h"
#include "app/banco/CursorFB.h"
#include "app/banco/ObservadorSql.h"
#include "support/BancoTeste.h"

#include <gtest/gtest.h>
#include <QDate>
#include <utility>
#include <vector>

namespace mavik {
namespace {

std::vector<std::pair<QString, QVariantList>> vistos;
void observar(const QString& sql, const QVariantList& parametros) { vistos.emplace_back(sql, parametros); }

class ObservadorSqlTeste : public teste::TesteBanco {
 protected:
  void SetUp() override {
    TesteBanco::SetUp();
    banco().executar(QStringLiteral("CREATE TABLE T_OBS (ID INTEGER, D DATE)"));
    vistos.clear();
  }
  void TearDown() override {
    definirObservadorSql(nullptr);
    TesteBanco::TearDown();
  }
};

TEST_F(ObservadorSqlTeste, ConexaoECursorContamCadaComando) {
  const QString insercao = QStringLiteral("INSERT INTO T_OBS (ID, D) VALUES (?, ?)");
  const QString leitura = QStringLiteral("SELECT ID FROM T_OBS");
  conexao().executar(insercao, {1, QDate(2024, 2, 29)});  // before any observer: not told
  definirObservadorSql(&observar);
  conexao().executar(insercao, {2, QDate(2025, 12, 31)});
  {
    CursorFB c(conexao(), leitura);
    int linhas = 0;
    while (c.proxima()) ++linhas;
    EXPECT_EQ(linhas, 2);
  }
  EXPECT_EQ(conexao().valor(QStringLiteral("SELECT COUNT(*) FROM T_OBS WHERE ID = ?"), {2}).toInt(), 1);
  definirObservadorSql(nullptr);
  conexao().executar(QStringLiteral("DELETE FROM T_OBS"));  // after: not told

  ASSERT_EQ(vistos.size(), 3u);
  EXPECT_EQ(vistos[0].first, insercao);
  EXPECT_EQ(vistos[0].second, (QVariantList{2, QDate(2025, 12, 31)}));
  EXPECT_EQ(vistos[1].first, leitura);
  EXPECT_TRUE(vistos[1].second.isEmpty());
  EXPECT_EQ(vistos[2].first, QStringLiteral("SELECT COUNT(*) FROM T_OBS WHERE ID = ?"));
  EXPECT_EQ(vistos[2].second, (QVariantList{2}));
}

}  // namespace
}  // namespace mavik
