/*
 * Builds the LOTE and ITEM text files from the items of the reportable procurements. One query per
 * judgement kind turns database rows into item records that already carry their output lot and
 * item numbers, result, winner code and final values. Each writer folds those records into an
 * ordered map, so the map key decides both what shares a line and the order of the lines. It then
 * looks up the winner's document, writes the line and records an error when a document is needed
 * but absent. Which columns are filled and which stay blank depends on the procurement's phase,
 * modality and judgement level.
 */
#include "licitacon/EscritoresLotesItens.h"

#include "app/Interacao.h"
#include "app/banco/ConexaoFB.h"
#include "app/texto/FuncoesNumero.h"
#include "app/texto/FuncoesTexto.h"
#include "licitacon/ArquivoLicitacon.h"
#include "licitacon/JulgamentoLicitacon.h"
#include "licitacon/RegrasLicitacon.h"

#include <QSqlQuery>
#include <algorithm>
#include <initializer_list>
#include <map>
#include <tuple>
#include <vector>

namespace mavik {

using namespace julgamento;

namespace {

const QString kSolucaoFornecedor = QStringLiteral(
    "INFORME NO MODULO COMPRAS MENU 05.CADASTROS > 05.02.FORNECEDORES > 05.02.01.CADASTRO DE FORNECEDORES.");
const QString kMensagemVencedor = QStringLiteral(
    "Tipo de Documento do Licitante Vencedor não Informado. [Valores Válidos: E(Estrangeiro), F(CPF), "
    "J(CNPJ), P(Identificador Provisório)].");

// Modalities whose lot line carries the small-business code; elsewhere the column stays blank.
// CCE, CCP, PCE and PCP appear here but not in the item list below, so the two lists must not be
// merged.
const std::initializer_list<const char*> kMicroLote = {"CCE", "CCP", "PCE", "PCP", "RIN", "CNC", "CNV", "PRE",
                                                       "PRP", "RDC", "CHP", "RDE", "EST", "ESE", "TMP"};
const std::initializer_list<const char*> kMicroItem = {"RIN", "CNC", "CNV", "PRE", "PRP", "RDC",
                                                       "CHP", "RDE", "EST", "ESE", "TMP"};

// TP_RESULTADO_LOTE: from the status row (null ADJUDICADO and ACEITO taken as 'S') and COMP.
QString resultadoLote(const QVariant& adjudicado, const QVariant& aceito, const QString& comp) {
  const QString adj = adjudicado.isNull() ? QStringLiteral("S") : aparado(adjudicado);
  const QString ac = aceito.isNull() ? QStringLiteral("S") : aparado(aceito);
  // The order of the tests is the precedence: ADJUDICADO, then ACEITO, then COMP. With ADJUDICADO
  // 'S', ACEITO 'D' and COMP '6' the result is D, because COMP is read only when neither status
  // column has decided. With both columns null and COMP '7' it is R.
  if (adj == u"N") return QStringLiteral("F");
  if (ac == u"D") return QStringLiteral("D");
  if (ac == u"F") return QStringLiteral("F");
  if (comp == u"7") return QStringLiteral("R");
  if (comp == u"6") return QStringLiteral("F");
  if (comp == u"5") return QStringLiteral("D");
  return QStringLiteral("A");
}

// Anything other than "0" or "1", an empty text included, becomes T.
QString beneficioMicro(const QString& micro) {
  if (micro == u"0") return QStringLiteral("N");
  if (micro == u"1") return QStringLiteral("L");
  return QStringLiteral("T");
}

// The items of reportable procurements, one query per judgement kind.
struct ItemLido {
  Licitacao lic;
  Ramo ramo = Ramo::Item;
  // Numbers as written to the files, not the raw columns: for Global and Lote the item number
  // equals the lot number.
  qint64 lote = 0, item = 0;
  QVariant lotelic;
  QString dsLote, disc1, siglaTce, tipoProduto;
  Valor quan, vamed, vatomed, percBdi, percEnc;
  // Items the lot has in CADPROLIC, whether or not they were read here; it is the divisor when a
  // lot's value is shared.
  int itensLote = 0;
  QString resultado;
  // Follows ACEITO alone. An item with ADJUDICADO 'N' and ACEITO 'S' has resultado F but false
  // here, so its winner is still looked up and checked.
  bool desertoOuFracassado = false;
  QVariant vencedor;
  // Stays default-constructed when the status row has no ITEMP or no final result exists for it.
  Final final;
};

// Join condition that picks the status row belonging to an item. It uses the aliases of the query
// in lerItens. In the Lote case an item with a null LOTELIC matches nothing, since SQL equality
// with null is not true.
QString condicaoRamoItens(Ramo r) {
  switch (r) {
    case Ramo::Global:
      return kGlobal + QStringLiteral(" AND s.ITEM IS NULL AND s.LOTELIC IS NULL");
    case Ramo::Lote:
      return kGlobal + QStringLiteral(" AND s.LOTELIC = i.LOTELIC");
    case Ramo::Item:
      break;
  }
  // NOT applies only to the first operand after it, so kGlobal has to be one self-contained
  // condition.
  return QStringLiteral("NOT ") + kGlobal + QStringLiteral(" AND s.ITEM = i.ITEM");
}

// The winner: an active bidder with a final result, else with a classified proposal of
// the last session, else the winner of the price quotation (of the procurement for a
// global judgement, of the item's own quotation line for an item).
QString vencedorSql(Ramo r) {
  // Deliberately left open after "EXISTS (": each use below appends its inner SELECT and the
  // closing parenthesis. A null STATUS counts as active, and MIN settles several candidates on the
  // lowest code.
  const QString ativo = QStringLiteral(
      "SELECT MIN(p.CODIF) FROM PROLICS p WHERE p.NUMLIC = a.NUMLIC AND (p.STATUS IS NULL OR p.STATUS = 'A') "
      "AND EXISTS (");
  // A lot judgement takes the same procurement-wide quotation as a global one; only the Item case
  // goes through the detail row's quotation line.
  const QString cotacao = r == Ramo::Item
                              ? QStringLiteral(
                                    "SELECT MIN(o.GANHOU) FROM VCADORC o WHERE o.ID_CADORC = d.ID_CADORC "
                                    "AND o.ITEM = d.ITEMORC AND o.VLRUNI > 0 AND o.CODIF = o.GANHOU")
                              : QStringLiteral(
                                    "SELECT MIN(o.GANHOU) FROM VCADORC o WHERE o.NUMLIC = a.NUMLIC "
                                    "AND o.LIBERADO_TELA = 'L' AND o.VLRUNI > 0 AND o.CODIF = o.GANHOU");
  // COALESCE moves on because MIN over no rows is null. A bidder with a final result therefore
  // wins over one with only a classified proposal, and the quotation is used when neither exists.
  return QStringLiteral("COALESCE((") + ativo +
         QStringLiteral(
             "SELECT 1 FROM CADPRO_FINAL f WHERE f.NUMLIC = p.NUMLIC AND f.CODIF = p.CODIF "
             "AND f.SUBEM = 1 AND f.ITEMP = s.ITEMP)), (") +
         ativo +
         QStringLiteral(
             "SELECT 1 FROM CADPRO_PROPOSTA pp WHERE pp.NUMLIC = p.NUMLIC AND pp.CODIF = p.CODIF "
             "AND pp.ITEMP = s.ITEMP AND pp.SESSAO = s.SESSAO "
             "AND (pp.STATUS IS NULL OR pp.STATUS = 'C'))), (") +
         cotacao + QStringLiteral("))");
}

std::vector<ItemLido> lerItens(ExecucaoLicitacon& x) {
  // Loaded once for the three queries and looked up below by procurement and ITEMP.
  const std::map<ChaveFinal, Final> final = finais(x);
  const CondicaoSQL regras = condicaoLicitacaoReportavel(x.ctx, RegrasReportavel::todas());
  std::vector<ItemLido> r;
  for (const Ramo ramo : kRamos) {
    // The values carry no names, so their order matters: DtFim goes first because regras.sql,
    // which owns the remaining values, stands at the end of the statement.
    QVariantList parametros{x.ctx.DtFim};
    parametros += regras.parametros;
    // The joins are inner, so an item lacking a product, a detail row or a matching status row of
    // the last session is not reported. Taking the MIN detail key keeps an item with several
    // detail rows from being repeated. The ORDER BY matters to the writers, which take descriptive
    // values from the first record of a group.
    QSqlQuery q = x.conexao.consultar(
        QStringLiteral("SELECT ") + kColunasLicitacao +
            QStringLiteral(
                ", i.ITEM, i.LOTELIC, i.QUAN1, i.VAMED1, i.VATOMED1, i.PERC_BDI, i.PERC_ENCSOC, e.DISC1, "
                "e.UNID1, e.TIPOPRO, (SELECT u.SIGLA_TCE FROM CADUNIMEDIDA u WHERE u.SIGLA = e.UNID1) AS "
                "SIGLA_TCE, (SELECT lt.DESCR FROM CADLOTELIC lt WHERE lt.NUMLIC = a.NUMLIC AND lt.LOTELIC = "
                "i.LOTELIC) AS DESCR_LOTE, (SELECT COUNT(*) FROM CADPROLIC cl WHERE cl.NUMLIC = a.NUMLIC AND "
                "cl.LOTELIC = i.LOTELIC) AS ITENS_LOTE, s.ITEMP, s.ADJUDICADO, s.ACEITO, ") +
            vencedorSql(ramo) +
            QStringLiteral(
                " AS VENCEDOR FROM CADLIC a JOIN CADLICITACAO z ON z.NUMLIC = a.NUMLIC "
                "JOIN CADPROLIC i ON i.NUMLIC = a.NUMLIC "
                "JOIN CADPROLIC_DETALHE d ON d.PK_CADPROLIC_DETALHE = (SELECT MIN(dd.PK_CADPROLIC_DETALHE) "
                "FROM CADPROLIC_DETALHE dd WHERE dd.NUMLIC = i.NUMLIC AND dd.ITEM_CADPROLIC = i.ITEM) "
                "JOIN CADEST e ON e.CADPRO = i.CADPRO "
                "JOIN CADPRO_STATUS s ON s.NUMLIC = a.NUMLIC AND s.SESSAO = ") +
            kUltimaSessao + QStringLiteral(" AND ") + condicaoRamoItens(ramo) +
            QStringLiteral(" WHERE 1 = 1") + regras.sql + QStringLiteral(" ORDER BY a.NUMLIC, i.ITEM"),
        parametros);
    while (q.next()) {
      ItemLido it;
      it.lic = lerLicitacao(q);
      it.ramo = ramo;
      const int item = q.value(QStringLiteral("ITEM")).toInt();
      it.lotelic = q.value(QStringLiteral("LOTELIC"));
      const QVariant itemp = q.value(QStringLiteral("ITEMP"));
      // Global items without a lot are gathered in lot 1, while LOTELIC 3 gives lot 3, item 3. In
      // the Item case the lot is ITEMP, or the item's own number when ITEMP is null: item 12 then
      // becomes lot 12, item 12.
      switch (ramo) {
        case Ramo::Global:
          it.lote = it.lotelic.isNull() ? 1 : it.lotelic.toLongLong();
          it.item = it.lote;
          break;
        case Ramo::Lote:
          it.lote = it.item = it.lotelic.toLongLong();
          break;
        case Ramo::Item:
          it.lote = itemp.isNull() ? item : itemp.toLongLong();
          it.item = item;
          break;
      }
      const QVariant descrLote = q.value(QStringLiteral("DESCR_LOTE"));
      it.disc1 = q.value(QStringLiteral("DISC1")).toString();
      // The trim removes the space left over when the unit is empty. A global judgement uses the
      // lot's description when there is one, and the fixed text otherwise.
      if (ramo == Ramo::Item)
        it.dsLote = (it.disc1 + QLatin1Char(' ') + q.value(QStringLiteral("UNID1")).toString()).trimmed();
      else if (ramo == Ramo::Global && descrLote.isNull())
        it.dsLote = QStringLiteral("Proposta para todos os itens");
      else
        it.dsLote = descrLote.toString();
      it.siglaTce = campoTexto(q.value(QStringLiteral("SIGLA_TCE")));
      it.tipoProduto = aparado(q.value(QStringLiteral("TIPOPRO")));
      it.quan = valor(q.value(QStringLiteral("QUAN1")));
      it.vamed = valor(q.value(QStringLiteral("VAMED1")));
      it.vatomed = valor(q.value(QStringLiteral("VATOMED1")));
      it.percBdi = valor(q.value(QStringLiteral("PERC_BDI")));
      it.percEnc = valor(q.value(QStringLiteral("PERC_ENCSOC")));
      it.itensLote = q.value(QStringLiteral("ITENS_LOTE")).toInt();
      const QVariant aceito = q.value(QStringLiteral("ACEITO"));
      it.resultado = resultadoLote(q.value(QStringLiteral("ADJUDICADO")), aceito, it.lic.comp);
      it.desertoOuFracassado = umDe(aparado(aceito), {"D", "F"});
      it.vencedor = q.value(QStringLiteral("VENCEDOR"));
      // Without an ITEMP there is no key to search by, so the default Final remains and finalConta
      // later decides whether it counts.
      if (!itemp.isNull()) {
        const auto f = final.find({it.lic.numlic, itemp.toInt()});
        if (f != final.end()) it.final = f->second;
      }
      r.push_back(std::move(it));
    }
  }
  return r;
}

// The winner's document as written: none for a deserted or failed lot, nor without a winner.
struct Vencedor {
  // tipo and numero stay empty when there is no document to write; codif and nome are filled
  // regardless, as the error message quotes them.
  QString tipo, numero, micro, codif, nome;
};

Vencedor vencedorDe(const ItemLido& it, Pessoas& pessoas) {
  Vencedor v;
  const Pessoa& p = pessoas(it.vencedor);
  v.codif = p.codif;
  v.nome = p.nome;
  // Must come before the document is filled: a bidder may still be found for such a lot, but its
  // document must not be written.
  if (it.desertoOuFracassado) {
    v.micro = QStringLiteral("N");
    return v;
  }
  v.micro = beneficioMicro(it.lic.micro);
  if (p.existe) {
    v.tipo = p.tipoDocumento;
    v.numero = campoTexto(p.audesp);
  }
  return v;
}

// The lot number always comes from a key column here, so only the winner can be missing;
// a deserted or failed lot has no winner to name.
void verificaVencedor(ExecucaoLicitacon& x, const ItemLido& it, const Vencedor& v, const char* codigo,
                      const QString& tipoArquivo) {
  // An empty type covers both a winner that was not found and one registered without a document
  // type. The error is only recorded; the line is written all the same.
  if (v.tipo.isEmpty() && !it.desertoOuFracassado)
    x.RegistraErro(QString::fromLatin1(codigo), kSolucaoFornecedor, kMensagemVencedor,
                   QStringLiteral("LICITAÇÃO: ") + it.lic.proclic + QStringLiteral(", LICITANTE: ") +
                       v.codif + QStringLiteral(", NOME: ") + v.nome,
                   tipoArquivo);
}

// The homologated value of `itens` items of a group: a global final value is shared
// among the items of the procurement (GLOBAL) or of the lot (LOTE), so that the items of
// a lot add up to its value once; the division is exact, rounded at the end.
Valor homologadoDoGrupo(const ItemLido& primeiro, int itens) {
  // A final result that does not count gives a default value before any sharing is tried.
  if (!finalConta(primeiro.final, primeiro.lic.comp)) return {};
  if (primeiro.ramo == Ramo::Item) return primeiro.final.vatof;
  // The two divisors match the scope of the value: items of the whole procurement for Global,
  // items of the lot for Lote.
  const int divisor = primeiro.ramo == Ramo::Global ? primeiro.lic.itens : primeiro.itensLote;
  if (divisor <= 0) return primeiro.final.vatof;
  // Multiplying before dividing keeps the rounding to one step. A global value of 100,00 over 3
  // items gives 66,67 to a lot with 2 of them and 33,33 to a lot with 1.
  return dividir(primeiro.final.vatof * itens, Valor::deInteiro(divisor), 2);
}

using ChaveLinha = std::tuple<QString, QString, QString, int, qint64, qint64>;

// itens at 0 marks a group the map has just created, which is how the writers know to store
// primeiro.
struct Grupo {
  ItemLido primeiro;
  int itens = 0;
  Valor estimadoUnitario, estimado;
};

}  // namespace

void GeraLOTE(ExecucaoLicitacon& x) {
  interacao().aguarde(QStringLiteral("Gerando arquivo: LOTE.TXT..."));
  // One line per procurement and lot: the first item of the lot gives the descriptive
  // values, the estimated and homologated values are the lot's sums.
  std::map<ChaveLinha, Grupo> lotes;
  for (ItemLido& it : lerItens(x)) {
    const auto [mod, ano, nr, numlic] = it.lic.chave();
    // The item slot is fixed at 0 so that the items of a lot share one entry. The map then yields
    // lines by modality, year, number, procurement and lot.
    Grupo& g = lotes[{mod, ano, nr, numlic, it.lote, 0}];
    if (g.itens == 0) g.primeiro = it;
    ++g.itens;
    g.estimado += it.vatomed;
  }
  Pessoas pessoas(x.conexao);
  ArquivoLicitacon arq(x.ctx, QStringLiteral("LOTE"));
  for (const auto& [chave, g] : lotes) {
    const ItemLido& it = g.primeiro;
    const Licitacao& l = it.lic;
    const Vencedor v = vencedorDe(it, pessoas);
    const QString nivel = literalNivel(it.ramo);
    // A failed lot shows zero in whatever phase. Other lots show a value only in phase ADH and
    // outside the listed modalities, and otherwise the column is blank.
    QString homologado;
    if (it.resultado == u"F")
      homologado = QStringLiteral("0,00");
    else if (l.fase == u"ADH" && !em(l.modalidade, "CPC,RPO,PRD,PRI,MAI"))
      homologado = decimal(homologadoDoGrupo(it, g.itens));
    // CPP is excluded here but not from the homologated value above, so such a lot can show a
    // value with no result.
    const bool resultado = nivel == u"L" && em(l.fase, "ADH") && !em(l.modalidade, "CPC,MAI,RPO,PRD,PRI,CPP");
    // Line breaks are replaced before the cut to 500 characters. The winner's document feeds two
    // separate column pairs, one governed by vencedorNaFase and the other by direta.
    arq.gravar({l.nr, l.ano, l.modalidade, QString::number(it.lote),
                campoTexto(TrocaQuebraLinha(it.dsLote, QStringLiteral(" ")).left(500)), decimal(g.estimado),
                homologado, resultado ? it.resultado : QString(), l.vencedorNaFase() ? v.tipo : QString(),
                l.vencedorNaFase() ? v.numero : QString(), l.direta() ? v.tipo : QString(),
                l.direta() ? v.numero : QString(),
                nivel == u"L" && umDe(l.modalidade, kMicroLote) ? v.micro : QString(), QString(), QString()});
    verificaVencedor(x, it, v, "LLO09", QStringLiteral("LOTE"));
  }
  arq.fechar();
}

void GeraITEM(ExecucaoLicitacon& x) {
  interacao().aguarde(QStringLiteral("Gerando arquivo: ITEM.TXT..."));
  // GLOBAL and LOTE give one main row per lot (item number = lot number); ITEM one per item.
  std::map<ChaveLinha, Grupo> grupos;
  for (ItemLido& it : lerItens(x)) {
    const auto [mod, ano, nr, numlic] = it.lic.chave();
    // For Global and Lote the item number repeats the lot number, so this key still gathers the
    // whole lot; for Item it separates the items.
    Grupo& g = grupos[{mod, ano, nr, numlic, it.lote, it.item}];
    if (g.itens == 0) g.primeiro = it;
    ++g.itens;
    // A lot counts as one unit, so its unit estimate is the sum of the item totals: items of 30,00
    // and 20,00 give 50,00 for quantity 1.
    g.estimadoUnitario += it.ramo == Ramo::Item ? it.vamed : it.vatomed;
    g.estimado += it.vatomed;
    // The group keeps its lowest percentages. The comparison starts from the first item's own
    // values, copied just above, and not from zero.
    g.primeiro.percBdi = std::min(g.primeiro.percBdi, it.percBdi);
    g.primeiro.percEnc = std::min(g.primeiro.percEnc, it.percEnc);
  }
  const std::map<ChaveLote, std::vector<Detalhe>> adjudicados = itensAdjudicados(x);
  Pessoas pessoas(x.conexao);
  ArquivoLicitacon arq(x.ctx, QStringLiteral("ITEM"));
  for (const auto& [chave, g] : grupos) {
    const ItemLido& it = g.primeiro;
    const Licitacao& l = it.lic;
    const Vencedor v = vencedorDe(it, pessoas);
    // Done before the switch, so a lot that ends up writing no line is checked too.
    verificaVencedor(x, it, v, "LIT25", QStringLiteral("ITEM"));
    const QString nivel = l.nivelItem();
    const bool finalOk = finalConta(it.final, l.comp);
    const QString dataRef = l.obra ? campoData(l.datae) : QString();
    // Writes one line, taking as arguments only what differs between the lines of a group. It
    // captures the current group by reference and so must not outlive this iteration.
    auto linha = [&](qint64 item, const QString& descricao, Valor quantidade, const QString& unidade,
                     const QString& orcamento, Valor estUnitario, Valor estTotal, Valor homUnitario,
                     Valor homTotal) {
      // Governs the item result and both homologated columns together; the result also needs
      // judgement level I.
      const bool hom = l.homologa();
      const bool taxa = nivel == u"I" && l.tpLicitacao == u"MTX";
      arq.gravar({l.nr,
                  l.ano,
                  l.modalidade,
                  QString::number(it.lote),
                  QString::number(item),
                  QString::number(item),
                  campoTexto(TrocaQuebraLinha(descricao, QStringLiteral(" ")).left(500)),
                  decimal(quantidade),
                  unidade,
                  decimal(estUnitario),
                  decimal(estTotal),
                  dataRef,
                  l.obra ? decimal(it.percBdi) : QString(),
                  l.obra ? decimal(it.percEnc) : QString(),
                  l.obra ? QStringLiteral("1") : QString(),
                  l.obra ? QStringLiteral("COTACAO") : QString(),
                  nivel == u"I" && hom ? it.resultado : QString(),
                  hom ? decimal(homUnitario) : QString(),
                  hom ? decimal(homTotal) : QString(),
                  l.obra ? decimal(it.final.percBdi) : QString(),
                  l.obra ? decimal(it.final.percEnc) : QString(),
                  orcamento,
                  QString(),
                  QString(),
                  l.vencedorNaFase() ? v.tipo : QString(),
                  l.vencedorNaFase() ? v.numero : QString(),
                  l.direta() ? v.tipo : QString(),
                  l.direta() ? v.numero : QString(),
                  nivel == u"I" && umDe(l.modalidade, kMicroItem) ? v.micro : QString(),
                  taxa ? QStringLiteral("0,00") : QString(),
                  taxa ? QStringLiteral("0,00") : QString()});
    };
    switch (it.ramo) {
      case Ramo::Global: {
        // Written as both unit and total value, which agree because the quantity is 1.
        const Valor total = homologadoDoGrupo(it, g.itens);
        linha(it.item, QStringLiteral("LOTE"), Valor::deInteiro(1), QStringLiteral("UN"), QStringLiteral("E"),
              g.estimadoUnitario, g.estimado, total, total);
        break;
      }
      case Ramo::Lote: {
        // One line per awarded item of the lot; a lot without any writes none.
        const auto d = adjudicados.find({l.numlic, it.lote});
        if (d == adjudicados.end()) break;
        // The estimated total is computed here, for example 3 units at 2,50 give 7,50, while the
        // homologated total comes ready from the detail. The lot's own summed estimates are not
        // used.
        for (const Detalhe& det : d->second)
          linha(det.item, det.descricao, det.quantidade, QStringLiteral("UN"), QStringLiteral("E"),
                det.estimadoUnitario, det.estimadoUnitario * det.quantidade, det.unitario, det.homologado);
        break;
      }
      // A final result that does not count is replaced by default values. A TIPOPRO other than
      // 'S', even an empty one, is written as M.
      case Ramo::Item:
        // The item itself, with its own final result.
        linha(it.item, it.disc1, it.quan, it.siglaTce,
              it.tipoProduto == u"S" ? QStringLiteral("S") : QStringLiteral("M"), g.estimadoUnitario,
              g.estimado, finalOk ? it.final.vaunf : Valor(), finalOk ? it.final.vatof : Valor());
        break;
    }
  }
  arq.fechar();
}

}  // namespace mavik
