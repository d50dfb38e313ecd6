/*
 * Checks the parameter screen's logic against a real database. ParametrosMavik lists the lines to
 * choose from, loads the row of a kind (C, E or G) and an entity or group number, takes changes
 * through definirParam and writes them to MAVIK_PARAM. A row is written either by SALVAR_PARAM,
 * which reports the outcome in a message, or silently when another row is loaded over a changed
 * one. The tests follow both paths by reading the recorded messages and the table itself.
 */
#include "app/banco/ConexaoFB.h"
#include "app/configuracao/MavikParamPadrao.h"
#include "pad/ParametrosMavik.h"
#include "support/BancoTeste.h"
#include "support/InteracaoGravada.h"

#include <gtest/gtest.h>

using namespace mavik;
using mavik::teste::InteracaoGravada;
using mavik::teste::TesteBanco;

namespace {

class ParametrosMavikBd : public TesteBanco {
 protected:
  // The base SetUp must run first, since banco() and conexao() are used right after it. The tests
  // then count on a single MAVIK_PARAM row being there before they change anything.
  void SetUp() override {
    TesteBanco::SetUp();
    banco().carregarFixture(QStringLiteral("entidades_grupos.sql"));
    banco().executar(
        QStringLiteral("INSERT INTO CADCLI (PK_CADCLI, MEXER, CID) VALUES (NULL, '2025', 'São João')"));
    garantirMavikParamPadrao(conexao(), QDate(2025, 3, 1));
  }
  // Tells a row that was saved from one that was only loaded: merely looking at a row must not
  // raise this count.
  int linhas() { return conexao().valor(QStringLiteral("SELECT COUNT(*) FROM MAVIK_PARAM")).toInt(); }
  InteracaoGravada interacao;
};

}  // namespace

TEST_F(ParametrosMavikBd, LinhasDoEscolhedorOrdenadas) {
  ParametrosMavik p(conexao());
  // The consolidated line comes first, then entities and groups, each by number. The padding after
  // the label makes every number start after 13 characters: "EMPRESA:" with 5 spaces, "GRUPO:"
  // with 7.
  EXPECT_EQ(
      p.CARREGA_COMBO_EMPRESA(),
      (QStringList{"CONSOLIDADO: 0", "EMPRESA:     3 - PREFEITURA MUNICIPAL",
                   "EMPRESA:     5 - CÂMARA DE VEREADORES", "EMPRESA:     7 - FUNDO DE PREVIDÊNCIA",
                   "EMPRESA:     9 - AUTARQUIA DE ÁGUA", "GRUPO:       1 - Consolidado",
                   "GRUPO:       2 - Só a Câmara", "GRUPO:       3 - Indiretas", "GRUPO:       4 - Vazio"}));
  // The name holds a second " - ", which must not disturb the number taken from before the first
  // one.
  const auto e = ParametrosMavik::linhaEscolhida(QStringLiteral("EMPRESA:     5 - CÂMARA - ANEXO"));
  EXPECT_EQ(e.tipo, QStringLiteral("E"));
  EXPECT_EQ(e.empresa, 5);
  const auto g = ParametrosMavik::linhaEscolhida(QStringLiteral("GRUPO:       12 - X"));
  EXPECT_EQ(g.tipo, QStringLiteral("G"));
  EXPECT_EQ(g.empresa, 12);
  const auto c = ParametrosMavik::linhaEscolhida(QStringLiteral("CONSOLIDADO: 0"));
  EXPECT_EQ(c.tipo, QStringLiteral("C"));
  // The line shows a 0, yet the consolidated choice carries no entity.
  EXPECT_FALSE(c.empresa);
}

