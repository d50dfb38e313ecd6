#include "pad/EscritoresOrcamento.h"

#include "app/banco/ConexaoFB.h"
#include "app/banco/CursorFB.h"
#include "app/erros/Erros.h"
#include "app/texto/FuncoesNumero.h"
#include "app/texto/FuncoesTexto.h"
#include "pad/ArquivoPAD.h"
#include "pad/CamposDespesa.h"
#include "pad/SqlOrcamento.h"

#include <array>
#include <map>

namespace mavik {

namespace {


// 1 January of the run's year and the period's end, as SQL date literal bodies.
QString InicioDoAnoSQL(const ExecucaoPAD& ex) { return DataSQL(QStringLiteral("01.01.") + ex.ctx.ANO); }

// The allocation key of a budget line B, with the source expression of each query. Every
// part trimmed, so that keys compare as the court reads them.
QString ChaveDotacaoSQL(const QString& fonte) {
  return QStringLiteral(R"(
  TRIM(COALESCE(B.ORGAO, '')) AS ORGAO,
  TRIM(COALESCE(B.UNIDADE, '')) AS UNIDADE,
  TRIM(COALESCE(B.FUNCAO, '')) AS FUNCAO,
  TRIM(COALESCE(B.SUBFUNCAO, '')) AS SUBFUNCAO,
  TRIM(COALESCE(B.PROGRAMA, '')) AS PROGRAMA,
  TRIM(COALESCE(B.PROJATIV, '')) AS PROJATIV,
  TRIM(COALESCE(B.CATEGORIA, '')) || TRIM(COALESCE(B.GRUPO, '')) || TRIM(COALESCE(B.MODALIDADE, ''))
    || TRIM(COALESCE(B.ELEMENTO, '')) AS CATEC,
  TRIM(%1) AS FONTE_RECURSO)")
      .arg(fonte);
}

const QString kFonteDaLinha = QStringLiteral("COALESCE(B.FONTE_STN, '0000')");
const QString kFonteDoEmpenho = QStringLiteral("COALESCE(A.FONTE_STN, B.FONTE_STN, '0000')");
const QString kAgrupaChave = QStringLiteral("GROUP BY 1, 2, 3, 4, 5, 6, 7, 8");

}  // namespace

// ---- BAL_DESP -------------------------------------------------------------------------

// Every budgetary line of the entity with its appropriation, and for each commitment on
// such a line made from another source an allocation of its own (no appropriation), so
// that the amounts of that source have a line to go to. The line's source is compared
// as its key reads it ("0000" when it has none).
QString sqlBaseBalancoDespesa(const ExecucaoPAD& ex) {
  const QString filtro = FiltroEmpresaAlias(ex.ctx.FILTRO_EMPRESA, QStringLiteral("B"));
  return QStringLiteral(R"(
SELECT ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FONTE_RECURSO,
  SUM(DOTAC) AS DOTAC, SUM(ALTDO) AS ALTDO
FROM (
  SELECT %1,
    COALESCE(B.DOTAC, 0) AS DOTAC, COALESCE(B.ALTDO, 0) AS ALTDO
  FROM DESDIS B
  WHERE COALESCE(B.EXTRA, 'N') <> 'S' %3
  UNION ALL
  SELECT %2,
    CAST(0 AS NUMERIC(18,2)), CAST(0 AS NUMERIC(18,2))
  FROM DESDIS B
  JOIN DESPES A ON A.FICHA = B.FICHA
  WHERE COALESCE(B.EXTRA, 'N') <> 'S'
    AND A.FONTE_STN IS NOT NULL
    AND TRIM(A.FONTE_STN) <> TRIM(COALESCE(B.FONTE_STN, '0000')) %3
) X
GROUP BY 1, 2, 3, 4, 5, 6, 7, 8
ORDER BY 1, 2, 3, 4, 5, 6, 7, 8)")
      .arg(ChaveDotacaoSQL(kFonteDaLinha), ChaveDotacaoSQL(kFonteDoEmpenho), filtro);
}

// Commitments (reinforcements left out: the commitment's own row already carries them),
// liquidations and payments of the year on budgetary lines. Restricted to the lines of
// the run's entities: another entity's line with the same allocation key must not add
// its amounts to this entity's balance.
QString sqlExecucaoBalancoDespesa(const ExecucaoPAD& ex, const QString& medida) {
  QString origem, valor, data;
  if (medida == u"EMPENHADO") {
    origem = QStringLiteral("DESPES A");
    valor = QStringLiteral("A.VADEM");
    data = QStringLiteral("A.DATAE");
  } else if (medida == u"LIQUIDADO") {
    origem = QStringLiteral("VIEWLIQ X JOIN DESPES A ON A.PKEMP = X.PKEMP");
    valor = QStringLiteral("X.VADEM");
    data = QStringLiteral("X.DATAE");
  } else if (medida == u"PAGO") {
    origem = QStringLiteral("VIEWVAPAG X JOIN DESPES A ON A.PKEMP = X.PKEMP");
    valor = QStringLiteral("X.VAPAG");
    data = QStringLiteral("X.DTPAG");
  } else {
    throw ErroInterno(QStringLiteral("Medida desconhecida do balanço da despesa: ") + medida);
  }
  return QStringLiteral(R"(
SELECT %1,
  SUM(%3) AS VALOR
FROM %2
JOIN DESDIS B ON B.FICHA = A.FICHA
WHERE %4 BETWEEN '%5' AND '%6'
  AND %3 <> 0
  AND COALESCE(B.EXTRA, 'N') <> 'S'
  AND (A.REFORCO <> 'S' OR A.REFORCO IS NULL) %7
%8)")
      .arg(ChaveDotacaoSQL(kFonteDoEmpenho), origem, valor, data, InicioDoAnoSQL(ex), DataSQL(ex.ctx.sDtFim),
           FiltroEmpresaAlias(ex.ctx.FILTRO_EMPRESA, QStringLiteral("B")), kAgrupaChave);
}

// Every alteration measure in one pass over the year's alterations: supplements of
// ordinary lines (cancellations of surplus-funded entries lower them), special and
// extraordinary credits, reductions, and the three kinds of reallocation by their
// decree's TIPOMOV. Restricted to the run's entities, as the execution measures.
QString sqlAlteracoesBalancoDespesa(const ExecucaoPAD& ex) {
  return QStringLiteral(R"(
SELECT %1,
  SUM(CASE WHEN A.IE IN (1, 2, 3, 4) AND COALESCE(TRIM(B.CREDITO), '') NOT IN ('ES', 'EX')
             AND COALESCE(B.EXTRA, 'N') <> 'S' AND (A.VALOR > 0 OR (A.IE = 3 AND A.VALOR < 0))
           THEN A.VALOR ELSE 0 END) AS SUPLPOSITIVO,
  SUM(CASE WHEN A.IE IN (1, 2, 3, 4) AND TRIM(B.CREDITO) = 'ES' AND COALESCE(B.EXTRA, 'N') <> 'S'
             AND A.VALOR > 0
           THEN A.VALOR ELSE 0 END) AS SUPLESPECIAL,
  SUM(CASE WHEN A.IE IN (1, 2, 3, 4) AND (B.EXTRA = 'S' OR TRIM(B.CREDITO) = 'EX') AND A.VALOR > 0
           THEN A.VALOR ELSE 0 END) AS SUPLEXTRA,
  SUM(CASE WHEN A.IE IN (1, 2, 4, 9) AND A.VALOR < 0 THEN A.VALOR ELSE 0 END) AS SUPLNEGATIVO,
  SUM(CASE WHEN TRIM(D.TIPOMOV) = 'F' AND A.IE = 9 AND A.VALOR > 0 THEN A.VALOR ELSE 0 END) AS TRANSFERENCIA,
  SUM(CASE WHEN TRIM(D.TIPOMOV) = 'T' AND A.IE = 9 AND A.VALOR > 0 THEN A.VALOR ELSE 0 END) AS TRANSPOSICAO,
  SUM(CASE WHEN TRIM(D.TIPOMOV) = 'R' AND A.IE = 9 AND A.VALOR > 0 THEN A.VALOR ELSE 0 END) AS REMANEJAMENTO
FROM DESALD A
JOIN DESDIS B ON B.FICHA = A.FICHA
LEFT JOIN CADDECRETO D ON D.DECRETO = A.DECRETO
WHERE A.DTLAN BETWEEN '%2' AND '%3' %4
%5)")
      .arg(ChaveDotacaoSQL(kFonteDaLinha), InicioDoAnoSQL(ex), DataSQL(ex.ctx.sDtFim),
           FiltroEmpresaAlias(ex.ctx.FILTRO_EMPRESA, QStringLiteral("B")), kAgrupaChave);
}

namespace {

using ChaveDotacao = std::array<QString, 8>;

struct Dotacao {
  Valor dotac, suplPositivo, suplEspecial, suplExtra, suplNegativo, empenhado, liquidado, pago, transferencia,
      transposicao, remanejamento;
};

// The first eight columns of every balance query are the key.
ChaveDotacao LerChave(const CursorFB& q) {
  ChaveDotacao c;
  for (int i = 0; i < 8; ++i) c[static_cast<size_t>(i)] = q.textoOuVazio(i).trimmed();
  return c;
}

// Sets one measure of the allocations a query's rows fall on; rows of keys outside the
// base are ignored (a measure never creates an allocation).
void LerMedida(ConexaoFB& conexao, const QString& sql, std::map<ChaveDotacao, Dotacao>& base,
               Valor Dotacao::*medida) {
  CursorFB q(conexao, sql);
  const int valor = q.colunaExigida("VALOR");
  while (q.proxima()) {
    const auto it = base.find(LerChave(q));
    if (it != base.end()) it->second.*medida = q.valor(valor);
  }
}

Valor Absoluto(Valor v) { return v.negativo() ? -v : v; }

// The 264-character allocation record.
QString LinhaBalancoDespesa(const ChaveDotacao& k, const Dotacao& d) {
  const QString z13 = Replica(13, u'0');
  QString l;
  l.reserve(264);
  l += NUMERICOTCE(k[0], 2);  // organ
  l += NUMERICOTCE(k[1], 2);  // unit
  l += NUMERICOTCE(k[2], 2);  // function
  l += NUMERICOTCE(k[3], 3);  // sub-function
  l += NUMERICOTCE(k[4], 4);  // programme
  l += QStringLiteral("000");
  l += NUMERICOTCE(k[5], 5);  // action
  l += NUMERICOTCE(k[6], 6);  // element
  l += QStringLiteral("0000");
  l += ValorPAD(d.dotac);
  l += z13;
  l += ValorPAD(d.suplPositivo);
  l += ValorPAD(d.suplEspecial);
  l += ValorPAD(d.suplExtra);
  l += ValorPAD(Absoluto(d.suplNegativo));
  l += z13;
  l += z13;
  l += ValorPAD(d.empenhado);
  l += ValorPAD(d.liquidado);
  l += ValorPAD(d.pago);
  l += z13;
  l += z13;
  l += z13;
  l += QStringLiteral("0000");
  l += ValorPAD(d.transferencia);
  l += ValorPAD(d.transposicao);
  l += ValorPAD(d.remanejamento);
  l += NUMERICOTCE(k[7], 4);  // source
  l += QStringLiteral("0000");
  return l;
}

}  // namespace

void BAL_DESP(ExecucaoPAD& ex) {
  avisarGeracaoPAD(QStringLiteral("BAL_DESP"));
  // Held in key order, which is also the file's order: one line per key, so the order
  // never depends on the database.
  std::map<ChaveDotacao, Dotacao> base;
  {
    CursorFB q(ex.conexao, sqlBaseBalancoDespesa(ex));
    const int dotac = q.colunaExigida("DOTAC");
    while (q.proxima()) base[LerChave(q)].dotac += q.valor(dotac);
  }
  LerMedida(ex.conexao, sqlExecucaoBalancoDespesa(ex, QStringLiteral("EMPENHADO")), base,
            &Dotacao::empenhado);
  LerMedida(ex.conexao, sqlExecucaoBalancoDespesa(ex, QStringLiteral("LIQUIDADO")), base,
            &Dotacao::liquidado);
  LerMedida(ex.conexao, sqlExecucaoBalancoDespesa(ex, QStringLiteral("PAGO")), base, &Dotacao::pago);
  {
    CursorFB q(ex.conexao, sqlAlteracoesBalancoDespesa(ex));
    const int positivo = q.colunaExigida("SUPLPOSITIVO"), especial = q.colunaExigida("SUPLESPECIAL"),
              extra = q.colunaExigida("SUPLEXTRA"), negativo = q.colunaExigida("SUPLNEGATIVO"),
              transferencia = q.colunaExigida("TRANSFERENCIA"),
              transposicao = q.colunaExigida("TRANSPOSICAO"),
              remanejamento = q.colunaExigida("REMANEJAMENTO");
    while (q.proxima()) {
      const auto it = base.find(LerChave(q));
      if (it == base.end()) continue;
      Dotacao& d = it->second;
      d.suplPositivo = q.valor(positivo);
      d.suplEspecial = q.valor(especial);
      d.suplExtra = q.valor(extra);
      d.suplNegativo = q.valor(negativo);
      d.transferencia = q.valor(transferencia);
      d.transposicao = q.valor(transposicao);
      d.remanejamento = q.valor(remanejamento);
    }
  }
  ArquivoPAD arquivo(ex.ctx, QStringLiteral("BAL_DESP"));
  for (const auto& [chave, dotacao] : base) arquivo.gravar(LinhaBalancoDespesa(chave, dotacao));
  arquivo.fechar();
}

// ---- DECRETO --------------------------------------------------------------------------

ClassificacaoDecreto ClassificaAlteracao(TipoDecreto tipo, int ie, const QString& tipoAnula,
                                         const QString& origem, const QString& tipoMov) {
  const QString anula = tipoAnula.trimmed();
  if (tipo == TipoDecreto::Realocacao) {
    const QString mov = tipoMov.trimmed();
    ClassificacaoDecreto c;
    c.recurso = anula == u"1" ? QStringLiteral("5") : anula == u"2" ? QStringLiteral("6") : QString();
    c.alteracao = mov == u"F"   ? QStringLiteral("1")
                  : mov == u"T" ? QStringLiteral("2")
                  : mov == u"R" ? QStringLiteral("3")
                                : QStringLiteral("0");
    return c;
  }
  ClassificacaoDecreto c{QString(), QStringLiteral("0")};
  const QString o = origem.isNull() ? QStringLiteral("SU") : origem.trimmed();
  if (tipo == TipoDecreto::Extraordinario && o == u"EX") return c;
  switch (ie) {
    case 1:
      if (tipoAnula.isNull() || anula == u"1")
        c.recurso = QStringLiteral("5");
      else if (anula == u"2" || anula == u"3")
        c.recurso = QStringLiteral("6");
      break;
    case 2:
      c.recurso = QStringLiteral("2");
      break;
    case 3:
      c.recurso = QStringLiteral("1");
      break;
    case 4:
      c.recurso = QStringLiteral("3");
      break;
    default:
      break;
  }
  return c;
}

// Four kinds of rows: credits and cancellations on ordinary lines (TIPO 1), on lines
// opened by a special (2) or an extraordinary credit (3), and reallocations (0). A
// cancellation of an ordinary line shows the number and date of the decree whose entry
// it cancels, and its own decree's date as the operation date. The entity restriction
// goes on the budget line. UNION ALL with the alteration's key: two equal alterations
// of one decree are two rows. Ties of the decree number are broken by date, line and
// alteration key, so that two runs write the same file.
QString sqlDecreto(const ExecucaoPAD& ex) {
  const QString comum = QStringLiteral(R"(
  A.IE,
  A.FICHA,
  TRIM(COALESCE(C.FONTE_STN, '0000')) AS FONTE_RECURSO_SUPL,
  TRIM(COALESCE(C.FONTE_STN, '0000')) AS FONTE_RECURSO_RED,
  A.VALOR,
  COALESCE(A.REAB_SALDO, 'N') AS REAB_SALDO,
  A.TIPOANULA,
  A.ORIGEM,
  B.TIPOMOV,
  A.PK_DESALD
FROM DESALD A
JOIN CADDECRETO B ON B.DECRETO = A.DECRETO
JOIN DESDIS C ON C.FICHA = A.FICHA)");
  const QString filtro =
      QStringLiteral("B.DTLAN <= '%1' %2")
          .arg(DataSQL(ex.ctx.sDtFim), FiltroEmpresaAlias(ex.ctx.FILTRO_EMPRESA, QStringLiteral("C")));
  const QString doDecreto =
      QStringLiteral("B.LEI, B.DTLEI, B.DECRETONUM AS DECRETO, B.DTLAN AS DTLAN, B.DTLEI AS DTOPE,");
  return QStringLiteral(R"(
SELECT 1 AS TIPO, B.LEI, B.DTLEI,
  CASE WHEN A.IE = 3 AND A.VALOR < 0 THEN O.DECRETONUM ELSE B.DECRETONUM END AS DECRETO,
  CASE WHEN A.IE = 3 AND A.VALOR < 0 THEN O.DTLAN ELSE B.DTLAN END AS DTLAN,
  CASE WHEN A.IE = 3 AND A.VALOR < 0 THEN B.DTLAN ELSE B.DTLEI END AS DTOPE,%1
LEFT JOIN CADDECRETO O ON O.DECRETO = A.DECRETO_ORIG
WHERE %2
  AND A.IE <= 4
  AND (COALESCE(C.DOTAC, 0) <> 0 OR C.CREDITO IS NULL OR TRIM(C.CREDITO) = 'OR')
UNION ALL
SELECT 2 AS TIPO, %3%1
WHERE %2
  AND A.IE <= 4
  AND COALESCE(C.DOTAC, 0) = 0 AND TRIM(C.CREDITO) = 'ES'
UNION ALL
SELECT 3 AS TIPO, %3%1
WHERE %2
  AND A.IE <= 4
  AND COALESCE(C.DOTAC, 0) = 0 AND TRIM(C.CREDITO) = 'EX'
UNION ALL
SELECT 0 AS TIPO, %3%1
WHERE %2
  AND A.IE = 9
ORDER BY 4, 5, 8, 16)")
      .arg(comum, filtro, doDecreto);
}

namespace {

struct ColunasDecreto {
  explicit ColunasDecreto(const CursorFB& r)
      : tipo(r.colunaExigida("TIPO")),
        lei(r.colunaExigida("LEI")),
        dtlei(r.colunaExigida("DTLEI")),
        decreto(r.colunaExigida("DECRETO")),
        dtlan(r.colunaExigida("DTLAN")),
        dtope(r.colunaExigida("DTOPE")),
        ie(r.colunaExigida("IE")),
        ficha(r.colunaExigida("FICHA")),
        fonteSupl(r.colunaExigida("FONTE_RECURSO_SUPL")),
        fonteRed(r.colunaExigida("FONTE_RECURSO_RED")),
        valor(r.colunaExigida("VALOR")),
        reabSaldo(r.colunaExigida("REAB_SALDO")),
        tipoAnula(r.colunaExigida("TIPOANULA")),
        origem(r.colunaExigida("ORIGEM")),
        tipoMov(r.colunaExigida("TIPOMOV")) {}
  int tipo, lei, dtlei, decreto, dtlan, dtope, ie, ficha, fonteSupl, fonteRed, valor, reabSaldo, tipoAnula,
      origem, tipoMov;
};


const QString kSolucaoSuplementacao = QStringLiteral(
    "INFORME NO MODULO CONTAS MENU DESPESA > 06 - MANUTENÇÃO DE DOTAÇÃO > 01 - SUPLEMENTAÇÃO, ");

// The checks of one row: each finding is logged, the line is written all the same.
void VerificaDecreto(LogErrosPAD& erros, const QString& decreto, const QString& ficha, int ie,
                     const ClassificacaoDecreto& c, bool leiEmBranco, bool dataLeiVazia, bool dataVazia,
                     Valor debito) {
  const QString tipo = QStringLiteral("DECRETO");
  const QString idDecreto = QStringLiteral("DECRETO: ") + decreto;
  const QString idFicha = idDecreto + QStringLiteral(", FICHA: ") + ficha;
  if (c.recurso.isEmpty() && c.alteracao == u"0")
    erros.RegistraErro(QStringLiteral("DEC_04"), tipo, idFicha,
                       QStringLiteral("Campo Origem do Recurso não é válido [1, 2, 3, 4, 5 ou 6]."),
                       kSolucaoSuplementacao +
                           QStringLiteral("ALTERE O DECRETO E DEPOIS ALTERE A FICHA E INFORME UMA ORIGEM DE "
                                          "RECURSO E TIPO DE ANULAÇÃO VÁLIDO."));
  if (c.recurso.isEmpty() && c.alteracao != u"0")
    erros.RegistraErro(
        QStringLiteral("DEC_04a"), tipo, idFicha,
        QStringLiteral("Campo Origem do Recurso não é válido [5 ou 6]."),
        QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA > 06 - MANUTENÇÃO DE DOTAÇÃO > 02 - "
                       "REALOCAÇÃO DE RECURSOS, [OPÇÃO 2.a, 2.b ou 2.c], ALTERE O DECRETO E DEPOIS "
                       "ALTERE A FICHA E INFORME UM TIPO DE ANULAÇÃO VÁLIDO."));
  const QString solucaoDataLei =
      kSolucaoSuplementacao + QStringLiteral("ALTERE O DECRETO E INFORME UMA DATA DE LEI VÁLIDA.");
  if (leiEmBranco && c.recurso != u"0")
    erros.RegistraErro(QStringLiteral("DEC_05"), tipo, idDecreto,
                       QStringLiteral("Campo Número da Lei não pode estar em branco."),
                       kSolucaoSuplementacao + QStringLiteral("ALTERE O DECRETO E INFORME O NÚMERO DA LEI."));
  if (dataLeiVazia && c.recurso != u"0")
    erros.RegistraErro(QStringLiteral("DEC_06"), tipo, idDecreto,
                       QStringLiteral("Campo Data da Lei não é válido."), solucaoDataLei);
  if (decreto.isEmpty())
    erros.RegistraErro(
        QStringLiteral("DEC_07"), tipo, idDecreto,
        QStringLiteral("Campo Número do Decreto não pode estar em branco."),
        kSolucaoSuplementacao + QStringLiteral("ALTERE O DECRETO E INFORME O NÚMERO DO DECRETO."));
  if (dataVazia)
    erros.RegistraErro(QStringLiteral("DEC_08"), tipo, idDecreto,
                       QStringLiteral("Campo Data do Decreto não é válido."), solucaoDataLei);
  if ((ie == 2 || ie == 4) && debito > Valor())
    erros.RegistraErro(QStringLiteral("DEC_10"), tipo, idFicha,
                       QStringLiteral("Campo Valor de Crédito Adicional: não pode ser negativo."),
                       kSolucaoSuplementacao +
                           QStringLiteral("ALTERE O DECRETO E DEPOIS ALTERE A FICHA E INFORME O VALOR PARA "
                                          "CRÉDITO ADICIONAL COM VALOR POSITIVO."));
}

// A date field of the decree file: ddmmyyyy, zeros for none.
QString DataDecreto(const CursorFB& q, int coluna) { return NUMERICOTCE(DataPAD(q.data(coluna)), 8); }

}  // namespace

