/*
 * Writes the proposal files at three levels: per bidder (PROPOSTA), per lot (LOTE_PROP) and per
 * item (ITEM_PROP). GeraPROPOSTA runs its own query and adds up each bidder's rows in a map. The
 * other two both call lerPropostas, which reads one query per kind of judgement into Proposta
 * rows, then sort them with antes; GeraITEM_PROP further expands lot rows into the lot's awarded
 * items. The bidder filters are common to all three: kLicitanteAceito inside the SQL and
 * licitanteConta on each row read. Nothing is kept between calls, so each lot or item file reads
 * the proposals afresh.
 */
#include "licitacon/EscritoresPropostas.h"

#include "app/Interacao.h"
#include "app/banco/ConexaoFB.h"
#include "app/texto/FuncoesNumero.h"
#include "app/texto/FuncoesTexto.h"
#include "licitacon/ArquivoLicitacon.h"
#include "licitacon/JulgamentoLicitacon.h"
#include "licitacon/RegrasLicitacon.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace mavik {

using namespace julgamento;

namespace {

// The bidder rules every proposal file shares, on the proposal `pr` of procurement `a`:
// the bidder was active or inactive in some session and was not replaced by another.
const QString kLicitanteAceito = QStringLiteral(
    " AND EXISTS (SELECT 1 FROM PROLICS pb WHERE pb.NUMLIC = pr.NUMLIC AND pb.CODIF = pr.CODIF "
    "AND (pb.STATUS IS NULL OR pb.STATUS IN ('A', 'I'))) "
    "AND NOT EXISTS (SELECT 1 FROM PROLICS px WHERE px.NUMLIC = pr.NUMLIC AND px.CODIF_ALT = pr.CODIF)");

// Keeps NULL apart from zero: a missing technical note is later written as a blank field, a note
// of zero as a number.
std::optional<Valor> opcional(const QVariant& v) {
  return v.isNull() ? std::nullopt : std::optional<Valor>(valor(v));
}

// Modality and invitation rules, and the one of global judgements (neither inactive nor
// disqualified).
bool licitanteConta(const Licitacao& l, const QVariant& identific, const QVariant& status,
                    const QVariant& habilitado, bool exigeHabilitado) {
  // Both readers call this function, so these modalities give no line in any of the three files.
  if (umDe(l.modalidade, {"PRD", "PRI", "RPO"})) return false;
  const QString ident = aparado(identific).toUpper();
  // An empty IDENTIFIC passes in every remaining modality. A filled one passes only in CNV, and
  // there only if it is not the non-participant text: "CONVIDADO" counts in CNV but is refused
  // elsewhere.
  const bool convidadoQueParticipa =
      l.modalidade.trimmed() == u"CNV" && ident != u"CONVIDADO E NÃO PARTICIPANTE";
  if (!convidadoQueParticipa && !ident.isEmpty()) return false;
  if (exigeHabilitado && (aparado(status) == u"I" || aparado(habilitado) == u"N")) return false;
  return true;
}

// One bidder's offer for one status row, or for several rows merged when judged by item. ramo
// tells how to read the rest: in Global and Lote rows, item repeats lote and unitario holds the
// value of the whole lot, not a unit price.
struct Proposta {
  Licitacao lic;
  Ramo ramo = Ramo::Item;
  qint64 lote = 0, item = 0;
  Pessoa licitante;
  QString resultado, habilitacao;
  Valor proposto;  // the proposal's own VATO1
  // total and valorLote start equal and are summed alike; they carry the final result where it
  // applies, while proposto stays with the original offer.
  Valor unitario, total, valorLote, percBdi, percEnc;
  std::optional<Valor> notaTecnica, taxa;
};

// The three conditions exclude one another, so no status row is read twice across the passes of
// lerPropostas. kGlobal is also used behind NOT, so it must remain one self-contained condition.
QString condicaoRamoPropostas(Ramo r) {
  switch (r) {
    case Ramo::Global:
      return kGlobal + QStringLiteral(" AND s.ITEM IS NULL AND s.LOTELIC IS NULL");
    case Ramo::Lote:
      return kGlobal + QStringLiteral(" AND s.LOTELIC IS NOT NULL");
    case Ramo::Item:
      break;
  }
  return QStringLiteral("NOT ") + kGlobal + QStringLiteral(" AND s.ITEM IS NOT NULL");
}

// The classified proposals of the last session per status row, with the bidder's final
// result for the same lot or item. Rows of item-judged procurements are summed per
// procurement, lot, item and bidder.
std::vector<Proposta> lerPropostas(ExecucaoLicitacon& x) {
  // GeraPROPOSTA sets the same rule. Changing it in one place only would make the files cover
  // different procurements.
  RegrasReportavel regrasData;
  regrasData.r1PorDataReal = true;
  const CondicaoSQL regras = condicaoLicitacaoReportavel(x.ctx, regrasData);
  Pessoas pessoas(x.conexao);
  std::vector<Proposta> r;
  for (const Ramo ramo : kRamos) {
    // The end date goes before the rule parameters because its placeholder comes earlier in the
    // SQL text.
    QVariantList parametros{x.ctx.DtFim};
    parametros += regras.parametros;
    // The final result is joined through MIN of its key, so a proposal meets at most one
    // CADPRO_FINAL row and is not multiplied. The LEFT JOIN keeps proposals without a final
    // result, whose final columns then come as NULL.
    QSqlQuery q = x.conexao.consultar(
        QStringLiteral("SELECT ") + kColunasLicitacao +
            QStringLiteral(
                ", s.ITEM AS ITEM_STATUS, s.LOTELIC AS LOTE_STATUS, s.ITEMP, pr.CODIF, pr.SUBEM, pr.VAUN1, "
                "pr.VATO1, pr.PERC, pr.PERC_BDI, pr.PERC_ENCSOC, pr.VL_NOTA_TECNICA, pl.STATUS AS "
                "STATUS_LICITANTE, pl.HABILITADO, pl.IDENTIFIC, (SELECT FIRST 1 ps.STATUS FROM PROLICS ps "
                "WHERE ps.NUMLIC = a.NUMLIC AND ps.CODIF = pr.CODIF AND ps.SESSAO = s.SESSAO) AS "
                "STATUS_SESSAO, f.PK_CADPRO_FINAL, f.SUBEM AS SUBEM_FINAL, f.VAUNF, f.VATOF, f.PERCF "
                "FROM CADLIC a JOIN CADLICITACAO z ON z.NUMLIC = a.NUMLIC "
                "JOIN CADPRO_STATUS s ON s.NUMLIC = a.NUMLIC AND s.SESSAO = ") +
            kUltimaSessao + QStringLiteral(" AND ") + condicaoRamoPropostas(ramo) +
            QStringLiteral(
                " JOIN CADPRO_PROPOSTA pr ON pr.NUMLIC = a.NUMLIC AND pr.SESSAO = s.SESSAO AND pr.ITEMP = "
                "s.ITEMP AND (pr.STATUS IS NULL OR pr.STATUS = 'C') "
                "JOIN PROLIC pl ON pl.NUMLIC = pr.NUMLIC AND pl.CODIF = pr.CODIF "
                "LEFT JOIN CADPRO_FINAL f ON f.PK_CADPRO_FINAL = (SELECT MIN(ff.PK_CADPRO_FINAL) FROM "
                "CADPRO_FINAL ff WHERE ff.NUMLIC = pr.NUMLIC AND ff.ITEMP = pr.ITEMP AND ff.CODIF = pr.CODIF "
                "AND ff.ULT_SESSAO = s.SESSAO) WHERE 1 = 1") +
            regras.sql + kLicitanteAceito + QStringLiteral(" ORDER BY a.NUMLIC, s.ITEMP, pr.CODIF"),
        parametros);
    // Stores positions in r rather than pointers, since push_back may move the elements. Only item
    // rows are entered.
    std::map<std::tuple<int, qint64, qint64, int>, size_t> somados;
    while (q.next()) {
      Proposta p;
      p.lic = lerLicitacao(q);
      if (!licitanteConta(p.lic, q.value(QStringLiteral("IDENTIFIC")),
                          q.value(QStringLiteral("STATUS_LICITANTE")), q.value(QStringLiteral("HABILITADO")),
                          ramo == Ramo::Global))
        continue;
      p.ramo = ramo;
      const QVariant itemp = q.value(QStringLiteral("ITEMP"));
      const QVariant itemStatus = q.value(QStringLiteral("ITEM_STATUS"));
      switch (ramo) {
        case Ramo::Global:
          p.lote = p.item = 1;
          break;
        case Ramo::Lote:
          p.lote = p.item = q.value(QStringLiteral("LOTE_STATUS")).toLongLong();
          break;
        case Ramo::Item:
          // For example, a status row with ITEMP 7 and ITEM 12 becomes lot 7, item 12.
          p.lote = itemp.isNull() ? itemStatus.toLongLong() : itemp.toLongLong();
          p.item = itemStatus.toLongLong();
          break;
      }
      p.licitante = pessoas(q.value(QStringLiteral("CODIF")));
      const bool temFinal = !q.value(QStringLiteral("PK_CADPRO_FINAL")).isNull();
      // Once a final result exists, its SUBEM decides alone: if that is NULL the result is D, even
      // where the proposal's own SUBEM is 1.
      const QVariant subem =
          temFinal ? q.value(QStringLiteral("SUBEM_FINAL")) : q.value(QStringLiteral("SUBEM"));
      p.resultado = subem.toInt() == 1 && !subem.isNull() ? QStringLiteral("C") : QStringLiteral("D");
      const QString status = aparado(q.value(QStringLiteral("STATUS_SESSAO")));
      // Only A is translated, to H; other statuses pass unchanged, and a bidder without a row in
      // this session gets an empty text.
      p.habilitacao = status == u"A" ? QStringLiteral("H") : status;
      const Valor vato1 = valor(q.value(QStringLiteral("VATO1")));
      const QVariant vatof = q.value(QStringLiteral("VATOF"));
      // The test reads as (liberaCompra or no VATOF). With VATO1 100 and VATOF 90 the value is 90,
      // but 100 when liberaCompra is set.
      p.valorLote = p.lic.liberaCompra || vatof.isNull() ? vato1 : valor(vatof);
      p.total = p.valorLote;
      if (ramo == Ramo::Item)
        p.unitario = temFinal && !q.value(QStringLiteral("VAUNF")).isNull()
                         ? valor(q.value(QStringLiteral("VAUNF")))
                         : valor(q.value(QStringLiteral("VAUN1")));
      else
        p.unitario = vatof.isNull() ? vato1 : valor(vatof);
      p.percBdi = valor(q.value(QStringLiteral("PERC_BDI")));
      p.percEnc = valor(q.value(QStringLiteral("PERC_ENCSOC")));
      p.proposto = vato1;
      p.notaTecnica = opcional(q.value(QStringLiteral("VL_NOTA_TECNICA")));
      p.taxa = opcional(q.value(QStringLiteral("PERC")));
      // The proposal's own rate comes first; the final one only fills a gap.
      if (!p.taxa) p.taxa = opcional(q.value(QStringLiteral("PERCF")));
      if (ramo == Ramo::Item) {
        // Summed per procurement, lot, item and bidder; the rate is the lowest.
        const auto chave = std::make_tuple(p.lic.numlic, p.lote, p.item, p.licitante.codif.toInt());
        const auto ja = somados.find(chave);
        if (ja != somados.end()) {
          // Merges into the row already stored, whose result, status and percentages stay as first
          // read. Rows of 100 and 50 with rates 3 and 2 become 150 at rate 2. A missing note or
          // rate leaves the stored one untouched, and a first known rate replaces a missing one.
          Proposta& s = r[ja->second];
          s.valorLote += p.valorLote;
          s.total += p.total;
          s.unitario += p.unitario;
          s.proposto += p.proposto;
          if (p.notaTecnica) s.notaTecnica = s.notaTecnica.value_or(Valor()) + *p.notaTecnica;
          if (p.taxa && (!s.taxa || *p.taxa < *s.taxa)) s.taxa = p.taxa;
          continue;
        }
        // Must come before push_back: the current size is the position p is about to take.
        somados[chave] = r.size();
      }
      r.push_back(std::move(p));
    }
  }
  // GLOBAL and LOTE proposals of no value, and item proposals summing to none, are left out.
  std::erase_if(r, [](const Proposta& p) {
    // Tests the original offer, not the final value: VATO1 0 with VATOF 50 is still dropped.
    // Running after the loop matters for items, because a zero row may belong to a sum above zero.
    // Negative sums are dropped for items only.
    return p.ramo == Ramo::Item ? !(p.proposto > Valor()) : p.proposto.ehZero();
  });
  return r;
}

// Sorts by procurement, lot, item and bidder document. Procurement year and number are compared as
// text, so "10" comes before "9". Callers use a stable sort, which leaves ties in reading order.
bool antes(const Proposta& a, const Proposta& b) {
  return std::make_tuple(a.lic.chave(), a.lote, a.item, a.licitante.audesp) <
         std::make_tuple(b.lic.chave(), b.lote, b.item, b.licitante.audesp);
}

QString nota(const std::optional<Valor>& v) { return v ? decimal(*v) : QString(); }

}  // namespace

