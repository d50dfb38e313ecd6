/*
 * Writes the commitment, liquidation and payment files of the PAD export. Each entry point follows
 * one path: it builds its query from the run's context, opens a cursor, resolves the column
 * positions, then turns each row into a fixed-width line and hands it to an ArquivoPAD. The record
 * builders share the helpers for numbers, amounts, signs and descriptions, and the three build the
 * commitment number through the same helper, which is what lets lines of one file be matched with
 * those of another. The query aliases, the Colunas structs and the line builders form a chain: a
 * renamed column has to change in step along it.
 */
#include "pad/EscritoresDespesa.h"

#include "app/banco/ConexaoFB.h"
#include "app/banco/CursorFB.h"
#include "app/erros/Erros.h"
#include "app/texto/FuncoesTexto.h"
#include "pad/ArquivoPAD.h"
#include "pad/CamposDespesa.h"
#include "pad/SqlDespesa.h"

#include <QVariant>

namespace mavik {

namespace {

// A column's value for the helpers shared with other files, which tell null apart.
QVariant Variante(const CursorFB& q, int coluna) {
  // A null becomes an invalid QVariant, while an empty text stays a valid one, so the receiving
  // helper can treat "no value" and "blank" differently.
  return q.nulo(coluna) ? QVariant() : QVariant(q.texto(coluna));
}

}  // namespace

// ---- EMPENHO --------------------------------------------------------------------------

// One row per commitment. The previous-year classification texts of a commitment carried
// over from an earlier year take precedence over its budget line's. PKEMP keeps DISTINCT
// from ever merging two commitments that happen to look alike.
QString sqlEmpenho(const ExecucaoPAD& ex) {
  // The SUBSTRING positions skip the separators of the stored masks: a CFPRO_ANT of
  // "12.361.0005.2010" splits into 12, 361, 0005 and 2010, and a CATEC_ANT of "3.3.90.30.01" gives
  // "33903001", to which a blank SUBDESDOBRO adds "000000" for 14 digits. Rows sharing NEMPG and
  // FICHA take the description of the one with the lowest PKEMP. FONTE_CONTRAPARTIDA is null
  // unless the agreement has a counterpart source different from the commitment's own. WHERE 1 = 1
  // lets the filter text start with AND or be empty.
  return QStringLiteral(R"(
SELECT DISTINCT
  A.PKEMP,
  B.EMPRESA,
  A.NEMPG,
  %1 AS ANO,
  A.DATAE,
  A.VADEM,
  A.CODIF,
  COALESCE(SUBSTRING(A.CODLO_ANT FROM 3 FOR 2), B.ORGAO) AS ORGAO,
  COALESCE(SUBSTRING(A.CODLO_ANT FROM 5 FOR 2), B.UNIDADE) AS UNIDADE,
  COALESCE(SUBSTRING(A.CFPRO_ANT FROM 1 FOR 2), B.FUNCAO) AS FUNCAO,
  COALESCE(SUBSTRING(A.CFPRO_ANT FROM 4 FOR 3), B.SUBFUNCAO) AS SUBFUNCAO,
  COALESCE(SUBSTRING(A.CFPRO_ANT FROM 8 FOR 4), B.PROGRAMA) AS PROGRAMA,
  COALESCE(SUBSTRING(A.CFPRO_ANT FROM 13 FOR 4), B.PROJATIV) AS PROJATIV,
  COALESCE(SUBSTRING(A.CATEC_ANT FROM 1 FOR 1), B.CATEGORIA)
    || COALESCE(SUBSTRING(A.CATEC_ANT FROM 3 FOR 1), B.GRUPO)
    || COALESCE(SUBSTRING(A.CATEC_ANT FROM 5 FOR 2), B.MODALIDADE)
    || COALESCE(SUBSTRING(A.CATEC_ANT FROM 8 FOR 2), B.ELEMENTO)
    || COALESCE(SUBSTRING(A.CATEC_ANT FROM 11 FOR 2), A.DESDOBRO)
    || CASE WHEN TRIM(COALESCE(A.SUBDESDOBRO, '')) = '' THEN '000000'
            ELSE REPLACE(A.SUBDESDOBRO, '.', '') END AS RUBRICA_DESPESA,
  COALESCE(A.FRI, B.FONINDUSO) AS FONTE,
  (SELECT FIRST 1 CD.FONINDUSO
     FROM CADCONV_DETALHE CD
    WHERE CD.CONVENIO = CV.CONVENIO
      AND CD.CONTRAPARTIDA = 'S'
      AND CD.FONINDUSO <> COALESCE(A.FRI, B.FONINDUSO)
    ORDER BY CD.PK_CADCONV_DETALHE) AS FONTE_CONTRAPARTIDA,
  COALESCE(A.FONRO, B.FONRO, '0000') AS COMPLEMENTO_RECURSO_VINCULADO,
  CASE WHEN B.EXTRA = 'S' AND (B.BALCO STARTING WITH '3211' OR B.BALCO STARTING WITH '3212')
       THEN '0' || SUBSTRING(A.FONTE_STN FROM 3 FOR 3)
       ELSE COALESCE(A.FONTE_STN, B.FONTE_STN, '0000') END AS FONTE_RECURSO,
  COALESCE(A.COMPFR_STN, B.COMPFR_STN, '0000') AS COMPLEMENTO_FONTE_RECURSO,
  CASE WHEN A.CPECULIAR = '501' THEN '000' ELSE COALESCE(A.CPECULIAR, '000') END AS CARACTERISTICA_PECULIAR,
  COALESCE(E.REGISTROPRECO, 'N') AS REGISTRO_PRECO,
  COALESCE(E.NUMPRO, D.MASCMOD) AS NR_LICITACAO,
  COALESCE(E.ANOMOD, D.ANOMOD) AS ANO_LICITACAO,
  (SELECT FIRST 1 X.PRODU
     FROM DESPES X
    WHERE X.NEMPG = A.NEMPG AND X.FICHA = A.FICHA
    ORDER BY X.PKEMP) AS PRODU,
  E.TIPOOBJETO_TCE,
  D.ESPECIETCE,
  A.LICIT,
  E.ARTIGO_INCISO,
  A.LICIT_COMPARTILHADA,
  LC.CNPJ
FROM DESPES A
JOIN DESDIS B ON B.FICHA = A.FICHA
LEFT JOIN CADLICITACAO D ON D.NLICITACAO = A.NUMLIC
LEFT JOIN CADLIC E ON E.NUMLIC = D.NUMLIC
LEFT JOIN CONTRATOS CTR ON CTR.CODIGO = A.CONTRATO
LEFT JOIN CONSORCIO CS ON CS.CODIGO = CTR.CONSORCIO
LEFT JOIN DESFOR F ON F.CODIF = A.CODIF
LEFT JOIN CADCONV CV ON CV.CONVENIO = A.CONVENIO
LEFT JOIN CADLIC_COMPARTILHADA LC ON LC.PK_CADLIC_COMPARTILHADA = A.FK_CADLIC_COMPARTILHADA
WHERE 1 = 1 %2
ORDER BY A.NEMPG, A.PKEMP)")
      .arg(AnoEmpenhoSQL(QStringLiteral("A")), FiltrosEmpenhoSQL(ex.ctx.FILTRO_EMPRESA, ex.ctx.sDtFim));
}

namespace {

// Positions of the sqlEmpenho columns that the record uses. PKEMP is not among them, since it
// serves only DISTINCT and the ordering.
struct ColunasEmpenho {
  // Looks the names up once, before the row loop, so that building a line costs only access by
  // index. The names must match the aliases in the SELECT, but the order of the columns there is
  // free.
  explicit ColunasEmpenho(const CursorFB& r)
      : empresa(r.colunaExigida("EMPRESA")),
        nempg(r.colunaExigida("NEMPG")),
        ano(r.colunaExigida("ANO")),
        datae(r.colunaExigida("DATAE")),
        vadem(r.colunaExigida("VADEM")),
        codif(r.colunaExigida("CODIF")),
        orgao(r.colunaExigida("ORGAO")),
        unidade(r.colunaExigida("UNIDADE")),
        funcao(r.colunaExigida("FUNCAO")),
        subfuncao(r.colunaExigida("SUBFUNCAO")),
        programa(r.colunaExigida("PROGRAMA")),
        projativ(r.colunaExigida("PROJATIV")),
        rubrica(r.colunaExigida("RUBRICA_DESPESA")),
        fonte(r.colunaExigida("FONTE")),
        fonteContrapartida(r.colunaExigida("FONTE_CONTRAPARTIDA")),
        complementoVinculado(r.colunaExigida("COMPLEMENTO_RECURSO_VINCULADO")),
        fonteRecurso(r.colunaExigida("FONTE_RECURSO")),
        complementoFonte(r.colunaExigida("COMPLEMENTO_FONTE_RECURSO")),
        caracteristica(r.colunaExigida("CARACTERISTICA_PECULIAR")),
        registroPreco(r.colunaExigida("REGISTRO_PRECO")),
        nrLicitacao(r.colunaExigida("NR_LICITACAO")),
        anoLicitacao(r.colunaExigida("ANO_LICITACAO")),
        produ(r.colunaExigida("PRODU")),
        tipoObjeto(r.colunaExigida("TIPOOBJETO_TCE")),
        especie(r.colunaExigida("ESPECIETCE")),
        licit(r.colunaExigida("LICIT")),
        artigoInciso(r.colunaExigida("ARTIGO_INCISO")),
        compartilhada(r.colunaExigida("LICIT_COMPARTILHADA")),
        cnpj(r.colunaExigida("CNPJ")) {}
  // These are indexes into the result set, not values or field widths, so one instance serves the
  // whole cursor.
  int empresa, nempg, ano, datae, vadem, codif, orgao, unidade, funcao, subfuncao, programa, projativ,
      rubrica, fonte, fonteContrapartida, complementoVinculado, fonteRecurso, complementoFonte,
      caracteristica, registroPreco, nrLicitacao, anoLicitacao, produ, tipoObjeto, especie, licit,
      artigoInciso, compartilhada, cnpj;
};

// The 741-character commitment record.
QString linhaEmpenho(const CursorFB& q, const ColunasEmpenho& c, const QString& municipio, bool porEntidade) {
  // The commitment's own year, not the year of the run: it decides the source fields below and
  // also goes into the commitment number.
  const QString ano = q.texto(c.ano);
  // Commitments of 2023 on carry their resource in the national source code alone.
  const bool fontesAntigas = AnoComFontesAntigas(ano);
  // Trimmed first, because a value padded with spaces would not equal the literals compared next.
  QString complementoVinculado = q.texto(c.complementoVinculado).trimmed();
  // These three codes are reported as no complement. For example, "1001" from a 2022 commitment is
  // written as "0000", while another code such as "1234" would pass unchanged.
  if (complementoVinculado == u"1001" || complementoVinculado == u"1002" || complementoVinculado == u"1070")
    complementoVinculado = QStringLiteral("0000");
  // Kept in a variable because two distant fields come from it, the expense code and the expense
  // class, and they have to describe the same code.
  const QString rubrica = q.texto(c.rubrica);
  // Worked out once from three nullable columns. Both the modality field and the legislation field
  // below depend on it, so they cannot disagree within a record.
  const QString modalidade =
      ModalidadeLicitacao(Variante(q, c.tipoObjeto), Variante(q, c.especie), Variante(q, c.licit));
  const Valor valor = q.valor(c.vadem);
  const QString zeros4 = QStringLiteral("0000");

  // The order of the appends is the file layout. There are no separators, so a field that changes
  // width shifts the position of what follows it.
  QString l;
  // This only sets aside capacity: it neither pads a short line nor cuts a long one, so the length
  // rests on the widths below.
  l.reserve(741);
  l += NUMERICOTCE(q.texto(c.orgao), 2);
  l += NUMERICOTCE(q.texto(c.unidade), 2);
  l += NUMERICOTCE(q.texto(c.funcao), 2);
  l += NUMERICOTCE(q.texto(c.subfuncao), 3);
  l += NUMERICOTCE(q.texto(c.programa), 4);
  // A constant filler between the programme and the project; dropping it would move PROJATIV and
  // the rest three places to the left.
  l += QStringLiteral("000");
  l += NUMERICOTCE(q.texto(c.projativ), 5);
  l += CodigoDespesaPAD(municipio, rubrica);
  // The source, its counterpart and, near the end, the linked complement are filled or zeroed
  // together by the same test. The zeros keep the three fields four characters wide.
  l += fontesAntigas ? NUMERICOTCE(q.texto(c.fonte), 4) : zeros4;
  l += fontesAntigas ? NUMERICOTCE(q.texto(c.fonteContrapartida), 4) : zeros4;
  l += NumeroEmpenhoPAD(porEntidade, ano, q.inteiro(c.empresa), Variante(q, c.nempg));
  l += NUMERICOTCE(DataPAD(q.data(c.datae)), 8);
  l += ValorPAD(valor);
  // The sign has its own field after the amount, so both must be taken from the same value.
  l += SinalPAD(valor);
  l += NUMERICOTCE(q.texto(c.codif), 10);
  l += Replica(165, u' ');
  l += NUMERICOTCE(q.texto(c.caracteristica), 3);
  l += Replica(2, u' ');
  l += EspacoDireita(1, q.texto(c.registroPreco));
  l += Replica(20, u' ');
  l += NUMERICOTCE(q.texto(c.nrLicitacao), 20);
  l += NUMERICOTCE(q.texto(c.anoLicitacao), 4);
  l += HistoricoPAD(q.texto(c.produ));
  l += CampoModalidadePAD(modalidade);
  l += CampoLegislacaoPAD(modalidade, LegislacaoNum(q.texto(c.artigoInciso)));
  l += ClasseDespesa(rubrica);
  l += CompartilhadaPAD(Variante(q, c.compartilhada), Variante(q, c.cnpj), Variante(q, c.nrLicitacao));
  l += fontesAntigas ? NUMERICOTCE(complementoVinculado, 4) : zeros4;
  // Unlike the older source fields, this one and its complement are written whatever the
  // commitment's year.
  l += NUMERICOTCE(q.texto(c.fonteRecurso), 4);
  l += NUMERICOTCE(q.texto(c.complementoFonte), 4);
  l += zeros4;
  return l;
}

}  // namespace

// ---- LIQUIDAC -------------------------------------------------------------------------

// Liquidations (annulments negative in VIEWLIQ) summed per commitment, liquidation, date,
// description and invoice. Of the extra-budgetary lines only the unprocessed previous-year
// ones (3211) have this year's liquidations: the processed ones (3212) were reported last
// year. The order is that of the grouping, written out so that it never depends on the plan
// the server picks.
QString sqlLiquidacao(const ExecucaoPAD& ex) {
  // One expression fills both NUMERO_TCE and NUMERO, which the record then formats differently:
  // once as a number, once as text.
  const QString contrato = ExpressaoContratoPAD(ex.parametros.contratoPad);
  // EXISTECT is "S" with a contract, "N" without one when the category does not begin with "3.1"
  // (as in "3.3.90"), and "X" otherwise, including when both category columns are null. GROUP BY
  // and ORDER BY go by position: the first 14 columns are the grouping and VAPAG is the sum, so a
  // new column means renumbering. The test on VADEM drops single zero entries, not zero sums:
  // 100.00 and -100.00 in the same group still yield a row of 0.00. The multi-argument arg()
  // replaces both occurrences of %2.
  return QStringLiteral(R"(
SELECT
  B.EMPRESA,
  P.NEMPG,
  A.NUMSUB,
  A.DATAE,
  A.PRODU,
  N.NOTA,
  N.SERIE,
  CASE WHEN N.PK_NOTA IS NOT NULL AND N.NOTA IS NOT NULL AND TRIM(N.NOTA) <> '' AND TRIM(N.NOTA) <> '0'
       THEN 'S' ELSE 'N' END AS EXISTE_NOTA,
  %1 AS ANO,
  CASE WHEN CTR.CODIGO IS NOT NULL THEN 'S'
       WHEN SUBSTRING(COALESCE(P.CATEC, P.CATEC_ANT) FROM 1 FOR 3) <> '3.1' THEN 'N'
       ELSE 'X' END AS EXISTECT,
  CASE WHEN CTR.CODIGO IS NOT NULL THEN COALESCE(%2, '0000') ELSE '' END AS NUMERO_TCE,
  CASE WHEN CTR.CODIGO IS NOT NULL THEN COALESCE(%2, '0000') ELSE '' END AS NUMERO,
  CASE WHEN CTR.CODIGO IS NOT NULL THEN COALESCE(CAST(CTR.ANO AS VARCHAR(4)), '0000') ELSE '' END AS ANOC,
  CASE WHEN COALESCE(CTR.INSTRUMENTO, 'X') = 'ARP' THEN 'N'
       ELSE COALESCE(CTR.INSTRUMENTO, 'X') END AS TP_INSTRUMENTO,
  SUM(COALESCE(A.VADEM, 0)) AS VAPAG
FROM VIEWLIQ A
JOIN DESPES P ON P.PKEMP = A.PKEMP
JOIN DESDIS B ON B.FICHA = P.FICHA
JOIN DESFOR C ON C.CODIF = P.CODIF
JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO AND V.VINCODIGO = B.VINCODIGO
LEFT JOIN NOTA N ON N.PKEMP = A.PKEMP AND N.NUMSUB = A.NUMSUB
LEFT JOIN CONTRATOS CTR ON CTR.CODIGO = P.CONTRATO
WHERE A.DATAE <= '%3'
  AND (B.EXTRA = 'N' OR (B.EXTRA = 'S' AND B.BALCO STARTING WITH '3211'))
  AND (P.REFORCO <> 'S' OR P.REFORCO IS NULL)
  AND A.VADEM <> 0.00 %4
GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14
ORDER BY 1, 2, 3, 4, 5, 6, 7)")
      .arg(AnoEmpenhoSQL(QStringLiteral("P")), contrato, DataSQL(ex.ctx.sDtFim),
           FiltroEmpresaAlias(ex.ctx.FILTRO_EMPRESA, QStringLiteral("B")));
}

namespace {

// Positions of the sqlLiquidacao columns, shared by the record builder and the invoice check.
struct ColunasLiquidacao {
  explicit ColunasLiquidacao(const CursorFB& r)
      : empresa(r.colunaExigida("EMPRESA")),
        nempg(r.colunaExigida("NEMPG")),
        numsub(r.colunaExigida("NUMSUB")),
        datae(r.colunaExigida("DATAE")),
        produ(r.colunaExigida("PRODU")),
        nota(r.colunaExigida("NOTA")),
        serie(r.colunaExigida("SERIE")),
        existeNota(r.colunaExigida("EXISTE_NOTA")),
        ano(r.colunaExigida("ANO")),
        existeCT(r.colunaExigida("EXISTECT")),
        numeroTce(r.colunaExigida("NUMERO_TCE")),
        numero(r.colunaExigida("NUMERO")),
        anoc(r.colunaExigida("ANOC")),
        tpInstrumento(r.colunaExigida("TP_INSTRUMENTO")),
        vapag(r.colunaExigida("VAPAG")) {}
  int empresa, nempg, numsub, datae, produ, nota, serie, existeNota, ano, existeCT, numeroTce, numero, anoc,
      tpInstrumento, vapag;
};

// The 709-character liquidation record.
QString linhaLiquidacao(const CursorFB& q, const ColunasLiquidacao& c, bool porEntidade) {
  // The group's sum, which is negative when annulments outweigh the liquidations; the sign then
  // goes into its own field.
  const Valor valor = q.valor(c.vapag);
  QString l;
  l.reserve(709);
  l += NumeroEmpenhoPAD(porEntidade, q.texto(c.ano), q.inteiro(c.empresa), Variante(q, c.nempg));
  l += NUMERICOTCE(q.texto(c.numsub), 20);
  // Padded with blanks on the right, whereas the commitment record passes its date through
  // NUMERICOTCE.
  l += EspacoDireita(8, DataPAD(q.data(c.datae)));
  l += ValorPAD(valor);
  l += SinalPAD(valor);
  l += Replica(165, u' ');
  // This filler is made of zeros, while the payment record has blanks after its own run of spaces;
  // the two are not interchangeable.
  l += Replica(30, u'0');
  l += HistoricoPAD(q.texto(c.produ));
  l += EspacoDireita(1, q.texto(c.existeCT));
  // The contract number goes out twice, in 20 numeric positions and then in 20 of text. Without a
  // contract the query gives an empty text for both and for the year.
  l += NUMERICOTCE(q.texto(c.numeroTce), 20);
  l += EspacoDireita(20, q.texto(c.numero));
  l += NUMERICOTCE(q.texto(c.anoc), 4);
  l += EspacoDireita(1, q.texto(c.existeNota));
  l += NUMERICOTCE(q.texto(c.nota), 9);
  l += EspacoDireita(3, q.texto(c.serie));
  l += EspacoDireita(1, q.texto(c.tpInstrumento));
  return l;
}

// An invoice without its series: the line is written all the same. (Literal flags come
// back as CHAR, padded with spaces.)
void verificaSerieNota(const CursorFB& q, const ColunasLiquidacao& c, LogErrosPAD& erros) {
  // EXISTE_NOTA is "S" only for an invoice number that is neither blank nor "0". So invoice "123"
  // with a blank series is logged, while invoice "0" is passed over.
  if (q.texto(c.existeNota).trimmed() != u"S" || !q.texto(c.serie).trimmed().isEmpty()) return;
  // The commitment and liquidation numbers are in the message so that the user can find the entry.
  // The check runs per row, so a liquidation that yields several rows can be logged more than
  // once.
  erros.RegistraErro(
      QStringLiteral("LIQ_01"), QStringLiteral("LIQUIDACAO"),
      QStringLiteral("Empenho: ") + q.texto(c.nempg) + QStringLiteral(" Liquidação:") + q.texto(c.numsub),
      QStringLiteral("Liquidação sem série da nota informada"),
      QStringLiteral(
          "Para correção acesse CONTAS >> Despesa >> Liquidação. Localize a liquidação informada e "
          "altere os dados da nota fiscal e insira o número da série, caso não há informação na "
          "Nota, informe 0"));
}

}  // namespace

// ---- PAGAMENT -------------------------------------------------------------------------

// One row per bank-account share of a payment. The liquidation is its own row, not an
// annulment of it (an annulment repeats NUMSUB and would count the payment twice).
//
// Payments of budget units mapped to the court's legislative code ("02") are not left out
// for the executive entity: the commitment and liquidation files keep them, a payment
// without its commitment would not match, and the test would also drop every payment
// whose unit has no court code.
QString sqlPagamento(const ExecucaoPAD& ex) {
  // The annulment test sits in the ON clause, not in WHERE, so a payment without a matching
  // liquidation stays and gets NUMLIQ 1. DEBITO keeps the commitment's credit account only when it
  // begins with "2"; a null or any other account becomes "213110100". The VADEM test looks at the
  // commitment's amount, not the payment's. The 4 in ORDER BY is the position of NUMLIQ in the
  // SELECT, and the final primary key fixes the order of shares that are otherwise equal.
  return QStringLiteral(R"(
SELECT
  C.EMPRESA,
  B.NEMPG,
  A.ORDPGSEQ,
  COALESCE(E.NUMLIQ, 1) AS NUMLIQ,
  A.DTLAN,
  A.VALOR,
  B.PRODU,
  C.ORGAO || C.UNIDADE AS CODLO,
  D.BALCO_TCE AS CREDITO,
  %1 AS ANO,
  CASE WHEN B.BALCO_CREDITO STARTING WITH '2' THEN B.BALCO_CREDITO ELSE '213110100' END AS DEBITO
FROM RATEIO_PAGAMENTO A
JOIN DESPES B ON B.PKEMP = A.PKEMP
JOIN DESDIS C ON C.FICHA = B.FICHA
JOIN DESCON D ON D.CONTA = A.CONTA
LEFT JOIN DESSUB E ON E.PKEMP = A.PKEMP AND E.NUMSUB = A.NUMSUB AND COALESCE(E.ESTORNO, 'N') <> 'S'
WHERE A.DTLAN <= '%2'
  AND (C.EXTRA = 'N' OR (C.EXTRA = 'S' AND (C.BALCO STARTING WITH '3211' OR C.BALCO STARTING WITH '3212')))
  AND (B.REFORCO <> 'S' OR B.REFORCO IS NULL)
  AND B.VADEM <> 0.00 %3
ORDER BY C.EMPRESA, B.NEMPG, 4, A.ORDPGSEQ, A.PK_RATEIO_PAGAMENTO)")
      .arg(AnoEmpenhoSQL(QStringLiteral("B")), DataSQL(ex.ctx.sDtFim),
           FiltroEmpresaAlias(ex.ctx.FILTRO_EMPRESA, QStringLiteral("C")));
}

namespace {

// Positions of the sqlPagamento columns, where debito and credito are account codes and valor is
// the only amount.
struct ColunasPagamento {
  explicit ColunasPagamento(const CursorFB& r)
      : empresa(r.colunaExigida("EMPRESA")),
        nempg(r.colunaExigida("NEMPG")),
        ordpgseq(r.colunaExigida("ORDPGSEQ")),
        numliq(r.colunaExigida("NUMLIQ")),
        dtlan(r.colunaExigida("DTLAN")),
        valor(r.colunaExigida("VALOR")),
        produ(r.colunaExigida("PRODU")),
        codlo(r.colunaExigida("CODLO")),
        credito(r.colunaExigida("CREDITO")),
        ano(r.colunaExigida("ANO")),
        debito(r.colunaExigida("DEBITO")) {}
  int empresa, nempg, ordpgseq, numliq, dtlan, valor, produ, codlo, credito, ano, debito;
};

// The 673-character payment record.
QString linhaPagamento(const CursorFB& q, const ColunasPagamento& c, bool porEntidade) {
  const Valor valor = q.valor(c.valor);
  // Organ and unit joined, for example "02" and "01" as "0201". It is computed once because the
  // record repeats it after the debit account and again after the credit account.
  const QString codlo = NUMERICOTCE(q.texto(c.codlo), 4);
  QString l;
  l.reserve(673);
  l += NumeroEmpenhoPAD(porEntidade, q.texto(c.ano), q.inteiro(c.empresa), Variante(q, c.nempg));
  l += NUMERICOTCE(q.texto(c.ordpgseq), 20);
  l += EspacoDireita(8, DataPAD(q.data(c.dtlan)));
  l += ValorPAD(valor);
  l += SinalPAD(valor);
  l += Replica(120, u' ');
  l += Replica(30, u' ');
  l += NUMERICOTCE(q.texto(c.debito), 20);
  l += codlo;
  l += NUMERICOTCE(q.texto(c.credito), 20);
  l += codlo;
  l += HistoricoPAD(q.texto(c.produ));
  // The liquidation number comes last here, after the description, and is 1 when the query found
  // no liquidation row.
  l += NUMERICOTCE(q.texto(c.numliq), 20);
  return l;
}

}  // namespace

// The cursor and its columns come before the output file, so an exception from the query or from a
// column lookup leaves the function before the ArquivoPAD is constructed. With no rows the file is
// still opened and closed.
void EMPENHO(ExecucaoPAD& ex) {
  avisarGeracaoPAD(QStringLiteral("EMPENHO"));
  CursorFB q(ex.conexao, sqlEmpenho(ex));
  const ColunasEmpenho colunas(q);
  ArquivoPAD arquivo(ex.ctx, QStringLiteral("EMPENHO"));
  // Depends only on the municipality, so it is settled once and the numbering style cannot change
  // within the file.
  const bool porEntidade = NumeraEmpenhoPorEntidade(ex.parametros.municipio);
  while (q.proxima()) arquivo.gravar(linhaEmpenho(q, colunas, ex.parametros.municipio, porEntidade));
  // Reached only when the loop ends normally; an exception while reading or writing skips this
  // call.
  arquivo.fechar();
}

void LIQUIDAC(ExecucaoPAD& ex) {
  avisarGeracaoPAD(QStringLiteral("LIQUIDAC"));
  CursorFB q(ex.conexao, sqlLiquidacao(ex));
  const ColunasLiquidacao colunas(q);
  ArquivoPAD arquivo(ex.ctx, QStringLiteral("LIQUIDAC"));
  const bool porEntidade = NumeraEmpenhoPorEntidade(ex.parametros.municipio);
  while (q.proxima()) {
    // Runs before the write and returns nothing, so a logged error never holds back the line.
    verificaSerieNota(q, colunas, ex.erros);
    arquivo.gravar(linhaLiquidacao(q, colunas, porEntidade));
  }
  arquivo.fechar();
}

void PAGAMENT(ExecucaoPAD& ex) {
  avisarGeracaoPAD(QStringLiteral("PAGAMENT"));
  CursorFB q(ex.conexao, sqlPagamento(ex));
  const ColunasPagamento colunas(q);
  ArquivoPAD arquivo(ex.ctx, QStringLiteral("PAGAMENT"));
  // The same test as in the other two writers. If one of them numbered differently, payments would
  // no longer match their commitments.
  const bool porEntidade = NumeraEmpenhoPorEntidade(ex.parametros.municipio);
  while (q.proxima()) arquivo.gravar(linhaPagamento(q, colunas, porEntidade));
  arquivo.fechar();
}

}  // namespace mavik
