/*
 * Builds the previous-year text files of a run as fixed-width records. Apart from the ledger mode
 * of BVMOVANT, a writer runs a query limited to the run's entity or group, looks up the column
 * positions by name once, then adds one line per row and closes the file. Query and writer depend
 * on each other: long runs of amounts are read as the first column's position plus an offset, so
 * the column order of those SELECTs is part of the record layout. The ledger mode instead loads
 * the chart of accounts, adds the postings up in memory, rolls them up through ten levels and only
 * then writes. All of them take the connection, the choice and the settings from the same
 * ExecucaoPAD.
 */
#include "pad/EscritoresAnterior.h"

#include "app/Mensagens.h"
#include "app/banco/CursorFB.h"
#include "app/erros/Erros.h"
#include "app/texto/FuncoesTexto.h"
#include "pad/ArquivoPAD.h"
#include "pad/CamposDespesa.h"
#include "pad/EscritoresRazao.h"
#include "pad/SqlAnterior.h"

#include <QDate>
#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace mavik {

// ---- Pieces of the records ----------------------------------------------------------------

QString CampoArmazenadoPAD(const QString& texto, int w) {
  // This also covers a text of exactly w characters, so the filling below only ever sees a shorter
  // one.
  if (texto.size() >= w) return texto.left(w);
  // Only the characters 0 to 9 count as digits. An empty text is excluded explicitly because
  // all_of is true for an empty range: without that test an empty field would come out as zeros
  // instead of spaces. With w = 3, "7" gives "007", "A" gives "A" and two spaces, and an empty
  // text gives three spaces.
  const bool digitos = !texto.isEmpty() && std::all_of(texto.begin(), texto.end(),
                                                       [](QChar c) { return c >= u'0' && c <= u'9'; });
  return digitos ? ZeroEsquerda(texto, w) : EspacoDireita(w, texto);
}

// The municipality is compared in upper case, so the case in which the setting was typed does not
// matter. The two branches fill on opposite sides: the first keeps the code at the left edge of
// the field, the second puts a "0" in front and formats the result as a number.
QString CatecAnteriorPAD(const QString& municipio, const QString& catec) {
  if (municipio.toUpper() == u"SANTA CLARA DO SUL") return ZeroDireita(catec.left(15), 15);
  return NUMERICOTCE(QLatin1Char('0') + catec, 15);
}

// The calendar decides, leap years included: 29 for 2024, 28 for 2023. The year must be one that
// QDate accepts; the ledger mode checks this in anoExercicio first.
int UltimoDiaFevereiro(int ano) { return QDate(ano, 2, 1).daysInMonth(); }

// Example in group mode: " AND (TABEMPRESA.EMPRESA = 1) " becomes " AND (TABEMPRESA.EMPRESA = 1 OR
// TABEMPRESA.EMPRESA = 4) ". The added term must keep the spelling TABEMPRESA.EMPRESA, because
// sqlMovimentoBVMOVANT replaces exactly that text with its own column.
QString FiltroBVMOVANT(const QString& filtroEmpresa, const QString& municipio, bool modoGrupo) {
  if (!modoGrupo || !NumeraEmpenhoPorEntidade(municipio)) return filtroEmpresa;
  // The group's restriction is " AND (... OR ...)": entity 4 joins its alternatives.
  QString filtro = filtroEmpresa;
  while (filtro.endsWith(u' ')) filtro.chop(1);
  // Without a closing parenthesis there is no group to extend. An OR added at the end would then
  // stand beside the other AND conditions and widen the whole WHERE, so the filter goes back
  // untouched, trailing spaces included.
  if (!filtro.endsWith(u')')) return filtroEmpresa;
  filtro.chop(1);
  return filtro + QStringLiteral(" OR TABEMPRESA.EMPRESA = 4) ");
}

// ---- Queries ------------------------------------------------------------------------------

