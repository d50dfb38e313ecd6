/*
 * Builds the text files CONTRATO.TXT and DOTACAO_CON.TXT from the database. Each writer composes
 * one SQL statement joining two disjoint branches, contracts whose procurement has a CADLIC record
 * and contracts whose procurement has none, then turns each row into one line. Both bind the end
 * date of the run once per branch and share the rule that a special contractor document replaces
 * the procurement reference with fixed values. GeraCONTRATO also adds the contract codes it writes
 * to a set in the run's context. GeraDOTACAO_CON also registers a problem for each budget field
 * left empty.
 */
#include "licitacon/EscritoresContrato.h"

#include "app/Interacao.h"
#include "app/banco/ConexaoFB.h"
#include "app/texto/FuncoesTexto.h"
#include "licitacon/ArquivoLicitacon.h"
#include "licitacon/RegrasLicitacon.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace mavik {
namespace {

// Null and blank-only values both come out as an empty text, so callers need no separate null
// test.
QString aparado(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

// A free text of a contract: its first n characters, line breaks as spaces, trimmed.
QString textoContrato(const QVariant& v, int n) {
  // Tested first so that a null column gives an empty field. The cut below is made on the stored
  // text, before line breaks are replaced, so n counts characters as they are in the database.
  if (v.isNull()) return {};
  return campoTexto(TrocaQuebraLinha(v.toString().left(n), QStringLiteral(" ")).trimmed());
}

// Works on its own copy of the argument, so the caller's text stays as it was. For example
// "12.345/01-6" becomes "12345016".
QString semPontuacao(QString texto) {
  return texto.remove(QLatin1Char('/')).remove(QLatin1Char('.')).remove(QLatin1Char('-')).trimmed();
}

// The columns both branches select; `licitacao` gives NR_LICITACAO, ANO_LICITACAO, the
// modality, the procurement's PROCLIC, its MULT_ENTIDADE and its entity.
QString colunasContrato(const QString& expressaoContrato, const QString& licitacao) {
  // The order of these columns matters: the ORDER BY of GeraCONTRATO refers to them by number and
  // its loop reads CODIGO as column 0. `licitacao` must supply seven columns, in the same order
  // and of matching types in both branches, or the union fails or mixes fields. An explicit
  // GERA_DESPESA_RS wins over the contract type; without it, type 'R' gives 'N' and other types,
  // null included, give 'S'.
  return QStringLiteral("SELECT a.CODIGO, ") + expressaoContrato +
         QStringLiteral(" AS NR_CONTRATO, a.ANO AS ANO_CONTRATO, a.INSTRUMENTO, ") + licitacao +
         QStringLiteral(
             ", f.ESTRANGEIRO, f.CODTIP, f.AUDESP_NUMERO, f.ESTRANGEIRO_DOC, a.DTOIINI, a.VIGENI, a.DTOIFIM, "
             "(SELECT MAX(ad.DATAENCERRAMENTO) FROM CONTRATOSADITAMENTO ad WHERE ad.CONTRATO = a.CODIGO) "
             "AS FIM_ADITIVO, a.VIGENF, a.VALCON, a.DTASSI, a.GARANT, a.OBJETO_COMPLETO, a.JUSTIFICATIVA, "
             "a.OBS, "
             "CASE WHEN a.GERA_DESPESA_RS IS NOT NULL THEN a.GERA_DESPESA_RS WHEN a.TIPO_CONTRATO = 'R' THEN "
             "'N' "
             "ELSE 'S' END AS BL_GERA_DESPESA, a.EMPRESA, "
             "(SELECT FIRST 1 fc.INSMF FROM CONSORCIO cs JOIN CONTRATOS cc ON cc.CODIGO = cs.CONTRATO "
             "JOIN DESFOR fc ON fc.CODIF = cc.CODIF WHERE cs.CODIGO = a.CONSORCIO) AS INSMF_CONSORCIO ");
}

}  // namespace

// Runs the union of both branches and writes one CONTRATO line per row, choosing between
// alternative columns for the document, the start and the end of the contract.
void GeraCONTRATO(ExecucaoLicitacon& x) {
  interacao().aguarde(QStringLiteral("Gerando arquivo: CONTRATO.TXT..."));
  // Reportable: signed up to the date, with a contract event with a document type, not
  // sent, of the chosen entities (C1 to C4).
  const QString reportavel = QStringLiteral(" WHERE a.DTASSI <= ?") + condicaoContratoPendente() +
                             x.ctx.filtroSobre(QStringLiteral("a"));
  // Branch with a CADLIC record: number, year and modality come from that record. It is also the
  // branch that can name a managing entity, through the tax number of the procurement's own
  // EMPRESA.
  const QString comCadlic =
      colunasContrato(
          x.ctx.expressaoContrato,
          QStringLiteral("l.NUMPRO AS NR_LICITACAO, CAST(l.ANOMOD AS VARCHAR(4)) AS ANO_LICITACAO, "
                         "SUBSTRING(l.TIPOOBJETO_TCE FROM 1 FOR 3) AS MODALIDADE, l.PROCLIC AS "
                         "PROCLIC_LICITACAO, COALESCE(l.MULT_ENTIDADE, 'N') AS MULT_ENTIDADE, "
                         "(SELECT e.CGC FROM TABEMPRESA e WHERE e.EMPRESA = l.EMPRESA) AS "
                         "CGC_GERENCIADOR, l.EMPRESA AS EMPRESA_LICITACAO")) +
      QStringLiteral(
          "FROM CONTRATOS a JOIN DESFOR f ON f.CODIF = a.CODIF "
          "JOIN CADLICITACAO z ON z.NLICITACAO = a.NUMLIC JOIN CADLIC l ON l.NUMLIC = z.NUMLIC") +
      reportavel;
  // Branch without a CADLIC record: number and year are cut out of the PROCLIC text. With
  // "001234/24", characters 1 to 6 give "001234" and characters 8 to 9 give "24", hence "2024".
  // The typed nulls keep the column list aligned with the other branch, and the closing NOT EXISTS
  // keeps a contract from appearing in both.
  const QString semCadlic =
      colunasContrato(
          x.ctx.expressaoContrato,
          QStringLiteral(
              "SUBSTRING(z.PROCLIC FROM 1 FOR 6) AS NR_LICITACAO, "
              "'20' || SUBSTRING(z.PROCLIC FROM 8 FOR 2) AS ANO_LICITACAO, "
              "SUBSTRING(z.TIPOOBJETO_TCE FROM 1 FOR 3) AS MODALIDADE, z.PROCLIC AS PROCLIC_LICITACAO, "
              "COALESCE((SELECT FIRST 1 l2.MULT_ENTIDADE FROM CADLIC l2 WHERE l2.NUMLIC = z.NUMLIC), "
              "'N') AS MULT_ENTIDADE, CAST(NULL AS VARCHAR(18)) AS CGC_GERENCIADOR, "
              "CAST(NULL AS INTEGER) AS EMPRESA_LICITACAO")) +
      QStringLiteral(
          "FROM CONTRATOS a JOIN DESFOR f ON f.CODIF = a.CODIF "
          "JOIN CADLICITACAO z ON z.NLICITACAO = a.NUMLIC") +
      reportavel + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM CADLIC l WHERE l.NUMLIC = z.NUMLIC)");
  // Each branch carries one date placeholder, so DtFim is bound twice. The sort numbers count from
  // 1 over the select list: 27 is BL_GERA_DESPESA, 6 the procurement year, 5 its number and 1 the
  // contract code. Adding a column before any of them shifts these numbers.
  QSqlQuery q = x.conexao.consultar(
      comCadlic + QStringLiteral(" UNION ") + semCadlic + QStringLiteral(" ORDER BY 27, 6, 5, 1"),
      {x.ctx.DtFim, x.ctx.DtFim});
  // Column positions are resolved once, before the loop, by the aliases given in the SELECT.
  // Renaming an alias there needs the same change here, since indexOf returns -1 for a name it
  // does not find.
  const QSqlRecord r = q.record();
  auto col = [&r](const char* nome) { return r.indexOf(QString::fromLatin1(nome)); };
  const int cNr = col("NR_CONTRATO"), cAno = col("ANO_CONTRATO"), cInstr = col("INSTRUMENTO"),
            cNrLic = col("NR_LICITACAO"), cAnoLic = col("ANO_LICITACAO"), cMod = col("MODALIDADE"),
            cProclic = col("PROCLIC_LICITACAO"), cMult = col("MULT_ENTIDADE"),
            cCgcGer = col("CGC_GERENCIADOR"), cEmpLic = col("EMPRESA_LICITACAO"), cEstr = col("ESTRANGEIRO"),
            cTip = col("CODTIP"), cAudesp = col("AUDESP_NUMERO"), cDocEstr = col("ESTRANGEIRO_DOC"),
            cOiIni = col("DTOIINI"), cVigIni = col("VIGENI"), cOiFim = col("DTOIFIM"),
            cFimAd = col("FIM_ADITIVO"), cVigFim = col("VIGENF"), cValor = col("VALCON"),
            cAss = col("DTASSI"), cGarant = col("GARANT"), cObjeto = col("OBJETO_COMPLETO"),
            cJust = col("JUSTIFICATIVA"), cObs = col("OBS"), cGera = col("BL_GERA_DESPESA"),
            cEmp = col("EMPRESA"), cConsorcio = col("INSMF_CONSORCIO");

