/*
 * Runs the register kept in MAVIK_CADASTRO through its whole cycle against a test database: open,
 * insert or edit in memory, then confirm, cancel or delete. Edits go into the table held by
 * CadastroSuplementar and reach the database only when confirmar accepts the row. The tests
 * therefore look at both sides, the rows in memory and the stored ones, and at the messages
 * gathered by interacao. abrir comes first wherever rows are used; entidade is a lookup that works
 * without it.
 */
#include "app/banco/ConexaoFB.h"
#include "mapping/CadastroSuplementar.h"
#include "support/BancoTeste.h"
#include "support/InteracaoGravada.h"

#include <gtest/gtest.h>

using namespace mavik;
using mavik::teste::InteracaoGravada;
using mavik::teste::TesteBanco;

namespace {

class CadastroSuplementarBd : public TesteBanco {
 protected:
  void SetUp() override {
    TesteBanco::SetUp();
    banco().carregarFixture(QStringLiteral("cadastro_base.sql"));
  }
  // Counts the stored rows, not those in memory, so a row inserted but not confirmed does not
  // show. The fixture starts with one.
  int linhas() { return conexao().valor(QStringLiteral("SELECT COUNT(*) FROM MAVIK_CADASTRO")).toInt(); }
  // It is not handed to CadastroSuplementar, yet it receives the messages and supplies the queued
  // answers. As a member it exists before the body of each test starts.
  InteracaoGravada interacao;
};

// The columns a save checks, in the order it checks them.
const QStringList kObrigatorias = {"SEQUENCIA",           "EMPRESA",
                                   "CODIF_RESPENTE",      "CODIF_RESPENTE_EPOCA",
                                   "CODIF_EMPRESA_PREST", "CODIF_RESPEMP_PREST",
                                   "CODIF_RESPGERADADOS", "CODIF_CONTABILISTA",
                                   "CODIF_CONTRINT"};

}  // namespace

// Names with an apostrophe or a semicolon must reach the grid unchanged, and the row gives sixteen
// texts, one for each heading.
TEST_F(CadastroSuplementarBd, GradeComNomesCargosTelefoneECrc) {
  CadastroSuplementar c(conexao());
  c.abrir();
  ASSERT_EQ(c.quantidade(), 1);
  EXPECT_EQ(CadastroSuplementar::cabecalhos().size(), 16);
  EXPECT_EQ(c.textosDaLinha(0),
            (QStringList{"1", "1", "PREFEITURA MUNICIPAL", "JOAO DA SILVA", "PREFEITO", "JOAO DA SILVA",
                         "PREFEITO", "INFORMATICA PUBLICA LTDA", "5133334444", "MARIA O'BRIEN",
                         "MARIA O'BRIEN", "SECRETARIA DA FAZENDA", "JOSE SILVA; FILHO", "RS-012345/O",
                         "ANA PAULA SOUZA", "CONTROLADORA"}));
}