namespace {

// The choice's restriction on a previous-year table: its type and owner columns.
QString donoSQL(const ExecucaoPAD& ex) {
  // The kind goes into the SQL as text, so it is reduced to exactly "E" or "G" before use and
  // anything else stops the writer. The owner code is formatted from a number.
  const QString tipo = ex.ctx.TipoEntidade.trimmed().toUpper();
  if (tipo != u"E" && tipo != u"G")
    throw ErroConversao(QStringLiteral("Tipo de escolha inválido: ") + ex.ctx.TipoEntidade);
  return QStringLiteral("TIPO = '%1' AND CODENTGRP = %2").arg(tipo, QString::number(ex.ctx.CodGrpEnt));
}

// Turns the year of the run into a number and throws on text that is not one or lies outside 1 to
// 9999. The range keeps the dates built from it valid and their year at four digits.
int anoExercicio(const QString& ano) {
  bool ok = false;
  const int n = ano.trimmed().toInt(&ok);
  if (!ok || n < 1 || n > 9999) throw ErroConversao(QStringLiteral("Exercício inválido: ") + ano);
  return n;
}

// First and last day of each bimester of `ano`, as SQL date literal bodies.
std::array<std::pair<QString, QString>, 6> bimestres(int ano) {
  // The arguments are day, then month, the reverse of QDate's own order.
  const auto d = [ano](int dia, int mes) {
    return QDate(ano, mes, dia).toString(QStringLiteral("dd.MM.yyyy"));
  };
  // Only the first pair depends on the year, through the end of February: for 2024 it is
  // 01.01.2024 and 29.02.2024. The first day of pair 0 and the last day of pair 5 also serve as
  // the limits of the whole year in the ledger query.
  return {{{d(1, 1), d(UltimoDiaFevereiro(ano), 2)},
           {d(1, 3), d(30, 4)},
           {d(1, 5), d(30, 6)},
           {d(1, 7), d(31, 8)},
           {d(1, 9), d(31, 10)},
           {d(1, 11), d(31, 12)}}};
}

}  // namespace

QString sqlBrecAnt(const ExecucaoPAD& ex) {
  return QStringLiteral(R"(
SELECT CODRECEITA, CODORGAO, RECORCPERANT, RECREALPERANT, ESPECNATREC, TPNIVRECORC, NUMNIVRECORC,
  CARACPEC, FONTE_RECURSO, COMPLEMENTO_FONTE_RECURSO
FROM MAVIK_BREC_ANT
WHERE %1
ORDER BY CODRECEITA, CODORGAO, CARACPEC, COMPLEMENTO_RECURSO_VINCULADO, FONTE_RECURSO,
  COMPLEMENTO_FONTE_RECURSO)")
      .arg(donoSQL(ex));
}

// The twelve month columns must stay together and in calendar order, since REC_ANT looks up only
// the January one by name.
QString sqlRecAnt(const ExecucaoPAD& ex) {
  return QStringLiteral(R"(
SELECT CODRECEITA, CODORGAO, RECREALJANPERANT, RECREALFEVPERANT, RECREALMARPERANT, RECREALABRPERANT,
  RECREALMAIPERANT, RECREALJUNPERANT, RECREALJULPERANT, RECREALAGOPERANT, RECREALSETPERANT,
  RECREALOUTPERANT, RECREALNOVPERANT, RECREALDEZPERANT, CARACPEC, CODRECVINC, FONTE_RECURSO,
  COMPLEMENTO_FONTE_RECURSO
FROM MAVIK_REC_ANT
WHERE %1
ORDER BY CODRECEITA, CODORGAO, CARACPEC, CODRECVINC, COMPLEMENTO_RECURSO_VINCULADO, FONTE_RECURSO,
  COMPLEMENTO_FONTE_RECURSO)")
      .arg(donoSQL(ex));
}

QString sqlBverAnt(const ExecucaoPAD& ex) {
  return QStringLiteral(R"(
SELECT CODRECEITA, CODORGAO, SALANTCDEV, SALANTCCRED, MOVCDEB, MOVCCRED, SALATUCDEV, SALATUCCRED,
  ESPECCONTABAL, TPNIVCONTA, NUMNIVCONTA, ESCRITURACAO, NATINFORMACAO, INDSUPFIN
FROM MAVIK_BVER_ANT
WHERE %1
ORDER BY CODRECEITA, CODORGAO)")
      .arg(donoSQL(ex));
}

// The twelve amounts alternate debit and credit from the first bimester to the sixth, the order in
// which LinhaBVMOVANT writes them. BVMOVANT_Tabela finds only the first by name and counts on from
// there.
QString sqlBvmovAnt(const ExecucaoPAD& ex) {
  return QStringLiteral(R"(
SELECT CODRECEITA, CODORGAO, MOVDEBPRIBIM, MOVCREPRIBIM, MOVDEBSEGBIM, MOVCRESEGBIM, MOVDEBTERBIM,
  MOVCRETERBIM, MOVDEBQUABIM, MOVCREQUABIM, MOVDEBQUIBIM, MOVCREQUIBIM, MOVDEBSEXBIM, MOVCRESEXBIM
FROM MAVIK_BVMOVANT
WHERE %1
ORDER BY CODRECEITA, CODORGAO)")
      .arg(donoSQL(ex));
}

