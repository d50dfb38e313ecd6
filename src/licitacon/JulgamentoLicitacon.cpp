/*
 * Turns database rows into the values the lot, item and proposal files are built from. Text
 * columns are trimmed or converted once, on reading, so that later tests on codes can compare
 * plain strings. The final results and the awarded items are each loaded by one query over the
 * whole entity selection and returned as maps keyed by procurement, so callers look them up
 * instead of querying per row. Persons are fetched on first use and then kept.
 */
#include "licitacon/JulgamentoLicitacon.h"

#include "app/banco/ConexaoFB.h"
#include "app/texto/FuncoesNumero.h"
#include "app/texto/FuncoesTexto.h"
#include "licitacon/ArquivoLicitacon.h"

#include <QSqlQuery>

namespace mavik::julgamento {

// MODALIDADE and TP_LICITACAO come from fixed positions of one column, skipping character 4:
// "ABC-DEF" gives ABC and DEF. FASE is taken from the latest event up to the bound date, the
// higher SQ_EVENTO winning on equal dates. Its COALESCE keeps two cases apart: an event without a
// phase gives '', and only a procurement without such an event gives null.
const QString kColunasLicitacao = QStringLiteral(
    "a.NUMLIC, a.NUMPRO, a.ANOMOD, SUBSTRING(a.TIPOOBJETO_TCE FROM 1 FOR 3) AS MODALIDADE, "
    "SUBSTRING(a.TIPOOBJETO_TCE FROM 5 FOR 3) AS TP_LICITACAO, a.PROCLIC, a.OBRA, a.COMP, a.MICROEMPRESA, "
    "a.DATAE, a.DTENV, a.DTHOM, a.LIBERACOMPRA, a.DISCR7, a.FLG_TABELA_REF, "
    "(SELECT COUNT(*) FROM CADPROLIC sl WHERE sl.NUMLIC = a.NUMLIC AND sl.LOTELIC IS NULL) AS "
    "ITENS_SEM_LOTE, "
    "(SELECT COUNT(*) FROM CADPROLIC ci WHERE ci.NUMLIC = a.NUMLIC) AS ITENS_LICITACAO, "
    "(SELECT FIRST 1 COALESCE(ev.TIPO_FASE, '') FROM MAVIK_EVENTO ev WHERE ev.TIPO = 'L' "
    "AND ev.NUMLIC = z.NLICITACAO AND ev.DT_EVENTO <= ? ORDER BY ev.DT_EVENTO DESC, ev.SQ_EVENTO DESC) "
    "AS FASE");

QString literalNivel(Ramo r) {
  return r == Ramo::Global ? QStringLiteral("G")
         : r == Ramo::Lote ? QStringLiteral("L")
                           : QStringLiteral("I");
}

QString aparado(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }
Valor valor(const QVariant& v) { return Valor::deVariant(v); }
QString decimal(Valor v) { return FormataDecimal(2, v); }

// "In L": the value without spaces occurs in the text L; an empty value never does.
bool em(const QString& v, const char* lista) {
  // The empty test is needed because contains() is true for an empty string, which would put a
  // missing code in every list.
  const QString s = TiraEspaco(v);
  return !s.isEmpty() && QString::fromLatin1(lista).contains(s);
}
// "One of": the trimmed value equals one of the codes.
bool umDe(const QString& v, std::initializer_list<const char*> codigos) {
  const QString s = v.trimmed();
  for (const char* c : codigos)
    if (s == QLatin1String(c)) return true;
  return false;
}

Licitacao lerLicitacao(const QSqlQuery& q) {
  Licitacao l;
  l.numlic = q.value(QStringLiteral("NUMLIC")).toInt();
  l.nr = campoTexto(q.value(QStringLiteral("NUMPRO")));
  l.ano = aparado(q.value(QStringLiteral("ANOMOD")));
  l.modalidade = campoTexto(q.value(QStringLiteral("MODALIDADE")));
  l.tpLicitacao = aparado(q.value(QStringLiteral("TP_LICITACAO")));
  l.proclic = aparado(q.value(QStringLiteral("PROCLIC")));
  l.comp = aparado(q.value(QStringLiteral("COMP")));
  l.micro = aparado(q.value(QStringLiteral("MICROEMPRESA")));
  const QVariant fase = q.value(QStringLiteral("FASE"));
  // Null means no event up to the reference date, and the phase then defaults to INT. An event
  // whose phase is blank does not get that default.
  l.fase = fase.isNull() ? QStringLiteral("INT") : campoCodigo(fase).trimmed();
  l.datae = q.value(QStringLiteral("DATAE"));
  l.dtenv = q.value(QStringLiteral("DTENV"));
  l.dthom = q.value(QStringLiteral("DTHOM"));
  l.obra = aparado(q.value(QStringLiteral("OBRA"))) == u"S";
  l.liberaCompra = aparado(q.value(QStringLiteral("LIBERACOMPRA"))) == u"S";
  l.global = q.value(QStringLiteral("DISCR7")).toString().contains(QStringLiteral("GLOBAL"));
  l.tabelaRef = aparado(q.value(QStringLiteral("FLG_TABELA_REF"))) == u"S";
  l.itensSemLote = q.value(QStringLiteral("ITENS_SEM_LOTE")).toInt();
  l.itens = q.value(QStringLiteral("ITENS_LICITACAO")).toInt();
  return l;
}

Pessoa Pessoas::operator()(const QVariant& codif) {
  // A null code shares the key -1, and negative keys never reach the database.
  const int chave = codif.isNull() ? -1 : codif.toInt();
  const auto it = cache_.constFind(chave);
  if (it != cache_.cend()) return *it;
  Pessoa p;
  if (chave >= 0) {
    QSqlQuery q = c_.consultar(
        QStringLiteral(
            "SELECT CODIF, NOME, ESTRANGEIRO, CODTIP, AUDESP_NUMERO, INSMF FROM DESFOR WHERE CODIF = ?"),
        {chave});
    if (q.next()) {
      p.existe = true;
      p.codif = aparado(q.value(0));
      p.nome = campoTexto(q.value(1));
      p.tipoDocumento = tipoDocumentoPessoa(q.value(2), q.value(3));
      p.audesp = aparado(q.value(4));
      p.insmf = aparado(q.value(5));
    }
  }
  // Codes that were not found are stored too, so a missing person costs one query and not one per
  // row.
  cache_.insert(chave, p);
  return p;
}

// With COMP "3" only a row with SUBEM 1 counts; "0", "1" and "2" never count. Any other COMP,
// including an empty one, accepts the row whatever its SUBEM.
bool finalConta(const Final& f, const QString& comp) {
  if (!f.existe) return false;
  if (comp == u"3") return f.subem == 1;
  return !umDe(comp, {"0", "1", "2", "3"});
}

std::map<ChaveFinal, Final> finais(ExecucaoLicitacon& x) {
  QSqlQuery q = x.conexao.consultar(
      QStringLiteral("SELECT f.NUMLIC, f.ITEMP, f.SUBEM, f.VATOF, f.VAUNF, f.PERC_BDI, f.PERC_ENCSOC "
                     "FROM CADPRO_FINAL f JOIN CADLIC a ON a.NUMLIC = f.NUMLIC WHERE f.ULT_SESSAO = ") +
      kUltimaSessao + x.ctx.filtroSobre(QStringLiteral("a")) +
      QStringLiteral(" ORDER BY f.NUMLIC, f.ITEMP, CASE WHEN f.SUBEM = 1 THEN 0 ELSE 1 END, f.CODIF"));
  std::map<ChaveFinal, Final> r;
  while (q.next()) {
    const ChaveFinal k{q.value(0).toInt(), q.value(1).toInt()};
    // Keeps the first row of each key, which relies on the ORDER BY above. If CODIF 10 has SUBEM 0
    // and CODIF 30 has SUBEM 1 for the same item, CODIF 30 comes first and is kept; without a
    // winner the lowest CODIF stays.
    if (r.count(k)) continue;
    r[k] = {
        true, q.value(2).toInt(), valor(q.value(3)), valor(q.value(4)), valor(q.value(5)), valor(q.value(6))};
  }
  return r;
}

std::map<ChaveLote, std::vector<Detalhe>> itensAdjudicados(ExecucaoLicitacon& x) {
  // VAUN1 is part of the grouping, so an item awarded at two prices gives two entries: 10 units at
  // 2,00 and 5 at 3,00 stay apart, each with its own sums. The left join keeps items that have no
  // CADEST row.
  QSqlQuery q = x.conexao.consultar(
      QStringLiteral(
          "SELECT cp.NUMLIC, i.LOTELIC, i.ITEM, e.DISC1, i.VAMED1, cp.VAUN1, SUM(cp.QUAN1), SUM(cp.VATO1) "
          "FROM CADPRO cp JOIN CADLIC a ON a.NUMLIC = cp.NUMLIC "
          "JOIN CADPROLIC i ON i.NUMLIC = cp.NUMLIC AND i.ITEM = cp.ITEM LEFT JOIN CADEST e ON e.CADPRO = "
          "i.CADPRO WHERE a.DATAE <= ? AND i.LOTELIC IS NOT NULL AND (cp.SUBEM = 1 OR EXISTS (SELECT 1 "
          "FROM CADPRO_STATUS st WHERE st.NUMLIC = cp.NUMLIC AND st.LOTELIC = i.LOTELIC AND st.ACEITO IN "
          "('D', 'F')))") +
          x.ctx.filtroSobre(QStringLiteral("a")) +
          QStringLiteral(
              " GROUP BY cp.NUMLIC, i.LOTELIC, i.ITEM, e.DISC1, i.VAMED1, cp.VAUN1 ORDER BY 1, 2, 3"),
      {x.ctx.DtFim});
  // Rows arrive ordered by procurement, lot and item, so each vector is already in item order.
  std::map<ChaveLote, std::vector<Detalhe>> r;
  while (q.next())
    r[{q.value(0).toInt(), q.value(1).toLongLong()}].push_back(
        {q.value(2).toLongLong(), q.value(3).toString(), valor(q.value(4)), valor(q.value(5)),
         valor(q.value(6)), valor(q.value(7))});
  return r;
}

}  // namespace mavik::julgamento
