/*
 * Builds ALTERACAO.TXT, one line per amendment or apostille term tied to a contract event.
 * GeraALTERACAO joins four selects, two term tables by two procurement branches, and loads each
 * row into a TermoAlteracao. codigoOperacaoAlteracao turns the numeric type into an operation
 * code, and camposAlteracao decides from that code which amounts and percentages are filled. The
 * current contract value costs further queries, so it is passed as a function and computed by
 * valorAtualContrato when a percentage needs it.
 */
#include "licitacon/EscritoresContratoAlteracao.h"

#include "app/Interacao.h"
#include "app/banco/ConexaoFB.h"
#include "app/texto/FuncoesNumero.h"
#include "app/texto/FuncoesTexto.h"
#include "licitacon/ArquivoLicitacon.h"
#include "licitacon/ConsultaContratos.h"

#include <QSqlQuery>

namespace mavik {
namespace {

QString aparado(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

// Exact, case-sensitive match of a code against a short list.
bool em(const QString& codigo, std::initializer_list<const char*> lista) {
  for (const char* c : lista)
    if (codigo == QLatin1String(c)) return true;
  return false;
}

// Amounts and percentages both pass through here, so all of them carry two decimals.
QString valor2(const Valor& v) { return FormataDecimal(2, v); }

// a x 100 / b with two decimals; 0 when either is 0.
QString pct(const Valor& a, const Valor& b) {
  // The test on b also prevents a division by zero, for instance for a contract whose value is 0.
  // Otherwise 250 over 1000 gives 250 x 100 / 1000 = 25.00.
  if (a == Valor() || b == Valor()) return valor2(Valor());
  return valor2(dividir(a * 100, b, 2));
}

QString textoLivre(const QString& texto) { return campoTexto(TrocaQuebraLinha(texto, QStringLiteral(" "))); }

// The renewal (type 13) of a table dated up to `data`: its date and value, the latest
// one (then the higher value) when there are several.
bool renovacao(ConexaoFB& c, const QString& tabela, const QString& coluna, const QString& codigo,
               const QDate& data, QDate& dtlan, Valor& valor) {
  // Table and column names cannot be bound as parameters, so they are placed in the text with arg;
  // the callers pass fixed names. Contract and date are bound.
  QSqlQuery q =
      c.consultar(QStringLiteral("SELECT FIRST 1 DTLAN, VALOR FROM %1 WHERE CONTRATO = ? AND %2 = 13 "
                                 "AND DTLAN <= ? ORDER BY DTLAN DESC, VALOR DESC")
                      .arg(tabela, coluna),
                  {codigo, data});
  // Without a renewal the two output arguments are left untouched, so the caller must look at the
  // result before using them.
  if (!q.next()) return false;
  dtlan = q.value(0).toDate();
  valor = Valor::deVariant(q.value(1));
  return true;
}

// The changes of both tables other than renewals and readjustments, dated from `desde`
// (when valid) up to `ate`.
Valor outrasAlteracoes(ConexaoFB& c, const QString& codigo, const QDate& desde, const QDate& ate) {
  Valor soma;
  const struct {
    const char* tabela;
    const char* coluna;
  } tabelas[] = {{"CONTRATOSADITAMENTO", "TIPO_TCE"}, {"CONTRATOSAPOSTILAMENTO", "TIPO_APOSTILA"}};
  for (const auto& t : tabelas) {
    // COALESCE turns a missing type into 0, so such a change is summed; without it, NULL NOT IN
    // (...) would drop the row.
    QString sql = QStringLiteral(
                      "SELECT SUM(VALOR) FROM %1 WHERE CONTRATO = ? AND COALESCE(%2, 0) NOT IN (13, 14) "
                      "AND DTLAN <= ?")
                      .arg(QLatin1String(t.tabela), QLatin1String(t.coluna));
    QVariantList parametros{codigo, ate};
    // An invalid date means no lower limit. The condition and its value are both appended last
    // because parameters are bound by position.
    if (desde.isValid()) {
      sql += QStringLiteral(" AND DTLAN >= ?");
      parametros << desde;
    }
    soma += Valor::deVariant(c.valor(sql, parametros));
  }
  return soma;
}

}  // namespace

// The type is a 1-based position in the table: 13 reads codigos[12], "REN", which is the same 13
// the SQL treats as a renewal. Null, non-numeric and out-of-range types give OUT, and so does 19
// on an apostille.
QString codigoOperacaoAlteracao(const QVariant& tipo, bool aditivo) {
  static const char* const codigos[] = {"ACA", "ACC", "ADO", "AGF", "ANR", "AVI", "MFP", "MMF", "MPE", "MRE",
                                        "PPC", "REF", "REN", "RJP", "RVP", "RVS", "SGE", "REP", "RPC"};
  bool ok = false;
  const int n = tipo.isNull() ? 0 : tipo.toString().trimmed().toInt(&ok);
  if (!ok || n < 1 || n > 19 || (n == 19 && !aditivo)) return QStringLiteral("OUT");
  return QString::fromLatin1(codigos[n - 1]);
}

// Splits the signed value into an increase and a reduction, of which at least one is zero, and
// then fills the fields that the operation code calls for. An empty field means "not applicable",
// which differs from a written 0.00.
QStringList camposAlteracao(const TermoAlteracao& t, const std::function<Valor()>& valorAtual) {
  const QString& op = t.codigo;
  const Valor zero;
  const Valor acrescimo = t.valor >= zero ? t.valor : zero;
  const Valor reducao = t.valor < zero ? -t.valor : zero;
  const bool reajuste = em(op, {"REF", "RJP", "REP"});
  const bool renovacao = op == u"REN";

  // Plain difference between the dates: from 1 January to 31 January gives 30.
  QString dias;
  if (em(op, {"PPC", "REN", "RPC"}) && t.inicio.isValid() && t.fim.isValid())
    dias = QString::number(t.inicio.daysTo(t.fim));

  QString aumento, diminuicao, pctAumento, pctDiminuicao;
  // ACA, AVI and REN write the increase even when it is zero. Readjustments (REF, RJP, REP) fill
  // just the side that the sign of the value selects.
  if (em(op, {"ACA", "AVI", "REN"}) || (reajuste && acrescimo > zero)) aumento = valor2(acrescimo);
  if (em(op, {"RVP", "RVS"}) || (reajuste && reducao > zero)) diminuicao = valor2(reducao);
  const bool rjpRep = em(op, {"RJP", "REP"});
  // A renewal stores the new total, so its percentage comes from the difference to the previous
  // value: from 1000 to 1250 is 250 over 1000, 25.00. An unchanged value falls here too and gives
  // 0.00. RJP and REP store the change itself, measured against the current value: 50 on 1000 is
  // 5.00. REF gets an amount but no percentage.
  if (renovacao && t.valorAnterior <= acrescimo)
    pctAumento = pct(acrescimo - t.valorAnterior, t.valorAnterior);
  else if (rjpRep && acrescimo > zero)
    pctAumento = pct(acrescimo, valorAtual());
  // Mirror of the case above for a lower value: a renewal from 1000 to 800 gives 200 over 1000,
  // 20.00.
  if (renovacao && t.valorAnterior > acrescimo)
    pctDiminuicao = pct(t.valorAnterior - acrescimo, t.valorAnterior);
  else if (rjpRep && reducao > zero)
    pctDiminuicao = pct(reducao, valorAtual());

  // The position in this list is the field number of the line, from 8 to 21, so the empty entries
  // must stay in place. The description goes to the second entry for OUT and to the tenth for
  // readjustments.
  return {op,
          op == u"OUT" ? textoLivre(t.descricao) : QString(),
          dias,
          aumento,
          diminuicao,
          pctAumento,
          pctDiminuicao,
          QString(),
          QString(),
          reajuste ? textoLivre(t.descricao) : QString(),
          QString(),
          QString(),
          QString(),
          QString()};
}

// With VALCON 1000, a renewal to 1200 in March and an increase of 100 in May, the result is 1200 +
// 100 = 1300. Without the renewal it is 1000 + 100 = 1100.
Valor valorAtualContrato(ConexaoFB& c, const QString& codigo, const Valor& valcon, const QDate& data) {
  QDate dtAditivo, dtApostila;
  Valor vAditivo, vApostila;
  const bool aditivo = renovacao(c, QStringLiteral("CONTRATOSADITAMENTO"), QStringLiteral("TIPO_TCE"), codigo,
                                 data, dtAditivo, vAditivo);
  const bool apostila = renovacao(c, QStringLiteral("CONTRATOSAPOSTILAMENTO"),
                                  QStringLiteral("TIPO_APOSTILA"), codigo, data, dtApostila, vApostila);
  if (aditivo || apostila) {
    // When both tables hold a renewal, the higher value decides, not the later date, and a tie
    // goes to the additive term.
    const bool peloAditivo = aditivo && (!apostila || vAditivo >= vApostila);
    // The sum starts at the date of the chosen renewal, that day included, since earlier changes
    // are taken as absorbed by the renewed value.
    const QDate desde = peloAditivo ? dtAditivo : dtApostila;
    return (peloAditivo ? vAditivo : vApostila) + outrasAlteracoes(c, codigo, desde, data);
  }
  return valcon + outrasAlteracoes(c, codigo, QDate(), data);
}

void GeraALTERACAO(ExecucaoLicitacon& x) {
  interacao().aguarde(QStringLiteral("Gerando arquivo: ALTERACAO.TXT..."));
  // Four branches: additive terms and apostilles, each with and without the court record
  // of the procurement. The apostilles without it take the entity from the procurement
  // process; apostilles of type 18 are not reported.
  struct Termo {
    const char* tabela;
    const char* origem;  // 'A' additive, 'P' apostille
    const char* tipo;
    const char* descricao;
    const char* inicio;
  };
  const Termo termos[] = {
      {"CONTRATOSADITAMENTO", "A", "TIPO_TCE", "TIPOHIST", "DATAABERTURA"},
      {"CONTRATOSAPOSTILAMENTO", "P", "TIPO_APOSTILA", "DESCRICAO", "DTLAN"},
  };
  // Event codes are cut to three characters and a "___" filler becomes empty, so the comparison
  // with 'APO' and 'TAD' works on the bare code.
  const QString codigoEvento =
      QStringLiteral("REPLACE(SUBSTRING(COALESCE(ev.TIPO_EVENTO, '') FROM 1 FOR 3), '___', '')");
  QStringList partes;
  QVariantList parametros;
  for (const Termo& t : termos) {
    const bool apostila = t.origem[0] == 'P';
    for (const RamoContrato ramo : kRamosContrato) {
      const QString tabela = QLatin1String(t.tabela), tipo = QLatin1String(t.tipo);
      // The value in force before a renewal: the latest earlier renewal of the same table,
      // else the contract's value.
      const QString anterior =
          QStringLiteral(
              "CASE WHEN t.%2 = 13 THEN COALESCE((SELECT FIRST 1 t2.VALOR FROM %1 t2 WHERE t2.CONTRATO = "
              "t.CONTRATO AND t2.%2 = 13 AND t2.DTLAN < t.DTLAN ORDER BY t2.DTLAN DESC), a.VALCON) END")
              .arg(tabela, tipo);
      // The columns after the seven key columns are read by position in the loop, so every branch
      // must list them in this order. The event is matched to its term by contract, TERMO and
      // DTLAN together. COALESCE keeps apostilles without a type, which a plain comparison with 18
      // would drop.
      partes << QStringLiteral("SELECT ") + colunasChaveContrato(ramo, x.ctx) +
                    QStringLiteral(", a.CODIGO, a.VALCON, ev.SQ_EVENTO, ") + codigoEvento +
                    QStringLiteral(", doc.VEICPUB, '") + QLatin1String(t.origem) +
                    QStringLiteral("' AS ORIGEM, t.") + tipo + QStringLiteral(", SUBSTRING(t.") +
                    QLatin1String(t.descricao) + QStringLiteral(" FROM 1 FOR 60), t.") +
                    QLatin1String(t.inicio) + QStringLiteral(", t.DATAENCERRAMENTO, t.VALOR, ") + anterior +
                    origemContrato(ramo) +
                    QStringLiteral(
                        " JOIN MAVIK_EVENTO ev ON ev.TIPO = 'C' AND ev.CONTRATO = a.CODIGO JOIN ") +
                    tabela +
                    QStringLiteral(
                        " t ON t.CONTRATO = ev.CONTRATO AND t.TERMO = ev.TERMO AND t.DTLAN = ev.DTLAN"
                        " LEFT JOIN MAVIK_DOCUMENTO doc ON doc.CODEVENTO = ev.CODEVENTO"
                        " WHERE ") +
                    codigoEvento + QStringLiteral(" IN ('APO', 'TAD')") +
                    (apostila ? QStringLiteral(" AND COALESCE(t.TIPO_APOSTILA, 0) <> 18") : QString()) +
                    condicaoContratoReportavel(x.ctx, ramo,
                                               apostila && ramo == RamoContrato::SemLicitacao
                                                   ? QStringLiteral("z")
                                                   : QStringLiteral("a"));
      // One date per select, added in the same order as the selects, four in total.
      parametros << x.ctx.DtFim;
    }
  }
  // Sort numbers count from 1 while q.value counts from 0: 12 is VEICPUB, 11 the event code and 10
  // SQ_EVENTO.
  QSqlQuery q = x.conexao.consultar(
      partes.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY 12, 2, 1, 5, 11, 10"), parametros);

  ArquivoLicitacon arq(x.ctx, QStringLiteral("ALTERACAO"));
  while (q.next()) {
    const bool aditivo = q.value(12).toString() == u"A";
    TermoAlteracao t;
    t.codigo = codigoOperacaoAlteracao(q.value(13), aditivo);
    t.descricao = q.value(14).toString();
    t.inicio = q.value(15).toDate();
    t.fim = q.value(16).toDate();
    t.valor = Valor::deVariant(q.value(17));
    // Null for terms other than renewals; camposAlteracao reads it just for those.
    t.valorAnterior = Valor::deVariant(q.value(18));
    const QString codigo = q.value(7).toString();
    const Valor valcon = Valor::deVariant(q.value(8));
    // Captures by reference, which is sound because camposAlteracao calls it within the same
    // iteration and does not keep it.
    auto atual = [&] { return valorAtualContrato(x.conexao, codigo, valcon, x.ctx.DtFim); };
    arq.gravar(referenciaContrato(q.value(0), q.value(1), q.value(2), q.value(3)) +
               QStringList{campoTexto(aparado(q.value(4))), campoTexto(aparado(q.value(5))),
                           campoTexto(aparado(q.value(6))), campoTexto(q.value(9))} +
               camposAlteracao(t, atual));
  }
  arq.fechar();
}

}  // namespace mavik