// Stored rows with the same classification, source and complement are added together, so each such
// combination gives one line of the file.
QString sqlBrubAnt(const ExecucaoPAD& ex) {
  QString somas;
  // Makes 18 columns: the six bimesters of EMP, then of LIQ, then of PAGO. BRUB_ANT relies on this
  // order to read them and to name a column in its error text. Each piece starts with its own
  // comma, which is why the SELECT below has none before the place where they go in.
  for (const char* tipo : {"EMP", "LIQ", "PAGO"})
    for (int b = 1; b <= 6; ++b)
      somas += QStringLiteral(",\n  SUM(%1ANTBIM%2) AS %1ANTBIM%2").arg(QLatin1String(tipo)).arg(b);
  return QStringLiteral(R"(
SELECT ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, RECURSO,
  COMPLEMENTO_RECURSO_VINCULADO, FONTE_RECURSO, COMPLEMENTO_FONTE_RECURSO%1
FROM MAVIK_BRUB_ANT
WHERE %2
GROUP BY ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, RECURSO,
  COMPLEMENTO_RECURSO_VINCULADO, FONTE_RECURSO, COMPLEMENTO_FONTE_RECURSO
ORDER BY ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, RECURSO,
  COMPLEMENTO_RECURSO_VINCULADO, FONTE_RECURSO, COMPLEMENTO_FONTE_RECURSO)")
      .arg(somas, donoSQL(ex));
}

// Reads the whole chart, with no owner condition and no order: the ledger writer sorts the
// accounts itself. N1 to N10 must stay adjacent because they are read by offset from N1.
QString sqlPlanoBVMOVANT() {
  return QStringLiteral(R"(
SELECT C.BALCO, C.TIPO, C.N1, C.N2, C.N3, C.N4, C.N5, C.N6, C.N7, C.N8, C.N9, C.N10
FROM CONPLA_TCE C)");
}

// Only the postings of the chart's accounts count (the join). The entity table is joined
// for the unit only: a posting whose entity has no row still counts in its synthetic
// accounts, never on an analytic line (COM_ENTIDADE 0).
QString sqlMovimentoBVMOVANT(int ano, const QString& filtro) {
  // One query returns all the sums, one row per entity flag, unit and account, by testing the
  // entry kind and the date inside each SUM. Entries with IE up to 1 are openings and never enter
  // a bimester's debit or credit; those with IE above 1 do, according to their date. A null amount
  // counts as zero.
  const auto b = bimestres(ano);
  const auto no = [&b](int i) {
    return QStringLiteral("Z.DATAE BETWEEN '%1' AND '%2'")
        .arg(DataSQL(b[size_t(i)].first), DataSQL(b[size_t(i)].second));
  };
  QString somas = QStringLiteral(R"(
  SUM(CASE WHEN Z.IE <= 1 THEN COALESCE(Z.DEBIT, 0) ELSE 0 END) AS ABERTURA_DEBITO,
  SUM(CASE WHEN Z.IE <= 1 THEN COALESCE(Z.CREDI, 0) ELSE 0 END) AS ABERTURA_CREDITO,
  SUM(CASE WHEN Z.IE <= 1 AND %1 THEN COALESCE(Z.DEBIT, 0) ELSE 0 END) AS ABERTURA_BIM1_DEBITO,
  SUM(CASE WHEN Z.IE <= 1 AND %1 THEN COALESCE(Z.CREDI, 0) ELSE 0 END) AS ABERTURA_BIM1_CREDITO)")
                      .arg(no(0));
  // Adds DEBITO1, CREDITO1 up to DEBITO6, CREDITO6, side by side, so that the reader can walk them
  // as twelve consecutive columns.
  for (int i = 0; i < 6; ++i)
    somas += QStringLiteral(R"(,
  SUM(CASE WHEN Z.IE > 1 AND %1 THEN COALESCE(Z.DEBIT, 0) ELSE 0 END) AS DEBITO%2,
  SUM(CASE WHEN Z.IE > 1 AND %1 THEN COALESCE(Z.CREDI, 0) ELSE 0 END) AS CREDITO%2)")
                 .arg(no(i))
                 .arg(i + 1);
  // Opening entries pass whatever their date, the others only within the year. The entity filter
  // is moved from TABEMPRESA.EMPRESA to Z.UG for two reasons: the table is known here only by its
  // alias T, and a condition on T would drop the postings whose entity has no row, undoing the
  // LEFT JOIN.
  return QStringLiteral(R"(
SELECT CASE WHEN T.EMPRESA IS NULL THEN 0 ELSE 1 END AS COM_ENTIDADE, T.TIPO_TCE4 AS UNIDADE, Z.BALCO,%1
FROM CONDIA_TCE Z
JOIN CONPLA_TCE C ON C.BALCO = Z.BALCO
LEFT JOIN TABEMPRESA T ON T.EMPRESA = Z.UG
WHERE (Z.IE <= 1 OR Z.DATAE BETWEEN '%2' AND '%3') %4
GROUP BY 1, 2, 3)")
      .arg(somas, DataSQL(b[0].first), DataSQL(b[5].second),
           QString(filtro).replace(QStringLiteral("TABEMPRESA.EMPRESA"), QStringLiteral("Z.UG"),
                                   Qt::CaseInsensitive));
}