  ArquivoLicitacon arq(x.ctx, QStringLiteral("CONTRATO"));
  while (q.next()) {
    // Column 0 is a.CODIGO, the internal contract code, not the NR_CONTRATO printed on the line.
    x.ctx.contratosEscritos.insert(q.value(0).toString());
    // A foreign contractor is identified by ESTRANGEIRO_DOC, any other by AUDESP_NUMERO. The
    // result also drives the test on kContratadoSemLicitacao below.
    const QString documento = aparado(q.value(ehEstrangeiro(q.value(cEstr)) ? cDocEstr : cAudesp));
    QStringList referencia{campoTexto(q.value(cNrLic)), campoTexto(q.value(cAnoLic)),
                           campoTexto(q.value(cMod))};
    // This contractor document marks a contract without a procurement, so whatever reference the
    // query found is discarded for the fixed triple.
    if (documento == kContratadoSemLicitacao)
      referencia = {QStringLiteral("999999"), QStringLiteral("2099"), QStringLiteral("NSA")};
    // DTOIINI takes precedence, and VIGENI serves when it is null.
    const QDate inicio = q.value(q.value(cOiIni).isNull() ? cVigIni : cOiIni).toDate();
    // The end date has three sources in order: DTOIFIM, then the latest closing date among the
    // amendments, then VIGENF.
    const int colunaFim = !q.value(cOiFim).isNull() ? cOiFim : (!q.value(cFimAd).isNull() ? cFimAd : cVigFim);
    const QDate vigenf = q.value(cVigFim).toDate();
    // Both the first and the last day count, hence the + 1: from 1 January to 31 January daysTo
    // gives 30 and the field reads 31. When either date is missing the field stays empty.
    const QString prazo =
        inicio.isValid() && vigenf.isValid() ? QString::number(inicio.daysTo(vigenf) + 1) : QString();
    const QString proclic = aparado(q.value(cProclic));
    const bool multi = aparado(q.value(cMult)) == u"S";
    // A null procurement entity counts as the same entity. This covers the branch without CADLIC,
    // where the column is a typed null, so the managing entity's number stays empty there.
    const bool outraEntidade =
        !q.value(cEmpLic).isNull() && q.value(cEmpLic).toInt() != q.value(cEmp).toInt();
    // The order of this list is the layout of the line. PROCLIC is split here with zero-based
    // positions, so mid(7, 2) takes the same two year digits as SUBSTRING FROM 8 FOR 2 in the SQL.
    // The consortium number is filled for multi-entity procurements, and the managing entity's
    // number needs a different entity as well.
    arq.gravar(referencia + QStringList{
                                campoTexto(aparado(q.value(cNr))),
                                campoTexto(aparado(q.value(cAno))),
                                campoTexto(aparado(q.value(cInstr))),
                                campoTexto(proclic.left(6).trimmed()),
                                campoTexto((QStringLiteral("20") + proclic.mid(7, 2)).trimmed()),
                                tipoDocumentoPessoa(q.value(cEstr), q.value(cTip)),
                                campoTexto(documento),
                                campoData(inicio),
                                campoData(q.value(colunaFim)),
                                campoValor(q.value(cValor)),
                                campoData(q.value(cAss)),
                                q.value(cGarant).isNull() ? QStringLiteral("N") : QStringLiteral("S"),
                                prazo,
                                textoContrato(q.value(cObjeto), 500),
                                QString(),
                                QStringLiteral("N"),
                                textoContrato(q.value(cJust), 300),
                                multi ? semPontuacao(aparado(q.value(cConsorcio))) : QString(),
                                multi && outraEntidade ? semPontuacao(aparado(q.value(cCgcGer))) : QString(),
                                aparado(q.value(cGera)),
                                textoContrato(q.value(cObs), 500),
                            });
  }
  arq.fechar();
}