void GeraPROPOSTA(ExecucaoLicitacon& x) {
  interacao().aguarde(QStringLiteral("Gerando arquivo: PROPOSTA.TXT..."));
  RegrasReportavel regrasData;
  regrasData.r1PorDataReal = true;
  const CondicaoSQL regras = condicaoLicitacaoReportavel(x.ctx, regrasData);
  QVariantList parametros{x.ctx.DtFim};
  parametros += regras.parametros;
  // The proposals of the procurement's last session, with the bidder's final results of
  // that session summed.
  QSqlQuery q = x.conexao.consultar(
      QStringLiteral("SELECT ") + kColunasLicitacao +
          QStringLiteral(
              ", pr.CODIF, pr.VATO1, pr.VL_NOTA_TECNICA, pl.STATUS, pl.HABILITADO, pl.IDENTIFIC, "
              "(SELECT SUM(f.VATOF) FROM CADPRO_FINAL f WHERE f.NUMLIC = a.NUMLIC AND f.CODIF = pr.CODIF AND "
              "f.ULT_SESSAO = pr.SESSAO) AS VATOF_LICITANTE "
              "FROM CADLIC a JOIN CADLICITACAO z ON z.NUMLIC = a.NUMLIC "
              "JOIN CADPRO_PROPOSTA pr ON pr.NUMLIC = a.NUMLIC AND pr.SESSAO = ") +
          kUltimaSessao +
          QStringLiteral(" JOIN PROLIC pl ON pl.NUMLIC = pr.NUMLIC AND pl.CODIF = pr.CODIF WHERE 1 = 1") +
          regras.sql + kLicitanteAceito + QStringLiteral(" ORDER BY a.NUMLIC, pr.CODIF"),
      parametros);
  // final stays a QVariant so that "no final result" (NULL) can be told from a final value of zero
  // when the line is written.
  struct Linha {
    Licitacao lic;
    Pessoa licitante;
    Valor proposto;
    QVariant final;
    std::optional<Valor> nota;
  };
  // The key both merges a bidder's rows and sets the order of the file. The supplier code at its
  // end keeps two registrations with the same document apart.
  std::map<std::tuple<QString, QString, QString, int, QString, int>, Linha> linhas;
  Pessoas pessoas(x.conexao);
  while (q.next()) {
    const Licitacao l = lerLicitacao(q);
    // Global judgements leave out bidders inactive or disqualified.
    if (!licitanteConta(l, q.value(QStringLiteral("IDENTIFIC")), q.value(QStringLiteral("STATUS")),
                        q.value(QStringLiteral("HABILITADO")), l.nivel() == u"G"))
      continue;
    const Pessoa& p = pessoas(q.value(QStringLiteral("CODIF")));
    const auto [mod, ano, nr, numlic] = l.chave();
    Linha& linha = linhas[{mod, ano, nr, numlic, LimpaSemEspaco(p.insmf), p.codif.toInt()}];
    // operator[] has just created an empty line if the key is new, and the blank code reveals it.
    // VATOF_LICITANTE is already the sum for the whole procurement and repeats on each of the
    // bidder's rows, so it is taken once: adding it over three rows of 90 would give 270.
    if (linha.licitante.codif.isEmpty()) {
      linha.lic = l;
      linha.licitante = p;
      linha.final = q.value(QStringLiteral("VATOF_LICITANTE"));
    }
    // The offers, unlike the final value, are per row and have to be added: 40 and 60 give 100.
    linha.proposto += valor(q.value(QStringLiteral("VATO1")));
    const QVariant n = q.value(QStringLiteral("VL_NOTA_TECNICA"));
    if (!n.isNull()) linha.nota = linha.nota.value_or(Valor()) + valor(n);
  }
  ArquivoLicitacon arq(x.ctx, QStringLiteral("PROPOSTA"));
  for (const auto& [chave, linha] : linhas) {
    const Licitacao& l = linha.lic;
    // The final sum replaces the offers as a whole. SUM over no rows is NULL, so a bidder without
    // final results falls back to the total of its proposals.
    arq.gravar({l.nr, l.ano, l.modalidade, linha.licitante.tipoDocumento,
                LimpaSemEspaco(linha.licitante.insmf), campoData(l.dtenv), QStringLiteral("C"),
                decimal(linha.final.isNull() ? linha.proposto : valor(linha.final)), QString(),
                nota(linha.nota), em(l.modalidade, "CPC") ? campoData(l.dthom) : QString(), QString()});
  }
  arq.fechar();
}

