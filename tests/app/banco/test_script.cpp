/*
 * Tests how dividirScript cuts a script into single commands, dropping terminators, comments and
 * surrounding blanks while leaving quoted text whole.
 */
#include "app/banco/EsquemaBanco.h"

#include <gtest/gtest.h>

using mavik::dividirScript;

TEST(DividirScript, SeparaComandosIgnorandoComentariosETextos) {
  const QString script = QStringLiteral(
      "-- comentário; com ponto e vírgula\n"
      "CREATE TABLE A (X INTEGER);\n"
      "/* bloco; */ INSERT INTO A VALUES (1);\n"
      "INSERT INTO B VALUES ('a;b', 'it''s; ok');\n"
      "COMMIT;\n"
      "SELECT 1 FROM RDB$DATABASE");
  const QStringList c = dividirScript(script);
  // Five statements give four commands, because COMMIT is left out; the last one counts although
  // it has no terminator.
  ASSERT_EQ(c.size(), 4);
  EXPECT_EQ(c[0], QStringLiteral("CREATE TABLE A (X INTEGER)"));
  EXPECT_EQ(c[1], QStringLiteral("INSERT INTO A VALUES (1)"));
  EXPECT_EQ(c[2], QStringLiteral("INSERT INTO B VALUES ('a;b', 'it''s; ok')"));
  EXPECT_EQ(c[3], QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
}

TEST(DividirScript, SetTermTrocaOTerminadorDosProcedimentos) {
  const QString script = QStringLiteral(
      "SET TERM ^ ;\n"
      "CREATE PROCEDURE P AS\nBEGIN\n  X = 1;\n  Y = 2;\nEND^\n"
      "SET TERM ; ^\n"
      "INSERT INTO A VALUES (2);");
  const QStringList c = dividirScript(script);
  // The SET TERM lines are consumed and not returned. While "^" is the terminator, the semicolons
  // inside the body do not split it.
  ASSERT_EQ(c.size(), 2);
  EXPECT_EQ(c[0], QStringLiteral("CREATE PROCEDURE P AS\nBEGIN\n  X = 1;\n  Y = 2;\nEND"));
  EXPECT_EQ(c[1], QStringLiteral("INSERT INTO A VALUES (2)"));
}