// Writes one line per distinct budget combination of a contract, then checks the three budget
// fields of the line just written.
void GeraDOTACAO_CON(ExecucaoLicitacon& x) {
  interacao().aguarde(QStringLiteral("Gerando arquivo: DOTACAO_CON.TXT..."));
  // These follow the three reference columns, so they are read as columns 3 to 11 in the loop.
  // CD_RECURSO joins the third character of VINGRUPO to VINCODIGO: "012" and "0001" give "20001".
  // CD_NATUREZA keeps six characters of the joined parts: "3", "3", "90" and "30" give "339030".
  const QString colunas =
      QStringLiteral(", ") + x.ctx.expressaoContrato +
      QStringLiteral(
          " AS NR_CONTRATO, a.ANO AS ANO_CONTRATO, a.INSTRUMENTO, f.ESTRANGEIRO, f.AUDESP_NUMERO, "
          "f.ESTRANGEIRO_DOC, d.PROJATIV, SUBSTRING(d.VINGRUPO FROM 3 FOR 1) || d.VINCODIGO AS CD_RECURSO, "
          "SUBSTRING(d.CATEGORIA || d.GRUPO || d.MODALIDADE || d.ELEMENTO FROM 1 FOR 6) AS CD_NATUREZA ");
  // Left joins keep a contract that has no budget line. Its DESDIS columns are then null, and a
  // null part makes the whole SQL concatenation null, so the budget fields arrive empty and
  // trigger the checks below.
  const QString juncoes = QStringLiteral(
      " LEFT JOIN CONTRATOS_DOTACAO cd ON cd.CONTRATO = a.CODIGO LEFT JOIN DESDIS d ON d.FICHA = cd.FICHA");
  // Reportable (C1 to C4) and generating expense (the rule of BL_GERA_DESPESA).
  const QString reportavel = QStringLiteral(" WHERE a.DTASSI <= ?") + condicaoContratoPendente() +
                             x.ctx.filtroSobre(QStringLiteral("a")) +
                             QStringLiteral(
                                 " AND (CASE WHEN a.GERA_DESPESA_RS IS NOT NULL THEN a.GERA_DESPESA_RS "
                                 "WHEN a.TIPO_CONTRATO = 'R' THEN 'N' ELSE 'S' END) = 'S'");
  // UNION drops identical rows, and FICHA is not selected, so two budget lines of a contract with
  // equal project, resource and nature give a single line. Sort numbers count from 1: modality,
  // procurement year and number, then contract year and number.
  const QString sql =
      QStringLiteral(
          "SELECT l.NUMPRO AS NR_LICITACAO, CAST(l.ANOMOD AS VARCHAR(4)) AS ANO_LICITACAO, "
          "SUBSTRING(l.TIPOOBJETO_TCE FROM 1 FOR 3) AS MODALIDADE") +
      colunas +
      QStringLiteral(
          "FROM CONTRATOS a JOIN DESFOR f ON f.CODIF = a.CODIF "
          "JOIN CADLICITACAO z ON z.NLICITACAO = a.NUMLIC JOIN CADLIC l ON l.NUMLIC = z.NUMLIC") +
      juncoes + reportavel +
      QStringLiteral(
          " UNION SELECT SUBSTRING(a.PROCLIC FROM 1 FOR 6), '20' || SUBSTRING(a.PROCLIC FROM 8 FOR 2), "
          "SUBSTRING(z.TIPOOBJETO_TCE FROM 1 FOR 3)") +
      colunas +
      QStringLiteral(
          "FROM CONTRATOS a JOIN DESFOR f ON f.CODIF = a.CODIF "
          "JOIN CADLICITACAO z ON z.NLICITACAO = a.NUMLIC") +
      juncoes + reportavel +
      QStringLiteral(
          " AND NOT EXISTS (SELECT 1 FROM CADLIC l WHERE l.NUMLIC = z.NUMLIC) ORDER BY 3, 2, 1, 5, 4");
  QSqlQuery q = x.conexao.consultar(sql, {x.ctx.DtFim, x.ctx.DtFim});

  const QString solucao = QStringLiteral(
      "INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES > 04.11.CADASTRO DE CONTRATOS > ABA: DOTAÇÕES.");
  ArquivoLicitacon arq(x.ctx, QStringLiteral("DOTACAO_CON"));
  while (q.next()) {
    // Columns are read by position here: 6 is ESTRANGEIRO, 7 AUDESP_NUMERO and 8 ESTRANGEIRO_DOC.
    const QString documento = aparado(q.value(ehEstrangeiro(q.value(6)) ? 8 : 7));
    QStringList referencia{campoTexto(aparado(q.value(0))), campoTexto(aparado(q.value(1))),
                           campoTexto(aparado(q.value(2)))};
    if (documento == kContratadoSemLicitacao)
      referencia = {QStringLiteral("999999"), QStringLiteral("2099"), QStringLiteral("NSA")};
    const QString nr = campoTexto(aparado(q.value(3)));
    const QString ano = campoTexto(aparado(q.value(4)));
    const QString projeto = campoTexto(aparado(q.value(9)));
    const QString recurso = campoTexto(aparado(q.value(10)));
    const QString natureza = campoTexto(aparado(q.value(11)));
    arq.gravar(referencia +
               QStringList{nr, ano, campoTexto(aparado(q.value(5))), projeto, recurso, natureza});

    const QString id = QStringLiteral("CONTRATO: ") + nr + QLatin1Char('/') + ano;
    // Registers a problem without stopping the run. The line has already been written when this is
    // called, so an incomplete contract still appears in the file. A contract with no budget line
    // raises all three codes.
    auto verifica = [&](bool vazio, const char* codigo, const QString& mensagem) {
      if (vazio)
        x.RegistraErro(QString::fromLatin1(codigo), solucao, mensagem, id, QStringLiteral("DOTACAO_CON"));
    };
    verifica(projeto.isEmpty(), "DTC07",
             QStringLiteral(
                 "Código do Projeto/Atividade não informado ou Contrato não possui ficha relacionada."));
    verifica(recurso.isEmpty(), "DTC08",
             QStringLiteral(
                 "Código do Recurso Orçamentário não informado ou Contrato não possui ficha relacionada."));
    verifica(natureza.isEmpty(), "DTC09",
             QStringLiteral(
                 "Código da natureza da despesa não informado ou Contrato não possui ficha relacionada."));
  }
  arq.fechar();
}

}  // namespace mavik