// ---- Writers ------------------------------------------------------------------------------

namespace {

// N(w) of a stored code (null: w zeros).
QString codigo(const CursorFB& q, int coluna, int w) {
  return NUMERICOTCE(q.textoOuVazio(coluna).trimmed(), w);
}
QString s13(const CursorFB& q, int coluna) { return ValorSinalizadoPAD(q.valor(coluna), 13); }

const QString kZeros4 = QStringLiteral("0000");

}  // namespace

// The field widths add up to the 242 characters reserved: 24 of codes, 26 of amounts, 4 zeros, 170
// of description, 6 of level and characteristic fields, 4 zeros and 8 of source and complement. A
// changed width shifts every field after it.
void BREC_ANT(ExecucaoPAD& ex) {
  avisarGeracaoPAD(QStringLiteral("BREC_ANT"));
  ArquivoPAD arquivo(ex.ctx, QStringLiteral("BREC_ANT"));
  CursorFB q(ex.conexao, sqlBrecAnt(ex));
  const int cod = q.colunaExigida("CODRECEITA"), org = q.colunaExigida("CODORGAO"),
            orc = q.colunaExigida("RECORCPERANT"), real = q.colunaExigida("RECREALPERANT"),
            esp = q.colunaExigida("ESPECNATREC"), tpn = q.colunaExigida("TPNIVRECORC"),
            numn = q.colunaExigida("NUMNIVRECORC"), carac = q.colunaExigida("CARACPEC"),
            fonte = q.colunaExigida("FONTE_RECURSO"), compl_ = q.colunaExigida("COMPLEMENTO_FONTE_RECURSO");
  while (q.proxima()) {
    QString l;
    l.reserve(242);
    l += codigo(q, cod, 20);
    l += codigo(q, org, 4);
    l += s13(q, orc);
    l += s13(q, real);
    l += kZeros4;
    l += EspacoDireita(170, q.textoOuVazio(esp));
    // These three go through CampoArmazenadoPAD because they may hold something other than digits:
    // a level "5" becomes "05", while a text value keeps its characters and is filled with spaces.
    l += CampoArmazenadoPAD(q.textoOuVazio(tpn), 1);
    l += CampoArmazenadoPAD(q.textoOuVazio(numn), 2);
    l += CampoArmazenadoPAD(q.textoOuVazio(carac), 3);
    l += kZeros4;
    l += codigo(q, fonte, 4);
    l += codigo(q, compl_, 4);
    arquivo.gravar(l);
  }
  arquivo.fechar();
}

void REC_ANT(ExecucaoPAD& ex) {
  avisarGeracaoPAD(QStringLiteral("REC_ANT"));
  ArquivoPAD arquivo(ex.ctx, QStringLiteral("REC_ANT"));
  CursorFB q(ex.conexao, sqlRecAnt(ex));
  const int cod = q.colunaExigida("CODRECEITA"), org = q.colunaExigida("CODORGAO"),
            jan = q.colunaExigida("RECREALJANPERANT"), carac = q.colunaExigida("CARACPEC"),
            vinc = q.colunaExigida("CODRECVINC"), fonte = q.colunaExigida("FONTE_RECURSO"),
            compl_ = q.colunaExigida("COMPLEMENTO_FONTE_RECURSO");
  while (q.proxima()) {
    QString l;
    l.reserve(199);
    l += codigo(q, cod, 20);
    l += codigo(q, org, 4);
    for (int m = 0; m < 12; ++m) l += s13(q, jan + m);  // January to December, in the SELECT's order
    l += CampoArmazenadoPAD(q.textoOuVazio(carac), 3);
    l += CampoArmazenadoPAD(q.textoOuVazio(vinc), 4);
    l += kZeros4;
    l += codigo(q, fonte, 4);
    l += codigo(q, compl_, 4);
    arquivo.gravar(l);
  }
  arquivo.fechar();
}

