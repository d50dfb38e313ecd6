/*
 * Exercises rules that the database itself keeps once the schema is applied: replacement of
 * provisional keys, session context, the audit log and unique keys. The tests send plain SQL
 * through the fixture's connection and read the result back, so they fail when the schema changes
 * behaviour even if no C++ does. Session values belong to one attachment, so the steps of a test
 * must share the same connection. The expected keys start at 1, which needs sequences not yet used
 * when the test begins.
 */
#include "app/erros/Erros.h"
#include "support/BancoTeste.h"

#include <QSqlQuery>

using namespace mavik;
using mavik::teste::TesteBanco;

class Esquema : public TesteBanco {};

TEST_F(Esquema, VersaoDaEstruturaAceitaPeloModulo) {
  // The number must match exactly: a schema script that changes NROSCRIPT has to change this value
  // and the one in the ConexaoServidor test as well.
  EXPECT_EQ(conexao().valor(QStringLiteral("SELECT NROSCRIPT FROM VERSAO")).toInt(), 21714);
}

TEST_F(Esquema, ChaveProvisoriaRecebeAChaveDoBanco) {
  // null, zero and negative keys are provisional; a positive key is kept.
  conexao().executar(QStringLiteral("INSERT INTO CONFIG_KLOV (PK_CONFIG_KLOV, MODULO, PARAMETRO) VALUES (NULL, 'A', 'X')"));
  conexao().executar(QStringLiteral("INSERT INTO CONFIG_KLOV (PK_CONFIG_KLOV, MODULO, PARAMETRO) VALUES (0, 'A', 'Y')"));
  conexao().executar(QStringLiteral("INSERT INTO CONFIG_KLOV (PK_CONFIG_KLOV, MODULO, PARAMETRO) VALUES (-77, 'A', 'Z')"));
  conexao().executar(QStringLiteral("INSERT INTO CONFIG_KLOV (PK_CONFIG_KLOV, MODULO, PARAMETRO) VALUES (500, 'A', 'W')"));
  QSqlQuery q = conexao().consultar(
      QStringLiteral("SELECT PARAMETRO, PK_CONFIG_KLOV FROM CONFIG_KLOV ORDER BY PARAMETRO"));
  QStringList obtido;
  while (q.next()) obtido << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
  // W sorts first though inserted last, and keeps its 500. The others take the sequence in order
  // of insertion: NULL becomes 1, 0 becomes 2 and -77 becomes 3.
  EXPECT_EQ(obtido, (QStringList{QStringLiteral("W=500"), QStringLiteral("X=1"), QStringLiteral("Y=2"),
                                 QStringLiteral("Z=3")}));
}

TEST_F(Esquema, ContextoDaSessaoELogDeAuditoria) {
  // The name stays in the USER_SESSION context until the attachment ends; ADDLOG below gets no
  // user argument and takes USUARIO from here.
  conexao().executar(QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('SESSION_USER', 'José da Silva')"));
  // RDB$GET_CONTEXT returns text without a character set. The cast declares its bytes as WIN1252,
  // so that the "é" is converted correctly for the connection.
  EXPECT_EQ(conexao()
                .valor(QStringLiteral("SELECT CAST(RDB$GET_CONTEXT('USER_SESSION', 'SESSION_USER') AS VARCHAR(255) CHARACTER SET WIN1252) FROM RDB$DATABASE"))
                .toString(),
            QStringLiteral("José da Silva"));

  conexao().executar(QStringLiteral("EXECUTE PROCEDURE ADDLOG(?, 'MSG', NULL, 0)"), {QStringLiteral("Geração iniciada")});
  QSqlQuery q = conexao().consultar(QStringLiteral("SELECT USUARIO, ACAO, TABELA, TEXTO, DB FROM LOG_AUDITORIA"));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), QStringLiteral("José da Silva"));
  EXPECT_EQ(q.value(1).toString(), QStringLiteral("MSG"));
  EXPECT_TRUE(q.value(2).isNull());
  EXPECT_EQ(q.value(3).toString(), QStringLiteral("Geração iniciada"));
  EXPECT_EQ(q.value(4).toInt(), 0);
  // One ADDLOG call leaves exactly one row; setting the context must not log anything itself.
  EXPECT_FALSE(q.next());
}

