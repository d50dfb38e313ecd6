#include "licitacon/EscritoresLotesItens.h"

#include "app/Interacao.h"
#include "app/banco/ConexaoFB.h"
#include "app/texto/FuncoesNumero.h"
#include "app/texto/FuncoesTexto.h"
#include "licitacon/ArquivoLicitacon.h"
#include "licitacon/RegrasLicitacon.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <initializer_list>
#include <map>
#include <tuple>
#include <vector>

namespace mavik {
namespace {

const QString kSolucaoFornecedor = QStringLiteral(
    "INFORME NO MODULO COMPRAS MENU 05.CADASTROS > 05.02.FORNECEDORES > 05.02.01.CADASTRO DE FORNECEDORES.");
const QString kMensagemVencedor = QStringLiteral(
    "Tipo de Documento do Licitante Vencedor não Informado. [Valores Válidos: E(Estrangeiro), F(CPF), "
    "J(CNPJ), P(Identificador Provisório)].");

const QString kUltimaSessao =
    QStringLiteral("(SELECT MAX(ss.SESSAO) FROM CADLIC_SESSAO ss WHERE ss.NUMLIC = a.NUMLIC)");
const QString kGlobal = QStringLiteral("COALESCE(POSITION('GLOBAL' IN a.DISCR7), 0) > 0");

// The columns of the procurement every main query reads; the phase takes the reference
// date as its one bound value (it comes first in the statement).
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

enum class Ramo { Global, Lote, Item };
constexpr Ramo kRamos[] = {Ramo::Global, Ramo::Lote, Ramo::Item};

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

const std::initializer_list<const char*> kMicroLote = {"CCE", "CCP", "PCE", "PCP", "RIN", "CNC", "CNV", "PRE",
                                                       "PRP", "RDC", "CHP", "RDE", "EST", "ESE", "TMP"};
const std::initializer_list<const char*> kMicroItem = {"RIN", "CNC", "CNV", "PRE", "PRP", "RDC",
                                                       "CHP", "RDE", "EST", "ESE", "TMP"};

struct Licitacao {
  int numlic = 0;
  QString nr, ano, modalidade, tpLicitacao, proclic, comp, micro, fase;
  QVariant datae, dtenv, dthom;
  bool obra = false, liberaCompra = false, global = false, tabelaRef = false;
  int itensSemLote = 0, itens = 0;

  // The judgement level of the procurement files (a reference table makes it "I").
  QString nivel() const {
    if (global && !tabelaRef) return itensSemLote == 0 ? QStringLiteral("L") : QStringLiteral("G");
    return QStringLiteral("I");
  }
  // The level ITEM.TXT computes (the reference table does not count there).
  QString nivelItem() const {
    if (global) return itensSemLote == 0 ? QStringLiteral("L") : QStringLiteral("G");
    return QStringLiteral("I");
  }
  // Homologated values are due: adjudicated, and a modality that homologates.
  bool homologa() const { return fase == u"ADH" && !em(modalidade, "CPC,RPO,PRD,PRI,MAI"); }
  bool vencedorNaFase() const { return em(fase, "ADH") && !em(modalidade, "PRD,PRI,RPO"); }
  bool direta() const { return em(modalidade, "PRD,PRI,RPO"); }
  // Sort key of every file: modality, year, number (then the procurement itself).
  std::tuple<QString, QString, QString, int> chave() const { return {modalidade, ano, nr, numlic}; }
};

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

// TP_RESULTADO_LOTE: from the status row (null ADJUDICADO and ACEITO taken as 'S') and COMP.
QString resultadoLote(const QVariant& adjudicado, const QVariant& aceito, const QString& comp) {
  const QString adj = adjudicado.isNull() ? QStringLiteral("S") : aparado(adjudicado);
  const QString ac = aceito.isNull() ? QStringLiteral("S") : aparado(aceito);
  if (adj == u"N") return QStringLiteral("F");
  if (ac == u"D") return QStringLiteral("D");
  if (ac == u"F") return QStringLiteral("F");
  if (comp == u"7") return QStringLiteral("R");
  if (comp == u"6") return QStringLiteral("F");
  if (comp == u"5") return QStringLiteral("D");
  return QStringLiteral("A");
}

QString beneficioMicro(const QString& micro) {
  if (micro == u"0") return QStringLiteral("N");
  if (micro == u"1") return QStringLiteral("L");
  return QStringLiteral("T");
}

// A person of DESFOR read once per run.
struct Pessoa {
  bool existe = false;
  QString codif, nome, tipoDocumento, audesp, insmf;
};

class Pessoas {
 public:
  explicit Pessoas(ConexaoFB& c) : c_(c) {}
  const Pessoa& operator()(const QVariant& codif) {
    const int chave = codif.isNull() ? -1 : codif.toInt();
    auto it = cache_.find(chave);
    if (it != cache_.end()) return *it;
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
    return *cache_.insert(chave, p);
  }

