/*
 * Writes the two revenue files: BAL_REC, a balance per code for the whole period, and RECEITA,
 * collections by month with forecasts by two-month span. Both load the code table, build the
 * existence test from receipts, forecasts and alterations, then read the rows of the revenue and
 * deduction procedures. Each row is spread over its ancestor codes and summed in ordered maps
 * whose keys are already in printed form, so map order is file order. Synthetic codes take net
 * figures; analytic ones take gross figures per unit, source and complement, with deductions on
 * lines of their own.
 */
#include "pad/EscritoresReceita.h"

#include "app/banco/ConexaoFB.h"
#include "app/banco/CursorFB.h"
#include "app/erros/Erros.h"
#include "app/texto/FuncoesTexto.h"
#include "pad/ArquivoPAD.h"
#include "pad/CamposDespesa.h"
#include "pad/SqlReceita.h"

#include <QHash>
#include <QMap>
#include <QVector>
#include <array>
#include <map>
#include <tuple>

namespace mavik {

namespace {

// Suffixes of the forecast columns. sqlReceitaNivel builds its column list from them and lerLinhas
// finds the columns by them, so the two stay in step through this array; index 0 is January.
const char* const kMesesProcedimento[12] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                            "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};

// Characters of a code that its ancestor at level k keeps (the rest of the mask is zeros).
constexpr int kLarguraNivel[11] = {1, 2, 3, 4, 7, 9, 11, 14, 17, 20, 23};

// A level outside 1 to 11, such as 0 or 12, reads as 11, which keeps the index into kLarguraNivel
// within its 11 entries.
int nivelValido(int nivel) { return nivel >= 1 && nivel <= 11 ? nivel : 11; }

// A period date as the procedures take it.
QString dataProcedimento(QDate d) {
  // The text goes into the SQL between quotes, and toString gives an empty string for an invalid
  // QDate, so the run stops here instead of sending an empty date.
  if (!d.isValid()) throw ErroConversao(QStringLiteral("Data inválida no período da receita."));
  return d.toString(QStringLiteral("dd.MM.yyyy"));
}

}  // namespace

// ---- SQL ------------------------------------------------------------------------------

QString sqlReceitaNivel(const ExecucaoPAD& ex, bool deducoes, QDate de, QDate ate) {
  // The two forms differ in the procedure called and in CODRE_REF. The revenue form returns a null
  // under that name, so lerLinhas can read both with one set of columns.
  QString colunas;
  for (int k = 1; k <= 11; ++k) colunas += QStringLiteral("  R.N%1,\n").arg(k);
  for (const char* m : kMesesProcedimento)
    colunas += QStringLiteral("  R.PREV_INICIAL_%1, R.PREV_ALT_%1,\n").arg(QLatin1String(m));
  // One arg call fills all six markers, so a "%" followed by a digit inside an inserted text is
  // not taken for a marker, as it would be with chained calls. RECDIS supplies unit, source and
  // complement and carries the entity filter; being an inner join, it drops a row whose FICHA it
  // lacks.
  return QStringLiteral(R"(
SELECT
  R.FICHA,
%1  R.ORCADA_INICIAL, R.ORCADA_INICIAL_LIQUIDO, R.ORCADA_ATUAL, R.ORCADA_ATUAL_LIQUIDO,
  R.ANTERIOR, R.MES_SEM_ANU, R.MES, R.MES_LIQUIDO, R.ATUAL,
  %2 AS CODRE_REF,
  D.TIPO_TCE, D.FONTE_STN, D.COMPFR_STN
FROM %3('%4', '%5') R
JOIN RECDIS D ON D.FICHA = R.FICHA
WHERE 1 = 1 %6
ORDER BY R.FICHA)")
      .arg(colunas, deducoes ? QStringLiteral("R.CODRE_REF") : QStringLiteral("CAST(NULL AS VARCHAR(25))"),
           deducoes ? QStringLiteral("RECEITA_NIVEL_DEDUCOES_TCE") : QStringLiteral("RECEITA_NIVEL"),
           dataProcedimento(de), dataProcedimento(ate),
           FiltroEmpresaAlias(ex.ctx.FILTRO_EMPRESA, QStringLiteral("D")));
}

QString sqlTabelaReceita() {
  // lerTabela reads these columns by position, so their order here must match its indexes 0 to 3.
  return QStringLiteral("SELECT CODRE, NOMRE, TIPO, NIVEL FROM RECTAB ORDER BY CODRE");
}

// Receipts are counted, not summed: postings of 100.00 and -100.00 under one code give 2, where a
// sum would give zero. The dates have an upper limit, the end of the period, and no lower one.
QString sqlLancamentosReceita(const ExecucaoPAD& ex) {
  return QStringLiteral(R"(
SELECT D.CODRE, COUNT(*) AS TOTAL
FROM RECEIT R
JOIN RECDIS D ON D.FICHA = R.FICHA
WHERE R.VAREC <> 0.00 AND R.DTREC <= '%1' %2
GROUP BY D.CODRE)")
      .arg(DataSQL(ex.ctx.sDtFim), FiltroEmpresaAlias(ex.ctx.FILTRO_EMPRESA, QStringLiteral("D")));
}

// The code comes from RECORC, while RECDIS is joined for the entity filter. There is no date
// condition, so forecasts count whatever part of the year they belong to.
QString sqlPrevisoesReceita(const ExecucaoPAD& ex) {
  return QStringLiteral(R"(
SELECT O.CODRE, SUM(COALESCE(P.TOTAL, 0)) AS TOTAL
FROM PREREC P
JOIN RECORC O ON O.FICHARECORC = P.FICHARECORC
JOIN RECDIS D ON D.FICHA = P.FICHA
WHERE 1 = 1 %1
GROUP BY O.CODRE)")
      .arg(FiltroEmpresaAlias(ex.ctx.FILTRO_EMPRESA, QStringLiteral("D")));
}

// Like the forecasts, taken without a date condition. The code is in column 0 and the total in
// column 1, the positions ExistenciaReceita reads for both queries.
QString sqlAlteracoesReceita(const ExecucaoPAD& ex) {
  return QStringLiteral(R"(
SELECT D.CODRE, SUM(COALESCE(A.VALOR, 0)) AS TOTAL
FROM RECALP A
JOIN RECDIS D ON D.FICHA = A.FICHA
WHERE 1 = 1 %1
GROUP BY D.CODRE)")
      .arg(FiltroEmpresaAlias(ex.ctx.FILTRO_EMPRESA, QStringLiteral("D")));
}

// Works on the deduction line's own code, not on its ancestors. A code starting with 951 matches
// "95" and gives "105"; one starting with 94, or an empty one, matches nothing and gives "000",
// the value the callers also write on plain revenue lines.
QString TipoDeducaoReceita(const QString& codreRef) {
  const QString c = codreRef.trimmed();
  if (c.startsWith(QStringLiteral("991"))) return QStringLiteral("109");
  static const std::array<std::pair<const char*, const char*>, 6> kTipos{
      {{"91", "101"}, {"92", "102"}, {"93", "103"}, {"95", "105"}, {"96", "106"}, {"98", "108"}}};
  for (const auto& [prefixo, tipo] : kTipos)
    if (c.startsWith(QLatin1String(prefixo))) return QString::fromLatin1(tipo);
  return QStringLiteral("000");
}

namespace {

// ---- What the files read ---------------------------------------------------------------

struct CodigoReceita {
  QString nome;
  QString tipo;  // "S" or "A"
  // Also what a lookup with value() returns for a code outside the table, along with an empty name
  // and type.
  int nivel = 11;
};
using TabelaReceita = QHash<QString, CodigoReceita>;

// Codes are trimmed like the ancestors in LinhaNivel, and the type is put in capitals because
// codigosDaLinha compares it exactly with "S" and "A". If a code repeats, insert keeps the last
// row read.
TabelaReceita lerTabela(ConexaoFB& conexao) {
  TabelaReceita t;
  CursorFB q(conexao, sqlTabelaReceita());
  while (q.proxima())
    t.insert(q.texto(0).trimmed(), {q.texto(1).trimmed(), q.texto(2).trimmed().toUpper(),
                                    nivelValido(static_cast<int>(q.inteiro(3)))});
  return t;
}

// One row of a revenue procedure with its budget line's unit and source, the three
// already in the form the files print them (N(4)), so that lines that print alike are
// one line.
struct LinhaNivel {
  std::array<QString, 11> n;  // ancestors, trimmed
  QString codreRef;           // the deduction line's own code (deduction rows)
  QString uniorcam, fonte, complemento;
  // The Liquido figures feed the synthetic lines, the others the analytic and deduction lines.
  // anterior, atual and mesSemAnu are not printed: they serve the tests for figures, and mesSemAnu
  // also the existence sums of RECEITA.
  Valor orcadaInicial, orcadaInicialLiquido, orcadaAtual, orcadaAtualLiquido, anterior, mesSemAnu, mes,
      mesLiquido, atual;
  std::array<Valor, 12> prevInicial, prevAlt;

