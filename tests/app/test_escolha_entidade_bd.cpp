/*
 * Resolves entity and group codes against a small database and checks the SQL filter, CNPJ and
 * name that result. A choice takes two calls in a fixed order: ValidaGerarPADPor checks the typed
 * code and takes it in, then CarregarCNPJ looks it up and fills the public fields. Refusals are
 * shown as messages, which the fixture records. The static searches for a single entity or group
 * are tested on their own.
 */
#include "app/EscolhaEntidade.h"
#include "support/BancoTeste.h"
#include "support/InteracaoGravada.h"

using namespace mavik;
using mavik::teste::InteracaoGravada;
using mavik::teste::TesteBanco;

class Escolha : public TesteBanco {
 protected:
  void SetUp() override {
    TesteBanco::SetUp();
    banco().carregarFixture(QStringLiteral("entidades_grupos.sql"));
  }
  // Validates and resolves a choice as the generation screens do.
  bool resolver(EscolhaEntidade& e, const QString& por, const QString& codigo) {
    // The code goes into the argument of the chosen kind and the other stays empty. CarregarCNPJ
    // only runs when the validation accepts the code.
    const bool grupo = por == kPorGrupo;
    return e.ValidaGerarPADPor(por, grupo ? QString() : codigo, grupo ? codigo : QString()) &&
           e.CarregarCNPJ();
  }
  // Lives as long as the test, so messages accumulate across calls and the counts below are
  // cumulative unless the list is cleared.
  InteracaoGravada interacao;
};

TEST_F(Escolha, GrupoResolvidoEmFiltroCnpjENome) {
  struct Caso {
    QString grupo, filtro, cnpj, nome;
  } casos[] = {
      // Members in the order the rows were written (7 then 3); TIPO 1 (entity 3) heads the group.
      {QStringLiteral("1"), QStringLiteral(" AND (TABEMPRESA.EMPRESA=7 OR TABEMPRESA.EMPRESA=3)"),
       QStringLiteral("87612800000109"), QStringLiteral("PREFEITURA MUNICIPAL")},
      {QStringLiteral("2"), QStringLiteral(" AND (TABEMPRESA.EMPRESA=5)"), QStringLiteral("01234567000195"),
       QStringLiteral("CÂMARA DE VEREADORES")},
  };
  for (const Caso& c : casos) {
    // A new object for each case, so that no field left by the previous group can satisfy the
    // checks.
    EscolhaEntidade e(conexao());
    ASSERT_TRUE(resolver(e, kPorGrupo, c.grupo)) << c.grupo.toStdString();
    EXPECT_EQ(e.TipoEntidade, QStringLiteral("G"));
    EXPECT_EQ(e.CodGrpEnt, c.grupo.toInt());
    EXPECT_EQ(e.FILTRO_EMPRESA, c.filtro);
    // Compared as text: the leading zero of 01234567000195 must survive.
    EXPECT_EQ(e.CNPJ, c.cnpj);
    EXPECT_EQ(e.NOMEENTIDADE, c.nome);
  }
  // No member with TIPO 1: the first other member the database returns (7, written first).
  EscolhaEntidade e(conexao());
  ASSERT_TRUE(resolver(e, kPorGrupo, QStringLiteral("3")));
  EXPECT_EQ(e.CNPJ, QStringLiteral("12345678000190"));
  EXPECT_EQ(e.NOMEENTIDADE, QStringLiteral("FUNDO DE PREVIDÊNCIA"));
  EXPECT_TRUE(interacao.mensagens.isEmpty());
}

TEST_F(Escolha, GrupoSemMembroAvisaENaoMudaAEscolha) {
  // Group 4 has no members and gives an empty condition, not an error. With no table name passed,
  // the columns of group 1 come out unqualified.
  EXPECT_EQ(EscolhaEntidade::ACHA_GRUPO(conexao(), {}, 4), QString());
  EXPECT_EQ(EscolhaEntidade::ACHA_GRUPO(conexao(), {}, 1), QStringLiteral("(EMPRESA=7 OR EMPRESA=3)"));
  EscolhaEntidade e(conexao());
  // A valid choice comes first, so that there is something for the failed ones to preserve.
  ASSERT_TRUE(resolver(e, kPorEntidade, QStringLiteral("5")));
  // The validation accepts group 4, as it does 99 below: only CarregarCNPJ finds out that there is
  // nothing to resolve.
  ASSERT_TRUE(e.ValidaGerarPADPor(kPorGrupo, {}, QStringLiteral("4")));
  EXPECT_FALSE(e.CarregarCNPJ());
  ASSERT_EQ(interacao.mensagens.size(), 1);
  EXPECT_EQ(interacao.mensagens[0].texto,
            QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\")!"));
  // Still the filter of entity 5, resolved before the failure.
  EXPECT_EQ(e.FILTRO_EMPRESA, QStringLiteral(" AND (TABEMPRESA.EMPRESA = '5') "));
  EXPECT_EQ(e.CNPJ, QStringLiteral("01234567000195"));

  // A group that does not exist is not called "Consolidado": its code is named.
  ASSERT_TRUE(e.ValidaGerarPADPor(kPorGrupo, {}, QStringLiteral("99")));
  EXPECT_FALSE(e.CarregarCNPJ());
  ASSERT_EQ(interacao.mensagens.size(), 2);
  EXPECT_EQ(interacao.mensagens[1].texto, QStringLiteral("Grupo de Entidade Contábil 99 não encontrado!"));
  EXPECT_EQ(e.FILTRO_EMPRESA, QStringLiteral(" AND (TABEMPRESA.EMPRESA = '5') "));
}

