/*
 * Runs three database checks and turns each row they return into an entry of the run's error log.
 * Each check pairs a public function that builds the statement with a private one that executes it
 * and words the entry. The statements take the period's end and the entity restriction from the
 * run context, so both must be set beforehand. An empty result adds nothing to the log.
 */
#include "pad/ValidacaoInformacoes.h"

#include "app/banco/ConexaoFB.h"
#include "pad/CamposDespesa.h"

#include <QSqlQuery>

namespace mavik {

// Covers the budget lines the procedure returns from 1 January of the exercise to the period's
// end; for ANO "2024" the range starts at "01.01.2024". The restriction is rewritten for alias R
// because TABEMPRESA is not joined here.
QString sqlReceitasSemVinculoTCE(const ExecucaoPAD& ex) {
  return QStringLiteral(R"(
SELECT R.FICHA, R.CODRE
FROM RECEITA_NIVEL('%1', '%2') P
JOIN RECDIS R ON R.FICHA = P.FICHA
WHERE R.TIPO_TCE IS NULL %3
ORDER BY R.FICHA)")
      .arg(DataSQL(QStringLiteral("01.01.") + ex.ctx.ANO), DataSQL(ex.ctx.sDtFim),
           FiltroEmpresaAlias(ex.ctx.FILTRO_EMPRESA, QStringLiteral("R")));
}

// DISTINCT keeps a procurement used by several commitments to one finding. COALESCE matters: with
// a null ARTIGO_INCISO the NOT CONTAINING test would be unknown and the row would drop out, though
// a missing legal basis has to be reported.
QString sqlLicitacoesSemInciso14133(const ExecucaoPAD& ex) {
  return QStringLiteral(R"(
SELECT DISTINCT E.PROCLIC
FROM DESPES A
JOIN DESDIS B ON B.FICHA = A.FICHA
JOIN CADLICITACAO D ON D.NLICITACAO = A.NUMLIC
JOIN CADLIC E ON E.NUMLIC = D.NUMLIC
WHERE COALESCE(E.ARTIGO_INCISO, '') NOT CONTAINING '14.133'
  AND SUBSTRING(E.TIPOOBJETO_TCE FROM 1 FOR 3) IN ('CCP', 'CCE', 'PCE', 'PCP') %1
ORDER BY E.PROCLIC)")
      .arg(FiltrosEmpenhoSQL(ex.ctx.FILTRO_EMPRESA, ex.ctx.sDtFim));
}

// One date within the period is enough: a receipt of 31 January typed on 2 February is already
// listed when the period ends on 31 January. If either date is null the inequality is unknown, so
// the entry is not listed.
QString sqlLancamentosForaDaDataRecebimento(const ExecucaoPAD& ex) {
  return QStringLiteral(R"(
SELECT L.FICHA, L.NLANC
FROM RECEIT L
JOIN RECDIS R ON R.FICHA = L.FICHA
JOIN TABEMPRESA T ON T.EMPRESA = R.EMPRESA
WHERE (L.DTREC <= '%1' OR L.DTLAN <= '%1')
  AND L.DTLAN <> L.DTREC %2
ORDER BY L.FICHA, L.NLANC)")
      .arg(DataSQL(ex.ctx.sDtFim), FiltroEmpresaAlias(ex.ctx.FILTRO_EMPRESA, QStringLiteral("R")));
}

namespace {

// Columns are read by position, so the order of the SELECT list, FICHA then CODRE, must match the
// text built here.
void receitasSemVinculoTCE(ExecucaoPAD& ex) {
  QSqlQuery q = ex.conexao.consultar(sqlReceitasSemVinculoTCE(ex));
  while (q.next())
    ex.erros.RegistraErro(
        QStringLiteral("REC_01"), QStringLiteral("RECEITA"),
        QStringLiteral("FICHA: ") + q.value(0).toString() + QStringLiteral(", RECEITA: ") +
            q.value(1).toString(),
        QStringLiteral("Receita sem vinculo TCE"),
        QStringLiteral(
            "Para correção acesse VORELA >> Relacionamento >> Unid. Orçam. Receitas e marque a opção "
            "\"Mostrar Somente os NÃO preenchidos\"."));
}

// The commitments of the EMPENHO file whose procurement is of a Lei 14.133 modality but
// cites another law, or none (a procurement with no legal basis at all lacks it too).
void licitacoesSemInciso14133(ExecucaoPAD& ex) {
  QSqlQuery q = ex.conexao.consultar(sqlLicitacoesSemInciso14133(ex));
  while (q.next())
    ex.erros.RegistraErro(
        QStringLiteral("LIC_01"), QStringLiteral("LICITACAO"),
        QStringLiteral("Licitação(PROCLIC): ") + q.value(0).toString(),
        QStringLiteral(
            "Licitação com tipo de objeto \"CCP\", \"CCE\", \"PCE\", \"PCP\": Inciso 14.333/21 não "
            "informado"),
        QStringLiteral("Para correção acesse COMPRAS >> Licitações >> Cadastro de licitação. Acesse a aba "
                       "Enquadramento e insira o Art./Inciso Referente a Lei 14.133/21\"."));
}

// Relies on FICHA and NLANC being the first and second columns of its statement.
void lancamentosForaDaDataRecebimento(ExecucaoPAD& ex) {
  QSqlQuery q = ex.conexao.consultar(sqlLancamentosForaDaDataRecebimento(ex));
  while (q.next())
    ex.erros.RegistraErro(QStringLiteral("lanc_01"), QStringLiteral("RECEITA"),
                          QStringLiteral("FICHA: ") + q.value(0).toString() +
                              QStringLiteral(", N lançamento: ") + q.value(1).toString(),
                          QStringLiteral("Data de Lançamento da Receita diferente da Data Recebimento"),
                          QStringLiteral("Para correção CONTAS >> Receita >> Lançamento de receita\"."));
}

}  // namespace

// The checks don't depend on one another; their order only decides which findings are registered
// first.
void ValidaInformacoes(ExecucaoPAD& ex) {
  receitasSemVinculoTCE(ex);
  licitacoesSemInciso14133(ex);
  lancamentosForaDaDataRecebimento(ex);
}

}  // namespace mavik