  // The forecast in force for month `mes`, 1 to 12, not checked here: an initial 100.00 with an
  // alteration of -20.00 gives 80.00.
  Valor prevista(int mes) const { return prevInicial[mes - 1] + prevAlt[mes - 1]; }
};

// A blank value goes in as "0000", which is how acumular later recognises a line without a court
// unit.
QString campoQuatro(const QString& valor) {
  const QString v = valor.trimmed();
  return NUMERICOTCE(v.isEmpty() ? QStringLiteral("0000") : v, 4);
}

// Runs one procedure for a date range and returns its rows in memory, so the cursor is gone before
// the caller works on them. Column positions are looked up by name once, ahead of the loop.
QVector<LinhaNivel> lerLinhas(ExecucaoPAD& ex, bool deducoes, QDate de, QDate ate) {
  CursorFB q(ex.conexao, sqlReceitaNivel(ex, deducoes, de, ate));
  std::array<int, 11> cn{};
  for (int k = 0; k < 11; ++k) cn[k] = q.colunaExigida(QStringLiteral("N%1").arg(k + 1));
  std::array<int, 12> ci{}, ca{};
  for (int m = 0; m < 12; ++m) {
    ci[m] = q.colunaExigida(QStringLiteral("PREV_INICIAL_") + QLatin1String(kMesesProcedimento[m]));
    ca[m] = q.colunaExigida(QStringLiteral("PREV_ALT_") + QLatin1String(kMesesProcedimento[m]));
  }
  const int cOi = q.colunaExigida(QStringLiteral("ORCADA_INICIAL")),
            cOil = q.colunaExigida(QStringLiteral("ORCADA_INICIAL_LIQUIDO")),
            cOa = q.colunaExigida(QStringLiteral("ORCADA_ATUAL")),
            cOal = q.colunaExigida(QStringLiteral("ORCADA_ATUAL_LIQUIDO")),
            cAnt = q.colunaExigida(QStringLiteral("ANTERIOR")),
            cMsa = q.colunaExigida(QStringLiteral("MES_SEM_ANU")),
            cMes = q.colunaExigida(QStringLiteral("MES")),
            cMl = q.colunaExigida(QStringLiteral("MES_LIQUIDO")),
            cAtual = q.colunaExigida(QStringLiteral("ATUAL")),
            cRef = q.colunaExigida(QStringLiteral("CODRE_REF")),
            cUni = q.colunaExigida(QStringLiteral("TIPO_TCE")),
            cFonte = q.colunaExigida(QStringLiteral("FONTE_STN")),
            cComp = q.colunaExigida(QStringLiteral("COMPFR_STN"));
  QVector<LinhaNivel> linhas;
  while (q.proxima()) {
    LinhaNivel l;
    for (int k = 0; k < 11; ++k) l.n[k] = q.texto(cn[k]).trimmed();
    for (int m = 0; m < 12; ++m) {
      l.prevInicial[m] = q.valor(ci[m]);
      l.prevAlt[m] = q.valor(ca[m]);
    }
    l.orcadaInicial = q.valor(cOi);
    l.orcadaInicialLiquido = q.valor(cOil);
    l.orcadaAtual = q.valor(cOa);
    l.orcadaAtualLiquido = q.valor(cOal);
    l.anterior = q.valor(cAnt);
    l.mesSemAnu = q.valor(cMsa);
    l.mes = q.valor(cMes);
    l.mesLiquido = q.valor(cMl);
    l.atual = q.valor(cAtual);
    l.codreRef = q.texto(cRef).trimmed();
    l.uniorcam = campoQuatro(q.texto(cUni));
    l.fonte = campoQuatro(q.texto(cFonte));
    const QString comp = q.texto(cComp).trimmed();
    l.complemento = NUMERICOTCE(ZeroEsquerda(comp.isEmpty() ? QStringLiteral("0000") : comp, 4), 4);
    linhas.push_back(std::move(l));
  }
  return linhas;
}

// A revenue row has figures: any estimate, collection or the forecast of month `mes`.
bool comValores(const LinhaNivel& l, int mes) {
  for (Valor v : {l.orcadaInicial, l.orcadaInicialLiquido, l.orcadaAtual, l.orcadaAtualLiquido, l.anterior,
                  l.mesSemAnu, l.mes, l.atual, l.prevInicial[mes - 1], l.prevAlt[mes - 1]})
    if (!v.ehZero()) return true;
  return false;
}

// A narrower test than the one for revenue rows: net estimates and mesSemAnu do not count. BAL_REC
// may still keep a row that fails it, when receipts exist under its own code.
bool comValoresDeducao(const LinhaNivel& l, int mes) {
  for (Valor v : {l.orcadaInicial, l.orcadaAtual, l.anterior, l.mes, l.atual, l.prevInicial[mes - 1],
                  l.prevAlt[mes - 1]})
    if (!v.ehZero()) return true;
  return false;
}

// The codes of type `tipo` that are a row's ancestor at some level from `de` to 11, each
// once: a code whose tail is zeros is the ancestor at several levels of the same line,
// and that line counts once in its total. Deduction rows carry a leading "9" before the
// deducted code; revenue rows never reach a deduction code.
QVector<QString> codigosDaLinha(const LinhaNivel& l, const TabelaReceita& tabela, const QString& tipo, int de,
                                bool deducao) {
  QVector<QString> codigos;
  // For a deduction row, an ancestor 91110 becomes 1110; if the next level is 91110 too, the
  // second 1110 is found in `codigos` and skipped, so the row's value enters that code once.
  for (int k = de; k <= 11; ++k) {
    QString c = l.n[k - 1];
    if (c.isEmpty()) continue;
    if (deducao) {
      if (!c.startsWith(u'9')) continue;
      c.remove(0, 1);
    } else if (c.startsWith(u'9')) {
      continue;
    }
    // Codes missing from the table are dropped here, so the callers can later look up the level
    // and name of any code returned.
    const auto it = tabela.constFind(c);
    if (it == tabela.cend() || it->tipo != tipo || codigos.contains(c)) continue;
    codigos.push_back(c);
  }
  return codigos;
}

// The existence test of a code: receipts, forecasts and estimate alterations of the
// run's entities under the code's first characters at its level.
class ExistenciaReceita {
 public:
  // Gathers three sources under trimmed codes: receipts as counts, forecasts and alterations as
  // amounts. Nothing changes these sums after the constructor, which is what lets existe keep its
  // answers in the cache.
  explicit ExistenciaReceita(ExecucaoPAD& ex) {
    {
      CursorFB q(ex.conexao, sqlLancamentosReceita(ex));
      while (q.proxima()) {
        const QString c = q.texto(0).trimmed();
        lancamentos_[c] += q.inteiro(1);
        porCodigo_[c] += Valor::deInteiro(q.inteiro(1));
      }
    }
    for (const QString& sql : {sqlPrevisoesReceita(ex), sqlAlteracoesReceita(ex)}) {
      CursorFB q(ex.conexao, sql);
      while (q.proxima()) porCodigo_[q.texto(0).trimmed()] += q.valor(1);
    }
  }