void DECRETO(ExecucaoPAD& ex) {
  avisarGeracaoPAD(QStringLiteral("DECRETO"));
  CursorFB q(ex.conexao, sqlDecreto(ex));
  const ColunasDecreto c(q);
  ArquivoPAD arquivo(ex.ctx, QStringLiteral("DECRETO"));
  const QString z13 = Replica(13, u'0');
  const QString z8 = Replica(8, u'0');
  const QString z4 = QStringLiteral("0000");
  while (q.proxima()) {
    const auto tipo = static_cast<TipoDecreto>(q.inteiro(c.tipo));
    const int ie = static_cast<int>(q.inteiro(c.ie));
    const ClassificacaoDecreto cl = ClassificaAlteracao(tipo, ie, q.textoOuVazio(c.tipoAnula),
                                                        q.textoOuVazio(c.origem), q.textoOuVazio(c.tipoMov));
    const Valor valor = q.valor(c.valor);
    const Valor credito = valor.negativo() ? Valor() : valor;
    const Valor debito = valor.negativo() ? -valor : Valor();
    const bool temDebito = debito > Valor();
    const QString lei = q.textoOuVazio(c.lei);
    const bool temLei = !lei.trimmed().isEmpty();
    const QString decreto = q.textoOuVazio(c.decreto).trimmed();
    const bool realocacao = cl.alteracao != u"0";
    const bool reaberto = q.textoOuVazio(c.reabSaldo).trimmed() == u"S";

    VerificaDecreto(ex.erros, decreto, QString::number(q.inteiro(c.ficha)), ie, cl, !temLei,
                    !q.data(c.dtlei).isValid(), !q.data(c.dtlan).isValid(), debito);

    QString l;
    l.reserve(143);
    l += EspacoDireita(20, temLei ? lei : z4);
    l += temLei ? DataDecreto(q, c.dtlei) : z8;
    l += EspacoDireita(20, q.textoOuVazio(c.decreto));
    l += DataDecreto(q, c.dtlan);
    // A cancellation shows its amount negative (S13).
    if (realocacao)
      l += z13;
    else if (ie == 3 && temDebito)
      l += ValorSinalizadoPAD(-debito, 13);
    else
      l += ValorPAD(credito);
    l += temDebito && ie != 3 ? ValorPAD(debito) : z13;
    l += NUMERICOTCE(QString::number(q.inteiro(c.tipo)), 1);
    l += NUMERICOTCE(cl.recurso, 1);
    l += NUMERICOTCE(cl.alteracao, 1);
    l += realocacao ? ValorPAD(credito) : z13;
    l += reaberto ? DataDecreto(q, c.dtlan) : z8;
    l += reaberto ? ValorPAD(valor) : z13;
    l += z4;
    l += z4;
    l += !temDebito || ie == 3 ? NUMERICOTCE(q.textoOuVazio(c.fonteSupl).trimmed(), 4) : z4;
    l += temDebito && ie != 3 ? NUMERICOTCE(q.textoOuVazio(c.fonteRed).trimmed(), 4) : z4;
    l += temLei ? DataDecreto(q, c.dtope) : z8;
    arquivo.gravar(l);
  }
  arquivo.fechar();
}

}  // namespace mavik