void GeraLOTE_PROP(ExecucaoLicitacon& x) {
  interacao().aguarde(QStringLiteral("Gerando arquivo: LOTE_PROP.TXT..."));
  std::vector<Proposta> propostas = lerPropostas(x);
  std::stable_sort(propostas.begin(), propostas.end(), antes);
  ArquivoLicitacon arq(x.ctx, QStringLiteral("LOTE_PROP"));
  for (const Proposta& p : propostas) {
    const Licitacao& l = p.lic;
    // Result and qualification are filled here only for lot judgements; GeraITEM_PROP fills them
    // only for item judgements. Rows of a global judgement leave them blank in both files.
    const bool nivelLote = p.ramo == Ramo::Lote;
    arq.gravar({l.nr, l.ano, l.modalidade, p.licitante.tipoDocumento, TIRACARACTERTCE(p.licitante.audesp),
                QString::number(p.lote), l.obra ? QStringLiteral("0,00") : QString(), decimal(p.valorLote),
                nota(p.notaTecnica),
                nivelLote && l.modalidade.trimmed() == u"CPC" ? campoData(l.dtenv) : QString(),
                nivelLote && !em(l.modalidade, "CPC,MAI,RPO,PRD,PRI") ? p.resultado : QString(), QString(),
                nivelLote ? p.habilitacao : QString()});
  }
  arq.fechar();
}