  bool existe(const QString& codre, int nivel) {
    // The level decides how much of the code is compared: at level 4 the code 11125000 is cut to
    // 1112, so figures under 11125 or 11129 both count for it, while at level 5 the cut is at
    // seven characters.
    const QString prefixo = codre.left(kLarguraNivel[nivelValido(nivel) - 1]);
    const auto achado = cache_.constFind(prefixo);
    if (achado != cache_.cend()) return *achado;
    Valor soma;
    // The codes sharing the prefix are one run of the ordered map.
    for (auto it = porCodigo_.lowerBound(prefixo); it != porCodigo_.cend() && it.key().startsWith(prefixo);
         ++it)
      soma += it.value();
    // Stored by prefix, not by code, so codes cut to the same characters share one answer.
    cache_.insert(prefixo, !soma.ehZero());
    return !soma.ehZero();
  }

  // Receipts of the lines of exactly this code.
  qint64 lancamentos(const QString& codre) const { return lancamentos_.value(codre); }

 private:
  // Must stay ordered: existe starts at the first key not below the prefix and stops at the first
  // that does not share it.
  QMap<QString, Valor> porCodigo_;
  QHash<QString, qint64> lancamentos_;
  QHash<QString, bool> cache_;
};

// Both callers use just the year. Limiting it to 1 to 9999 keeps the dates they build from it
// valid and four digits wide.
QDate fimDoAno(const ContextoPAD& ctx) {
  bool ok = false;
  const int ano = ctx.ANO.trimmed().toInt(&ok);
  if (!ok || ano < 1 || ano > 9999)
    throw ErroConversao(QStringLiteral("Ano do exercício inválido: ") + ctx.ANO);
  return QDate(ano, 12, 31);
}

// ---- BAL_REC ----------------------------------------------------------------------------

// A line of either file: code, deduction type, then unit, source and complement, which
// also order the lines sharing a code.
struct ChaveLinha {
  // Compared in this order, so within a code the "000" revenue line comes before deduction lines
  // "101" to "109". All five are stored as printed, which makes equal keys and equal printed
  // fields the same thing.
  QString codre, codreRef, uniorcam, fonte, complemento;
  friend bool operator<(const ChaveLinha& a, const ChaveLinha& b) {
    return std::tie(a.codre, a.codreRef, a.uniorcam, a.fonte, a.complemento) <
           std::tie(b.codre, b.codreRef, b.uniorcam, b.fonte, b.complemento);
  }
};

struct SomaBalanco {
  Valor orcada, realizada, atualizada;
};
using Balanco = std::map<ChaveLinha, SomaBalanco>;

const QString kZeros4 = QStringLiteral("0000");

// The order of the appends is the record layout. The widths add up to 259: 20 and 4, two values of
// 13, 4, 170, 1, 2, 3, a value of 13 and four fields of 4.
QString linhaBalanco(const ChaveLinha& c, const SomaBalanco& s, const CodigoReceita& codigo) {
  QString l;
  l.reserve(259);
  l += NUMERICOTCE(c.codre, 20);
  l += c.uniorcam;
  l += ValorSinalizadoPAD(s.orcada, 13);
  l += ValorSinalizadoPAD(s.realizada, 13);
  l += kZeros4;
  l += EspacoDireita(170, codigo.nome);
  l += EspacoDireita(1, codigo.tipo);
  l += ZeroEsquerda(QString::number(codigo.nivel), 2);
  l += ZeroEsquerda(c.codreRef, 3);
  l += ValorSinalizadoPAD(s.atualizada, 13);
  l += kZeros4;
  l += c.fonte;
  l += c.complemento;
  l += kZeros4;
  return l;
}

}  // namespace

// Builds two maps, synthetic and analytic, from one reading of each procedure, and writes the
// first in full before the second.
void BAL_REC(ExecucaoPAD& ex) {
  avisarGeracaoPAD(QStringLiteral("BAL_REC"));
  const QDate fim = QDate::fromString(DataSQL(ex.ctx.sDtFim), QStringLiteral("dd.MM.yyyy"));
  const QDate inicio(fimDoAno(ex.ctx).year(), 1, 1);
  // An unreadable period end gives month 0, but lerLinhas throws on that date before comValores or
  // comValoresDeducao can index with mes - 1.
  const int mes = fim.month();
  const TabelaReceita tabela = lerTabela(ex.conexao);
  ExistenciaReceita existencia(ex);
  // The range starts on 1 January, so the MES figures stand here for the year to date, whereas
  // RECEITA asks for one month at a time.
  const QVector<LinhaNivel> receitas = lerLinhas(ex, false, inicio, fim);
  const QVector<LinhaNivel> deducoes = lerLinhas(ex, true, inicio, fim);

  // Synthetic codes: net of deductions, no unit or source.
  Balanco sinteticos;
  // A row adds to each of its synthetic ancestors, from level 1 down, so the totals of different
  // levels contain one another and must not be added together.
  for (const LinhaNivel& l : receitas) {
    const bool valores = comValores(l, mes);
    for (const QString& c : codigosDaLinha(l, tabela, QStringLiteral("S"), 1, false)) {
      // A row with no figures still gives its code a line, with zeros, when the existence test
      // finds something under the code. Without that, such a code would be missing from the file.
      if (!valores && !existencia.existe(c, tabela.value(c).nivel)) continue;
      SomaBalanco& s = sinteticos[{c, QStringLiteral("000"), kZeros4, kZeros4, kZeros4}];
      s.orcada += l.orcadaInicialLiquido;
      s.realizada += l.mesLiquido;
      s.atualizada += l.orcadaAtualLiquido;
    }
  }
  // Analytic codes: gross, per unit and source; each deduction a line of its own type.
  Balanco analiticos;
  for (const LinhaNivel& l : receitas) {
    const bool valores = comValores(l, mes);
    // Analytic codes are sought from level 4 down, so one that appears as an ancestor just at
    // levels 1 to 3 gets no line here.
    for (const QString& c : codigosDaLinha(l, tabela, QStringLiteral("A"), 4, false)) {
      if (!valores && !existencia.existe(c, tabela.value(c).nivel)) continue;
      SomaBalanco& s = analiticos[{c, QStringLiteral("000"), l.uniorcam, l.fonte, l.complemento}];
      s.orcada += l.orcadaInicial;
      s.realizada += l.mes;
      s.atualizada += l.orcadaAtual;
    }
  }
  for (const LinhaNivel& l : deducoes) {
    // The test uses the row's own code exactly, not a prefix: a deduction without figures stays if
    // receipts were posted to that very code.
    if (!comValoresDeducao(l, mes) && existencia.lancamentos(l.codreRef) == 0) continue;
    for (const QString& c : codigosDaLinha(l, tabela, QStringLiteral("A"), 4, true)) {
      // The code and the type come from different fields: with an ancestor 91112 and an own code
      // starting with 95, the amount goes to code 1112 under type "105".
      SomaBalanco& s = analiticos[{c, TipoDeducaoReceita(l.codreRef), l.uniorcam, l.fonte, l.complemento}];
      s.orcada += l.orcadaInicial;
      s.realizada += l.mes;
      s.atualizada += l.orcadaAtual;
    }
  }

  // Created after both maps are complete, so an exception while reading leaves the function before
  // this point.
  ArquivoPAD arquivo(ex.ctx, QStringLiteral("BAL_REC"));
  for (const Balanco* parte : {&sinteticos, &analiticos})
    for (const auto& [chave, soma] : *parte)
      arquivo.gravar(linhaBalanco(chave, soma, tabela.value(chave.codre)));
  arquivo.fechar();
}

// ---- RECEITA ----------------------------------------------------------------------------

namespace {

// The memory table's key: TIPO_RECEITA ("D" deduction, "O" analytic, "S" synthetic, the
// order of the file), then the line's key. Unit, source and complement belong to it, so
// that a code collected under two units or sources keeps a line for each, as in BAL_REC.
struct ChaveReceita {
  QString tipoReceita;
  ChaveLinha linha;
  friend bool operator<(const ChaveReceita& a, const ChaveReceita& b) {
    if (a.tipoReceita != b.tipoReceita) return a.tipoReceita < b.tipoReceita;
    return a.linha < b.linha;
  }
};

// The totals of one key within a single month, summed over the rows before acumular merges them
// into the year's table.
struct GrupoMes {
  Valor orcada, realizada, prevista, existe;
};

// orcada and existe are not printed; they keep a line from counting as empty when it has no
// collection or forecast.
struct LinhaReceitaMensal {
  Valor orcada;
  std::array<Valor, 12> realizada, existe;
  std::array<Valor, 6> prevBim;

