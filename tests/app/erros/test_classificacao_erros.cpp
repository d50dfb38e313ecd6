/*
 * Checks the path an exception takes to become message boxes: identificarExcecao sorts it into a
 * TipoExcecao and a text, classificarExcecao turns those and a ContextoErro into boxes and a
 * reconnect flag, and TfrmAppException shows the boxes and reconnects. The first tests feed the
 * classifier directly, largely from a table; later ones start from real exception objects. The
 * handler is one shared instance, so the test that changes its environment puts the old one back
 * at its end.
 */
#include "app/erros/AppException.h"
#include "app/erros/ClassificacaoErros.h"
#include "app/erros/Erros.h"
#include "app/erros/ErrosDados.h"
#include "support/ImpressaoQString.h"
#include "support/InteracaoGravada.h"

#include <gtest/gtest.h>

namespace mavik {
// GoogleTest finds this by argument-dependent lookup, so it has to stay in CaixaErro's own
// namespace. It makes a failed comparison of box lists print text, title and icon number.
inline void PrintTo(const CaixaErro& c, std::ostream* os) {
  *os << "{" << c.texto.toStdString() << " | " << c.titulo.toStdString() << " | " << static_cast<int>(c.icone)
      << "}";
}
}  // namespace mavik

using namespace mavik;

