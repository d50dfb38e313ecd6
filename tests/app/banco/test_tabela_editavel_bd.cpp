/*
 * Tests TabelaEditavel, which loads rows and collects inserts, edits and deletes in memory,
 * together with SalvarQuery, which applies the pending changes of several tables in one
 * transaction. A successful save commits and clears the pending changes; a row that fails rolls
 * everything back and returns the tables to their loaded state; a failure before the transaction
 * starts leaves the changes pending. The tests therefore compare two views after each step: the
 * values held in memory and the rows that linhas reads from the database.
 */
#include "app/banco/ConexaoFB.h"
#include "app/banco/SalvarQuery.h"
#include "app/banco/TabelaEditavel.h"
#include "app/erros/Erros.h"
#include "support/BancoTeste.h"
#include "support/ImpressaoQString.h"

#include <QSqlQuery>

using namespace mavik;
using mavik::teste::TesteBanco;

class Gravacao : public TesteBanco {
 protected:
  void SetUp() override {
    TesteBanco::SetUp();
    // The base SetUp has to come first, because the fixture script is loaded into the database it
    // prepares.
    banco().carregarFixture(QStringLiteral("gravacao_entidades.sql"));
  }
  // The rows as the database holds them, one "a|b|c" text per row.
  QStringList linhas(const QString& sql) {
    // Uses the fixture's own connection, so it would also show changes that connection has not
    // committed yet.
    QSqlQuery q = conexao().consultar(sql);
    QStringList r;
    while (q.next()) {
      QStringList campos;
      for (int i = 0; i < q.record().count(); ++i)
        campos << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
      r << campos.join(QLatin1Char('|'));
    }
    return r;
  }
  // Finds a row by content, so the tests do not depend on load order. It returns the first match,
  // or -1 when there is none.
  int linhaDe(TabelaEditavel& t, const QString& coluna, const QVariant& valor) {
    for (int i = 0; i < t.quantidade(); ++i)
      if (t.valor(i, coluna) == valor) return i;
    return -1;
  }
};

TEST(ColunaChave, PrimeiraColunaPKForaAsExcecoes) {
  // PK_ORIGEM starts with PK_ but is one of the exceptions, so the search goes on to the third
  // column.
  EXPECT_EQ(
      colunaChaveDe({QStringLiteral("PK_ORIGEM"), QStringLiteral("NOME"), QStringLiteral("PK_LICITACAO")}),
      QStringLiteral("PK_LICITACAO"));
  // Matching ignores case, and the name is returned as it was spelled: pk_ad_req is skipped and
  // pk_item wins over the later PK_X.
  EXPECT_EQ(colunaChaveDe({QStringLiteral("pk_ad_req"), QStringLiteral("pk_item"), QStringLiteral("PK_X")}),
            QStringLiteral("pk_item"));
  // Without a key column the result is empty, and the table then identifies rows by their original
  // values.
  EXPECT_EQ(colunaChaveDe({QStringLiteral("EMPRESA"), QStringLiteral("NOME")}), QString());
}