// The line is built in three parts: 40 characters of classification, 18 amounts of 11 (198) and 12
// characters of complements and source, 250 in all. The middle part decides whether the line is
// written at all.
void BRUB_ANT(ExecucaoPAD& ex) {
  avisarGeracaoPAD(QStringLiteral("BRUB_ANT"));
  ArquivoPAD arquivo(ex.ctx, QStringLiteral("BRUB_ANT"));
  CursorFB q(ex.conexao, sqlBrubAnt(ex));
  const int orgao = q.colunaExigida("ORGAO"), unidade = q.colunaExigida("UNIDADE"),
            funcao = q.colunaExigida("FUNCAO"), subfuncao = q.colunaExigida("SUBFUNCAO"),
            programa = q.colunaExigida("PROGRAMA"), projativ = q.colunaExigida("PROJATIV"),
            catec = q.colunaExigida("CATEC"), recurso = q.colunaExigida("RECURSO"),
            crv = q.colunaExigida("COMPLEMENTO_RECURSO_VINCULADO"), fonte = q.colunaExigida("FONTE_RECURSO"),
            cfr = q.colunaExigida("COMPLEMENTO_FONTE_RECURSO"), emp1 = q.colunaExigida("EMPANTBIM1");
  while (q.proxima()) {
    QString l;
    l.reserve(250);
    l += codigo(q, orgao, 2);
    l += codigo(q, unidade, 2);
    l += codigo(q, funcao, 2);
    l += codigo(q, subfuncao, 3);
    l += codigo(q, programa, 4);
    l += QStringLiteral("000");
    l += codigo(q, projativ, 5);
    l += CatecAnteriorPAD(ex.parametros.municipio, q.textoOuVazio(catec).trimmed());
    l += codigo(q, recurso, 4);
    // Committed, liquidated, paid; bimesters 1 to 6. S11 would keep only the rightmost
    // digits of an amount too large for it: such a line is logged and left out, never
    // written with a wrong figure.
    QStringList grandes;
    // The loop goes on after an amount that does not fit, so that one log entry names all of them.
    // For i = 13 the name is PAGOANTBIM2, as 13 % 6 + 1 = 2.
    for (int i = 0; i < 18; ++i) {
      const Valor v = q.valor(emp1 + i);
      if (!CabeSinalizadoPAD(v, 11))
        grandes << QStringLiteral("%1ANTBIM%2 %3")
                       .arg(QLatin1String(i < 6    ? "EMP"
                                          : i < 12 ? "LIQ"
                                                   : "PAGO"))
                       .arg(i % 6 + 1)
                       .arg(v.arredondado(2).texto(2, QLatin1Char(',')));
      else
        l += ValorSinalizadoPAD(v, 11);
    }
    // By now the line may lack some amounts and be shorter than it should, but its first 40
    // characters were complete before the loop, so they still identify the budget line in the log.
    if (!grandes.isEmpty()) {
      ex.erros.RegistraErro(
          QStringLiteral("BRUB_01"), QStringLiteral("BRUB_ANT"), QStringLiteral("Dotação: ") + l.left(40),
          QStringLiteral("Valor maior que o campo de 11 posições do arquivo: ") +
              grandes.join(QStringLiteral("; ")),
          QStringLiteral("A linha não foi gravada. Confira os valores do ano anterior importados para esta "
                         "dotação (Arquivos Auxiliares >> Ano Anterior)."));
      continue;
    }
    l += codigo(q, crv, 4);
    l += codigo(q, fonte, 4);
    l += codigo(q, cfr, 4);
    arquivo.gravar(l);
  }
  arquivo.fechar();
}

