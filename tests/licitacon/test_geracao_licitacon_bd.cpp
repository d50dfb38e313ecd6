/*
 * Runs the LicitaCon export end to end against a test municipality database and compares what
 * comes out: the selected procurements, the refusal messages, the text of the files, the copied
 * documents, the problem list and the closing message. Each test builds an Ambiente, which loads
 * the fixture, reads the parameters and offers a ready selection; the test then changes the
 * selection or the database and calls TEM_ERRO, Verificar or GerarArquivos on lc. TEM_ERRO
 * prepares lc.ctx, so tests that call the rules or a single writer directly run it first.
 * Questions, messages and wait texts are answered and recorded by interacao, which is how a test
 * declines, accepts or cancels a run. Expected values are literal, so a change in the fixture or
 * in a message must be followed here.
 */
#include "app/EscolhaEntidade.h"
#include "app/banco/EsquemaBanco.h"
#include "app/banco/Tdm.h"
#include "licitacon/EscritoresContrato.h"
#include "licitacon/RegrasLicitacon.h"
#include "licitacon/TdmLicitacon.h"
#include "support/BancoTeste.h"
#include "support/ImpressaoQString.h"
#include "support/InteracaoGravada.h"
#include "support/MunicipioTeste.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace mavik;
using mavik::teste::InteracaoGravada;
using mavik::teste::MunicipioTeste;

namespace {

// Stands in PESSOAS.TXT rows for a person without a value in that field; the BETA LTDA row shows
// the same field filled, with 123456 at its right end after leading zeros.
const QString kZeros30(30, QLatin1Char('0'));

// The test municipality with the LicitaCon fixture, its data modules and an output folder.
struct Ambiente {
  // Each initialiser uses a member built before it: cfg comes from municipio, dm from cfg and lc
  // from dm. C++ follows the declaration order below, not this list, so reordering the members
  // would hand over an object not yet constructed.
  Ambiente() : cfg(municipio.configuracao()), dm(cfg, Credenciais::doAmbiente()), lc(dm) {
    // The fixture has to be loaded before lerParametrosGerais below, because the parameters are
    // read from the MAVIK_PARAM table of this database.
    executarScript(dm.Conexao(), teste::lerFixture(QStringLiteral("licitacon_base.sql")), {});
    // The error log is written here, apart from the output folder, so it never shows up in
    // arquivosGravados. The folder is created by hand because only the output folder is expected
    // to be created by the run.
    lc.pastaExecutavel = saida.filePath(QStringLiteral("bin"));
    QDir().mkpath(lc.pastaExecutavel);
    lc.lerParametrosGerais();
    // A fixed generation date keeps the files reproducible: it is the fourth header field,
    // 01/07/2025, that cabecalho expects.
    lc.ctx.dataGeracao = QDate(2025, 7, 1);
  }
  // The path is only computed, not created, so a test can tell whether a run made the folder.
  QString pasta() const { return saida.filePath(QStringLiteral("LicitaCon")); }
  // Entity 1 with an empty group code and the output folder above. Tests copy this valid selection
  // and spoil or replace one part; the default date is the period end that cabecalho expects.
  SelecaoLicitacon selecao(const QString& data = QStringLiteral("30/06/2025")) const {
    return {data, kPorEntidade, QStringLiteral("1"), QString(), pasta()};
  }
  // Element 0 is the header and data starts at element 1. A file that cannot be opened gives a
  // one-element list instead of an empty one, so first() stays valid and the comparison fails with
  // a readable text. The split is on CR LF and the expected lists have no empty last element, so a
  // line break after the last row would make them fail.
  QStringList linhas(const QString& arquivo) const {
    QFile f(QDir(pasta()).filePath(arquivo));
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("<ausente>")};
    return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
  }
  // An absent folder gives an empty list too, so isEmpty() covers both "no folder" and "no files".
  // Sorting by name is case-sensitive here: CONTRATO.TXT comes before Comissao_5_12-2025.pdf.
  QStringList arquivosGravados() const { return QDir(pasta()).entryList(QDir::Files, QDir::Name); }
  void executar(const QString& sql) { dm.Conexao().executar(sql); }

  // Declaration order is construction order, and destruction runs backwards: lc and dm go before
  // the configuration, the municipality and the temporary folder they work with.
  InteracaoGravada interacao;
  QTemporaryDir saida;
  MunicipioTeste municipio;
  ConfiguracaoKlov cfg;
  Tdm dm;
  TdmLicitacon lc;
};

// The argument is the number of data rows without the header itself: cabecalho(6) is followed by
// six rows, and cabecalho(0) is a file with nothing but its header.
QString cabecalho(int registros) {
  return QStringLiteral("11222333000181|01/01/2025|30/06/2025|01/07/2025|PREFEITURA|%1").arg(registros);
}

// Flattens each entry to "SEQ TIPO|ID", in log order. The ERRO text is left out, so tests that
// care about it read the entry directly. Blanks inside TIPO are kept and matter in comparisons.
QStringList codigos(const LogErrosPAD& log) {
  QStringList r;
  for (const ErroPAD& e : log.entradas()) r << e.SEQ + QLatin1Char(' ') + e.TIPO + QLatin1Char('|') + e.ID;
  return r;
}

}  // namespace

