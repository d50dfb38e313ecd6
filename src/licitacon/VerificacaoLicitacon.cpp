/*
 * Looks for gaps in the stored data with SELECT queries and turns the rows found into entries of
 * the error list or, for commissions without an act, into ready sentences. Small helpers build the
 * SQL fragments and the identification text, so both contract checks select from the same set of
 * pending contracts. verificarInconsistencias runs the three checks in turn on the shared list in
 * `x.erros`, and linhasPainelErros flattens such a list for display. licitacoesSemPortaria stands
 * apart: it returns its findings and leaves the error list untouched.
 */
#include "licitacon/VerificacaoLicitacon.h"

#include "app/banco/ConexaoFB.h"
#include "app/texto/FuncoesNumero.h"
#include "licitacon/RegrasLicitacon.h"

#include <QSqlQuery>

namespace mavik {
namespace {

// Ends in "> " because each contract check appends the name of the tab where the data is entered.
const QString kMenuContrato = QStringLiteral(
    "INFORME NO MODULO CONTAS > CADASTRO AUXILIARES >  MENU 11.CONTRATOS > 11.1.CADASTRO DE CONTRATO > ");

QString aparado(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

// The first three characters of an event code, underscores ignored.
QString codigoEvento(const QString& coluna) {
  // COALESCE turns a null type into '', so comparisons on the result give true or false rather
  // than SQL's unknown, which would drop the row. A type starting with 'AB_' gives 'AB'.
  return QStringLiteral("REPLACE(TRIM(SUBSTRING(COALESCE(%1, '') FROM 1 FOR 3)), '_', '')").arg(coluna);
}

// Contracts signed up to the date, with a contract event with document type, not sent
// and without a send date, of the chosen entities, with a contractor and a procurement.
QString contratosPendentes(const ContextoLicitacon& ctx) {
  // Expects CONTRATOS under the alias `a` earlier in the query, and holds one placeholder, for the
  // signing date limit. It already opens the WHERE clause, so callers may add just AND conditions
  // or an ORDER BY after it.
  return QStringLiteral(
             " JOIN DESFOR f ON f.CODIF = a.CODIF JOIN CADLICITACAO z ON z.NLICITACAO = a.NUMLIC"
             " WHERE a.DTASSI <= ? AND a.DTENVIO_TCE IS NULL") +
         condicaoContratoPendente() + ctx.filtroSobre(QStringLiteral("a"));
}

QString identificacaoContrato(const QVariant& numero, const QVariant& ano, const QVariant& valor) {
  return QStringLiteral("CONTRATO: ") + aparado(numero) + QStringLiteral(", ANO: ") + aparado(ano) +
         QStringLiteral(" , VALOR DO CONTRATO: ") + FormataDecimal(2, Valor::deVariant(valor));
}

// An empty file (a stored blob of no bytes) counts as no file: nothing could be sent.
void verificarEventosLicitacao(ExecucaoLicitacon& x) {
  // The SQL part is appended straight after a closing parenthesis, so it has to bring its own
  // leading AND. Its parameters are the only ones in this query.
  const CondicaoSQL regras = condicaoLicitacaoReportavel(x.ctx, RegrasReportavel::todas());
  // The LEFT JOIN keeps events without a document row: their size is null and COALESCE makes it 0.
  // The test is made per joined row, so an event with one full and one empty document is still
  // listed, and DISTINCT folds several empty ones into one. PROCLIC is cut by position:
  // '000123/24' gives process '000123' and year '24', skipping the seventh character. ORDER BY
  // uses column positions, as do the q.value calls below, so the select list must keep its order.
  QSqlQuery q = x.conexao.consultar(
      QStringLiteral("SELECT DISTINCT a.NUMPRO, a.ANOMOD, SUBSTRING(a.PROCLIC FROM 1 FOR 6) AS NR_PROCESSO, "
                     "SUBSTRING(a.PROCLIC FROM 8 FOR 2) AS ANO_PROCESSO, ev.SQ_EVENTO "
                     "FROM MAVIK_EVENTO ev JOIN CADLICITACAO z ON z.NLICITACAO = ev.NUMLIC "
                     "JOIN CADLIC a ON a.NUMLIC = z.NUMLIC "
                     "LEFT JOIN MAVIK_DOCUMENTO doc ON doc.CODEVENTO = ev.CODEVENTO "
                     "WHERE ev.TIPO = 'L' AND COALESCE(OCTET_LENGTH(doc.ARQDIGITAL), 0) = 0 AND ") +
          codigoEvento(QStringLiteral("ev.TIPO_EVENTO")) +
          QStringLiteral(" NOT IN ('', 'CON', 'ENC', 'EFI', 'EFH', 'EFC')") + regras.sql +
          QStringLiteral(" ORDER BY 1, 2, 5"),
      regras.parametros);
  while (q.next())
    x.RegistraErro(
        QStringLiteral("LIC01"),
        QStringLiteral("INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES > 04.05.FASES DA LICITAÇÕES >  "
                       "04.05.01.CADASTRO DE LICITAÇÕES > ABA TRIBUNAL DE CONTAS."),
        QStringLiteral("Eventos da Licitação sem Anexos Informado."),
        QStringLiteral("LICITAÇÃO: ") + aparado(q.value(0)) + QStringLiteral(", ANO: ") +
            aparado(q.value(1)) + QStringLiteral(" ,PROCESSO: ") + aparado(q.value(2)) +
            QStringLiteral(" ,ANO PROCESSO: ") + aparado(q.value(3)) + QStringLiteral(" ,SEQUENCIA: ") +
            aparado(q.value(4)),
        QStringLiteral("LICITAÇÃO"));
}

void verificarEventosContrato(ExecucaoLicitacon& x) {
  // Since no event column is selected, DISTINCT leaves one row per contract however many of its
  // events lack a file; the procurement check above also selects SQ_EVENTO and so lists event by
  // event. CODIGO is selected for the sort. An event with a blank type passes the <> 'CON' test
  // here.
  QSqlQuery q = x.conexao.consultar(
      QStringLiteral("SELECT DISTINCT ") + x.ctx.expressaoContrato +
          QStringLiteral(" AS NR_CONTRATO, a.ANO, a.VALCON, a.CODIGO FROM MAVIK_EVENTO ev "
                         "JOIN CONTRATOS a ON a.CODIGO = ev.CONTRATO "
                         "LEFT JOIN MAVIK_DOCUMENTO doc ON doc.CODEVENTO = ev.CODEVENTO") +
          contratosPendentes(x.ctx) +
          QStringLiteral(" AND ev.TIPO = 'C' AND COALESCE(OCTET_LENGTH(doc.ARQDIGITAL), 0) = 0 AND ") +
          codigoEvento(QStringLiteral("ev.TIPO_EVENTO")) + QStringLiteral(" <> 'CON' ORDER BY 4"),
      {x.ctx.DtFim});
  while (q.next())
    x.RegistraErro(QStringLiteral("CTR01"), kMenuContrato + QStringLiteral("ABA TCE."),
                   QStringLiteral("Eventos do Contrato sem Anexos Informado."),
                   identificacaoContrato(q.value(0), q.value(1), q.value(2)), QStringLiteral("CONTRATO "));
}

void verificarContratos(ExecucaoLicitacon& x) {
  // Counts and the total come from subqueries because joining the three child tables would
  // multiply their rows: 2 items and 3 budget lines would give 6 rows and triple the item total.
  QSqlQuery q = x.conexao.consultar(
      QStringLiteral("SELECT ") + x.ctx.expressaoContrato +
          QStringLiteral(
              " AS NR_CONTRATO, a.ANO, a.VALCON, a.CODIGO, COALESCE(a.CONSORCIO, 0) AS CONSORCIO, "
              "(SELECT COUNT(*) FROM CONTRATOSITEMLICIT i WHERE i.CONTRATO = a.CODIGO) AS ITENS, "
              "(SELECT COUNT(*) FROM CONTRATOS_DOTACAO dt WHERE dt.CONTRATO = a.CODIGO) AS DOTACOES, "
              "(SELECT COUNT(*) FROM CONTRATOS_RESPONSAVEL rp WHERE rp.NUMERO = a.CODIGO) AS RESPONSAVEIS, "
              "(SELECT SUM(COALESCE(i.VLTOTAL, 0)) FROM CONTRATOSITEMLICIT i WHERE i.CONTRATO = a.CODIGO) "
              "AS TOTAL_ITENS FROM CONTRATOS a") +
          contratosPendentes(x.ctx) + QStringLiteral(" ORDER BY a.CODIGO"),
      {x.ctx.DtFim});
  // The four tests are independent, so one contract can add several entries. Their last arguments
  // differ partly by trailing blanks alone; trimming them would make those texts equal.
  while (q.next()) {
    const QString id = identificacaoContrato(q.value(0), q.value(1), q.value(2));
    // A contract with CONSORCIO above zero is not reported for having no items; null counts as 0
    // and gets no such exemption.
    if (q.value(5).toLongLong() == 0 && q.value(4).toLongLong() <= 0)
      x.RegistraErro(QStringLiteral("CTR03"), kMenuContrato + QStringLiteral("ABA ITENS LIC."),
                     QStringLiteral("Contrato sem Itens Informado."), id, QStringLiteral("CONTRATO   "));
    if (q.value(6).toLongLong() == 0)
      x.RegistraErro(QStringLiteral("CTR04"), kMenuContrato + QStringLiteral("ABA DOTAÇÕES."),
                     QStringLiteral("Contrato sem ficha orçamentaria informada."), id,
                     QStringLiteral("CONTRATO2"));
    if (q.value(7).toLongLong() == 0)
      x.RegistraErro(QStringLiteral("CTR04"), kMenuContrato + QStringLiteral("ABA RESPONSÁVEIS."),
                     QStringLiteral("Contrato sem responsável informado."), id,
                     QStringLiteral("CONTRATO    "));
    // Both sides are rounded to two places before comparing, so 1000.004 against 1000.00 is no
    // difference.
    const Valor contrato = Arredonda(2, Valor::deVariant(q.value(2)));
    const Valor itens = Arredonda(2, Valor::deVariant(q.value(8)));
    if (contrato != itens)
      x.RegistraErro(QStringLiteral("CTR05"), kMenuContrato + QStringLiteral("ABA ITENS LIC."),
                     QStringLiteral("Valor do contrato difere do total dos seus itens."),
                     id + QStringLiteral("  - VALOR DO ITEM LIC.: ") + FormataDecimal(2, itens),
                     QStringLiteral("CONTRATO     "));
  }
}

}  // namespace

bool verificarInconsistencias(ExecucaoLicitacon& x) {
  // The list may already hold entries from earlier steps, so the result rests on growth: from 3
  // entries to 5 is true, from 3 to 3 is false.
  const qsizetype antes = x.erros.entradas().size();
  verificarEventosLicitacao(x);
  verificarEventosContrato(x);
  verificarContratos(x);
  return x.erros.entradas().size() > antes;
}

QStringList linhasPainelErros(const LogErrosPAD& erros) {
  QStringList linhas;
  for (const ErroPAD& e : erros.entradas())
    linhas << QString() << QStringLiteral("Erro: ") + e.ERRO << QStringLiteral("Tipo: ") + e.TIPO
           << QStringLiteral("Identificação: ") + e.ID << QStringLiteral("Solução: ") + e.SOLUCAO;
  return linhas;
}

QStringList licitacoesSemPortaria(ExecucaoLicitacon& x) {
  // The date's placeholder comes before those of the appended condition, so DtFim must stay first
  // in the parameter list. The condition is built twice, for its SQL and for its values, and both
  // calls need the same rules or placeholders and values stop matching. A commission without
  // members is left out by the EXISTS test.
  QSqlQuery q = x.conexao.consultar(
      QStringLiteral(
          "SELECT DISTINCT a.PROCLIC FROM CADLIC a JOIN CADLICITACAO z ON z.NUMLIC = a.NUMLIC "
          "JOIN LICITCOMISS lk ON lk.NUMLIC = a.NUMLIC JOIN COMISSAO c ON c.CODCOMISS = lk.CODCOMISS "
          "WHERE c.DATA <= ? AND COALESCE(TRIM(c.PORTARIA), '') = '' "
          "AND EXISTS (SELECT 1 FROM MEMBROS mb WHERE mb.CODCOMISS = c.CODCOMISS)") +
          condicaoLicitacaoReportavel(x.ctx, RegrasReportavel::comissao()).sql +
          QStringLiteral(" ORDER BY 1"),
      QVariantList{x.ctx.DtFim} +
          condicaoLicitacaoReportavel(x.ctx, RegrasReportavel::comissao()).parametros);
  QStringList r;
  while (q.next())
    r << QStringLiteral("A licitação: ") + aparado(q.value(0)) +
             QStringLiteral(" está sem portária informada.");
  return r;
}

}  // namespace mavik