// Opening and closing balances are netted, while the movement between them keeps its full debit
// and credit. A stored opening of 150,00 debit and 100,00 credit is written as 50,00 debit and
// zero credit.
void BVER_ANT(ExecucaoPAD& ex) {
  avisarGeracaoPAD(QStringLiteral("BVER_ANT"));
  ArquivoPAD arquivo(ex.ctx, QStringLiteral("BVER_ANT"));
  CursorFB q(ex.conexao, sqlBverAnt(ex));
  const int cod = q.colunaExigida("CODRECEITA"), org = q.colunaExigida("CODORGAO"),
            sad = q.colunaExigida("SALANTCDEV"), sac = q.colunaExigida("SALANTCCRED"),
            md = q.colunaExigida("MOVCDEB"), mc = q.colunaExigida("MOVCCRED"),
            sfd = q.colunaExigida("SALATUCDEV"), sfc = q.colunaExigida("SALATUCCRED"),
            esp = q.colunaExigida("ESPECCONTABAL"), tpn = q.colunaExigida("TPNIVCONTA"),
            numn = q.colunaExigida("NUMNIVCONTA"), escr = q.colunaExigida("ESCRITURACAO"),
            nat = q.colunaExigida("NATINFORMACAO"), ind = q.colunaExigida("INDSUPFIN");
  while (q.proxima()) {
    // Each balance netted on its larger side (equal sides: two zero fields).
    const SaldoRazao abertura = LadosDoSaldo(q.valor(sad), q.valor(sac));
    const SaldoRazao fechamento = LadosDoSaldo(q.valor(sfd), q.valor(sfc));
    QString l;
    l.reserve(257);
    l += codigo(q, cod, 20);
    l += codigo(q, org, 4);
    l += ValorPAD(abertura.debito);
    l += ValorPAD(abertura.credito);
    l += s13(q, md);
    l += s13(q, mc);
    l += ValorPAD(fechamento.debito);
    l += ValorPAD(fechamento.credito);
    // A line break inside the account's description would split the record into two lines of the
    // file, so breaks become spaces before the text is set to its width.
    l += EspacoDireita(148, TrocaQuebraLinha(q.textoOuVazio(esp), QStringLiteral(" ")));
    // Here a short value is filled with spaces even when it is a digit: a level "5" is written as
    // "5" and a space, unlike the "05" of BREC_ANT.
    l += EspacoDireita(1, q.textoOuVazio(tpn));
    l += EspacoDireita(2, q.textoOuVazio(numn));
    l += u' ';
    l += EspacoDireita(1, q.textoOuVazio(escr));
    l += EspacoDireita(1, q.textoOuVazio(nat));
    l += EspacoDireita(1, q.textoOuVazio(ind));
    arquivo.gravar(l);
  }
  arquivo.fechar();
}

namespace {

// The sums of a set of postings: the opening entries whatever their date and those of
// bimester 1 (a line is written when any of its sums is not zero), and the debit and
// credit of each bimester.
struct MovimentoBimestral {
  // The four opening sums never reach the file; they only help decide whether a line is written.
  // The member order matters, because the ledger writer fills the struct by position.
  Valor aberturaDebito, aberturaCredito, aberturaBim1Debito, aberturaBim1Credito;
  std::array<Valor, 12> bimestres;  // debit 1, credit 1, ..., debit 6, credit 6

