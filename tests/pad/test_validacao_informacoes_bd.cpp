// The checks before a PAD run against pad_despesa_validacao.sql.

#include "pad/DespesaTeste.h"
#include "pad/ValidacaoInformacoes.h"

using namespace mavik;
using namespace mavik::teste;
using namespace Qt::StringLiterals;

namespace {

// Runs ValidaInformacoes over the expense data and turns the resulting log into short strings. The
// found entries stay in the inherited erros after validar returns, so a test can go on to check
// their texts.
class ValidacaoTeste : public DespesaTeste {
 protected:
  // The validation fixture is loaded last, on top of the base data and the commitments.
  void SetUp() override {
    DespesaTeste::SetUp();
    banco().carregarFixture(QStringLiteral("pad_despesa_empenho.sql"));
    banco().carregarFixture(QStringLiteral("pad_despesa_validacao.sql"));
  }
  // (SEQ, TIPO, ID) of every entry, in order.
  QStringList validar() {
    // The run hands the checks their context, connection, parameters and error log. Findings come
    // back only through erros, so the parameters, such as group mode, must be set before this
    // point.
    ExecucaoPAD ex{ctx, conexao(), parametros, erros};
    ValidaInformacoes(ex);
    QStringList r;
    // The order is kept as logged, so the tests also pin the sequence of the checks: revenue
    // links, procurements, then revenue entry dates.
    for (const ErroPAD& e : erros.entradas()) r << e.SEQ + u'|' + e.TIPO + u'|' + e.ID;
    return r;
  }
};

// The adjacent literals join into one line of text, compared exactly, accents and inner quotes
// included.
const QString kSolucaoReceita = QStringLiteral(
    "Para correção acesse VORELA >> Relacionamento >> Unid. Orçam. Receitas e marque a opção \"Mostrar "
    "Somente "
    "os NÃO preenchidos\".");

}  // namespace

TEST_F(ValidacaoTeste, AsTresVerificacoesNaEntidade) {
  EXPECT_EQ(validar(), (QStringList{
                           // revenue line 2 has no court unit (1 has; 3 is entity 2's)
                           u"REC_01|RECEITA|FICHA: 2, RECEITA: 1718.10.1.1.00.00.00.00"_s,
                           // 120 cites nothing, 80 another law; 110 cites 14.133; 130 only a reinforcement
                           u"LIC_01|LICITACAO|Licitação(PROCLIC): 120/2025"_s,
                           u"LIC_01|LICITACAO|Licitação(PROCLIC): 80/2024"_s,
                           // entry 2 typed a day late (3 is after the period)
                           u"lanc_01|RECEITA|FICHA: 1, N lançamento: 2"_s,
                       }));
  const auto& e = erros.entradas();
  // Guards the indexes used below: 0 is the revenue link, 1 and 2 the procurements, 3 the entry
  // date.
  ASSERT_EQ(e.size(), 4);
  EXPECT_EQ(e[0].ERRO, QStringLiteral("Receita sem vinculo TCE"));
  EXPECT_EQ(e[0].SOLUCAO, kSolucaoReceita);
  EXPECT_EQ(e[1].ERRO,
            QStringLiteral("Licitação com tipo de objeto \"CCP\", \"CCE\", \"PCE\", \"PCP\": Inciso "
                           "14.333/21 não informado"));
  EXPECT_EQ(e[1].SOLUCAO,
            QStringLiteral("Para correção acesse COMPRAS >> Licitações >> Cadastro de licitação. "
                           "Acesse a aba Enquadramento e insira o Art./Inciso Referente a Lei "
                           "14.133/21\"."));
  EXPECT_EQ(e[3].ERRO, QStringLiteral("Data de Lançamento da Receita diferente da Data Recebimento"));
  EXPECT_EQ(e[3].SOLUCAO, QStringLiteral("Para correção CONTAS >> Receita >> Lançamento de receita\"."));
  for (const ErroPAD& x : e) EXPECT_EQ(x.STATUS, QStringLiteral("E"));
}

TEST_F(ValidacaoTeste, ModoGrupoVerificaAsDuasEntidades) {
  modoGrupo();
  EXPECT_EQ(validar(), (QStringList{
                           u"REC_01|RECEITA|FICHA: 2, RECEITA: 1718.10.1.1.00.00.00.00"_s,
                           u"REC_01|RECEITA|FICHA: 3, RECEITA: 1321.00.1.1.00.00.00.00"_s,
                           u"LIC_01|LICITACAO|Licitação(PROCLIC): 120/2025"_s,
                           u"LIC_01|LICITACAO|Licitação(PROCLIC): 80/2024"_s,
                           u"lanc_01|RECEITA|FICHA: 1, N lançamento: 2"_s,
                           u"lanc_01|RECEITA|FICHA: 3, N lançamento: 4"_s,
                       }));
}

TEST_F(ValidacaoTeste, NadaEncontradoNaoRegistraErro) {
  // Each statement removes the cause of one check: the missing court unit, the differing entry
  // date and the missing article. None has a WHERE, so the rows of every entity are changed.
  banco().executar(
      QStringLiteral("UPDATE RECDIS SET TIPO_TCE = '0301';\n"
                     "UPDATE RECEIT SET DTLAN = DTREC;\n"
                     "UPDATE CADLIC SET ARTIGO_INCISO = 'A75IX(Art. 75, inc. IX, da Lei nº 14.133/21)';\n"));
  EXPECT_TRUE(validar().isEmpty());
  // A run without findings must also leave the log's mark unset, not just its list empty.
  EXPECT_FALSE(erros.comErros());
}