TEST_F(Gravacao, IncluiAlteraExcluiEmUmaTransacao) {
  TabelaEditavel config(conexao(), QStringLiteral("CONFIG_KLOV"));
  config.definirSeletorDB(1);
  config.abrir(QStringLiteral(" ORDER BY PK_CONFIG_KLOV"));
  EXPECT_EQ(config.colunaChave(), QStringLiteral("PK_CONFIG_KLOV"));
  EXPECT_EQ(config.colunaSeletor(), QStringLiteral("DB"));
  ASSERT_EQ(config.quantidade(), 3);

  config.definirValor(linhaDe(config, QStringLiteral("PARAMETRO"), QStringLiteral("LIMITE")),
                      QStringLiteral("VALOR"), QStringLiteral("20"));
  config.excluir(linhaDe(config, QStringLiteral("PARAMETRO"), QStringLiteral("CTA_PAG_DESCO")));
  const int nova = config.inserir();
  const int outra = config.inserir();
  // New rows carry distinct negative keys until they are saved, so they cannot collide with the
  // positive keys of loaded rows.
  EXPECT_LT(config.valor(nova, QStringLiteral("PK_CONFIG_KLOV")).toLongLong(), 0);
  EXPECT_NE(config.valor(nova, QStringLiteral("PK_CONFIG_KLOV")),
            config.valor(outra, QStringLiteral("PK_CONFIG_KLOV")));
  // The selector given before opening fills the DB column of each new row.
  EXPECT_EQ(config.valor(nova, QStringLiteral("DB")).toInt(), 1);
  config.definirValor(nova, QStringLiteral("MODULO"), QStringLiteral("MAVIK"));
  config.definirValor(nova, QStringLiteral("PARAMETRO"), QStringLiteral("O'HARA"));
  config.excluir(outra);  // never applied: simply gone
  // One edit, one delete and one insert. The second new row was deleted before it was ever saved
  // and leaves nothing to apply.
  EXPECT_EQ(config.pendencias(), 3);

  ASSERT_TRUE(SalvarQuery(conexao(), {&config}));
  EXPECT_FALSE(config.temPendencias());
  EXPECT_FALSE(conexao().emTransacao());
  // The fixture's keys are 1..3, so the database gives the new row key 4.
  EXPECT_EQ(config.valor(nova, QStringLiteral("PK_CONFIG_KLOV")).toLongLong(), 4);
  // Key 2 is gone, key 3 has the new limit, and VALOR of the new row is NULL because nobody set
  // it. The apostrophe in O'HARA is stored as typed.
  EXPECT_EQ(linhas(QStringLiteral(
                "SELECT PK_CONFIG_KLOV, MODULO, PARAMETRO, VALOR, DB FROM CONFIG_KLOV ORDER BY 1")),
            (QStringList{QStringLiteral("1|CONTAS|RECEITA_DETALHE|S|1"),
                         QStringLiteral("3|MAVIK|LIMITE|20|1"), QStringLiteral("4|MAVIK|O'HARA|<null>|1")}));
}