 private:
  ConexaoFB& c_;
  QHash<int, Pessoa> cache_;
};

// The final result of a lot or item (CADPRO_FINAL of the last session), the winning row
// first.
struct Final {
  bool existe = false;
  int subem = 0;
  Valor vatof, vaunf, percBdi, percEnc;
};

bool finalConta(const Final& f, const QString& comp) {
  if (!f.existe) return false;
  if (comp == u"3") return f.subem == 1;
  return !umDe(comp, {"0", "1", "2", "3"});
}

using ChaveFinal = std::pair<int, int>;

std::map<ChaveFinal, Final> finais(ExecucaoLicitacon& x) {
  QSqlQuery q = x.conexao.consultar(
      QStringLiteral("SELECT f.NUMLIC, f.ITEMP, f.SUBEM, f.VATOF, f.VAUNF, f.PERC_BDI, f.PERC_ENCSOC "
                     "FROM CADPRO_FINAL f JOIN CADLIC a ON a.NUMLIC = f.NUMLIC WHERE f.ULT_SESSAO = ") +
      kUltimaSessao + x.ctx.filtroSobre(QStringLiteral("a")) +
      QStringLiteral(" ORDER BY f.NUMLIC, f.ITEMP, CASE WHEN f.SUBEM = 1 THEN 0 ELSE 1 END, f.CODIF"));
  std::map<ChaveFinal, Final> r;
  while (q.next()) {
    const ChaveFinal k{q.value(0).toInt(), q.value(1).toInt()};
    if (r.count(k)) continue;
    r[k] = {
        true, q.value(2).toInt(), valor(q.value(3)), valor(q.value(4)), valor(q.value(5)), valor(q.value(6))};
  }
  return r;
}

// ---------------------------------------------------------------------------------------
// LOTE.TXT and ITEM.TXT: the items of reportable procurements, one query per judgement kind.

struct ItemLido {
  Licitacao lic;
  Ramo ramo = Ramo::Item;
  qint64 lote = 0, item = 0;
  QVariant lotelic;
  QString dsLote, disc1, siglaTce, tipoProduto;
  Valor quan, vamed, vatomed, percBdi, percEnc;
  int itensLote = 0;
  QString resultado;
  bool desertoOuFracassado = false;
  QVariant vencedor;
  Final final;
};

QString condicaoRamoItens(Ramo r) {
  switch (r) {
    case Ramo::Global:
      return kGlobal + QStringLiteral(" AND s.ITEM IS NULL AND s.LOTELIC IS NULL");
    case Ramo::Lote:
      return kGlobal + QStringLiteral(" AND s.LOTELIC = i.LOTELIC");
    case Ramo::Item:
      break;
  }
  return QStringLiteral("NOT ") + kGlobal + QStringLiteral(" AND s.ITEM = i.ITEM");
}

// The winner: an active bidder with a final result, else with a classified proposal of
// the last session, else the winner of the price quotation (of the procurement for a
// global judgement, of the item's own quotation line for an item).
QString vencedorSql(Ramo r) {
  const QString ativo = QStringLiteral(
      "SELECT MIN(p.CODIF) FROM PROLICS p WHERE p.NUMLIC = a.NUMLIC AND (p.STATUS IS NULL OR p.STATUS = 'A') "
      "AND EXISTS (");
  const QString cotacao = r == Ramo::Item
                              ? QStringLiteral(
                                    "SELECT MIN(o.GANHOU) FROM VCADORC o WHERE o.ID_CADORC = d.ID_CADORC "
                                    "AND o.ITEM = d.ITEMORC AND o.VLRUNI > 0 AND o.CODIF = o.GANHOU")
                              : QStringLiteral(
                                    "SELECT MIN(o.GANHOU) FROM VCADORC o WHERE o.NUMLIC = a.NUMLIC "
                                    "AND o.LIBERADO_TELA = 'L' AND o.VLRUNI > 0 AND o.CODIF = o.GANHOU");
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
  const std::map<ChaveFinal, Final> final = finais(x);
  const CondicaoSQL regras = condicaoLicitacaoReportavel(x.ctx, RegrasReportavel::todas());
  std::vector<ItemLido> r;
  for (const Ramo ramo : kRamos) {
    QVariantList parametros{x.ctx.DtFim};
    parametros += regras.parametros;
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
  QString tipo, numero, micro, codif, nome;
};

Vencedor vencedorDe(const ItemLido& it, Pessoas& pessoas) {
  Vencedor v;
  const Pessoa& p = pessoas(it.vencedor);
  v.codif = p.codif;
  v.nome = p.nome;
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
  if (!finalConta(primeiro.final, primeiro.lic.comp)) return {};
  if (primeiro.ramo == Ramo::Item) return primeiro.final.vatof;
  const int divisor = primeiro.ramo == Ramo::Global ? primeiro.lic.itens : primeiro.itensLote;
  if (divisor <= 0) return primeiro.final.vatof;
  return dividir(primeiro.final.vatof * itens, Valor::deInteiro(divisor), 2);
}

using ChaveLinha = std::tuple<QString, QString, QString, int, qint64, qint64>;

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
    QString homologado;
    if (it.resultado == u"F")
      homologado = QStringLiteral("0,00");
    else if (l.fase == u"ADH" && !em(l.modalidade, "CPC,RPO,PRD,PRI,MAI"))
      homologado = decimal(homologadoDoGrupo(it, g.itens));
    const bool resultado = nivel == u"L" && em(l.fase, "ADH") && !em(l.modalidade, "CPC,MAI,RPO,PRD,PRI,CPP");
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

namespace {

// An item inside a lot, awarded (for lots judged together) or estimated.
struct Detalhe {
  qint64 item = 0;
  QString descricao;
  Valor estimadoUnitario, unitario, quantidade, homologado;
};

using ChaveLote = std::pair<int, qint64>;

// The awarded items of each lot: CADPRO rows that won (SUBEM 1), or of a lot that was
// deserted or failed, grouped per procurement, lot and item.
std::map<ChaveLote, std::vector<Detalhe>> itensAdjudicados(ExecucaoLicitacon& x) {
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
  std::map<ChaveLote, std::vector<Detalhe>> r;
  while (q.next())
    r[{q.value(0).toInt(), q.value(1).toLongLong()}].push_back(
        {q.value(2).toLongLong(), q.value(3).toString(), valor(q.value(4)), valor(q.value(5)),
         valor(q.value(6)), valor(q.value(7))});
  return r;
}

}  // namespace

void GeraITEM(ExecucaoLicitacon& x) {
  interacao().aguarde(QStringLiteral("Gerando arquivo: ITEM.TXT..."));
  // GLOBAL and LOTE give one main row per lot (item number = lot number); ITEM one per item.
  std::map<ChaveLinha, Grupo> grupos;
  for (ItemLido& it : lerItens(x)) {
    const auto [mod, ano, nr, numlic] = it.lic.chave();
    Grupo& g = grupos[{mod, ano, nr, numlic, it.lote, it.item}];
    if (g.itens == 0) g.primeiro = it;
    ++g.itens;
    g.estimadoUnitario += it.ramo == Ramo::Item ? it.vamed : it.vatomed;
    g.estimado += it.vatomed;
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
    verificaVencedor(x, it, v, "LIT25", QStringLiteral("ITEM"));
    const QString nivel = l.nivelItem();
    const bool finalOk = finalConta(it.final, l.comp);
    const QString dataRef = l.obra ? campoData(l.datae) : QString();
    auto linha = [&](qint64 item, const QString& descricao, Valor quantidade, const QString& unidade,
                     const QString& orcamento, Valor estUnitario, Valor estTotal, Valor homUnitario,
                     Valor homTotal) {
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
        const Valor total = homologadoDoGrupo(it, g.itens);
        linha(it.item, QStringLiteral("LOTE"), Valor::deInteiro(1), QStringLiteral("UN"), QStringLiteral("E"),
              g.estimadoUnitario, g.estimado, total, total);
        break;
      }
      case Ramo::Lote: {
        // One line per awarded item of the lot; a lot without any writes none.
        const auto d = adjudicados.find({l.numlic, it.lote});
        if (d == adjudicados.end()) break;
        for (const Detalhe& det : d->second)
          linha(det.item, det.descricao, det.quantidade, QStringLiteral("UN"), QStringLiteral("E"),
                det.estimadoUnitario, det.estimadoUnitario * det.quantidade, det.unitario, det.homologado);
        break;
      }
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

// ---------------------------------------------------------------------------------------
// PROPOSTA.TXT, LOTE_PROP.TXT and ITEM_PROP.TXT.

namespace {

// The bidder rules every proposal file shares, on the proposal `pr` of procurement `a`:
// the bidder was active or inactive in some session and was not replaced by another.
const QString kLicitanteAceito = QStringLiteral(
    " AND EXISTS (SELECT 1 FROM PROLICS pb WHERE pb.NUMLIC = pr.NUMLIC AND pb.CODIF = pr.CODIF "
    "AND (pb.STATUS IS NULL OR pb.STATUS IN ('A', 'I'))) "
    "AND NOT EXISTS (SELECT 1 FROM PROLICS px WHERE px.NUMLIC = pr.NUMLIC AND px.CODIF_ALT = pr.CODIF)");

// Modality and invitation rules, and the one of global judgements (neither inactive nor
// disqualified).
bool licitanteConta(const Licitacao& l, const QVariant& identific, const QVariant& status,
                    const QVariant& habilitado, bool exigeHabilitado) {
  if (umDe(l.modalidade, {"PRD", "PRI", "RPO"})) return false;
  const QString ident = aparado(identific).toUpper();
  const bool convidadoQueParticipa =
      l.modalidade.trimmed() == u"CNV" && ident != u"CONVIDADO E NÃO PARTICIPANTE";
  if (!convidadoQueParticipa && !ident.isEmpty()) return false;
  if (exigeHabilitado && (aparado(status) == u"I" || aparado(habilitado) == u"N")) return false;
  return true;
}

struct Proposta {
  Licitacao lic;
  Ramo ramo = Ramo::Item;
  qint64 lote = 0, item = 0;
  Pessoa licitante;
  QString resultado, habilitacao;
  Valor unitario, total, valorLote, percBdi, percEnc;
  QVariant notaTecnica, taxa;
};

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
  RegrasReportavel regrasData;
  regrasData.r1PorDataReal = true;
  const CondicaoSQL regras = condicaoLicitacaoReportavel(x.ctx, regrasData);
  Pessoas pessoas(x.conexao);
  std::vector<Proposta> r;
  for (const Ramo ramo : kRamos) {
    QVariantList parametros{x.ctx.DtFim};
    parametros += regras.parametros;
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
          p.lote = itemp.isNull() ? itemStatus.toLongLong() : itemp.toLongLong();
          p.item = itemStatus.toLongLong();
          break;
      }
      p.licitante = pessoas(q.value(QStringLiteral("CODIF")));
      const bool temFinal = !q.value(QStringLiteral("PK_CADPRO_FINAL")).isNull();
      const QVariant subem =
          temFinal ? q.value(QStringLiteral("SUBEM_FINAL")) : q.value(QStringLiteral("SUBEM"));
      p.resultado = subem.toInt() == 1 && !subem.isNull() ? QStringLiteral("C") : QStringLiteral("D");
      const QString status = aparado(q.value(QStringLiteral("STATUS_SESSAO")));
      p.habilitacao = status == u"A" ? QStringLiteral("H") : status;
      const Valor vato1 = valor(q.value(QStringLiteral("VATO1")));
      const QVariant vatof = q.value(QStringLiteral("VATOF"));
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
      p.notaTecnica = q.value(QStringLiteral("VL_NOTA_TECNICA"));
      p.taxa = q.value(QStringLiteral("PERC")).isNull() ? q.value(QStringLiteral("PERCF"))
                                                        : q.value(QStringLiteral("PERC"));
      if (ramo == Ramo::Item) {
        // Summed per procurement, lot, item and bidder; the rate is the lowest.
        const auto chave = std::make_tuple(p.lic.numlic, p.lote, p.item, p.licitante.codif.toInt());
        const auto ja = somados.find(chave);
        if (ja != somados.end()) {
          Proposta& s = r[ja->second];
          s.valorLote += p.valorLote;
          s.total += p.total;
          s.unitario += p.unitario;
          if (!p.notaTecnica.isNull())
            s.notaTecnica = QVariant((valor(s.notaTecnica) + valor(p.notaTecnica)).texto());
          if (!p.taxa.isNull() && (s.taxa.isNull() || valor(p.taxa) < valor(s.taxa))) s.taxa = p.taxa;
          continue;
        }
        somados[chave] = r.size();
      }
      r.push_back(std::move(p));
    }
  }
  // GLOBAL and LOTE proposals of no value, and item proposals summing to none, are left out.
  std::erase_if(r, [](const Proposta& p) {
    return p.ramo == Ramo::Item ? !(p.valorLote > Valor()) : p.valorLote.ehZero();
  });
  return r;
}

bool antes(const Proposta& a, const Proposta& b) {
  return std::make_tuple(a.lic.chave(), a.lote, a.item, a.licitante.audesp) <
         std::make_tuple(b.lic.chave(), b.lote, b.item, b.licitante.audesp);
}

QString nota(const QVariant& v) { return v.isNull() ? QString() : decimal(valor(v)); }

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
  struct Linha {
    Licitacao lic;
    Pessoa licitante;
    Valor proposto;
    QVariant final, nota;
  };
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
    if (linha.licitante.codif.isEmpty()) {
      linha.lic = l;
      linha.licitante = p;
      linha.final = q.value(QStringLiteral("VATOF_LICITANTE"));
    }
    linha.proposto += valor(q.value(QStringLiteral("VATO1")));
    const QVariant n = q.value(QStringLiteral("VL_NOTA_TECNICA"));
    if (!n.isNull()) linha.nota = QVariant((valor(linha.nota) + valor(n)).texto());
  }
  ArquivoLicitacon arq(x.ctx, QStringLiteral("PROPOSTA"));
  for (const auto& [chave, linha] : linhas) {
    const Licitacao& l = linha.lic;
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
  const std::map<ChaveLote, std::vector<Detalhe>> adjudicados = itensAdjudicados(x);
  const auto propostos = itensPropostos(x);
  QSet<QString> escritas;
  ArquivoLicitacon arq(x.ctx, QStringLiteral("ITEM_PROP"));
  for (const Proposta& p : propostas) {
    if (p.unitario.ehZero() && p.total.ehZero()) continue;
    const Licitacao& l = p.lic;
    const bool nivelItem = p.ramo == Ramo::Item;
    const bool mtx = nivelItem && l.tpLicitacao == u"MTX";
    const QString documento = TIRACARACTERTCE(p.licitante.audesp);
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
                  mtx ? decimal(valor(p.taxa)) : QString(), nivelItem ? p.habilitacao : QString()});
    };
    if (p.ramo == Ramo::Lote) {
      // One line per awarded item of the lot, at the bidder's own price when it gave one.
      const auto d = adjudicados.find({l.numlic, p.lote});
      if (d == adjudicados.end()) continue;
      for (const Detalhe& det : d->second) {
        Valor quantidade = det.quantidade, unitario = det.unitario;
        const auto proprio = propostos.find({l.numlic, p.licitante.codif.toInt(), det.item});
        if (proprio != propostos.end()) std::tie(quantidade, unitario) = proprio->second;
        if (p.total.ehZero())
          linha(det.item, QString(), QString());
        else
          linha(det.item, decimal(unitario), decimal(unitario * quantidade));
      }
    } else {
      // A rate auction bids a rate over the unit price.
      const Valor unitario =
          mtx ? p.unitario + dividir(p.unitario * valor(p.taxa), Valor::deInteiro(100), 4) : p.unitario;
      linha(p.item, decimal(unitario), decimal(p.total));
    }
  }
  arq.fechar();
}

}  // namespace mavik