TEST_F(CadastroSuplementarBd, ConfirmarVerificaNaOrdemESemGravar) {
  const QStringList mensagens = {
      "Sequência deve ser informado!",
      "Entidade deve ser informada!",
      "Informações do atual Titular Responsável pelo ente jurisdicionado deve ser informado!",
      "Informações do Titular Responsável pelo ente jurisdicionado na época das Informações deve ser "
      "informado!",
      "Informações da Empresa Prestadora do Serviço de Informática deve ser informado!",
      "Responsável pela Empresa Prestadora do Serviço de Informática  deve ser informado!",
      "Informações  do Responsável pela geração dos Dados e Informações deve ser informado!",
      "Informações  do Contabilista responsável pelos Dados e Informações deve ser informado!",
      "Informações do Responsável pelo Controle Interno deve ser informado!",
  };
  // Messages and columns are paired by index, so a column added to one list alone would shift the
  // pairs or read past the end.
  ASSERT_EQ(mensagens.size(), kObrigatorias.size());
  // Case k leaves empty the k-th column and every one after it: the k-th message wins.
  for (int k = 0; k < kObrigatorias.size(); ++k) {
    SCOPED_TRACE(kObrigatorias[k].toStdString());
    // A new object for each case: the refused row stays pending in memory and would otherwise be
    // carried into the next one.
    CadastroSuplementar c(conexao());
    c.abrir();
    const int nova = c.tabela().inserir();
    c.tabela().definirValor(nova, "SEQUENCIA", 2);
    c.tabela().definirValor(nova, "EMPRESA", 1);
    for (int i = 2; i < kObrigatorias.size(); ++i) c.tabela().definirValor(nova, kObrigatorias[i], 5);
    // For k = 3 the first three columns keep their values and the other six are emptied, so the
    // message at index 3 must appear. With k = 0 all nine are empty and the sequence is still the
    // one reported.
    for (int i = k; i < kObrigatorias.size(); ++i)
      c.tabela().definirValor(nova, kObrigatorias[i], QVariant());
    // Cleared for each case, so that a count of one proves the check stops at the first empty
    // column instead of listing them all.
    interacao.mensagens.clear();
    EXPECT_FALSE(c.confirmar(nova));
    ASSERT_EQ(interacao.mensagens.size(), 1);
    EXPECT_EQ(interacao.mensagens[0].texto, mensagens[k]);
    EXPECT_EQ(interacao.mensagens[0].titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(linhas(), 1);
  }
}

TEST_F(CadastroSuplementarBd, ConfirmarGravaEExcluirPergunta) {
  CadastroSuplementar c(conexao());
  c.abrir();
  const int nova = c.tabela().inserir();
  c.tabela().definirValor(nova, "SEQUENCIA", 2);
  c.tabela().definirValor(nova, "EMPRESA", 1);
  // Gives the seven code columns the values 1 to 7. Being all different, they would reveal a value
  // saved in the wrong column: CODIF_CONTRINT, at index 8, must come back as 7.
  for (int i = 2; i < kObrigatorias.size(); ++i) c.tabela().definirValor(nova, kObrigatorias[i], i - 1);
  c.tabela().definirValor(nova, "OBS30", QStringLiteral("NOVA"));
  ASSERT_TRUE(c.confirmar(nova));
  // confirmar commits by itself; the caller has no transaction to close.
  EXPECT_FALSE(conexao().emTransacao());
  EXPECT_EQ(linhas(), 2);
  EXPECT_EQ(conexao().valor("SELECT CODIF_CONTRINT FROM MAVIK_CADASTRO WHERE OBS30 = 'NOVA'").toInt(), 7);

  c.abrir();
  ASSERT_EQ(c.quantidade(), 2);
  // The answer has to be queued before excluir asks. Rows are counted from 0, so excluir(1) aims
  // at the second one.
  interacao.respostas = {Resposta::Nao};
  EXPECT_FALSE(c.excluir(1));
  EXPECT_EQ(linhas(), 2);
  // Nothing was cleared since confirmar, so a single message also shows that a successful save
  // says nothing.
  ASSERT_EQ(interacao.mensagens.size(), 1);
  EXPECT_EQ(interacao.mensagens[0].texto, QStringLiteral("Deseja excluir Registro ?"));
  EXPECT_EQ(interacao.mensagens[0].titulo, QStringLiteral("Aviso"));
  EXPECT_EQ(interacao.mensagens[0].botoes, Botoes::SimNao);
  interacao.respostas = {Resposta::Sim};
  EXPECT_TRUE(c.excluir(1));
  EXPECT_EQ(linhas(), 1);
  EXPECT_EQ(c.quantidade(), 1);
}

TEST_F(CadastroSuplementarBd, CancelarDescartaAlteracoes) {
  CadastroSuplementar c(conexao());
  c.abrir();
  // One changed column and one inserted row, because cancelar has to undo both kinds of edit.
  c.tabela().definirValor(0, "OBS30", QStringLiteral("ALTERADA"));
  c.tabela().inserir();
  c.cancelar();
  EXPECT_EQ(c.quantidade(), 1);
  EXPECT_EQ(c.tabela().valor(0, "OBS30").toString(), QStringLiteral("OBS CURTA"));
  EXPECT_EQ(conexao().valor("SELECT OBS30 FROM MAVIK_CADASTRO").toString(), QStringLiteral("OBS CURTA"));
}

TEST_F(CadastroSuplementarBd, FalhaAoGravarDesfazEMantemAEdicao) {
  // -3 is not empty and so passes the class's own checks; the constraint makes the database refuse
  // it. The fixture's row has sequence 1, so adding the constraint succeeds.
  banco().executar(
      QStringLiteral("ALTER TABLE MAVIK_CADASTRO ADD CONSTRAINT CK_SEQ_POSITIVA CHECK (SEQUENCIA > 0)"));
  CadastroSuplementar c(conexao());
  c.abrir();
  c.tabela().definirValor(0, "SEQUENCIA", -3);
  EXPECT_FALSE(c.confirmar(0));
  EXPECT_FALSE(conexao().emTransacao());
  // After the rollback the edit is still pending with the value typed, so the user can correct it
  // and confirm again, while the stored row keeps its 1.
  EXPECT_TRUE(c.tabela().temPendencias());
  EXPECT_EQ(c.tabela().valor(0, "SEQUENCIA").toInt(), -3);
  EXPECT_FALSE(interacao.mensagens.isEmpty());  // the database's reason was shown
  EXPECT_EQ(conexao().valor("SELECT SEQUENCIA FROM MAVIK_CADASTRO").toInt(), 1);
}

TEST_F(CadastroSuplementarBd, EntidadeComContadorOuSemTipo) {
  CadastroSuplementar c(conexao());
  const auto prefeitura = c.entidade(QStringLiteral("1"));
  ASSERT_TRUE(prefeitura);
  EXPECT_EQ(prefeitura->tipo, 1);
  EXPECT_EQ(prefeitura->nomeContador, QStringLiteral("CARLOS CONTADOR"));
  EXPECT_EQ(prefeitura->crcContador, QStringLiteral("RS-054321/O"));
  // Entity 2 exists without a type and 99 does not exist. The caller must test the two separately:
  // first whether an entity came back, then whether its tipo has a value.
  const auto camara = c.entidade(QStringLiteral("2"));
  ASSERT_TRUE(camara);
  EXPECT_FALSE(camara->tipo);
  EXPECT_FALSE(c.entidade(QStringLiteral("99")));
  EXPECT_EQ(CadastroSuplementar::mensagemTipoNaoDefinido(),
            QStringLiteral(
                "Tipo da Entidade Não Definido!\rEntre no módulo contas, no menu \"Cadastro Auxiliares\" - "
                "\"14-Entidades Contábeis\" - \"TIPO DE ENTIDADE\""));
}