namespace {

const QString ATENCAO = QStringLiteral("Atenção");
const QString ESTRUTURA = QStringLiteral("ERRO DE ESTRUTURA");
// Icon of nearly every expected box; only the client library row wants Erro and the exact key
// violation Aviso.
constexpr auto INFO = TipoMensagem::Informacao;

ConexaoPrincipalErro conexaoDeTeste() {
  return {{QStringLiteral("DriverID=FB"), QStringLiteral("Database=srv/3050:/dados/ARQ2025/KLOV2025.FDB"),
           QStringLiteral("User_Name=CONTADOR"), QStringLiteral("Password=s3gr3d0"),
           QStringLiteral("CharacterSet=WIN1252")},
          QStringLiteral("CONTADOR"),
          QStringLiteral("s3gr3d0")};
}

// The lines of conexaoDeTeste in their order, joined by CRLF. The database path stays readable
// because it contains neither the user name nor the password.
const QString PARAMETROS_MASCARADOS = QStringLiteral(
    "DriverID=FB\r\nDatabase=srv/3050:/dados/ARQ2025/KLOV2025.FDB\r\nUser_Name=***********\r\n"
    "Password=***********\r\nCharacterSet=WIN1252");

struct Caso {
  const char* nome;
  TipoExcecao tipo;
  // Raw text, from which names are cut out: "qrCliente: Field 'CGC' not found" yields the field
  // between the quotes and the table before the colon, and "Table unknown" yields the line after
  // it, LICITACAO.
  QString mensagem;
  // Boxes in the order they are shown. An empty list means the error stays silent, as for an empty
  // driver text or an access violation outside a debugger.
  QList<CaixaErro> caixas;
  // The default lets a row leave it out; the three network rows set it to true.
  bool reconectar = false;
};

// The same text can need different answers by kind: "Cannot load vendor library" brings advice on
// the client DLL for DriverBanco but passes through unchanged for Dados. Wording matters too: "Key
// violation" alone gives a fixed warning, while "Key violation. PK_TABEMPRESA" gets the
// duplicate-code text with the original appended, so the exact test has to win over the contains
// test. In the range rows PercConsumo and PercPerda become readable labels, while QTDE keeps its
// own name.
QList<Caso> casos() {
  // Used under two kinds: DriverBanco expects the failure box alone, Dados also a box with the
  // masked parameters. Row E3 sends similar text in capitals, which shows that the match ignores
  // case.
  const QString rede = QStringLiteral("Unable to complete network request to host \"srv\".");
  const QString falha = QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + rede;
  return {
      {"A1 biblioteca cliente",
       TipoExcecao::DriverBanco,
       QStringLiteral("Cannot load vendor library [fbclient.dll]. Wrong Architecture"),
       {{QStringLiteral(
             "DLL de conexão “FBCLIENT.DLL” do Firebird instalado no servidor deve ser de mesma versão e "
             "32 bits (x86).\r\rCannot load vendor library [fbclient.dll]. Wrong Architecture"),
         ATENCAO, TipoMensagem::Erro}}},
      {"B sem o teste 1",
       TipoExcecao::Dados,
       QStringLiteral("Cannot load vendor library [fbclient.dll]. Wrong Architecture"),
       {{QStringLiteral("Cannot load vendor library [fbclient.dll]. Wrong Architecture"), ATENCAO, INFO}}},
      {"A2 campo nao encontrado",
       TipoExcecao::Dados,
       QStringLiteral("qrCliente: Field 'CGC' not found"),
       {{QStringLiteral(
             "O Campo \"CGC\" não foi encontrado na tabela qrCliente!! \rAtualize a estrutura dos "
             "arquivos!!!\rComo: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de "
             "Dados\" !!!\r\rCaso a atualização não resolver o problema, atualize a \"Definição das "
             "tabelas\"-\"TABDEF\" pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site."),
         ESTRUTURA, INFO}}},
      {"A3 tipo do campo",
       TipoExcecao::DriverBanco,
       QStringLiteral("qrEmpenho: Field 'VALOR' is not of the expected type"),
       {{QStringLiteral(
             "O Tipo do Campo \"VALOR\" foi modificado !!  \rAtualize a estrutura dos arquivos!!!\rEntre "
             "no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - \"Correção "
             "da Estrutura\"!!!\r\rCaso a atualização não resolver o problema, atualize a \"Definição "
             "das tabelas\" pela internet no site."),
         ESTRUTURA, INFO}}},
      {"A4 chave exata",
       TipoExcecao::DriverBanco,
       QStringLiteral("Key violation"),
       {{QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"), ATENCAO,
         TipoMensagem::Aviso}}},
      {"A19 chave contida",
       TipoExcecao::DriverBanco,
       QStringLiteral("Key violation. PK_TABEMPRESA"),
       {{QStringLiteral(
             "Violação de chave primária! Código já existe! Verifique! \rKey violation. PK_TABEMPRESA"),
         ATENCAO, INFO}}},
      {"A5 mestre com detalhes",
       TipoExcecao::Dados,
       QStringLiteral("Master has detail records. Cannot delete or modify."),
       {{QStringLiteral("Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) "
                        "cadastro(s).\r\rVerifique e tente novamente..."),
         ATENCAO, INFO}}},
      {"A6 data",
       TipoExcecao::Dados,
       QStringLiteral("'31/02/2025' is not a valid date"),
       {{QStringLiteral("Data inválida, favor redigitá-la."), ATENCAO, INFO}}},
      {"A7 deve ter valor",
       TipoExcecao::Dados,
       QStringLiteral("Field 'NOME' must have a value"),
       {{QStringLiteral("O Campo 'NOME' deve ser preenchido!!"), ATENCAO, INFO}}},
      {"A8 bloqueado",
       TipoExcecao::DriverBanco,
       QStringLiteral("Record locked by another user"),
       {{QStringLiteral(
             "Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\rVerifique, ou "
             "tente mais tarde."),
         ATENCAO, INFO}}},
      {"A9 excluido",
       TipoExcecao::Dados,
       QStringLiteral("Record/Key deleted"),
       {{QStringLiteral("Este registro foi excluído por outro usuário!!"), ATENCAO, INFO}}},
      {"A10 valor requerido",
       TipoExcecao::DriverBanco,
       QStringLiteral("[DatS]-9. Field value required. Field: NOME"),
       {{QStringLiteral("O Campo NOME deve ser preenchido!!"), ATENCAO, INFO}}},
      {"A11 fechado",
       TipoExcecao::Dados,
       QStringLiteral("Cannot perform this operation on a closed dataset"),
       {{QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!"), ATENCAO, INFO}}},
      {"A12 impressora",
       TipoExcecao::Dados,
       QStringLiteral("There is no default printer currently selected"),
       {{QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão."), ATENCAO, INFO}}},
      {"A13 arquivo",
       TipoExcecao::Dados,
       QStringLiteral("Table does not exist. File: PADAUX.DBF"),
       {{QStringLiteral("O Arquivo não existe. -> PADAUX.DBF"), ATENCAO, INFO}}},
      {"A14 modo edicao",
       TipoExcecao::Dados,
       QStringLiteral("qrX: Dataset not in edit or insert mode"),
       {{QStringLiteral("O Arquivo não está em modo edição ou inserção!!"), ATENCAO, INFO}}},
      {"A15 foco",
       TipoExcecao::Dados,
       QStringLiteral("Cannot focus a disabled or invisible window"),
       {{QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!"), ATENCAO, INFO}}},
      {"A16 vazia",
       TipoExcecao::Dados,
       QStringLiteral("Cannot perform this operation on an empty dataset"),
       {{QStringLiteral("Operação inválida em uma tabela vazia!!"), ATENCAO, INFO}}},
      {"A17 circular",
       TipoExcecao::Dados,
       QStringLiteral("Circular datalinks are not allowed"),
       {{QStringLiteral("Ocorreu um Circular Datalink!!"), ATENCAO, INFO}}},
      {"A18 numero",
       TipoExcecao::Dados,
       QStringLiteral("'1,2,3' is not a valid floating point value"),
       {{QStringLiteral("Número inválido favor redigitá-lo!"), ATENCAO, INFO}}},
      {"A20 entrada",
       TipoExcecao::Dados,
       QStringLiteral("Invalid input value.  Use escape key to abandon changes"),
       {{QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o "
                        "conteúdo anterior"),
         ATENCAO, INFO}}},
      {"A21 faixa PercConsumo",
       TipoExcecao::Dados,
       QStringLiteral("150 is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100"),
       {{QStringLiteral(
             "O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  <Percentual de Consumo>  deve "
             "estar entre  <0>  e  <100%>"),
         ATENCAO, INFO}}},
      {"A21 faixa PercPerda",
       TipoExcecao::DriverBanco,
       QStringLiteral("-5 is not a valid value for field 'PercPerda'. The allowed range is 0 to 50"),
       {{QStringLiteral(
             "O Valor Informado de: <-5%> é Inválido!!  O Valor do Campo  <Percentual da Perda>  deve "
             "estar entre  <0>  e  <50%>"),
         ATENCAO, INFO}}},
      {"A21 faixa outro campo",
       TipoExcecao::Dados,
       QStringLiteral("1000 is not a valid value for field 'QTDE'. The allowed range is 1 to 999"),
       {{QStringLiteral(
             "O Valor Informado de: <1000%> é Inválido!!  O Valor do Campo  <QTDE>  deve estar entre  "
             "<1>  e  <999%>"),
         ATENCAO, INFO}}},
      {"A22 rede sem caixa de parametros", TipoExcecao::DriverBanco, rede, {{falha, ATENCAO, INFO}}, true},
      {"B22 rede com parametros mascarados",
       TipoExcecao::Dados,
       rede,
       {{falha, ATENCAO, INFO}, {PARAMETROS_MASCARADOS, ATENCAO, INFO}},
       true},
      {"E3 rede",
       TipoExcecao::Outra,
       QStringLiteral("UNABLE TO COMPLETE network request"),
       {{QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!UNABLE TO COMPLETE network request"), ATENCAO,
         INFO},
        {PARAMETROS_MASCARADOS, ATENCAO, INFO}},
       true},
      {"A23 outro texto",
       TipoExcecao::DriverBanco,
       QStringLiteral("arithmetic exception, numeric overflow"),
       {{QStringLiteral("arithmetic exception, numeric overflow"), ATENCAO, INFO}}},
      {"A23 texto vazio", TipoExcecao::DriverBanco, QString(), {}},
      {"C conversao",
       TipoExcecao::Conversao,
       QStringLiteral("'abc' is not a valid integer value"),
       {{QStringLiteral(
             "Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa permitida! O "
             "seguinte Erro Ocorreu:'abc' is not a valid integer value"),
         ATENCAO, INFO}}},
      {"D fora do depurador",
       TipoExcecao::ViolacaoAcesso,
       QStringLiteral("Access violation at address 00405A1C"),
       {}},
      {"E1 tabela",
       TipoExcecao::Outra,
       QStringLiteral("Table unknown\nLICITACAO\nAt line 1, column 15"),
       {{QStringLiteral(
             "A Tabela \"LICITACAO\" não foi encontrada no banco de dados !! \rAtualize a estrutura dos "
             "arquivos!!!\rComo: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de "
             "Dados\" !!!\r\rCaso a atualização não resolver o problema, atualize a \"Definição das "
             "tabelas\"-\"TABDEF\" pelo atualizador automático ou pela internet no site. "),
         ESTRUTURA, INFO}}},
      {"E2 coluna",
       TipoExcecao::Outra,
       QStringLiteral(
           "Dynamic SQL Error\nSQL error code = -206\nColumn unknown\nA.CODTCE\nAt line 1, column 8"),
       {{QStringLiteral(
             "O Campo \"A.CODTCE\" não foi encontrado na tabela !! \rAtualize a estrutura dos "
             "arquivos!!!\rComo: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de "
             "Dados\" !!!\r\rCaso a atualização não resolver o problema, atualize a \"Definição das "
             "tabelas\"-\"TABDEF\" através do módulo \"atualizador automático via internet\" ou pelo "
             "site."),
         ESTRUTURA, INFO}}},
      {"E4 qualquer outro",
       TipoExcecao::Outra,
       QStringLiteral("Disk full"),
       {{QStringLiteral("O seguinte erro ocorreu...\rErro: Disk full"), ATENCAO, INFO}}},
      // The client library's English texts get their Portuguese cause after them.
      {"E5 conexão perdida",
       TipoExcecao::Outra,
       QStringLiteral("Error reading data from the connection."),
       {{QStringLiteral(
             "O seguinte erro ocorreu...\rErro: Error reading data from the connection.\r\rCausa: A "
             "conexão com o servidor de banco de dados foi interrompida."),
         ATENCAO, INFO}}},
      {"B conflito de atualização",
       TipoExcecao::DriverBanco,
       QStringLiteral(
           "deadlock\nupdate conflicts with concurrent update\nconcurrent transaction number is 88"),
       {{QStringLiteral("deadlock\nupdate conflicts with concurrent update\nconcurrent transaction number is "
                        "88\r\rCausa: Outro usuário alterava os mesmos registros ao mesmo tempo (conflito de "
                        "atualização). Tente novamente em alguns instantes."),
         ATENCAO, INFO}}},
      {"B conexão encerrada",
       TipoExcecao::DriverBanco,
       QStringLiteral("connection shutdown"),
       {{QStringLiteral(
             "connection shutdown\r\rCausa: A conexão com o banco de dados foi encerrada (servidor "
             "desligado ou conexão derrubada)."),
         ATENCAO, INFO}}},
  };
}

}  // namespace

// Every row runs with a main connection set and the debugger flag at its default; the two tests
// that follow vary those conditions.
TEST(ClassificarExcecao, TabelaDeCasos) {
  ContextoErro ctx;
  ctx.conexaoPrincipal = conexaoDeTeste();
  for (const Caso& c : casos()) {
    SCOPED_TRACE(c.nome);
    const ClassificacaoErro r = classificarExcecao(c.tipo, c.mensagem, ctx);
    EXPECT_EQ(r.caixas, c.caixas);
    EXPECT_EQ(r.reconectarConexao, c.reconectar);
  }
}

// With an empty context there is nothing to mask and nothing to reconnect to: Dados and Outra lose
// the second box that the table expects from them, and all three kinds end at the same single box.
TEST(ClassificarExcecao, SemConexaoPrincipalNaoReconectaNemMostraParametros) {
  for (TipoExcecao tipo : {TipoExcecao::DriverBanco, TipoExcecao::Dados, TipoExcecao::Outra}) {
    const ClassificacaoErro r =
        classificarExcecao(tipo, QStringLiteral("Unable to complete network request"), {});
    ASSERT_EQ(r.caixas.size(), 1);
    EXPECT_EQ(r.caixas[0].texto,
              QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request"));
    EXPECT_FALSE(r.reconectarConexao);
  }
}

// Counterpart of row D in the table: the same kind gives a box once the flag is set, with the raw
// text at its end.
TEST(ClassificarExcecao, ViolacaoDeAcessoSoComDepurador) {
  ContextoErro ctx;
  ctx.depurador = true;
  const ClassificacaoErro r =
      classificarExcecao(TipoExcecao::ViolacaoAcesso, QStringLiteral("Access violation"), ctx);
  ASSERT_EQ(r.caixas.size(), 1);
  EXPECT_EQ(r.caixas[0].texto,
            QStringLiteral(
                "Erro de violação de compartilhamento de Memória.\rErro interno da aplicação.Anote o módulo "
                "que você está operando\r e contate seu representante...\r\rAccess violation"));
}

// No "name: " stands before the field, so the table name comes out empty and a single space is
// left before the exclamation marks. Row A2 covers the rest of the advice.
TEST(ClassificarExcecao, CampoSemNomeDeConjunto) {
  const ClassificacaoErro r =
      classificarExcecao(TipoExcecao::Dados, QStringLiteral("Field 'CGC' not found"), {});
  ASSERT_EQ(r.caixas.size(), 1);
  EXPECT_TRUE(
      r.caixas[0].texto.startsWith(QStringLiteral("O Campo \"CGC\" não foi encontrado na tabela !! \r")));
}

// Masking works in two ways. By key, the value after Password or PASSWORD goes whatever it is,
// even "outra", which is not the configured password. By value, the user name and password are
// replaced wherever they occur, so "/dados/jo/" loses its folder name and the free text in Obs its
// last word.
TEST(ParametrosMascarados, UsuarioESenhaNuncaAparecem) {
  ConexaoPrincipalErro c;
  c.usuario = QStringLiteral("jo");
  // The password has to be replaced before the user name: in the opposite order "jo" would be
  // masked inside it first, the whole password would no longer match, and the Obs line would keep
  // an x on each side of the mask.
  c.senha = QStringLiteral("xjox");  // contains the user name
  c.parametros = {QStringLiteral("Database=/dados/jo/KLOV2025.FDB"), QStringLiteral("User_Name=jo"),
                  QStringLiteral("Password=xjox"), QStringLiteral("Obs=senha xjox"),
                  QStringLiteral("PASSWORD=outra")};
  // Values of two, four and five characters all become the same mask, so its length tells nothing
  // about them.
  EXPECT_EQ(parametrosMascarados(c),
            QStringLiteral("Database=/dados/***********/KLOV2025.FDB\r\nUser_Name=***********\r\n"
                           "Password=***********\r\nObs=senha ***********\r\nPASSWORD=***********"));
}

// The kind found here selects the classifier's branch. ErroInterno counts as an access violation,
// so outside a debugger it shows no box, while a plain ErroMavik goes to Outra with its text
// intact.
TEST(IdentificarExcecao, TiposDoModulo) {
  // The auto parameter keeps the concrete type. make_exception_ptr stores a copy of the argument's
  // static type, so a common base class here would slice the object and lose its kind.
  auto tipo = [](auto excecao) { return identificarExcecao(std::make_exception_ptr(excecao)); };
  EXPECT_EQ(tipo(ErroBanco(QStringLiteral("a"))).tipo, TipoExcecao::DriverBanco);
  EXPECT_EQ(tipo(ErroDados(QStringLiteral("b"))).tipo, TipoExcecao::Dados);
  EXPECT_EQ(tipo(ErroConversao(QStringLiteral("c"))).tipo, TipoExcecao::Conversao);
  EXPECT_EQ(tipo(ErroInterno(QStringLiteral("d"))).tipo, TipoExcecao::ViolacaoAcesso);
  const ExcecaoIdentificada mavik = tipo(ErroMavik(QStringLiteral("Não é possível criar o diretório: X")));
  EXPECT_EQ(mavik.tipo, TipoExcecao::Outra);
  EXPECT_EQ(mavik.mensagem, QStringLiteral("Não é possível criar o diretório: X"));
  EXPECT_EQ(tipo(std::runtime_error("disco cheio")).mensagem, QStringLiteral("disco cheio"));
  // A thrown value that is no exception class still has to be sorted into a kind.
  EXPECT_EQ(identificarExcecao(std::make_exception_ptr(42)).tipo, TipoExcecao::Outra);
}

// Calls the handler three times with one recorder, so the message counts add up: two boxes for the
// network error, none for the internal fault, one more for the driver error whose reconnect
// throws.
TEST(AppException, MostraAsCaixasEReconecta) {
  teste::InteracaoGravada gravada;
  int reconexoes = 0;
  AmbienteExcecao ambiente;
  ambiente.conexaoPrincipal = [] { return std::optional<ConexaoPrincipalErro>(conexaoDeTeste()); };
  ambiente.reconectar = [&] { ++reconexoes; };
  // Fixed to false so that the internal fault below stays silent even when the tests themselves
  // run under a debugger.
  ambiente.depurador = [] { return false; };
  TfrmAppException& tratador = TfrmAppException::instancia();
  const AmbienteExcecao anterior = tratador.ambiente();
  tratador.definirAmbiente(ambiente);

  tratador.AppException(
      std::make_exception_ptr(ErroDados(QStringLiteral("Unable to complete network request"))));
  ASSERT_EQ(gravada.mensagens.size(), 2);
  EXPECT_EQ(gravada.mensagens[1].texto, PARAMETROS_MASCARADOS);
  EXPECT_EQ(reconexoes, 1);
  for (const auto& m : gravada.mensagens) EXPECT_FALSE(m.texto.contains(QStringLiteral("s3gr3d0")));

  // An internal fault outside a debugger shows nothing.
  tratador.AppException(std::make_exception_ptr(ErroInterno(QStringLiteral("ponteiro nulo"))));
  EXPECT_EQ(gravada.mensagens.size(), 2);

  // A reconnect that fails again does not escape the handler.
  ambiente.reconectar = [] { throw ErroBanco(QStringLiteral("Unable to complete network request")); };
  tratador.definirAmbiente(ambiente);
  tratador.AppException(
      std::make_exception_ptr(ErroBanco(QStringLiteral("Unable to complete network request"))));
  // Two from before plus the failure box. The driver kind has no parameters box, and the error
  // thrown by the reconnect adds none of its own.
  EXPECT_EQ(gravada.mensagens.size(), 3);
  EXPECT_EQ(gravada.mensagens[2].titulo, ATENCAO);
  EXPECT_EQ(gravada.mensagens[2].tipo, TipoMensagem::Informacao);
  tratador.definirAmbiente(anterior);
}

// The command line gets one string without the box title. The first check is row A8 with its
// carriage returns turned into line feeds, since a lone carriage return on a terminal makes later
// text overwrite the line.
TEST(AppException, LinhaDeComandoUmTextoSo) {
  EXPECT_EQ(mensagemLinhaComando(
                std::make_exception_ptr(ErroBanco(QStringLiteral("Record locked by another user")))),
            QStringLiteral(
                "Acesso ao registro foi negado.\n\nO mesmo esta em uso por outro usuário.\n\nVerifique, ou "
                "tente mais tarde."));
  // Never silent, not even for an internal fault.
  EXPECT_TRUE(mensagemLinhaComando(std::make_exception_ptr(ErroInterno(QStringLiteral("índice fora"))))
                  .endsWith(QStringLiteral("índice fora")));
  // An empty driver text gives no box in the table; here a fallback text takes its place.
  EXPECT_EQ(mensagemLinhaComando(std::make_exception_ptr(ErroBanco(QString()))),
            QStringLiteral("Erro desconhecido."));
}

// The helpers throw errors that the classifier knows by their wording, so each text is run through
// both sides. Changing a message in one place and not in the other would lose the friendly
// sentence, and this test would fail.
TEST(ErrosDados, TextosQueOTratadorReconhece) {
  QSqlRecord registro;
  // In capitals, while lookups below use "clnt1", to check that the case of the name does not
  // matter.
  registro.append(QSqlField(QStringLiteral("CLNT1"), QMetaType(QMetaType::QString)));
  // Only spaces, neither null nor empty: valorObrigatorio has to treat that as not filled in.
  registro.setValue(0, QStringLiteral("   "));
  // Carries whatever f throws through identificarExcecao and classificarExcecao, with an empty
  // context so that no connection plays a part.
  auto classificar = [&](auto&& f) {
    try {
      f();
    } catch (...) {
      // current_exception refers to the thrown object only while it is being handled, so the
      // identification has to happen inside the catch block.
      const ExcecaoIdentificada e = identificarExcecao(std::current_exception());
      return classificarExcecao(e.tipo, e.mensagem, {}).caixas;
    }
    // Reached when f throws nothing; the empty list then fails the size check after the call.
    return QList<CaixaErro>();
  };
  QList<CaixaErro> caixas =
      classificar([&] { campo(registro, QStringLiteral("CGC"), QStringLiteral("qrCliente")); });
  ASSERT_EQ(caixas.size(), 1);
  EXPECT_EQ(caixas[0].titulo, ESTRUTURA);
  EXPECT_TRUE(caixas[0].texto.startsWith(
      QStringLiteral("O Campo \"CGC\" não foi encontrado na tabela qrCliente!! \r")));

  // The box quotes the name as the caller wrote it, not as the record spells it.
  caixas = classificar([&] { valorObrigatorio(registro, QStringLiteral("clnt1")); });
  ASSERT_EQ(caixas.size(), 1);
  EXPECT_EQ(caixas[0].texto, QStringLiteral("O Campo 'clnt1' deve ser preenchido!!"));

  caixas = classificar([] { conjuntoFechado(); });
  ASSERT_EQ(caixas.size(), 1);
  EXPECT_EQ(caixas[0].texto, QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!"));
  // An existing field is returned, found despite the lower case and still carrying the record's
  // own spelling.
  EXPECT_EQ(campo(registro, QStringLiteral("clnt1")).name(), QStringLiteral("CLNT1"));
}