namespace {

// Each bidder's own quantity and unit price per item (last session).
std::map<std::tuple<int, int, qint64>, std::pair<Valor, Valor>> itensPropostos(ExecucaoLicitacon& x) {
  // Filters by entity only, not by the reporting rules: the result serves as a lookup, and entries
  // nobody asks for are simply not used. The session can stay out of the key because only the last
  // one is read.
  QSqlQuery q = x.conexao.consultar(
      QStringLiteral("SELECT pi.NUMLIC, pi.CODIF, pi.ITEM, pi.QUAN, pi.VAUN FROM CADPRO_PROPOSTA_ITEM pi "
                     "JOIN CADLIC a ON a.NUMLIC = pi.NUMLIC WHERE pi.SESSAO = ") +
      kUltimaSessao + x.ctx.filtroSobre(QStringLiteral("a")));
  std::map<std::tuple<int, int, qint64>, std::pair<Valor, Valor>> r;
  while (q.next())
    r[{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toLongLong()}] = {valor(q.value(3)),
                                                                            valor(q.value(4))};
  return r;
}

}  // namespace

void GeraITEM_PROP(ExecucaoLicitacon& x) {
  interacao().aguarde(QStringLiteral("Gerando arquivo: ITEM_PROP.TXT..."));
  std::vector<Proposta> propostas = lerPropostas(x);
  std::stable_sort(propostas.begin(), propostas.end(), antes);
  // Loaded once before the loop, like propostos, so that expanding a lot needs no query per
  // bidder.
  const std::map<ChaveLote, std::vector<Detalhe>> adjudicados = itensAdjudicados(x);
  const auto propostos = itensPropostos(x);
  QSet<QString> escritas;
  ArquivoLicitacon arq(x.ctx, QStringLiteral("ITEM_PROP"));
  for (const Proposta& p : propostas) {
    // Both must be zero to skip the row; a unit price without a total, or the reverse, still goes
    // on.
    if (p.unitario.ehZero() && p.total.ehZero()) continue;
    const Licitacao& l = p.lic;
    const bool nivelItem = p.ramo == Ramo::Item;
    const bool mtx = nivelItem && l.tpLicitacao == u"MTX";
    const QString documento = TIRACARACTERTCE(p.licitante.audesp);
    // Common exit for both branches below. The first line for a procurement, lot, item and
    // document wins and later ones are dropped, so two supplier codes sharing a document count as
    // one bidder here.
    auto linha = [&](qint64 item, const QString& unitario, const QString& total) {
      const QString chave = QStringLiteral("%1|%2|%3|%4").arg(l.numlic).arg(p.lote).arg(item).arg(documento);
      if (escritas.contains(chave)) return;
      escritas.insert(chave);
      arq.gravar({l.nr, l.ano, l.modalidade, p.licitante.tipoDocumento, documento, QString::number(p.lote),
                  QString::number(item), l.obra ? decimal(p.percBdi) : QString(),
                  l.obra ? QStringLiteral("0,00") : QString(), l.obra ? decimal(p.percEnc) : QString(),
                  unitario, total, nota(p.notaTecnica),
                  nivelItem && l.modalidade.trimmed() == u"CPC" ? campoData(l.dtenv) : QString(),
                  nivelItem && !em(l.modalidade, "CPC,MAI,RPO,PRD,PRI") ? p.resultado : QString(),
                  mtx ? decimal(p.taxa.value_or(Valor())) : QString(),
                  nivelItem ? p.habilitacao : QString()});
    };
    if (p.ramo == Ramo::Lote) {
      // One line per awarded item of the lot, at the bidder's own price when it gave one.
      const auto d = adjudicados.find({l.numlic, p.lote});
      // A lot without awarded items gives no item line for any bidder, although its proposal still
      // appears in LOTE_PROP.
      if (d == adjudicados.end()) continue;
      for (const Detalhe& det : d->second) {
        Valor quantidade = det.quantidade, unitario = det.unitario;
        const auto proprio = propostos.find({l.numlic, p.licitante.codif.toInt(), det.item});
        // The order of the tie must match the pair built by itensPropostos: quantity, then price.
        // An award of 10 at 5.00 with the bidder's own 10 at 4.80 is written as 4.80 and 48.00.
        if (proprio != propostos.end()) std::tie(quantidade, unitario) = proprio->second;
        // With a lot value of zero the items are still listed, but with price and total blank.
        if (p.total.ehZero())
          linha(det.item, QString(), QString());
        else
          linha(det.item, decimal(unitario), decimal(unitario * quantidade));
      }
    } else {
      // A rate auction bids a rate over the unit price.
      const Valor unitario =
          mtx ? p.unitario + dividir(p.unitario * p.taxa.value_or(Valor()), Valor::deInteiro(100), 4)
              : p.unitario;
      linha(p.item, decimal(unitario), decimal(p.total));
    }
  }
  arq.fechar();
}

}  // namespace mavik
