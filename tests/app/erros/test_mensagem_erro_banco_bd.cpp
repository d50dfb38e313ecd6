/*
 * Checks how the text of a database error becomes the message boxes shown to the user. The fixture
 * replaces the process-wide check settings with ones that open a second connection to the test
 * database and count it. Most tests pass a text to explicarErroBanco, either captured from a
 * statement that really fails or written by hand, and compare the boxes in order. Two tests follow
 * longer paths: a refused save that reaches MensagemErroBanco through a table's callback, and a
 * network failure that makes the exception handler reopen the main connection.
 */
#include "app/banco/ConexaoFB.h"
#include "app/banco/SalvarQuery.h"
#include "app/banco/TabelaEditavel.h"
#include "app/erros/AppException.h"
#include "app/erros/Erros.h"
#include "app/erros/MensagemErroBanco.h"
#include "support/BancoTeste.h"
#include "support/ImpressaoQString.h"
#include "support/InteracaoGravada.h"

using namespace mavik;
using mavik::teste::InteracaoGravada;
using mavik::teste::TesteBanco;

namespace {

const QString PREFIXO_FK = QStringLiteral(
    "Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando alterar ou "
    "excluir...\rA "
    "Operação será cancelada.\r\r Erro de chave estrangeira:");
const QString PREFIXO_PK = QStringLiteral(
    "Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será cancelada.\r");

// Runs a statement that is expected to fail and hands back the text of its ErroBanco. If the
// statement succeeds the result is a null string, so the checks on its content fail in the caller;
// exceptions of another type pass through.
QString erroDe(ConexaoFB& c, const QString& sql) {
  try {
    c.executar(sql);
  } catch (const ErroBanco& e) {
    return e.mensagem();
  }
  return {};
}

}  // namespace