  // Adds every sum, openings included, so that a total rolled up from several accounts can be
  // tested in the same way as a single one.
  MovimentoBimestral& operator+=(const MovimentoBimestral& o) {
    aberturaDebito += o.aberturaDebito;
    aberturaCredito += o.aberturaCredito;
    aberturaBim1Debito += o.aberturaBim1Debito;
    aberturaBim1Credito += o.aberturaBim1Credito;
    for (size_t i = 0; i < bimestres.size(); ++i) bimestres[i] += o.bimestres[i];
    return *this;
  }
  // Tests each of the twelve amounts by itself: a debit of 10 and a credit of 10 in one bimester
  // are not zero movement. The openings are left out because the two callers test different ones.
  bool movimentoZerado() const {
    return std::all_of(bimestres.begin(), bimestres.end(), [](Valor v) { return v.ehZero(); });
  }
};

// One account of the chart. The type is compared with "S" for the synthetic lines and "A" for the
// analytic ones; each level holds the full code of the account at that level, which is why it can
// be compared with the account's own code.
struct ContaBVMOVANT {
  QString balco, tipo;
  std::array<QString, 10> nivel;  // N1 to N10, trimmed, empty for null
};

// The 180-character record: the account, the unit and the twelve bimester amounts, signed
// as in BVMOVANT.TXT, so that a negative bimester comes back negative next year.
QString LinhaBVMOVANT(const QString& conta, const QString& unidade, const std::array<Valor, 12>& v) {
  // The lengths are 20 + 4 + 12 x 13 = 180. Both modes of BVMOVANT write through here, so the file
  // computed from the ledger and the one copied from the table share one layout.
  QString l;
  l.reserve(180);
  l += NUMERICOTCE(conta, 20);
  l += NUMERICOTCE(unidade, 4);
  for (Valor x : v) l += ValorSinalizadoPAD(x, 13);
  return l;
}

// Works in three stages: load the chart, add the postings to their accounts, then roll the
// accounts up and write. The file has the synthetic accounts first, level by level, and after them
// the analytic lines by account and unit.
void BVMOVANT_Razao(ExecucaoPAD& ex, ArquivoPAD& arquivo) {
  const int ano = anoExercicio(ex.ctx.ANO);
  const QString filtro =
      FiltroBVMOVANT(ex.ctx.FILTRO_EMPRESA, ex.parametros.municipio, ex.ctx.TipoEntidade.trimmed() == u"G");

  std::vector<ContaBVMOVANT> plano;
  std::unordered_map<QString, size_t> porCodigo;
  {
    CursorFB q(ex.conexao, sqlPlanoBVMOVANT());
    const int balco = q.colunaExigida("BALCO"), tipo = q.colunaExigida("TIPO"), n1 = q.colunaExigida("N1");
    while (q.proxima()) {
      ContaBVMOVANT c;
      c.balco = q.textoOuVazio(balco).trimmed();
      c.tipo = q.textoOuVazio(tipo).trimmed();
      for (int k = 0; k < 10; ++k) c.nivel[size_t(k)] = q.textoOuVazio(n1 + k).trimmed();
      // The size before the push is the position the account is about to take, so this line must
      // come before push_back, which also empties c. If a code appears twice, emplace keeps the
      // first position.
      porCodigo.emplace(c.balco, plano.size());
      plano.push_back(std::move(c));
    }
  }

  // One pass over the postings: per account for the synthetic levels, per (unit, account)
  // for the analytic lines.
  std::vector<MovimentoBimestral> porConta(plano.size());
  std::map<std::pair<QString, QString>, MovimentoBimestral> analiticas;  // (account, unit)
  {
    CursorFB q(ex.conexao, sqlMovimentoBVMOVANT(ano, filtro));
    const int comEntidade = q.colunaExigida("COM_ENTIDADE"), unidade = q.colunaExigida("UNIDADE"),
              balco = q.colunaExigida("BALCO"), ad = q.colunaExigida("ABERTURA_DEBITO"),
              ac = q.colunaExigida("ABERTURA_CREDITO"), a1d = q.colunaExigida("ABERTURA_BIM1_DEBITO"),
              a1c = q.colunaExigida("ABERTURA_BIM1_CREDITO"), d1 = q.colunaExigida("DEBITO1");
    while (q.proxima()) {
      const auto it = porCodigo.find(q.textoOuVazio(balco).trimmed());
      if (it == porCodigo.end()) continue;
      MovimentoBimestral m{q.valor(ad), q.valor(ac), q.valor(a1d), q.valor(a1c), {}};
      for (int i = 0; i < 12; ++i) m.bimestres[size_t(i)] = q.valor(d1 + i);  // DEBITO1, CREDITO1, ...
      // Added before the test below, so that a posting without an entity row, or on an account
      // that is not analytic, still counts in the synthetic totals.
      porConta[it->second] += m;
      if (q.inteiro(comEntidade) == 0 || plano[it->second].tipo != u"A") continue;
      // The unit is formatted before it becomes part of the key, so units that give the same four
      // characters share one line. The map's order by account and then unit is the order of these
      // lines in the file.
      analiticas[{plano[it->second].balco, NUMERICOTCE(q.textoOuVazio(unidade).trimmed(), 4)}] += m;
    }
  }

  // Adds each account to the code it names at every level. An account 111 with N1 = 100, N2 = 110
  // and N3 = 111 counts once in each of 100, 110 and 111, in three separate maps, so that no level
  // counts it twice.
  std::array<std::unordered_map<QString, MovimentoBimestral>, 10> porNivel;
  for (size_t i = 0; i < plano.size(); ++i)
    for (size_t k = 0; k < 10; ++k)
      if (!plano[i].nivel[k].isEmpty()) porNivel[k][plano[i].nivel[k]] += porConta[i];

  const QString z4 = QStringLiteral("0000");
  for (size_t k = 0; k < 10; ++k) {
    // The synthetic accounts of level k, in code order.
    std::vector<const ContaBVMOVANT*> doNivel;
    for (const ContaBVMOVANT& c : plano) {
      // An account is written at the level that bears its own code. If 110 has N1 = 100, N2 = 110
      // and N3 = 110, it is taken at N2; at N3 the code equals that of the level above and the
      // next test skips it, which avoids a repeated line.
      if (c.tipo != u"S" || c.nivel[k].isEmpty() || c.balco != c.nivel[k]) continue;
      if (k > 0 && (c.nivel[k - 1].isEmpty() || c.nivel[k] == c.nivel[k - 1])) continue;
      doNivel.push_back(&c);
    }
    // The chart was read without an order, so the sort fixes the sequence in the file. The
    // pointers stay valid because the chart no longer grows at this stage.
    std::sort(doNivel.begin(), doNivel.end(),
              [](const ContaBVMOVANT* a, const ContaBVMOVANT* b) { return a->balco < b->balco; });
    for (const ContaBVMOVANT* c : doNivel) {
      const auto it = porNivel[k].find(c->nivel[k]);
      if (it == porNivel[k].end()) continue;
      const MovimentoBimestral& m = it->second;
      // Of the opening entries only those of bimester 1 count here.
      if (m.movimentoZerado() && m.aberturaBim1Debito.ehZero() && m.aberturaBim1Credito.ehZero()) continue;
      arquivo.gravar(LinhaBVMOVANT(c->balco, z4, m.bimestres));
    }
  }
  for (const auto& [chave, m] : analiticas) {
    // Unlike the synthetic lines, an opening entry of any date is enough here. An account whose
    // only sum is an opening dated outside January and February is therefore written, with twelve
    // zero amounts.
    if (m.movimentoZerado() && m.aberturaDebito.ehZero() && m.aberturaCredito.ehZero()) continue;
    arquivo.gravar(LinhaBVMOVANT(chave.first, chave.second, m.bimestres));
  }
}

// Copies the stored rows one to one: there is no adding up and no test for zero, so a row with
// twelve zero amounts is written too.
void BVMOVANT_Tabela(ExecucaoPAD& ex, ArquivoPAD& arquivo) {
  CursorFB q(ex.conexao, sqlBvmovAnt(ex));
  const int cod = q.colunaExigida("CODRECEITA"), org = q.colunaExigida("CODORGAO"),
            d1 = q.colunaExigida("MOVDEBPRIBIM");
  while (q.proxima()) {
    std::array<Valor, 12> v;
    for (int i = 0; i < 12; ++i) v[size_t(i)] = q.valor(d1 + i);
    arquivo.gravar(LinhaBVMOVANT(q.textoOuVazio(cod).trimmed(), q.textoOuVazio(org).trimmed(), v));
  }
}

}  // namespace