  bool vazia() const {
    if (!orcada.ehZero()) return false;
    for (Valor v : realizada)
      if (!v.ehZero()) return false;
    for (Valor v : existe)
      if (!v.ehZero()) return false;
    for (Valor v : prevBim)
      if (!v.ehZero()) return false;
    return true;
  }
};

using TabelaMensal = std::map<ChaveReceita, LinhaReceitaMensal>;

// Adds one month's groups to the table. ORCADA is the creating group's; a new analytic
// code without a court unit is logged (its line still goes out with unit 0000).
void acumular(TabelaMensal& tabela, const std::map<ChaveReceita, GrupoMes>& grupos, int mes, bool analitica,
              const TabelaReceita& codigos, LogErrosPAD& erros) {
  for (const auto& [chave, g] : grupos) {
    auto it = tabela.find(chave);
    if (it == tabela.end()) {
      it = tabela.emplace(chave, LinhaReceitaMensal{}).first;
      // Set once, not added: each month's query brings the estimate again, and adding it up would
      // multiply it by the number of months.
      it->second.orcada = g.orcada;
      // Reached when the key is first created, so a code without a unit is reported once per
      // source and complement, not once a month.
      if (analitica && chave.linha.codreRef == u"000" && codigos.value(chave.linha.codre).tipo == u"A" &&
          chave.linha.uniorcam == kZeros4)
        erros.RegistraErro(
            QStringLiteral("REC_01"), QStringLiteral("RECEITA"),
            QStringLiteral(" RECEITA: ") + chave.linha.codre, QStringLiteral("Receita sem vinculo TCE"),
            QStringLiteral("Para correção acesse VORELA >> Relacionamento >> Unid. Orçam. Receitas "
                           "e marque a opção \"Mostrar Somente os NÃO preenchidos\"."));
    }
    LinhaReceitaMensal& l = it->second;
    l.existe[mes - 1] += g.existe;
    l.realizada[mes - 1] += g.realizada;
    // Integer division pairs the months: 1 and 2 give index 0, 3 and 4 give 1, 11 and 12 give 5.
    l.prevBim[(mes + 1) / 2 - 1] += g.prevista;
  }
}

// The widths add up to 275: 20 and 4, twelve months of 13, six two-month forecasts of 12, 3 for
// the type and five fields of 4.
QString linhaReceita(const ChaveReceita& c, const LinhaReceitaMensal& l) {
  QString s;
  s.reserve(275);
  s += NUMERICOTCE(c.linha.codre, 20);
  s += c.linha.uniorcam;
  for (Valor v : l.realizada) s += ValorSinalizadoPAD(v, 13);
  for (Valor v : l.prevBim) s += ValorSinalizadoPAD(v, 12);
  s += ZeroEsquerda(c.linha.codreRef, 3);
  s += kZeros4;
  s += kZeros4;
  s += c.linha.fonte;
  s += c.linha.complemento;
  s += kZeros4;
  return s;
}

}  // namespace

// Queries both procedures for each of the twelve months and merges the results into one table,
// written at the end. All twelve are needed even when the period ends earlier, since prevista(m)
// picks the forecast of the month being handled.
void RECEITA(ExecucaoPAD& ex) {
  avisarGeracaoPAD(QStringLiteral("RECEITA"));
  const int ano = fimDoAno(ex.ctx).year();
  const int ultimoMes = QDate::fromString(DataSQL(ex.ctx.sDtFim), QStringLiteral("dd.MM.yyyy")).month();
  const TabelaReceita codigos = lerTabela(ex.conexao);
  ExistenciaReceita existencia(ex);
  const QString kS = QStringLiteral("S"), kA = QStringLiteral("A");

  TabelaMensal tabela;
  for (int m = 1; m <= 12; ++m) {
    // Months after the period: a range with no collection, which still brings the
    // forecasts of the year.
    const QDate de = m <= ultimoMes ? QDate(ano, m, 1) : QDate(2999, 1, 1);
    const QDate ate = m <= ultimoMes ? QDate(ano, m, QDate(ano, m, 1).daysInMonth()) : QDate(2999, 1, 1);
    const QVector<LinhaNivel> receitas = lerLinhas(ex, false, de, ate);

    std::map<ChaveReceita, GrupoMes> sinteticos;
    for (const LinhaNivel& l : receitas) {
      // Unlike BAL_REC, a row without figures is skipped outright; the existence flag below is
      // worked out just for codes that some row with figures has created.
      if (!comValores(l, m)) continue;
      for (const QString& c : codigosDaLinha(l, codigos, kS, 1, false)) {
        GrupoMes& g = sinteticos[{kS, {c, QStringLiteral("000"), kZeros4, kZeros4, kZeros4}}];
        g.orcada += l.orcadaAtualLiquido;
        g.realizada += l.mesLiquido;
        g.prevista += l.prevista(m);
      }
    }
    for (auto& [chave, g] : sinteticos)
      g.existe = existencia.existe(chave.linha.codre, codigos.value(chave.linha.codre).nivel)
                     ? Valor::deInteiro(1)
                     : Valor();
    acumular(tabela, sinteticos, m, false, codigos, ex.erros);

    std::map<ChaveReceita, GrupoMes> analiticos;
    for (const LinhaNivel& l : receitas)
      for (const QString& c : codigosDaLinha(l, codigos, kA, 1, false)) {
        GrupoMes& g =
            analiticos[{QStringLiteral("O"), {c, QStringLiteral("000"), l.uniorcam, l.fonte, l.complemento}}];
        // For analytic lines existe is an amount, the month's mesSemAnu, not the 1 or zero of the
        // synthetic ones. Deduction groups leave it at zero.
        g.existe += l.mesSemAnu;
        g.orcada += l.orcadaAtual;
        g.realizada += l.mes;
        g.prevista += l.prevista(m);
      }
    for (const LinhaNivel& l : lerLinhas(ex, true, de, ate))
      for (const QString& c : codigosDaLinha(l, codigos, kA, 1, true)) {
        GrupoMes& g = analiticos[{QStringLiteral("D"),
                                  {c, TipoDeducaoReceita(l.codreRef), l.uniorcam, l.fonte, l.complemento}}];
        g.orcada += l.orcadaAtual;
        g.realizada += l.mes;
        g.prevista += l.prevista(m);
      }
    // Revenue and deduction groups go in together; their "O" and "D" keys keep them apart, and the
    // missing-unit check looks at type "000".
    acumular(tabela, analiticos, m, true, codigos, ex.erros);
  }

  ArquivoPAD arquivo(ex.ctx, QStringLiteral("RECEITA"));
  // Analytic rows were taken in without a test for figures, so lines with nothing in any month are
  // left out here.
  for (const auto& [chave, linha] : tabela)
    if (!linha.vazia()) arquivo.gravar(linhaReceita(chave, linha));
  arquivo.fechar();
}

}  // namespace mavik