TEST_F(Gravacao, SemPendenciasSoConfirmaATransacao) {
  TabelaEditavel config(conexao(), QStringLiteral("CONFIG_KLOV"));
  config.abrir();
  // Work of the caller inside the same transaction is committed by the save.
  conexao().iniciarTransacao();
  conexao().executar(QStringLiteral("UPDATE TABEMPRESA SET NOME = 'CAMARA DE VEREADORES' WHERE EMPRESA = 2"));
  // There is no row to write, yet the save still commits the transaction that the caller opened.
  EXPECT_TRUE(SalvarQuery(conexao(), {&config}, -1));
  EXPECT_FALSE(conexao().emTransacao());
  // A second connection sees only committed data, so finding the new name there proves the commit.
  ConexaoFB outra;
  outra.definirBanco(banco().caminho());
  outra.definirCredenciais(conexao().credenciais());
  EXPECT_EQ(outra.valor(QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 2")).toString(),
            QStringLiteral("CAMARA DE VEREADORES"));
}

TEST_F(Gravacao, UmErroDesfazTudoECancelaAsPendencias) {
  TabelaEditavel empresas(conexao(), QStringLiteral("TABEMPRESA"), QStringLiteral("qrEmpresas"));
  TabelaEditavel relacoes(conexao(), QStringLiteral("TABEMPREL"));
  QStringList erros;
  // Receives the error text of each row that could not be applied; SalvarQuery itself only returns
  // false.
  relacoes.aoErroAplicar = [&](const QString& e) { erros << e; };
  empresas.abrir(QStringLiteral(" ORDER BY EMPRESA"));
  relacoes.abrir();
  // This edit is valid on its own. It is here to show that it is undone together with the failing
  // insert in the other table.
  empresas.definirValor(0, QStringLiteral("NOME"), QStringLiteral("PREFEITURA DE SAO VALENTIM"));
  const int r = relacoes.inserir();
  relacoes.definirValor(r, QStringLiteral("GRUPO"), 99);  // no such group
  relacoes.definirValor(r, QStringLiteral("EMPRESA"), 2);

  EXPECT_FALSE(SalvarQuery(conexao(), {&empresas, &relacoes}));
  ASSERT_EQ(erros.size(), 1);
  // The name of the violated constraint must survive in the text handed to the callback.
  EXPECT_TRUE(erros[0].contains(QStringLiteral("FK_TABEMPREL_GRUPO"))) << erros[0].toStdString();
  // Nothing reached the database and the tables are as loaded.
  EXPECT_EQ(linhas(QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY 1")),
            (QStringList{QStringLiteral("1|PREFEITURA MUNICIPAL"), QStringLiteral("2|CAMARA MUNICIPAL")}));
  EXPECT_EQ(linhas(QStringLiteral("SELECT GRUPO, EMPRESA FROM TABEMPREL")),
            QStringList{QStringLiteral("10|1")});
  EXPECT_FALSE(empresas.temPendencias());
  EXPECT_FALSE(relacoes.temPendencias());
  // The edited name is back to the loaded value, and the inserted relation has disappeared,
  // leaving the single row from the fixture.
  EXPECT_EQ(empresas.valor(0, QStringLiteral("NOME")).toString(), QStringLiteral("PREFEITURA MUNICIPAL"));
  EXPECT_EQ(relacoes.quantidade(), 1);
  EXPECT_FALSE(conexao().emTransacao());
}

TEST_F(Gravacao, LimiteDeErrosInterrompeOAplicar) {
  TabelaEditavel grupos(conexao(), QStringLiteral("TABEMPGRUPO"));
  grupos.abrir();
  for (int i = 0; i < 3; ++i) {
    const int g = grupos.inserir();
    grupos.definirValor(g, QStringLiteral("GRUPO"), 10);  // all three repeat the key
  }
  int chamadas = 0;
  grupos.aoErroAplicar = [&](const QString&) { ++chamadas; };
  // aplicar is called directly here, so the test opens the transaction itself and rolls it back
  // afterwards.
  conexao().iniciarTransacao();
  // The result is the number of errors. Group 10 already exists in the fixture, so even the first
  // insert fails, and a limit of 0 tolerates no error.
  EXPECT_EQ(grupos.aplicar(0), 1);  // stops at the first error
  // With -1 there is no limit: all three rows are tried and all three fail. The earlier call left
  // them pending, so they can be applied again.
  EXPECT_EQ(grupos.aplicar(-1), 3);
  conexao().desfazer();
  // One call from the first attempt plus three from the second.
  EXPECT_EQ(chamadas, 4);
  EXPECT_EQ(grupos.pendencias(), 3);  // applying alone confirms nothing
}

TEST_F(Gravacao, TabelaSemChavePKUsaOsValoresOriginais) {
  TabelaEditavel empresas(conexao(), QStringLiteral("TABEMPRESA"));
  // Values for the condition are bound to its placeholders, in order.
  empresas.abrir(QStringLiteral(" WHERE DB = ? ORDER BY EMPRESA"), {1});
  EXPECT_EQ(empresas.colunaChave(), QString());
  // Index 1 is company 2, because the rows were loaded in order of EMPRESA.
  empresas.definirValor(1, QStringLiteral("CGC"), QStringLiteral("22.222.222/0002-03"));
  ASSERT_TRUE(SalvarQuery(conexao(), {&empresas}));
  EXPECT_EQ(conexao().valor(QStringLiteral("SELECT CGC FROM TABEMPRESA WHERE EMPRESA = 2")).toString(),
            QStringLiteral("22.222.222/0002-03"));

  // Someone else changed the row meanwhile: the edit finds no row and counts as an error.
  conexao().executar(QStringLiteral("UPDATE TABEMPRESA SET NOME = 'OUTRO' WHERE EMPRESA = 1"));
  // The loaded row still holds the old NOME as its original value, so the condition of the update
  // matches nothing in the database.
  empresas.definirValor(0, QStringLiteral("CGC"), QStringLiteral("x"));
  QString erro;
  empresas.aoErroAplicar = [&](const QString& e) { erro = e; };
  EXPECT_FALSE(SalvarQuery(conexao(), {&empresas}));
  EXPECT_EQ(erro, QStringLiteral("Record not found or changed by another user"));
}

TEST_F(Gravacao, NumericoExatoIdaEVolta) {
  banco().executar(
      QStringLiteral("CREATE TABLE T_VALOR (PK_T_VALOR BIGINT NOT NULL PRIMARY KEY, VALOR NUMERIC(18,4), "
                     "NOME VARCHAR(10))"));
  TabelaEditavel t(conexao(), QStringLiteral("T_VALOR"));
  t.abrir();
  const int n = t.inserir();
  t.definirValor(n, QStringLiteral("PK_T_VALOR"), 7);  // a key set by the screen is kept
  // The value has 18 significant digits, more than a double can hold, so it is given as text and
  // must reach the column without passing through floating point.
  t.definirValor(n, QStringLiteral("VALOR"), QStringLiteral("98765432109876.5432"));
  ASSERT_TRUE(SalvarQuery(conexao(), {&t}));
  // The cast to text is done by the server, so the comparison does not depend on how the driver
  // reads NUMERIC.
  EXPECT_EQ(linhas(QStringLiteral("SELECT PK_T_VALOR, CAST(VALOR AS VARCHAR(30)) FROM T_VALOR")),
            QStringList{QStringLiteral("7|98765432109876.5432")});
  // Reading goes through the driver, exact up to 15 significant digits.
  conexao().executar(QStringLiteral("UPDATE T_VALOR SET VALOR = 12345678901.2345"));
  // Reopening replaces the loaded rows with the value just stored by SQL, which has 11 + 4 = 15
  // digits and so stays within what the driver reads exactly.
  t.abrir();
  EXPECT_EQ(t.valor(0, QStringLiteral("VALOR")).toString(), QStringLiteral("12345678901.2345"));
  // Covers the smallest step of four decimals, with a sign and nothing but zeros before it.
  t.definirValor(0, QStringLiteral("VALOR"), QStringLiteral("-0.0001"));
  ASSERT_TRUE(SalvarQuery(conexao(), {&t}));
  EXPECT_EQ(linhas(QStringLiteral("SELECT CAST(VALOR AS VARCHAR(30)) FROM T_VALOR")),
            QStringList{QStringLiteral("-0.0001")});
}

TEST_F(Gravacao, MensagensDaCamadaDeDados) {
  TabelaEditavel clientes(conexao(), QStringLiteral("CADCLI"), QStringLiteral("qrCliente"));
  // Returns the text of an ErroDados, or an empty string if nothing was thrown. An exception of an
  // unrelated type is not caught and fails the test.
  auto mensagem = [](auto&& f) {
    try {
      f();
    } catch (const ErroDados& e) {
      return e.mensagem();
    }
    return QString();
  };
  // abrir has not been called yet, so even a column that exists cannot be read.
  EXPECT_EQ(mensagem([&] { clientes.valor(0, QStringLiteral("CGC")); }),
            QStringLiteral("Cannot perform this operation on a closed dataset"));
  conexao().executar(QStringLiteral("INSERT INTO CADCLI (PK_CADCLI, MEXER) VALUES (NULL, '2025')"));
  clientes.abrir();
  EXPECT_EQ(mensagem([&] { clientes.valor(0, QStringLiteral("CNPJ")); }),
            QStringLiteral("qrCliente: Field 'CNPJ' not found"));
  // The column is asked for in lower case, but the message uses the spelling of the database. CGC
  // is NULL because the insert above did not set it.
  EXPECT_EQ(mensagem([&] { clientes.valorObrigatorio(0, QStringLiteral("cgc")); }),
            QStringLiteral("Field 'CGC' must have a value"));
  EXPECT_EQ(clientes.valorObrigatorio(0, QStringLiteral("MEXER")).toString(), QStringLiteral("2025"));
  // A table name cannot be bound as a parameter, so the constructor refuses text that is not a
  // plain name.
  EXPECT_THROW(TabelaEditavel(conexao(), QStringLiteral("CADCLI; DROP TABLE VERSAO")), ErroMavik);
}

TEST_F(Gravacao, FalhaForaDasLinhasSobeComOCabecalho) {
  // Points at a file that does not exist, while the edited rows come from the working connection.
  // The failure thus happens on connecting, before any row is applied.
  ConexaoFB inexistente;
  inexistente.definirBanco(banco().pasta() + QStringLiteral("/NAO_EXISTE.FDB"));
  inexistente.definirCredenciais(conexao().credenciais());
  TabelaEditavel config(conexao(), QStringLiteral("CONFIG_KLOV"));
  config.abrir();
  config.definirValor(0, QStringLiteral("VALOR"), QStringLiteral("N"));
  try {
    SalvarQuery(inexistente, {&config});
    FAIL() << "a gravação numa conexão impossível foi aceita";
  } catch (const ErroBanco&) {
    // Arriving here would mean that the database error came up bare, without the header that
    // SalvarQuery puts in front of it.
    FAIL() << "o erro deve subir com o cabeçalho da gravação";
  } catch (const ErroMavik& e) {
    EXPECT_TRUE(e.mensagem().startsWith(
        QStringLiteral("<b>Classe: TDmFD</b>\r<b>Método: SalvarQuery</b>\r<b>Descrição do erro:</b>\r")))
        << e.mensagem().toStdString();
    EXPECT_GT(e.mensagem().size(), 70);
  }
  // The transaction never started, so the edit is still pending for another try.
  EXPECT_TRUE(config.temPendencias());
}