void BVMOVANT(ExecucaoPAD& ex, int opcao) {
  // Checked before the notice and before the file object exists, so that a run with the option off
  // leaves no trace of this file.
  if (!ex.ctx.ImpArqAntTabela) return;
  avisarGeracaoPAD(QStringLiteral("BVMOVANT"));
  // The year in the name keeps the file computed for next year apart from the BVMOVANT file of the
  // current delivery. Both are opened under the same BVMOVANT token; only the path differs.
  const QString nome =
      opcao == 1 ? QStringLiteral("BVMOVANT_") + ex.ctx.ANO.trimmed() : QStringLiteral("BVMOVANT");
  ArquivoPAD arquivo(ex.ctx, QStringLiteral("BVMOVANT"), ex.ctx.arquivo(nome));
  if (opcao == 1)
    BVMOVANT_Razao(ex, arquivo);
  else if (opcao == 2)
    BVMOVANT_Tabela(ex, arquivo);
  // Closed before the message, so the user is told of success only once the file is finished.
  arquivo.fechar();
  if (opcao == 1)
    Mensagem(QStringLiteral("Arquivo : ") + arquivo.nome() + QStringLiteral(", gerado com sucesso!"),
             TipoMensagem::Informacao);
}

void BVMOVANT_ANTERIOR(ExecucaoPAD& ex) { BVMOVANT(ex, 2); }

}  // namespace mavik