// The list lives in a session variable as names between semicolons, with one at each end, so a
// search for ";NAME;" cannot match part of a longer name.
TEST_F(Esquema, TabelasIgnoradasPeloLogEntramESaem) {
  auto lista = [&] {
    return conexao()
        .valor(QStringLiteral(
            "SELECT RDB$GET_CONTEXT('USER_SESSION', 'SESSION_EXCEPT_TABLES') FROM RDB$DATABASE"))
        .toString();
  };
  // Lower case and the trailing space are deliberate: the name must be stored as CONDIA_TCE, which
  // makes the third call a duplicate that adds nothing.
  conexao().executar(QStringLiteral("EXECUTE PROCEDURE EXEC_SESSION_EXCEPT_TABLES('condia_tce ')"));
  conexao().executar(QStringLiteral("EXECUTE PROCEDURE EXEC_SESSION_EXCEPT_TABLES('TABEMPRESA')"));
  conexao().executar(QStringLiteral("EXECUTE PROCEDURE EXEC_SESSION_EXCEPT_TABLES('CONDIA_TCE')"));
  EXPECT_EQ(lista(), QStringLiteral(";CONDIA_TCE;TABEMPRESA;"));
  // A leading minus removes the name instead of adding it, and the separators around the remaining
  // one must survive.
  conexao().executar(QStringLiteral("EXECUTE PROCEDURE EXEC_SESSION_EXCEPT_TABLES('-CONDIA_TCE')"));
  EXPECT_EQ(lista(), QStringLiteral(";TABEMPRESA;"));
}

TEST_F(Esquema, ViolacaoDeChaveChegaComOTextoDoServidor) {
  conexao().executar(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'A')"));
  try {
    conexao().executar(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'B')"));
    // Reached only if the second insert does not throw.
    FAIL() << "a chave duplicada foi aceita";
  } catch (const ErroBanco& e) {
    // The constraint's name comes from the server's own text, so ErroBanco must carry that text
    // through for the caller to tell which key was violated.
    EXPECT_TRUE(e.mensagem().contains(QStringLiteral("PK_TABEMPRESA"))) << e.mensagem().toStdString();
  }
}

TEST_F(Esquema, ChavesDasTabelasDoAnoAnterior) {
  // A budget-line row with a provisional key gets the sequence's value.
  conexao().executar(
      QStringLiteral("INSERT INTO MAVIK_BRUB_ANT (PK_MAVIK_BRUB_ANT, EMPENHO, TIPO, CODENTGRP) VALUES (-1, "
                     "'2018000001', 'E', 1)"));
  conexao().executar(
      QStringLiteral("INSERT INTO MAVIK_BRUB_ANT (PK_MAVIK_BRUB_ANT, EMPENHO, TIPO, CODENTGRP) VALUES (-2, "
                     "'2018000002', 'E', 1)"));
  // The inner ORDER BY hands the rows to LIST by EMPENHO, so "1,2" also shows that -1 and -2 were
  // replaced in order of insertion.
  EXPECT_EQ(conexao()
                .valor(QStringLiteral("SELECT LIST(PK_MAVIK_BRUB_ANT, ',') FROM "
                                      "(SELECT PK_MAVIK_BRUB_ANT FROM MAVIK_BRUB_ANT ORDER BY EMPENHO)"))
                .toString(),
            QStringLiteral("1,2"));

  // A revenue and its deduction share the code and differ by CARACPEC: both are kept; the
  // same line twice is refused.
  const QString rec = QStringLiteral(
      "INSERT INTO MAVIK_REC_ANT (CODRECEITA, CODORGAO, CARACPEC, CODRECVINC, TIPO, CODENTGRP, "
      "COMPLEMENTO_RECURSO_VINCULADO, FONTE_RECURSO, COMPLEMENTO_FONTE_RECURSO) "
      "VALUES ('41121250010100000000', '0001', '%1', '0001', 'E', 1, '0000', '0000', '0000')");
  conexao().executar(rec.arg(QStringLiteral("000")));
  conexao().executar(rec.arg(QStringLiteral("101")));
  EXPECT_THROW(conexao().executar(rec.arg(QStringLiteral("101"))), ErroBanco);
  // Two rows, 000 and 101: the refused insert left nothing behind and the connection still
  // answers.
  EXPECT_EQ(conexao().valor(QStringLiteral("SELECT COUNT(*) FROM MAVIK_REC_ANT")).toInt(), 2);

  // The auxiliary key includes the owner: the same code for two owners is two rows.
  const QString fun = QStringLiteral(
      "INSERT INTO MAVIK_FUNCAO (FUNCANO, FUNCCOD, FUNCNOME, FUNCTIPO, FUNCCODENTGRP) VALUES (2018, '01', "
      "'X', '%1', %2)");
  // The owner is the pair FUNCTIPO and FUNCCODENTGRP: E/1, G/1 and E/2 each differ in one half and
  // are accepted, while the final E/1 repeats both for the same year and code.
  conexao().executar(fun.arg(QStringLiteral("E")).arg(1));
  conexao().executar(fun.arg(QStringLiteral("G")).arg(1));
  conexao().executar(fun.arg(QStringLiteral("E")).arg(2));
  EXPECT_THROW(conexao().executar(fun.arg(QStringLiteral("E")).arg(1)), ErroBanco);
}