TEST_F(Escolha, EntidadeNosDoisFormatosEInexistente) {
  EscolhaEntidade pad(conexao());
  // The blanks around the code are accepted and do not reach the filter, which has '3'.
  ASSERT_TRUE(resolver(pad, kPorEntidade, QStringLiteral(" 3 ")));
  EXPECT_EQ(pad.TipoEntidade, QStringLiteral("E"));
  EXPECT_EQ(pad.FILTRO_EMPRESA, QStringLiteral(" AND (TABEMPRESA.EMPRESA = '3') "));
  EXPECT_EQ(pad.CNPJ, QStringLiteral("87612800000109"));

  // The same kind of condition, without the parentheses of the default format.
  EscolhaEntidade licitacon(conexao(), FormatoFiltro::LicitaCon);
  ASSERT_TRUE(resolver(licitacon, kPorEntidade, QStringLiteral("7")));
  EXPECT_EQ(licitacon.FILTRO_EMPRESA, QStringLiteral(" AND TABEMPRESA.EMPRESA = '7' "));

  EscolhaEntidade inexistente(conexao());
  EXPECT_FALSE(resolver(inexistente, kPorEntidade, QStringLiteral("42")));
  // A code that is not found leaves the fields of a new object empty, not half filled.
  EXPECT_TRUE(inexistente.FILTRO_EMPRESA.isEmpty());
  EXPECT_TRUE(inexistente.CNPJ.isEmpty());
}

TEST_F(Escolha, ValidacaoDoCodigoDigitado) {
  struct Caso {
    QString por, entidade, grupo, mensagem;
  } casos[] = {
      {kPorEntidade, QStringLiteral("  "), QStringLiteral("1"),
       QStringLiteral("Informe a Entidade Contábil!")},
      {kPorGrupo, QStringLiteral("1"), QString(), QStringLiteral("Informe o Grupo de Entidade Contábil!")},
      // Typed text never reaches SQL: it must be a code.
      {kPorEntidade, QStringLiteral("1' OR '1'='1"), QString(),
       QStringLiteral("Código de entidade inválido: 1' OR '1'='1")},
  };
  for (const Caso& c : casos) {
    // The recorder is shared by all the cases, so it is emptied to count one message for each.
    interacao.mensagens.clear();
    QStringList memo;
    EscolhaEntidade e(conexao());
    // The code of the other kind is no substitute: the first case has group 1 filled in and is
    // still refused for its blank entity.
    EXPECT_FALSE(e.ValidaGerarPADPor(c.por, c.entidade, c.grupo, &memo));
    // The same text goes to the caller's list and to the message box.
    EXPECT_EQ(memo, QStringList{c.mensagem});
    ASSERT_EQ(interacao.mensagens.size(), 1);
    EXPECT_EQ(interacao.mensagens[0].texto, c.mensagem);
    EXPECT_TRUE(e.TipoEntidade.isEmpty());
  }
}

TEST_F(Escolha, BuscaDoCampoDeEntidadeEGrupo) {
  const auto prefeitura = EscolhaEntidade::buscarEntidade(conexao(), QStringLiteral("3"));
  ASSERT_TRUE(prefeitura);
  EXPECT_EQ(prefeitura->nome, QStringLiteral("PREFEITURA MUNICIPAL"));
  EXPECT_EQ(prefeitura->tipo, 1);
  const auto semTipo = EscolhaEntidade::buscarEntidade(conexao(), QStringLiteral("9"));
  ASSERT_TRUE(semTipo);
  // Entity 9 exists without a type: the entity is found and only its type is empty, unlike 99,
  // where nothing is returned.
  EXPECT_FALSE(semTipo->tipo.has_value());
  EXPECT_FALSE(EscolhaEntidade::buscarEntidade(conexao(), QStringLiteral("99")));
  // Refused as a whole; the leading 3 is not taken as the code.
  EXPECT_FALSE(EscolhaEntidade::buscarEntidade(conexao(), QStringLiteral("3 or 1=1")));
  const auto grupo = EscolhaEntidade::buscarGrupo(conexao(), QStringLiteral("2"));
  ASSERT_TRUE(grupo);
  EXPECT_EQ(grupo->descricao, QStringLiteral("Só a Câmara"));
  EXPECT_FALSE(EscolhaEntidade::buscarGrupo(conexao(), QStringLiteral("8")));
}
