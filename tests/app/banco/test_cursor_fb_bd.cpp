#include "app/banco/CursorFB.h"

#include "app/banco/AnexacaoFB.h"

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
  // A CHAR(5) reads as its five characters, the padding spaces included.
  EXPECT_EQ(c.texto(6), QStringLiteral("AB   "));
  EXPECT_EQ(c.texto(7), QStringLiteral("Ação é útil"));
  EXPECT_EQ(c.data(8), QDate(2025, 12, 31));
  EXPECT_EQ(c.texto(8), QStringLiteral("2025-12-31"));
  ASSERT_TRUE(c.proxima());
  EXPECT_EQ(c.inteiro(5), -7);
  EXPECT_EQ(c.texto(6), QStringLiteral("ÇÃO  "));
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
// the driver's did (integers, CHAR, VARCHAR, dates, literals, and their nulls). A CHAR is
// the one difference: the driver's UTF-8 attachment pads a CHAR(n) to 4n bytes, so its
// text carries 3n more spaces than the cursor's n characters.
TEST_F(CursorFBTeste, TextosComoOsDoDriverQt) {
  const QString sql = QStringLiteral(
      "SELECT ID, S, C, T, D, 'S' AS FLAG, CASE WHEN ID = 1 THEN 'Ç' ELSE 'N' END AS LIT, "
      "CASE WHEN ID = 1 THEN 'São' ELSE 'x' END AS LIT3 "
      "FROM T_CURSOR WHERE T IS NULL OR T <> 'não' ORDER BY ID");
  const int largurasChar[] = {0, 0, 5, 0, 0, 1, 1, 3};  // declared CHAR length, else 0
  QSqlQuery q = conexao().consultar(sql);
  CursorFB c(conexao(), sql);
  int linhas = 0;
  while (q.next()) {
    ASSERT_TRUE(c.proxima());
    ++linhas;
    for (int i = 0; i < c.colunas(); ++i) {
      QString doDriver = q.value(i).toString();
      if (largurasChar[i] > 0 && !q.value(i).isNull()) {
        EXPECT_EQ(c.texto(i).size(), largurasChar[i]) << "linha " << linhas << " coluna " << i;
        doDriver = doDriver.left(largurasChar[i]);
      }
      EXPECT_EQ(c.texto(i), doDriver) << "linha " << linhas << " coluna " << i;
      EXPECT_EQ(c.nulo(i), q.value(i).isNull()) << "linha " << linhas << " coluna " << i;
    }
  }
  EXPECT_EQ(linhas, 3);
  EXPECT_FALSE(c.proxima());
}

// The cursor reads through an attachment in WIN1252, the database's own set. Texts of
// every character set a column may have come out as they are stored: WIN1252 (the
// database's default), UTF8 and ISO8859_1 transliterated by the engine, NONE as its
// bytes, read as Windows-1252 since that is what the suite stores in them. The literal
// in the statement and a bound parameter of the driver's connection both match.
TEST_F(CursorFBTeste, ConjuntosDeCaracteresDasColunas) {
  // "Conceição nº 1ª – José’s €": ç ã º ª é, and three characters of the 0x80-0x9F row
  // of Windows-1252 (en dash 0x96, right quote 0x92, euro 0x80) where Latin-1 has none.
  const QString texto = QStringLiteral("Conceição nº 1ª – José’s €");
  const QByteArray bytes("Concei\xE7\xE3o n\xBA 1\xAA \x96 Jos\xE9\x92s \x80");
  banco().executar(
      QStringLiteral("CREATE TABLE T_CONJUNTOS (ID INTEGER, W VARCHAR(40), U VARCHAR(40) CHARACTER SET UTF8, "
                     "L VARCHAR(40) CHARACTER SET ISO8859_1, N VARCHAR(40) CHARACTER SET NONE, "
                     "CW CHAR(30), CU CHAR(30) CHARACTER SET UTF8)"));
  // Bound parameters of the driver's connection; the NONE column gets the stored bytes
  // themselves, as the suite's WIN1252 connections write them.
  const QString latin1 = QStringLiteral("Conceição nº 1ª é");
  conexao().executar(
      QStringLiteral("INSERT INTO T_CONJUNTOS (ID, W, U, L, N, CW, CU) "
                     "VALUES (1, ?, ?, ?, CAST(x'%1' AS VARCHAR(40) CHARACTER SET NONE), ?, ?)")
          .arg(QString::fromLatin1(bytes.toHex())),
      {texto, texto, latin1, texto, texto});
  EXPECT_EQ(conexao()
                .valor(QStringLiteral("SELECT ID FROM T_CONJUNTOS WHERE W = ? AND U = ? AND L = ?"),
                       {texto, texto, latin1})
                .toInt(),
            1);

  CursorFB c(conexao(), QStringLiteral("SELECT W, U, L, N, CW, CU, 'ação ª' AS LIT FROM T_CONJUNTOS "
                                       "WHERE W = 'Conceição nº 1ª – José’s €' AND U = W"));
  ASSERT_TRUE(c.proxima());
  EXPECT_EQ(c.texto(0), texto);
  EXPECT_EQ(c.texto(1), texto);
  EXPECT_EQ(c.texto(2), latin1);
  EXPECT_EQ(c.texto(3), texto);
  EXPECT_EQ(c.texto(4), texto + QString(30 - texto.size(), u' '));
  EXPECT_EQ(c.texto(5), texto + QString(30 - texto.size(), u' '));
  EXPECT_EQ(c.texto(6), QStringLiteral("ação ª"));
  EXPECT_FALSE(c.proxima());
}

// The cursor reads through an attachment of its own in WIN1252 (the driver's talks
// UTF-8): one per connection, opened by the first cursor, kept for the next ones and
// detached when the connection closes. An attachment of the caller's serves a cursor
// as well and goes with its owner.
TEST_F(CursorFBTeste, AnexacaoWin1252DaConexaoEPropria) {
  const auto anexacoesWin1252 = [this] {
    return conexao()
        .valor(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$CHARACTER_SET_ID = 53"))
        .toInt();
  };
  EXPECT_EQ(anexacoesWin1252(), 0);
  for (int vez = 0; vez < 2; ++vez) {
    CursorFB c(conexao(), QStringLiteral("SELECT T FROM T_CURSOR WHERE ID = 1"));
    ASSERT_TRUE(c.proxima());
    EXPECT_EQ(c.texto(0), QStringLiteral("Ação é útil"));
  }
  EXPECT_EQ(anexacoesWin1252(), 1);
  {
    AnexacaoFB propria(conexao().textoBanco(), conexao().credenciais());
    CursorFB c(propria, QStringLiteral("SELECT COUNT(*) FROM T_CURSOR"));
    ASSERT_TRUE(c.proxima());
    EXPECT_EQ(c.inteiro(0), 3);
    EXPECT_EQ(anexacoesWin1252(), 2);
  }
  EXPECT_EQ(anexacoesWin1252(), 1);
  conexao().fechar();
  EXPECT_EQ(anexacoesWin1252(), 0);  // the query opens the connection again, not the other
  CursorFB c(conexao(), QStringLiteral("SELECT T FROM T_CURSOR WHERE ID = 2"));
  ASSERT_TRUE(c.proxima());
  EXPECT_EQ(c.texto(0), QStringLiteral("x"));
  EXPECT_EQ(anexacoesWin1252(), 1);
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