TEST_F(ParametrosMavikBd, SalvarComSuasMensagens) {
  // Makes 9999 a year that has four digits but that the database refuses, which is how the failed
  // write further down is provoked.
  banco().executar(
      QStringLiteral("ALTER TABLE MAVIK_PARAM ADD CONSTRAINT CK_LICANO CHECK (LICANO <> '9999')"));
  ParametrosMavik p(conexao());
  // Nothing has been loaded yet, so there is no row in edition to save.
  EXPECT_FALSE(p.SALVAR_PARAM());
  EXPECT_EQ(interacao.mensagens.last().texto, QStringLiteral("Altere o registro para gravar."));
  EXPECT_EQ(interacao.mensagens.last().tipo, TipoMensagem::Erro);

  p.CARREGA_DADOS(QStringLiteral("C"), std::nullopt);
  p.definirParam(QStringLiteral("LICANO"), QStringLiteral("19"));
  EXPECT_FALSE(p.SALVAR_PARAM());
  EXPECT_EQ(interacao.mensagens.last().texto, QStringLiteral("Informe o ano com 4 dígitos."));

  // Passes the four-digit check, so the refusal comes from the constraint and gives the general
  // write error.
  p.definirParam(QStringLiteral("LICANO"), QStringLiteral("9999"));
  EXPECT_FALSE(p.SALVAR_PARAM());
  EXPECT_EQ(
      interacao.mensagens.last().texto,
      QStringLiteral("Erro ao Gravar o Regitro. Entre em contato com seu representante ou suporte técnico."));
  EXPECT_EQ(interacao.mensagens.last().tipo, TipoMensagem::Erro);

  // Loads the stored row again, so the next save does not start from the refused values.
  p.CARREGA_DADOS(QStringLiteral("C"), std::nullopt);
  p.definirParam(QStringLiteral("LICANO"), QStringLiteral("2019"));
  // Stored as "SAO JOAO": outer spaces and accents are removed. The path below must keep its
  // backslashes unchanged.
  p.definirParam(QStringLiteral("MUNICIPIO"), QStringLiteral(" SÃO JOÃO "));
  p.definirParam(QStringLiteral("PATH_ARQUIVO_EXEC_UG"), QStringLiteral("C:\\MAVIK\\PAD\\"));
  EXPECT_TRUE(p.SALVAR_PARAM());
  EXPECT_EQ(interacao.mensagens.last().texto, QStringLiteral("Configuração salva com sucesso."));
  EXPECT_EQ(interacao.mensagens.last().tipo, TipoMensagem::Informacao);
  EXPECT_EQ(conexao().valor("SELECT MUNICIPIO FROM MAVIK_PARAM WHERE TIPO = 'C'").toString(),
            QStringLiteral("SAO JOAO"));
  EXPECT_EQ(conexao().valor("SELECT PATH_ARQUIVO_EXEC_UG FROM MAVIK_PARAM WHERE TIPO = 'C'").toString(),
            QStringLiteral("C:\\MAVIK\\PAD\\"));
  // The save changed the existing row instead of adding one.
  EXPECT_EQ(linhas(), 1);
  // Saved: no longer being edited.
  EXPECT_FALSE(p.SALVAR_PARAM());
  EXPECT_EQ(interacao.mensagens.last().texto, QStringLiteral("Altere o registro para gravar."));
}

TEST_F(ParametrosMavikBd, TrocarDeLinhaSoGravaOQueMudou) {
  ParametrosMavik p(conexao());
  p.CARREGA_DADOS(QStringLiteral("C"), std::nullopt);
  p.CARREGA_DADOS(QStringLiteral("E"), 3);
  // Entity 3 has no stored row, so its parameters read as null.
  EXPECT_TRUE(p.param(QStringLiteral("CONTRATO_PAD")).isNull());
  p.CARREGA_DADOS(QStringLiteral("G"), 1);  // the entity's row was only looked at
  EXPECT_EQ(linhas(), 1);
  p.definirParam(QStringLiteral("CONTRATO_PAD"), QStringLiteral("N"));
  p.CARREGA_DADOS(QStringLiteral("E"), 5);  // the group's changed row is saved on the way
  // The consolidated row plus group 1; entity 3, left without changes, added none.
  EXPECT_EQ(linhas(), 2);
  EXPECT_EQ(
      conexao().valor("SELECT CONTRATO_PAD FROM MAVIK_PARAM WHERE TIPO = 'G' AND EMPRESA = 1").toString(),
      QStringLiteral("N"));
  // Saving on a change of row shows no message, not even the success one that SALVAR_PARAM gives.
  EXPECT_TRUE(interacao.mensagens.isEmpty());
  p.CARREGA_DADOS(QStringLiteral("G"), 1);
  EXPECT_EQ(p.param(QStringLiteral("CONTRATO_PAD")).toString(), QStringLiteral("N"));
}

// Needs no database, so it is a plain TEST under a suite name of its own; GoogleTest does not let
// TEST and TEST_F share one. Paragraphs are parted by two carriage returns without line feeds.
TEST(ParametrosMavik, AjudaEmQuatroParagrafos) {
  const QStringList p = ParametrosMavik::textoAjudaFormaImportacao().split(QString(2, QChar(13)));
  EXPECT_EQ(p,
            (QStringList{
                "Forma Antiga \"A\"",
                "(Buscar os arquivos anteriores e auxiliares do caminho dos arquivos auxiliares gravados.)",
                "Forma Nova \"N\"", "(Gerar arquivos de acordo com a importação no banco de dados)"}));
}