TEST(RegrasLicitacon, UmaLicitacaoPorRegraQueFalha) {
  Ambiente a;
  // Run for its effect as much as for its result: it prepares a.lc.ctx, including the entity
  // filter, which licitacoesReportaveis receives below.
  ASSERT_FALSE(a.lc.TEM_ERRO(a.selecao()));
  ConexaoFB& c = a.dm.Conexao();
  // 10 and 17 pass every rule; 11 fails R1, 12 R2, 13 R3 (its event uses the wrong
  // key), 14 R4, 15 R5, 16 R6.
  EXPECT_EQ(licitacoesReportaveis(c, a.lc.ctx, RegrasReportavel::todas()), (QList<int>{10, 17}));
  // With only r1PorDataReal changed, 11 joins the list and nothing else does, which ties that
  // procurement to R1 alone.
  RegrasReportavel dataReal;
  dataReal.r1PorDataReal = true;
  EXPECT_EQ(licitacoesReportaveis(c, a.lc.ctx, dataReal), (QList<int>{10, 11, 17}));
  // 12 and 14 come in, so this set drops R2 and R4; 11, 13, 15 and 16 stay out because R1, R3, R5
  // and R6 still hold.
  EXPECT_EQ(licitacoesReportaveis(c, a.lc.ctx, RegrasReportavel::semAnoNemTela()),
            (QList<int>{10, 12, 14, 17}));
  // Compared with the previous set only 11 is added. 13, 15 and 16 remain excluded.
  EXPECT_EQ(licitacoesReportaveis(c, a.lc.ctx, RegrasReportavel::comissao()),
            (QList<int>{10, 11, 12, 14, 17}));

  // Without a start year every year counts; the group takes entity 2 in.
  a.executar(QStringLiteral("UPDATE MAVIK_PARAM SET LICANO = NULL"));
  // The UPDATE changes only the table; reading the parameters again brings the null start year
  // into lc.
  a.lc.lerParametrosGerais();
  SelecaoLicitacon grupo = a.selecao();
  // geraPor decides which code counts, so both fields change together. TEM_ERRO runs again below
  // to rebuild the filter for the group; 12 then returns because of the missing start year and 16
  // because of entity 2, while 14 still fails R4.
  grupo.geraPor = kPorGrupo;
  grupo.codGrupo = QStringLiteral("1");
  ASSERT_FALSE(a.lc.TEM_ERRO(grupo));
  EXPECT_EQ(licitacoesReportaveis(c, a.lc.ctx, RegrasReportavel::todas()), (QList<int>{10, 12, 16, 17}));
}

// Table-driven: each row spoils one thing in an otherwise valid run and names the exact refusal
// expected, so a row also proves that the earlier checks let the rest through.
TEST(TdmLicitacon, CadaRecusaComSuaMensagemENadaGravado) {
  const struct {
    const char* caso;
    // Receives both the environment and the selection because some refusals come from what the
    // user chose and others from the database or the data module.
    std::function<void(Ambiente&, SelecaoLicitacon&)> preparar;
    QString mensagem;
  } casos[] = {
      {"pasta vazia", [](Ambiente&, SelecaoLicitacon& s) { s.pasta = QStringLiteral("  "); },
       QStringLiteral("Informe a pasta onde salvar os arquivos do LicitaCon.")},
      {"data", [](Ambiente&, SelecaoLicitacon& s) { s.data = QStringLiteral("31/02/2025"); },
       QStringLiteral("Data inválida: 31/02/2025. Informe a data no formato DD/MM/AAAA.")},
      // The period runs from 1 January of the exercise: a date of another year would report
      // under the exercise's header what that year holds.
      {"data antes do exercício",
       [](Ambiente&, SelecaoLicitacon& s) { s.data = QStringLiteral("31/12/1899"); },
       QStringLiteral("A data de referência 31/12/1899 está fora do exercício de 2025. Informe uma data de "
                      "01/01/2025 a 31/12/2025.")},
      {"data depois do exercício",
       [](Ambiente&, SelecaoLicitacon& s) { s.data = QStringLiteral("01/01/2026"); },
       QStringLiteral("A data de referência 01/01/2026 está fora do exercício de 2025. Informe uma data de "
                      "01/01/2025 a 31/12/2025.")},
      {"entidade vazia", [](Ambiente&, SelecaoLicitacon& s) { s.codEntidade.clear(); },
       QStringLiteral("Entidade Contábil não Informada.")},
      {"grupo vazio",
       [](Ambiente&, SelecaoLicitacon& s) {
         // codEntidade still holds "1" here; the refusal shows that an empty group does not fall
         // back to the entity.
         s.geraPor = kPorGrupo;
         s.codGrupo.clear();
       },
       QStringLiteral("Grupo de Entidade Contábil não Informado.")},
      {"entidade inexistente", [](Ambiente&, SelecaoLicitacon& s) { s.codEntidade = QStringLiteral("9"); },
       QStringLiteral("Entidade não encontrada.")},
      {"grupo sem membros",
       [](Ambiente&, SelecaoLicitacon& s) {
         // Group 2 exists, since the message quotes its name, but has no entities. That is a
         // different refusal from an entity code that is not found.
         s.geraPor = kPorGrupo;
         s.codGrupo = QStringLiteral("2");
       },
       QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\")!")},
      {"LICANO",
       [](Ambiente& a, SelecaoLicitacon&) {
         // The bad year must be read into lc before the check sees it, hence the second
         // lerParametrosGerais after the UPDATE.
         a.executar(QStringLiteral("UPDATE MAVIK_PARAM SET LICANO = '20X4'"));
         a.lc.lerParametrosGerais();
       },
       QStringLiteral("O ano inicial das licitações (LICANO) dos parâmetros não é válido: 20X4. Acesse Menu "
                      "Principal\\Configuração\\Parâmetros.")},
      {"exercício", [](Ambiente& a, SelecaoLicitacon&) { a.dm.Mexer = QStringLiteral("25"); },
       QStringLiteral("O Exercício (25) não é Válido.")},
      {"portaria",
       [](Ambiente& a, SelecaoLicitacon&) {
         // A single blank counts as no portaria. The change is made on commission 5 and the
         // message names procurement 000010/25, the one that uses it.
         a.executar(QStringLiteral("UPDATE COMISSAO SET PORTARIA = ' ' WHERE CODCOMISS = 5"));
       },
       QStringLiteral("A licitação: 000010/25 está sem portária informada.")},
  };
  for (const auto& c : casos) {
    // A new environment per row keeps the parameters, the exercise and the filter changed by one
    // case from reaching the next.
    Ambiente a;
    SelecaoLicitacon s = a.selecao();
    // The selection is taken first and handed over by reference, so the row can change it before
    // TEM_ERRO reads it.
    c.preparar(a, s);
    EXPECT_TRUE(a.lc.TEM_ERRO(s)) << c.caso;
    // The whole list is compared: one message and one empty line. A second message after the first
    // refusal would fail the row, and c.caso tells which row it was.
    EXPECT_EQ(a.lc.mErro, (QStringList{c.mensagem, QString()})) << c.caso;
    // A refused run leaves no folder behind.
    EXPECT_FALSE(QDir(a.pasta()).exists()) << c.caso;
  }
}

