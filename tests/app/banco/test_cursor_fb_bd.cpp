#include "app/banco/CursorFB.h"

#include "app/erros/Erros.h"
#include "support/BancoTeste.h"

#include <gtest/gtest.h>
#include <QSqlQuery>

namespace mavik {
namespace {

class CursorFBTeste : public teste::TesteBanco {
 protected:
  void SetUp() override {
    TesteBanco::SetUp();
    banco().executar(
        QStringLiteral("CREATE TABLE T_CURSOR (ID INTEGER NOT NULL, V2 NUMERIC(18,2), V4 NUMERIC(18,4), "
                       "N9 NUMERIC(9,2), N4 NUMERIC(4,2), S SMALLINT, C CHAR(5), T VARCHAR(30), D DATE)"));
    banco().executar(
        QStringLiteral("INSERT INTO T_CURSOR VALUES (1, 1234567.89, 98765432109876.5432, 12.34, 3.5, 7, "
                       "'AB', 'Ação é útil', '2025-12-31')"));
    banco().executar(
        QStringLiteral("INSERT INTO T_CURSOR VALUES (2, -1234567.89, -0.0001, -0.05, -0.01, -7, "
                       "'ÇÃO', 'x', '1858-11-17')"));
    banco().executar(QStringLiteral("INSERT INTO T_CURSOR (ID) VALUES (3)"));
  }
  static constexpr const char* kSelect = "SELECT ID, V2, V4, N9, N4, S, C, T, D FROM T_CURSOR ORDER BY ID";
};

// NUMERIC of every storage (INT64, LONG, SHORT) read exactly, with its exact text.
TEST_F(CursorFBTeste, NumericosExatos) {
  struct Esperado {
    std::int64_t v2, v4, n9, n4;
    const char *t2, *t4, *t9, *t4c;
  };
  const Esperado linhas[] = {
      {12345678900, 987654321098765432, 123400, 35000, "1234567.89", "98765432109876.5432", "12.34", "3.50"},
      {-12345678900, -1, -500, -100, "-1234567.89", "-0.0001", "-0.05", "-0.01"},
  };
  CursorFB c(conexao(), QString::fromLatin1(kSelect));
  for (const Esperado& e : linhas) {
    ASSERT_TRUE(c.proxima());
    EXPECT_EQ(c.valor(1), Valor::deBruto(e.v2));
    EXPECT_EQ(c.valor(2), Valor::deBruto(e.v4));
    EXPECT_EQ(c.valor(3), Valor::deBruto(e.n9));
    EXPECT_EQ(c.valor(4), Valor::deBruto(e.n4));
    EXPECT_EQ(c.texto(1), QString::fromLatin1(e.t2));
    EXPECT_EQ(c.texto(2), QString::fromLatin1(e.t4));
    EXPECT_EQ(c.texto(3), QString::fromLatin1(e.t9));
    EXPECT_EQ(c.texto(4), QString::fromLatin1(e.t4c));
  }
  EXPECT_EQ(c.valor(2).texto(), QStringLiteral("-0.0001"));
}

TEST_F(CursorFBTeste, TextosDatasInteiros) {
  CursorFB c(conexao(), QString::fromLatin1(kSelect));
  ASSERT_TRUE(c.proxima());
  EXPECT_EQ(c.inteiro(0), 1);
  EXPECT_EQ(c.inteiro(5), 7);
  EXPECT_EQ(c.texto(5), QStringLiteral("7"));
  // CHAR keeps its padding, trailing spaces only.
  EXPECT_TRUE(c.texto(6).startsWith(QStringLiteral("AB   ")));
  EXPECT_EQ(c.texto(6).trimmed(), QStringLiteral("AB"));
  EXPECT_EQ(c.texto(7), QStringLiteral("Ação é útil"));
  EXPECT_EQ(c.data(8), QDate(2025, 12, 31));
  EXPECT_EQ(c.texto(8), QStringLiteral("2025-12-31"));
  ASSERT_TRUE(c.proxima());
  EXPECT_EQ(c.inteiro(5), -7);
  EXPECT_TRUE(c.texto(6).startsWith(QStringLiteral("ÇÃO  ")));
  EXPECT_EQ(c.texto(6).trimmed(), QStringLiteral("ÇÃO"));
  EXPECT_EQ(c.data(8), QDate(1858, 11, 17));  // day zero of the server's calendar
}

TEST_F(CursorFBTeste, Nulos) {
  CursorFB c(conexao(), QStringLiteral("SELECT ID, V2, V4, N9, N4, S, C, T, D FROM T_CURSOR WHERE ID = 3"));
  ASSERT_TRUE(c.proxima());
  EXPECT_FALSE(c.nulo(0));
  for (int i = 1; i < c.colunas(); ++i) {
    EXPECT_TRUE(c.nulo(i)) << i;
    EXPECT_TRUE(c.valor(i).ehZero()) << i;
  }
  EXPECT_EQ(c.inteiro(5), 0);
  EXPECT_TRUE(c.texto(7).isEmpty());
  EXPECT_FALSE(c.data(8).isValid());
  EXPECT_FALSE(c.proxima());
  EXPECT_FALSE(c.proxima());
}

// The writers moved from the Qt driver to the cursor: every text they take must read as
// the driver's did (integers, CHAR with its padding, VARCHAR, dates, and their nulls).
TEST_F(CursorFBTeste, TextosComoOsDoDriverQt) {
  const QString sql = QStringLiteral(
      "SELECT ID, S, C, T, D, 'S' AS FLAG, CASE WHEN ID = 1 THEN 'Ç' ELSE 'N' END AS LIT "
      "FROM T_CURSOR WHERE T IS NULL OR T <> 'não' ORDER BY ID");
  QSqlQuery q = conexao().consultar(sql);
  CursorFB c(conexao(), sql);
  int linhas = 0;
  while (q.next()) {
    ASSERT_TRUE(c.proxima());
    ++linhas;
    for (int i = 0; i < c.colunas(); ++i) {
      EXPECT_EQ(c.texto(i), q.value(i).toString()) << "linha " << linhas << " coluna " << i;
      EXPECT_EQ(c.nulo(i), q.value(i).isNull()) << "linha " << linhas << " coluna " << i;
    }
  }
  EXPECT_EQ(linhas, 3);
  EXPECT_FALSE(c.proxima());
}

TEST_F(CursorFBTeste, IndicePeloApelido) {
  CursorFB c(conexao(), QStringLiteral("SELECT ID AS Codigo, T FROM T_CURSOR"));
  EXPECT_EQ(c.colunas(), 2);
  EXPECT_EQ(c.indice(QStringLiteral("codigo")), 0);
  EXPECT_EQ(c.indice(QStringLiteral("T")), 1);
  EXPECT_EQ(c.indice(QStringLiteral("ID")), -1);
}

TEST_F(CursorFBTeste, ErroComTextoDoServidor) {
  try {
    CursorFB c(conexao(), QStringLiteral("SELECT X FROM TABELA_QUE_NAO_EXISTE"));
    FAIL() << "deveria falhar";
  } catch (const ErroBanco& e) {
    EXPECT_TRUE(e.mensagem().contains(QStringLiteral("Table unknown"))) << e.mensagem().toStdString();
    EXPECT_TRUE(e.mensagem().contains(QStringLiteral("TABELA_QUE_NAO_EXISTE"))) << e.mensagem().toStdString();
  }
  // The connection stays usable after the failed statement.
  EXPECT_EQ(conexao().valor(QStringLiteral("SELECT COUNT(*) FROM T_CURSOR")).toInt(), 3);
}

// An error while fetching (not at prepare) reaches the caller as well.
TEST_F(CursorFBTeste, ErroDuranteLeitura) {
  QString mensagem;
  int linhas = 0;
  try {
    CursorFB c(conexao(), QStringLiteral("SELECT 1 / (ID - 2) FROM T_CURSOR"));
    while (c.proxima()) ++linhas;
  } catch (const ErroBanco& e) {
    mensagem = e.mensagem();
  }
  EXPECT_LE(linhas, 1);
  EXPECT_TRUE(mensagem.contains(QStringLiteral("divi"), Qt::CaseInsensitive)) << mensagem.toStdString();
}

}  // namespace
}  // namespace mavik