class ErroBancoTeste : public TesteBanco {
 protected:
  void SetUp() override {
    TesteBanco::SetUp();
    banco().carregarFixture(QStringLiteral("gravacao_entidades.sql"));
    // Saved before the replacement below, so that TearDown can put the same settings back.
    anterior_ = verificacaoErroBanco();
    VerificacaoErroBanco v;
    // The connection is returned configured but not opened, so a failure to open shows up in the
    // code that asked for it. The counter goes up on every call, opened or not. The lambda
    // captures the fixture and must not be called after it is gone.
    v.conexaoVerificacao = [this] {
      auto c = std::make_unique<ConexaoFB>();
      c->definirBanco(banco().caminho());
      c->definirCredenciais(conexao().credenciais());
      ++conexoesVerificacao;
      return c;
    };
    // Starts with AND and uses the alias A, so it only fits after a condition in a query that
    // gives its table that alias.
    v.filtroDB = [] { return QStringLiteral(" AND A.DB = 1"); };
    definirVerificacaoErroBanco(v);
  }
  void TearDown() override {
    // Put back first: the settings in force hold a lambda that points to this fixture.
    definirVerificacaoErroBanco(anterior_);
    TesteBanco::TearDown();
  }
  // The count includes the connection that asks, so it is only useful for comparing two readings,
  // not as an absolute number.
  int anexos() { return conexao().valor(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS")).toInt(); }

  int conexoesVerificacao = 0;
  VerificacaoErroBanco anterior_;
};

TEST_F(ErroBancoTeste, ViolacoesReaisDeChave) {
  const QString pk =
      erroDe(conexao(), QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'X')"));
  ASSERT_TRUE(pk.contains(QStringLiteral("PK_TABEMPRESA"))) << pk.toStdString();
  QList<CaixaErro> caixas = explicarErroBanco(pk, verificacaoErroBanco());
  ASSERT_EQ(caixas.size(), 1);
  // For a primary key the whole error text follows the prefix, in upper case.
  EXPECT_EQ(caixas[0], (CaixaErro{PREFIXO_PK + pk.toUpper(), QStringLiteral("Erro"), TipoMensagem::Erro}));

  // Both the insert of a row without its master and the delete of a master with rows.
  for (const QString& sql : {QStringLiteral("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (99, 1)"),
                             QStringLiteral("DELETE FROM TABEMPGRUPO WHERE GRUPO = 10")}) {
    const QString fk = erroDe(conexao(), sql);
    caixas = explicarErroBanco(fk, verificacaoErroBanco());
    ASSERT_EQ(caixas.size(), 1) << fk.toStdString();
    // Only the constraint's name is kept from the error, with a line break before it and its
    // closing quote after it. Both statements break the same constraint from opposite sides, so
    // both give this text.
    EXPECT_EQ(caixas[0].texto, PREFIXO_FK + QStringLiteral("\nFK_TABEMPREL_GRUPO\""));
    EXPECT_EQ(caixas[0].titulo, QStringLiteral("Erro"));
  }
  // Key violations are explained from the text alone, without opening a check connection.
  EXPECT_EQ(conexoesVerificacao, 0);
}

TEST_F(ErroBancoTeste, ErroAoGravarChegaAsCaixas) {
  InteracaoGravada gravada;
  TabelaEditavel relacoes(conexao(), QStringLiteral("TABEMPREL"));
  relacoes.aoErroAplicar = [](const QString& e) { MensagemErroBanco(e); };
  relacoes.abrir();
  const int r = relacoes.inserir();
  // Group 10 has its master row and entity 7 has none, so the refusal must name the EMPRESA key
  // and not the GRUPO one.
  relacoes.definirValor(r, QStringLiteral("GRUPO"), 10);
  relacoes.definirValor(r, QStringLiteral("EMPRESA"), 7);
  // The database error does not escape as an exception: the save returns false and the text
  // arrives through aoErroAplicar, once.
  EXPECT_FALSE(SalvarQuery(conexao(), {&relacoes}));
  ASSERT_EQ(gravada.mensagens.size(), 1);
  EXPECT_EQ(gravada.mensagens[0].texto, PREFIXO_FK + QStringLiteral("\nFK_TABEMPREL_EMPRESA\""));
  EXPECT_EQ(gravada.mensagens[0].tipo, TipoMensagem::Erro);
  EXPECT_EQ(gravada.eventosProcessados, 1);
}

TEST_F(ErroBancoTeste, VerificacoesIndependentesEmOrdem) {
  // One text that matches both key checks: it names a foreign key, which itself contains PK_, and
  // a primary key. A match does not end the search, so there are two boxes, the foreign key's
  // first.
  const QString ambas = QStringLiteral(
      "violation of FOREIGN KEY constraint \"FK_ITEM_PK_LICIT\" on table \"ITEM\"\nPK_LICITACAO");
  QList<CaixaErro> caixas = explicarErroBanco(ambas, verificacaoErroBanco());
  ASSERT_EQ(caixas.size(), 2);
  EXPECT_EQ(caixas[0].texto, PREFIXO_FK + QStringLiteral("\nFK_ITEM_PK_LICIT\""));
  EXPECT_EQ(caixas[1].texto, PREFIXO_PK + ambas.toUpper());

  // Each of these texts gives a single box, but keeps a different part of the error. The trigger
  // case drops "exception 5" and stops right after the quote that follows "At trigger", so
  // EMPENHO_BU is not shown. The required field case drops the error text entirely, the unknown
  // column case puts it in upper case, and the last one falls to the generic box with the text
  // unchanged.
  const struct {
    QString mensagem;
    QString texto;
    QString titulo;
  } casos[] = {
      {QStringLiteral("deadlock\nupdate conflicts with concurrent update"),
       QStringLiteral(
           "Ocorreram Problemas com conflito de transação! \r\rTente novamente! Se persistir o problema "
           "entre em contato com seu representante ou suporte técnico, informando o problema "
           "abaixo.\r\rDescrição do problema: \rdeadlock\nupdate conflicts with concurrent update"),
       QStringLiteral("Atenção")},
      {QStringLiteral(
           "exception 5\nvalor_menor_anulado\nValor abaixo do anulado\nAt trigger \"EMPENHO_BU\" line 3"),
       QStringLiteral(
           "Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo devido já "
           "existir uma anulação! \rA Operação será cancelada.\r\r Checagem:\nvalor_menor_anulado\nValor "
           "abaixo do anulado\nAt trigger \""),
       QStringLiteral("Erro")},
      {QStringLiteral("Field 'NOME' must have a value"),
       QStringLiteral("Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor"),
       QStringLiteral("Erro")},
      {QStringLiteral("Column unknown\nA.CODTCE"),
       QStringLiteral(
           "Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar Atualização do "
           "TABDEF...\r\rPode ser Necessário Atualizar o Banco do Exercicio Anterior\r\rErro Campo Não "
           "Encontrado:COLUMN UNKNOWN\nA.CODTCE"),
       QStringLiteral("Erro")},
      {QStringLiteral("arithmetic exception"), QStringLiteral("Ocorreram Problemas...\rarithmetic exception"),
       QStringLiteral("Erro")},
  };
  for (const auto& c : casos) {
    caixas = explicarErroBanco(c.mensagem, verificacaoErroBanco());
    ASSERT_EQ(caixas.size(), 1) << c.mensagem.toStdString();
    EXPECT_EQ(caixas[0].texto, c.texto);
    EXPECT_EQ(caixas[0].titulo, c.titulo);
  }
}

TEST_F(ErroBancoTeste, ChaveUnicaDoDetalhamentoConsultaOsParametros) {
  const QString m = QStringLiteral(
      "attempt to store duplicate value in unique index \"UNQ1_DESCON_DETALHE\"\nPK_RECEIT_DESCON_DETALHE, "
      "PK_DESCSUB, PK_SUBORD");
  const QString texto = QStringLiteral(
      "Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!\r\rConforme parametrizado, "
      "o "
      "sistema está controlando o saldo financeiro do desconto pelo Detalhamento da Ficha de Receita. "
      "\r\rVerifique se existe Detalhamento da Conta Corrente igual o Detalhamento da Ficha de Receita. "
      "\r\rOBS: "
      "Esta verificação ocorre independente do Detalhamento da Conta Corrente possuir data de encerramento. "
      "\r\rDescrição do problema: \r");
  // Read before the first check connection, as the base for the comparison at the end.
  const int antes = anexos();

  // Both parameters "S": check 1 does not apply; the index name still matches check 5.
  QList<CaixaErro> caixas = explicarErroBanco(m, verificacaoErroBanco());
  ASSERT_EQ(caixas.size(), 1);
  EXPECT_TRUE(caixas[0].texto.startsWith(PREFIXO_PK));

  // Another database's row says "N": the filter keeps it out.
  banco().executar(QStringLiteral(
      "INSERT INTO CONFIG_KLOV (MODULO, PARAMETRO, VALOR, DB) VALUES ('CONTAS', 'CTA_PAG_DESCO', 'N', 2)"));
  EXPECT_EQ(explicarErroBanco(m, verificacaoErroBanco()).size(), 1);

  // The value no longer reads "S", which makes check 1 apply; the blanks around it do not prevent
  // that.
  banco().executar(
      QStringLiteral("UPDATE CONFIG_KLOV SET VALOR = ' ME ' WHERE PARAMETRO = 'RECEITA_DETALHE'"));
  caixas = explicarErroBanco(m, verificacaoErroBanco());
  ASSERT_EQ(caixas.size(), 2);
  // The parameter check comes first, as a warning, and appends the error as it was received. The
  // primary key box still follows, because the same text matches both.
  EXPECT_EQ(caixas[0], (CaixaErro{texto + m, QStringLiteral("Atenção"), TipoMensagem::Aviso}));
  EXPECT_TRUE(caixas[1].texto.startsWith(PREFIXO_PK));
  // One connection for each of the three calls to explicarErroBanco above, including those where
  // check 1 added no box.
  EXPECT_EQ(conexoesVerificacao, 3);
  EXPECT_EQ(anexos(), antes);  // every check connection was closed
}

TEST_F(ErroBancoTeste, BancoBloqueado) {
  const QString m = QStringLiteral("exception 1\nOperação não permitida, banco de dados bloqueado!");
  // The row supplies the two things the error text lacks: who blocked the database and the message
  // left for the users.
  banco().executar(
      QStringLiteral("INSERT INTO CADCLI (MEXER, BLOQBANCO, BLOQNOME, BLOQMSG) VALUES ('2025', 'S', "
                     "'JOAO', 'Fechamento do mês')"));
  QList<CaixaErro> caixas = explicarErroBanco(m, verificacaoErroBanco());
  ASSERT_EQ(caixas.size(), 1);
  EXPECT_EQ(
      caixas[0].texto,
      QStringLiteral("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\rA "
                     "Operação será cancelada.\r\rUsuário responsável pelo bloqueio: JOAO\rMensagem do "
                     "usuário: Fechamento do mês\r\rErro: ") +
          m);

  banco().executar(QStringLiteral("UPDATE CADCLI SET BLOQBANCO = 'N'"));
  caixas = explicarErroBanco(QStringLiteral("Falha catastrófica"), verificacaoErroBanco());
  ASSERT_EQ(caixas.size(), 1);
  // With the block lifted, a text that no check recognises is shown exactly as it came, without
  // the "Ocorreram Problemas..." prefix.
  EXPECT_EQ(caixas[0],
            (CaixaErro{QStringLiteral("Falha catastrófica"), QStringLiteral("Erro"), TipoMensagem::Erro}));

  // The check connection cannot be opened: not handled, the generic box explains it.
  VerificacaoErroBanco semBanco = verificacaoErroBanco();
  // Only this local copy of the settings changes; the ones installed by the fixture stay as they
  // are.
  semBanco.conexaoVerificacao = [this] {
    auto c = std::make_unique<ConexaoFB>();
    c->definirBanco(banco().pasta() + QStringLiteral("/NAO_EXISTE.FDB"));
    return c;
  };
  caixas = explicarErroBanco(m, semBanco);
  ASSERT_EQ(caixas.size(), 1);
  EXPECT_EQ(caixas[0].texto, QStringLiteral("Ocorreram Problemas...\r") + m);
}

TEST_F(ErroBancoTeste, FalhaDeRedeReabreAConexaoPrincipal) {
  InteracaoGravada gravada;
  TfrmAppException& tratador = TfrmAppException::instancia();
  // The handler is a single shared instance, so its settings are kept here to be put back after
  // the checks.
  const AmbienteExcecao anterior = tratador.ambiente();
  Credenciais cred = conexao().credenciais();
  cred.senha = QStringLiteral("senha-secreta");  // the embedded engine ignores it
  conexao().definirCredenciais(cred);
  AmbienteExcecao ambiente = ambienteDaConexao([this] { return &conexao(); });
  ambiente.depurador = [] { return false; };
  tratador.definirAmbiente(ambiente);

  // A context variable of USER_SESSION lives as long as its attachment. Setting one marks the
  // current attachment, and its absence later proves that a new one was made, which aberta() alone
  // could not show.
  conexao().executar(QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('SESSION_USER', 'MASTER')"));
  const auto sessao = [&] {
    return conexao().valor(
        QStringLiteral("SELECT RDB$GET_CONTEXT('USER_SESSION', 'SESSION_USER') FROM RDB$DATABASE"));
  };
  // Without this the null expected after the failure would prove nothing, since the variable might
  // never have been set.
  ASSERT_FALSE(sessao().isNull());
  tratador.AppException(
      std::make_exception_ptr(ErroMavik(QStringLiteral("Unable to complete network request"))));
  EXPECT_TRUE(conexao().aberta());
  EXPECT_TRUE(sessao().isNull());  // a new attachment
  ASSERT_EQ(gravada.mensagens.size(), 2);
  // The second box lists the connection's parameters: the real database path, but asterisks in
  // place of the password.
  EXPECT_TRUE(gravada.mensagens[1].texto.contains(QStringLiteral("Database=") + banco().caminho()));
  EXPECT_TRUE(gravada.mensagens[1].texto.contains(QStringLiteral("Password=***********")));
  for (const auto& msg : gravada.mensagens) EXPECT_FALSE(msg.texto.contains(QStringLiteral("senha-secreta")));
  tratador.definirAmbiente(anterior);
}