TEST(TdmLicitacon, GrupoSemMembrosNaoHerdaOFiltroDaEscolhaAnterior) {
  Ambiente a;
  // Leaves the filter of entity 1 in ctx, the state that the refused group must not keep.
  ASSERT_FALSE(a.lc.TEM_ERRO(a.selecao()));
  // The text begins with AND and is padded with blanks so that it can be appended to an existing
  // WHERE clause.
  EXPECT_EQ(a.lc.ctx.FILTRO_EMPRESA, QStringLiteral(" AND TABEMPRESA.EMPRESA = '1' "));
  SelecaoLicitacon vazio = a.selecao();
  vazio.geraPor = kPorGrupo;
  vazio.codGrupo = QStringLiteral("2");
  // The refusal comes before the question about inconsistencies, so no answer has to be scripted.
  EXPECT_EQ(a.lc.GerarArquivos(vazio), ResultadoLicitacon::RecusadoValidacao);
  // Had the old text stayed, a later query would silently select entity 1 while the user had
  // chosen group 2.
  EXPECT_TRUE(a.lc.ctx.FILTRO_EMPRESA.isEmpty());
  EXPECT_TRUE(a.arquivosGravados().isEmpty());
}

// The folder is created once the checks pass: neither a refusal (see
// CadaRecusaComSuaMensagemENadaGravado) nor a "Não" to the question leaves an empty folder
// behind; a folder that cannot be created is refused.
TEST(TdmLicitacon, PastaAusenteCriada) {
  Ambiente a;
  SelecaoLicitacon s = a.selecao();
  // Two missing levels and a trailing slash: the check has to create the parents as well, and
  // CaminhoTXT is expected without the slash.
  s.pasta = a.pasta() + QStringLiteral("/sub/pasta/");
  ASSERT_FALSE(a.lc.TEM_ERRO(s));
  EXPECT_EQ(a.lc.ctx.CaminhoTXT, a.pasta() + QStringLiteral("/sub/pasta"));
  EXPECT_TRUE(QDir(a.lc.ctx.CaminhoTXT).exists());
  // The fixture has inconsistencies, so the run stops to ask; this scripted answer is the one it
  // receives.
  a.interacao.respostas = {Resposta::Nao};
  s.pasta = a.pasta() + QStringLiteral("/outra");
  EXPECT_EQ(a.lc.GerarArquivos(s), ResultadoLicitacon::Desistiu);
  EXPECT_FALSE(QDir(s.pasta).exists());
  // Same selection, now accepted. The result is still ComErros, since agreeing to continue does
  // not clear the problems found.
  a.interacao.respostas = {Resposta::Sim};
  EXPECT_EQ(a.lc.GerarArquivos(s), ResultadoLicitacon::ComErros);
  EXPECT_TRUE(QFile::exists(QDir(a.lc.ctx.CaminhoTXT).filePath(QStringLiteral("PESSOAS.TXT"))));

  // A plain file used as a parent folder makes the creation fail whatever the permissions of the
  // user running the test.
  const QString arquivoComum = a.saida.filePath(QStringLiteral("arquivo"));
  QFile f(arquivoComum);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  s.pasta = arquivoComum + QStringLiteral("/LicitaCon");
  EXPECT_TRUE(a.lc.TEM_ERRO(s));
  EXPECT_EQ(a.lc.mErro.value(0), QStringLiteral("Não foi possível criar a pasta ") +
                                     QDir::toNativeSeparators(s.pasta) + QLatin1Char('.'));
  EXPECT_TRUE(QFile::exists(QDir(a.lc.pastaExecutavel).filePath(QStringLiteral("LOG_ERROS_MAVRIK.XML"))));
}

// Verificar runs the consistency checks without generating: it fills erros with structured entries
// and mErro with the same problems as text for the pane.
TEST(TdmLicitacon, VerificarListaLIC01ECincoProblemasDeUmContrato) {
  Ambiente a;
  EXPECT_EQ(a.lc.Verificar(a.selecao()), ResultadoLicitacon::ComErros);
  // The five contract entries share this identification; CTR05 appends the value of the
  // procurement item to it.
  const QString ctr = QStringLiteral("CONTRATO: 0001, ANO: 2025 , VALOR DO CONTRATO: 1000,00");
  EXPECT_EQ(
      codigos(a.lc.erros),
      (QStringList{
          QStringLiteral("LIC01 LICITAÇÃO|LICITAÇÃO: 0010, ANO: 2025 ,PROCESSO: 000010 ,ANO PROCESSO: 25 "
                         ",SEQUENCIA: 2"),
          QStringLiteral("CTR01 CONTRATO |") + ctr,
          QStringLiteral("CTR03 CONTRATO   |") + ctr,
          QStringLiteral("CTR04 CONTRATO2|") + ctr,
          QStringLiteral("CTR04 CONTRATO    |") + ctr,
          QStringLiteral("CTR05 CONTRATO     |") + ctr + QStringLiteral("  - VALOR DO ITEM LIC.: 0,00"),
      }));
  // Stops the test here if the text is shorter than one block, before the block is compared.
  ASSERT_GE(a.lc.mErro.size(), 5);
  EXPECT_EQ(a.lc.mErro.mid(0, 5),
            (QStringList{
                QString(), QStringLiteral("Erro: Eventos da Licitação sem Anexos Informado."),
                QStringLiteral("Tipo: LICITAÇÃO"),
                QStringLiteral("Identificação: LICITAÇÃO: 0010, ANO: 2025 ,PROCESSO: 000010 ,ANO "
                               "PROCESSO: 25 ,SEQUENCIA: 2"),
                QStringLiteral("Solução: INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES > 04.05.FASES DA "
                               "LICITAÇÕES >  04.05.01.CADASTRO DE LICITAÇÕES > ABA TRIBUNAL DE CONTAS.")}));
  // Each problem takes five lines: an empty one, Erro, Tipo, Identificação and Solução. Six
  // problems give 6 x 5 = 30, with no closing line.
  EXPECT_EQ(a.lc.mErro.size(), 30);
  EXPECT_TRUE(a.arquivosGravados().isEmpty());

  // With the number from CONTRATONUM the identification follows it.
  a.executar(QStringLiteral(
      "INSERT INTO MAVIK_PARAM (PK_MAVIK_PARAM, TIPO, EMPRESA, CONTRATO_PAD) VALUES (NULL, 'E', 1, 'N')"));
  // lerParametrosGerais is not called after the INSERT, so Verificar itself has to pick up
  // CONTRATO_PAD for the entity.
  EXPECT_EQ(a.lc.Verificar(a.selecao()), ResultadoLicitacon::ComErros);
  // Entry 0 is still the procurement problem, so entry 1 is the first one of the contract. Its
  // number changes from 0001 to 1/2025.
  EXPECT_EQ(a.lc.erros.entradas().at(1).ID,
            QStringLiteral("CONTRATO: 1/2025, ANO: 2025 , VALOR DO CONTRATO: 1000,00"));
}

TEST(TdmLicitacon, RecusaDaPerguntaNaoGravaNada) {
  Ambiente a;
  // The six inconsistencies of the fixture raise the question; declining gives Desistiu, a result
  // distinct from a refusal by the checks.
  a.interacao.respostas = {Resposta::Nao};
  EXPECT_EQ(a.lc.GerarArquivos(a.selecao()), ResultadoLicitacon::Desistiu);
  // Guards the calls to last() below, which are not valid on an empty list.
  ASSERT_FALSE(a.interacao.mensagens.isEmpty());
  EXPECT_EQ(
      a.interacao.mensagens.last().texto,
      QStringLiteral("Existe(m) Inconsistência(s) na validação prévia?\r\rDeseja realmente continuar?"));
  // Enter or Esc on the question declines: going on is the deliberate answer.
  EXPECT_EQ(a.interacao.mensagens.last().botoes, Botoes::NaoSim);
  EXPECT_TRUE(a.arquivosGravados().isEmpty());
}

// Another entity's set in the folder: the run asks before writing over it (Não by
// default) and, declined, leaves it as it was; "Verificar" does not check it as this
// entity's, and says so.
TEST(TdmLicitacon, PastaComArquivosDeOutraEntidade) {
  Ambiente a;
  QDir().mkpath(a.pasta());
  // Same header layout as cabecalho with another CNPJ. The warning takes its text from these
  // fields: the first is the CNPJ, the fifth the name CAMARA and the third the "até" date.
  const QByteArray alheio = "01234567000195|01/01/2025|31/05/2025|02/06/2025|CAMARA|1\r\nF|1|F|X";
  // Two files with the same header are expected as one line of the warning, counted as "(2
  // arquivo(s))", not as two lines.
  for (const char* nome : {"PESSOAS.TXT", "COMISSAO.TXT"}) {
    QFile f(QDir(a.pasta()).filePath(QString::fromLatin1(nome)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(alheio);
  }
  // One answer is enough: declining the question about the other entity ends the run, so the one
  // about inconsistencies is not reached. The count of one message below checks that.
  a.interacao.respostas = {Resposta::Nao};
  EXPECT_EQ(a.lc.GerarArquivos(a.selecao()), ResultadoLicitacon::Desistiu);
  ASSERT_EQ(a.interacao.mensagens.size(), 1);
  EXPECT_EQ(
      a.interacao.mensagens[0].texto,
      QStringLiteral("A pasta ") + QDir::toNativeSeparators(a.pasta()) +
          QStringLiteral(" já contém arquivos do LicitaCon de outra entidade:\r\rCNPJ 01234567000195 - "
                         "CAMARA, até 31/05/2025 (2 arquivo(s))\r\rGerar os arquivos de PREFEITURA nesta "
                         "pasta substituirá esses arquivos.\r\rDeseja realmente continuar?"));
  EXPECT_EQ(a.interacao.mensagens[0].botoes, Botoes::NaoSim);
  // Names and the old header are both compared, because a file written over in place would keep
  // its name.
  EXPECT_EQ(a.arquivosGravados(),
            (QStringList{QStringLiteral("COMISSAO.TXT"), QStringLiteral("PESSOAS.TXT")}));
  EXPECT_EQ(a.linhas(QStringLiteral("PESSOAS.TXT")).first(),
            QStringLiteral("01234567000195|01/01/2025|31/05/2025|02/06/2025|CAMARA|1"));

  // ComErros comes from the database checks, which still run; the files in the folder add no
  // findings to achadosConjunto.
  EXPECT_EQ(a.lc.Verificar(a.selecao()), ResultadoLicitacon::ComErros);
  EXPECT_TRUE(a.lc.achadosConjunto.isEmpty());
  EXPECT_EQ(
      a.lc.mErro.mid(a.lc.mErro.size() - 5),
      (QStringList{QString(),
                   QStringLiteral("Conferência dos arquivos gravados em ") +
                       QDir::toNativeSeparators(a.pasta()) + QLatin1Char(':'),
                   QStringLiteral("A pasta tem arquivos de outra entidade:"),
                   QStringLiteral("  CNPJ 01234567000195 - CAMARA, até 31/05/2025 (2 arquivo(s))"),
                   QStringLiteral("Não foram conferidos. Gere os arquivos desta entidade em uma pasta só "
                                  "dela para conferi-los.")}));
}

// Nothing to report before the first procurement opens: the checks say so in the pane.
TEST(TdmLicitacon, VerificarSemProblemasDizQueNadaFoiEncontrado) {
  Ambiente a;
  // The date lies inside the exercise, so it passes validation and simply leaves no procurement in
  // the period.
  EXPECT_EQ(a.lc.Verificar(a.selecao(QStringLiteral("28/02/2025"))), ResultadoLicitacon::Sucesso);
  // The entire text is compared: this line stands alone, without the empty line that precedes each
  // listed problem.
  EXPECT_EQ(a.lc.mErro, QStringList{QStringLiteral("Nenhuma inconsistência encontrada.")});
}

TEST(TdmLicitacon, ArquivosComSeusProblemasEOsAnexos) {
  Ambiente a;
  // No answer is scripted and the run still goes through, so the recorder lets the question pass
  // when its list is empty.
  EXPECT_EQ(a.lc.GerarArquivos(a.selecao()), ResultadoLicitacon::ComErros);
  // 22 text files and 4 documents, the same counts as in the closing message. The full listing
  // also catches a stray file left in the folder.
  EXPECT_EQ(a.arquivosGravados(), (QStringList{QStringLiteral("ALTERACAO.TXT"),
                                               QStringLiteral("COMISSAO.TXT"),
                                               QStringLiteral("CONTRATO.TXT"),
                                               QStringLiteral("Comissao_5_12-2025.pdf"),
                                               QStringLiteral("Contrato_0003_25_1.pdf"),
                                               QStringLiteral("DOCUMENTO_CON.TXT"),
                                               QStringLiteral("DOCUMENTO_LIC.TXT"),
                                               QStringLiteral("DOTACAO_CON.TXT"),
                                               QStringLiteral("DOTACAO_LIC.TXT"),
                                               QStringLiteral("EVENTO_CON.TXT"),
                                               QStringLiteral("EVENTO_LIC.TXT"),
                                               QStringLiteral("ITEM.TXT"),
                                               QStringLiteral("ITEM_CON.TXT"),
                                               QStringLiteral("ITEM_PROP.TXT"),
                                               QStringLiteral("LICITACAO.TXT"),
                                               QStringLiteral("LICITANTE.TXT"),
                                               QStringLiteral("LOTE.TXT"),
                                               QStringLiteral("LOTE_CON.TXT"),
                                               QStringLiteral("LOTE_PROP.TXT"),
                                               QStringLiteral("Licitacao_110_1.pdf"),
                                               QStringLiteral("Licitacao_110_3.pdf"),
                                               QStringLiteral("MEMBROCONS.TXT"),
                                               QStringLiteral("MEMCOMISSAO.TXT"),
                                               QStringLiteral("PESSOAS.TXT"),
                                               QStringLiteral("PROPOSTA.TXT"),
                                               QStringLiteral("RESPONSAVEL_CON.TXT")}));

  // Rows follow the names alphabetically, and people with missing data are still written, with the
  // problem listed apart. In the address number, 23456 is the last five digits of 1234 and 56 run
  // together, 10 becomes 00010 and no number becomes 00000. A missing postal code becomes eight
  // zeros.
  EXPECT_EQ(
      a.linhas(QStringLiteral("PESSOAS.TXT")),
      (QStringList{
          cabecalho(6),
          QStringLiteral("F|11111111111|F|ANA SOUZA/ME||") + kZeros30 +
              QStringLiteral("|||||||RS|4314902|Rua A, 1234 apto 56|23456||Centro|90000000|"),
          QStringLiteral("J|22333444000155|J|BETA LTDA||000000000000000000000000123456|||||beta@x.com||RS||"
                         "Av. Brasil|00000|Sala 2||00000000|5133334444"),
          QStringLiteral("E|AR-998877|F|CARLOS ESTRANGEIRO||") + kZeros30 +
              QStringLiteral("||||||||||00000|||00000000|"),
          QStringLiteral("P|55566677788||DORA RECURSANTE||") + kZeros30 +
              QStringLiteral("||||||||||00000|||00000000|"),
          QStringLiteral("J|33444555000166|J|EPSILON OBRAS||") + kZeros30 +
              QStringLiteral("|||||||RS|4314902|Rua B, 10|00010||X|90010100|"),
          QStringLiteral("F||F|ZECA FISCAL||") + kZeros30 + QStringLiteral("||||||||||00000|||00000000|"),
      }));
  // Written with only its header, yet it must exist: it is part of the set of 22 files.
  EXPECT_EQ(a.linhas(QStringLiteral("MEMBROCONS.TXT")), (QStringList{cabecalho(0)}));
  // The document name joins the commission and its act, with the slash turned into a dash:
  // commission 5 and act 12/2025 give Comissao_5_12-2025. Commission 6 has no document, so its
  // name has no extension.
  EXPECT_EQ(a.linhas(QStringLiteral("COMISSAO.TXT")),
            (QStringList{cabecalho(2),
                         QStringLiteral("5|2025|P|10/02/2025|10/02/2025|31/12/2025|Comissao_5_12-2025.pdf"),
                         QStringLiteral("6|2025|E|01/03/2025|||Comissao_6_3-2025")}));
  // The third member row has its cargo field empty between Pregoeiro and G; it is written anyway
  // and appears as MCS07 in the list below.
  EXPECT_EQ(a.linhas(QStringLiteral("MEMCOMISSAO.TXT")),
            (QStringList{cabecalho(3),
                         QStringLiteral("5|2025|P|F|11111111111|Presidente|E|P|10/02/2025|12|2025||||"),
                         QStringLiteral("5|2025|P|P|22222222222|Membro|C|M|10/02/2025|12|2025||||"),
                         QStringLiteral("6|2025|E|P|33333333333|Pregoeiro||G|01/03/2025|3|2025||||")}));
  // The document must arrive byte for byte as stored, even though the later check does not accept
  // it as a PDF.
  QFile anexo(QDir(a.pasta()).filePath(QStringLiteral("Comissao_5_12-2025.pdf")));
  ASSERT_TRUE(anexo.open(QIODevice::ReadOnly));
  EXPECT_EQ(anexo.readAll(), QByteArray("%PDF-1.4\n"));

  // The six consistency problems first, then what the writers found, then what the check
  // of the written set found in the folder.
  const QStringList lista = codigos(a.lc.erros);
  // 6 consistency problems + 8 from the writers + 9 from the check of the written set = 23. The
  // slices below rely on this order: mid(6, 8) takes entries 6 to 13 and mid(14) the last nine.
  ASSERT_EQ(lista.size(), 23);
  EXPECT_EQ(lista.mid(6, 8),
            (QStringList{
                QStringLiteral("PES14 PESSOAS|FORNECEDOR: 902, NOME: BETA LTDA"),
                QStringLiteral("PES13 PESSOAS|FORNECEDOR: 904, NOME: CARLOS ESTRANGEIRO"),
                QStringLiteral("PES03 PESSOAS|FORNECEDOR: 905, NOME: DORA RECURSANTE"),
                QStringLiteral("PES02 PESSOAS|FORNECEDOR: 908, NOME: ZECA FISCAL"),
                QStringLiteral("COM00 COMISSAO|COMISSÃO: 6"),
                QStringLiteral("MCS07 MEMCOMISSAO|COMISSÃO: 6, FUNÇÃO: Pregoeiro, CARGO:, NOME:CARLA"),
                QStringLiteral("DTC07 DOTACAO_CON|CONTRATO: 0001/2025"),
                QStringLiteral("RCO08 RESPONSAVEL_CON|FORNECEDOR: 908, NOME: ZECA FISCAL"),
            }));
  // The fixture's documents are a few bytes without the end mark; commission 6 has no
  // document (its name stands for no file); no procurement has its estimated value;
  // event 2 of procurement 10 and the event of contract 0001 have no file.
  const QString semArquivo =
      QStringLiteral("documento sem o nome do arquivo anexo: o documento não tem arquivo.");
  EXPECT_EQ(
      lista.mid(14),
      (QStringList{
          "CONF COMISSAO.TXT|COMISSAO.TXT, linha 2: o documento anexo \"Comissao_5_12-2025.pdf\" não é um "
          "PDF válido.",
          "CONF COMISSAO.TXT|COMISSAO.TXT, linha 3: o documento anexo \"Comissao_6_3-2025\" não está na "
          "pasta.",
          "CONF LICITACAO.TXT|LICITACAO.TXT, linha 2: licitação 0010/2025 (PRE) sem o valor estimado (campo "
          "42), que o TCE exige.",
          "CONF LICITACAO.TXT|LICITACAO.TXT, linha 3: licitação 0017/2025 (PRE) sem o valor estimado (campo "
          "42), que o TCE exige.",
          "CONF DOCUMENTO_LIC.TXT|DOCUMENTO_LIC.TXT, linha 2: o documento anexo \"Licitacao_110_1.pdf\" não "
          "é "
          "um PDF válido.",
          "CONF DOCUMENTO_LIC.TXT|DOCUMENTO_LIC.TXT, linha 3: " + semArquivo,
          "CONF DOCUMENTO_LIC.TXT|DOCUMENTO_LIC.TXT, linha 4: o documento anexo \"Licitacao_110_3.pdf\" não "
          "é "
          "um PDF válido.",
          "CONF DOCUMENTO_CON.TXT|DOCUMENTO_CON.TXT, linha 2: " + semArquivo,
          "CONF DOCUMENTO_CON.TXT|DOCUMENTO_CON.TXT, linha 3: o documento anexo \"Contrato_0003_25_1.pdf\" "
          "não é um PDF válido.",
      }));
  // The nine CONF entries are kept here too, apart from erros, where they follow the other
  // fourteen.
  EXPECT_EQ(a.lc.achadosConjunto.size(), 9);
  // The contract files: the signing events are no EVENTO_CON events; 0001's event has no
  // document (empty name), 0003's has its file; the only responsible person lacks the
  // document number; no item names a lot and no contract has amendments.
  EXPECT_EQ(a.linhas(QStringLiteral("EVENTO_CON.TXT")), (QStringList{cabecalho(0)}));
  EXPECT_EQ(a.linhas(QStringLiteral("DOCUMENTO_CON.TXT")),
            (QStringList{cabecalho(2), QStringLiteral("0010|2025|PRE|0001|2025|CON|1|CTR|"),
                         QStringLiteral("0010|2025|PRE|0003|2025|CON|1|CTR|Contrato_0003_25_1.pdf")}));
  EXPECT_EQ(a.linhas(QStringLiteral("RESPONSAVEL_CON.TXT")),
            (QStringList{cabecalho(1),
                         QStringLiteral("0010|2025|PRE|0003|2025|CON|F||GE|02/04/2025|31/12/2025|||")}));
  // Files without rows are still generated with a header that says 0, so the set keeps the same
  // names whatever the data.
  for (const char* vazio : {"LOTE_CON.TXT", "ITEM_CON.TXT", "ALTERACAO.TXT"})
    EXPECT_EQ(a.linhas(QString::fromLatin1(vazio)), (QStringList{cabecalho(0)})) << vazio;
  QFile contrato(QDir(a.pasta()).filePath(QStringLiteral("Contrato_0003_25_1.pdf")));
  ASSERT_TRUE(contrato.open(QIODevice::ReadOnly));
  EXPECT_EQ(contrato.readAll(), QByteArray("%PDF-"));
  // The wait window named each file (MEMBROCONS excepted) and was closed at the end.
  EXPECT_EQ(a.interacao.aguardes, (QStringList{QStringLiteral("Aguarde..."),
                                               QStringLiteral("Gerando arquivo: PESSOAS.TXT..."),
                                               QStringLiteral("Gerando arquivo: COMISSAO.TXT..."),
                                               QStringLiteral("Gerando arquivo: MEMCOMISSAO.TXT..."),
                                               QStringLiteral("Gerando arquivo: LICITACAO.TXT..."),
                                               QStringLiteral("Gerando arquivo: LICITANTE.TXT..."),
                                               QStringLiteral("Gerando arquivo: DOTACAO_LIC.TXT..."),
                                               QStringLiteral("Gerando arquivo: EVENTO_LIC.TXT..."),
                                               QStringLiteral("Gerando arquivo: DOCUMENTO_LIC.TXT..."),
                                               QStringLiteral("Gerando arquivo: LOTE.TXT..."),
                                               QStringLiteral("Gerando arquivo: ITEM.TXT..."),
                                               QStringLiteral("Gerando arquivo: PROPOSTA.TXT..."),
                                               QStringLiteral("Gerando arquivo: LOTE_PROP.TXT..."),
                                               QStringLiteral("Gerando arquivo: ITEM_PROP.TXT..."),
                                               QStringLiteral("Gerando arquivo: CONTRATO.TXT..."),
                                               QStringLiteral("Gerando arquivo: DOTACAO_CON.TXT..."),
                                               QStringLiteral("Gerando arquivo: EVENTO_CON.TXT..."),
                                               QStringLiteral("Gerando arquivo: DOCUMENTO_CON.TXT..."),
                                               QStringLiteral("Gerando arquivo: RESPONSAVEL_CON.TXT..."),
                                               QStringLiteral("Gerando arquivo: LOTE_CON.TXT..."),
                                               QStringLiteral("Gerando arquivo: ITEM_CON.TXT..."),
                                               QStringLiteral("Gerando arquivo: ALTERACAO.TXT..."),
                                               QStringLiteral("Conferindo os arquivos gravados..."),
                                               QStringLiteral("Marcando licitações e contratos enviados..."),
                                               QString()}));
  // The end says where the files went, how many with how many documents (the two of
  // procurement 10's events, commission 5's act and contract 0003's; commission 6 names
  // none), and what is now marked as sent: procurement 10, closed on 02/04 (17 has no
  // closing event, and no contract has one).
  const QString fim = a.interacao.mensagens.last().texto;
  // Only the beginning is fixed here; the three checks below look into the rest of the message.
  // The actual text is printed on failure because a prefix mismatch would otherwise show just
  // "false".
  EXPECT_TRUE(
      fim.startsWith(QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!\r\r"
                                    "Arquivos gravados em: ") +
                     QDir::toNativeSeparators(a.pasta()) +
                     QStringLiteral("\r22 arquivo(s) e 4 documento(s) anexo(s).\r\rMarcados como enviados ao "
                                    "TCE: 1 licitação(ões) e 0 contrato(s).")))
      << fim.toStdString();
  EXPECT_TRUE(fim.contains(QStringLiteral("licitacon-liberar")));
  // Neither notice belongs in this message: the marking took place, with one procurement, and the
  // run went through to the last file.
  EXPECT_FALSE(fim.contains(QStringLiteral("o envio não é marcado")));
  EXPECT_FALSE(fim.contains(QStringLiteral("ainda não gerados")));
}

// An empty file stored for a document (not null, no bytes) is a document without its
// file: the checks before the run list it and the check of the written set flags the line
// that names no file; the run does not end in success.
TEST(TdmLicitacon, AnexoVazioContaComoAusente) {
  Ambiente a;
  // Event 50 is the first one of procurement 10, which had a file in the fixture. The cast stores
  // a blob of zero bytes, which a test for null alone would take for a document.
  a.executar(QStringLiteral(
      "UPDATE MAVIK_DOCUMENTO SET ARQDIGITAL = CAST('' AS BLOB SUB_TYPE 0) WHERE CODEVENTO = 50"));
  EXPECT_EQ(a.lc.Verificar(a.selecao()), ResultadoLicitacon::ComErros);
  const QString lic =
      QStringLiteral("LIC01 LICITAÇÃO|LICITAÇÃO: 0010, ANO: 2025 ,PROCESSO: 000010 ,ANO PROCESSO: 25 ");
  // Sequence 2 was already listed by the fixture; sequence 1 is the new entry. The shared prefix
  // stops before the sequence so that both can be built from it.
  EXPECT_EQ(codigos(a.lc.erros).mid(0, 2),
            (QStringList{lic + QStringLiteral(",SEQUENCIA: 1"), lic + QStringLiteral(",SEQUENCIA: 2")}));

  EXPECT_EQ(a.lc.GerarArquivos(a.selecao()), ResultadoLicitacon::ComErros);
  // value(1) is the first data row, and section 4 counts from zero, so the fifth field is read:
  // the file name, now empty.
  EXPECT_EQ(a.linhas(QStringLiteral("DOCUMENTO_LIC.TXT")).value(1).section(QLatin1Char('|'), 4, 4),
            QString());
  // No empty PDF may be written in its place, since the row names no file.
  EXPECT_FALSE(QFile::exists(QDir(a.pasta()).filePath(QStringLiteral("Licitacao_110_1.pdf"))));
  EXPECT_TRUE(
      codigos(a.lc.erros)
          .contains(QStringLiteral(
              "CONF DOCUMENTO_LIC.TXT|DOCUMENTO_LIC.TXT, linha 2: documento sem o nome do arquivo anexo: o "
              "documento não tem arquivo.")));
}

// An installed program's folder refuses the error log: it goes to the user's folder and
// the end of the run says where. A compression's temporary file that a killed run left in
// the output folder is removed (it would go to the court with the set).
TEST(TdmLicitacon, PastaDoProgramaSemGravacaoETemporarioDeRunInterrompida) {
  Ambiente a;
  const QString arquivoComum = a.saida.filePath(QStringLiteral("arquivo"));
  QFile f(arquivoComum);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  a.lc.pastaExecutavel = arquivoComum + QStringLiteral("/bin");  // cannot be created
  // Neither level of this path exists yet; finding the log there afterwards shows that the run
  // creates it.
  a.lc.pastaDadosUsuario = a.saida.filePath(QStringLiteral("dados/MAVIK"));
  // Created by the test this time, because the leftover must be in the folder before the run
  // starts.
  ASSERT_TRUE(QDir().mkpath(a.pasta()));
  QFile sobra(QDir(a.pasta()).filePath(QStringLiteral("PDFCompactado-a1B2c3.tmp")));
  ASSERT_TRUE(sobra.open(QIODevice::WriteOnly));
  // A truncated PDF, as an interrupted write would leave it.
  sobra.write("%PDF-1.4\n1 0 obj <<");
  sobra.close();

  EXPECT_EQ(a.lc.GerarArquivos(a.selecao()), ResultadoLicitacon::ComErros);
  const QString log = a.lc.pastaDadosUsuario + QStringLiteral("/LOG_ERROS_MAVRIK.XML");
  EXPECT_TRUE(QFile::exists(log));
  // lc keeps the path it actually used, and the closing message is built from the same path with
  // native separators.
  EXPECT_EQ(a.lc.logRedirecionado, log);
  EXPECT_TRUE(a.interacao.mensagens.last().texto.endsWith(
      QStringLiteral("A pasta do programa não permite gravação; o log de erros foi gravado em ") +
      QDir::toNativeSeparators(log) + QLatin1Char('.')));
  EXPECT_FALSE(sobra.exists());
  // The redirected log and the removed leftover do not stop the run: the files are still
  // generated.
  EXPECT_TRUE(QFile::exists(QDir(a.pasta()).filePath(QStringLiteral("LICITACAO.TXT"))));
}

// Cancelling takes effect between files and not inside one, so what remains in the folder is
// complete.
TEST(TdmLicitacon, CancelarTerminaOArquivoFechaAEsperaEAvisa) {
  Ambiente a;
  // Set before the run starts, so the request is already pending while the first file is written.
  a.interacao.cancelar = true;
  EXPECT_EQ(a.lc.GerarArquivos(a.selecao()), ResultadoLicitacon::Cancelado);
  EXPECT_EQ(a.arquivosGravados(), (QStringList{QStringLiteral("PESSOAS.TXT")}));
  // The header and its six rows: the file in hand is finished although the cancellation was
  // already requested.
  EXPECT_EQ(a.linhas(QStringLiteral("PESSOAS.TXT")).size(), 7);
  // The empty text shows the wait window closed on this path as well, not only at the normal end.
  EXPECT_EQ(a.interacao.aguardes.last(), QString());
  EXPECT_EQ(a.interacao.mensagens.last().texto, QStringLiteral("Operação Cancelada pelo Usuário!"));
}

TEST(EscritoresContrato, ContratosNosDoisRamosEOContratadoSemLicitacao) {
  Ambiente a;
  // A contract whose procurement has no court record, with the contractor that marks a
  // contract without procurement, an additive that extends it and a free text with a line
  // break and a "|".
  for (const char* sql : {
           "INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, ENVIOU_TCE, EMPRESA, PROCLIC, TIPOOBJETO_TCE) "
           "VALUES (118, 18, 'N', 1, '000018/25', 'DPV-NSA-COM')",
           "INSERT INTO DESFOR (CODIF, NOME, CODTIP, AUDESP_NUMERO) VALUES (909, 'SEM LICITACAO', '01', "
           "'92802784000190')",
           "INSERT INTO CONTRATOS (PK_CONTRATOS, CODIGO, CONTRATONUM, ANO, NUMLIC, PROCLIC, CODIF, VALCON, "
           "DTASSI, "
           "VIGENI, VIGENF, GARANT, OBJETO_COMPLETO, INSTRUMENTO, TIPO_CONTRATO, EMPRESA, ENVIOU_TCE) VALUES "
           "(NULL, "
           "'0004/25', '4/2025', 2025, 118, '000018/25', 909, 300.00, '2025-05-01', '2025-05-01', "
           "'2025-05-31', "
           "'S', 'Objeto' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'com | barra', 'OUT', 'R', 1, 'N')",
           "INSERT INTO MAVIK_EVENTO (CODEVENTO, TIPO, CONTRATO, TIPO_EVENTO, TIPO_DOCUMENTO, SQ_EVENTO, "
           "DT_EVENTO) "
           "VALUES (73, 'C', '0004/25', 'ASS', 'CTR', 1, '2025-05-01')",
           "INSERT INTO CONTRATOSADITAMENTO (PK_CONTRATOSADITAMENTO, CONTRATO, TERMO, DTLAN, DATAABERTURA, "
           "DATAENCERRAMENTO, TIPO_TCE, VALOR) VALUES (NULL, '0004/25', 1, '2025-05-20', '2025-05-20', "
           "'2025-08-31', 1, 0)",
       })
    a.executar(QString::fromLatin1(sql));
  // The writers are called directly below, so this call has to prepare ctx and create the folder
  // that they write to.
  ASSERT_FALSE(a.lc.TEM_ERRO(a.selecao()));
  // Joins the context, the connection and the error log that the two writers share; the problem
  // they find is read back from a.lc.erros.
  ExecucaoLicitacon x{a.lc.ctx, a.dm.Conexao(), a.lc.erros};
  // In the row of 0004 the additive moves the end to 31/08/2025, but the 31 days are those of the
  // original term, 1 to 31 May with both ends counted. In the same way 01/04 to 31/12 gives 275,
  // and starting one day later gives 274. The line break in the object becomes one blank and "|"
  // becomes "/", because "|" separates the fields. The contractor's number brings the 999999, 2099
  // and NSA identification.
  GeraCONTRATO(x);
  // 0004 first (it generates no expense), then 0001 and 0003 of procurement 0010; the
  // sent 0002 is left out.
  EXPECT_EQ(
      a.linhas(QStringLiteral("CONTRATO.TXT")),
      (QStringList{
          cabecalho(3),
          QStringLiteral("999999|2099|NSA|0004|2025|OUT|000018|2025|J|92802784000190|01/05/2025|31/08/2025|"
                         "300,00|01/05/2025|S|31|Objeto com / barra||N||||N|"),
          QStringLiteral("0010|2025|PRE|0001|2025|CON|000010|2025|J|33444555000166|01/04/2025|31/12/2025|"
                         "1000,00|01/04/2025|N|275|||N||||S|"),
          QStringLiteral("0010|2025|PRE|0003|2025|CON|000010|2025|J|33444555000166|02/04/2025|31/12/2025|"
                         "500,00|02/04/2025|N|274|||N||||S|"),
      }));

  // The budget lines of the contracts that generate expense (0004 does not): 0001 has
  // none, so its line has the budget fields empty and its problem is listed once.
  GeraDOTACAO_CON(x);
  EXPECT_EQ(a.linhas(QStringLiteral("DOTACAO_CON.TXT")),
            (QStringList{cabecalho(2), QStringLiteral("0010|2025|PRE|0001|2025|CON|||"),
                         QStringLiteral("0010|2025|PRE|0003|2025|CON|2001|10001|339030")}));
  // An ASSERT, because first() below needs an entry. Exactly one also shows that 0004, which
  // generates no expense, is not reported for lacking a budget line.
  ASSERT_EQ(a.lc.erros.entradas().size(), 1);
  const ErroPAD& dtc = a.lc.erros.entradas().first();
  EXPECT_EQ(
      dtc.SEQ + QLatin1Char(' ') + dtc.TIPO + QLatin1Char('|') + dtc.ID + QLatin1Char('|') + dtc.ERRO,
      QStringLiteral("DTC07 DOTACAO_CON|CONTRATO: 0001/2025|Código do Projeto/Atividade não informado ou "
                     "Contrato não possui ficha relacionada."));
}
