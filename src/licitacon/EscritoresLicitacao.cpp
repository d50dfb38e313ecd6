/*
 * Writes the files about procurements: the procurements, their bidders, budget allocations, events
 * and event documents. Each writer takes the filter of reportable procurements from
 * condicaoLicitacaoReportavel, appends it to its own query with its parameters, and turns a row
 * into a list of fields whose order is the layout of the file. Where a writer checks a row, it
 * registers the errors after writing the line, so they do not stop the output. GeraLICITACAO also
 * leaves in the context the set of procurements it wrote. The small functions before the writers
 * hold the code tables and the rules for single fields.
 */
#include "licitacon/EscritoresLicitacao.h"

#include "app/Interacao.h"
#include "app/banco/ConexaoFB.h"
#include "app/texto/FuncoesDocumento.h"
#include "app/texto/FuncoesTexto.h"
#include "licitacon/AnexosLicitacon.h"
#include "licitacon/ArquivoLicitacon.h"
#include "licitacon/RegrasLicitacon.h"

#include <QLocale>
#include <QSet>
#include <QSqlQuery>

namespace mavik {
namespace {

// Advice shared by the errors about a missing document type or number, of a bidder in
// GeraLICITANTE and of an appeal's author in GeraEVENTO_LIC, since both persons are read from
// DESFOR.
const QString kSolucaoFornecedor = QStringLiteral(
    "INFORME NO MODULO COMPRAS MENU 05.CADASTROS > 05.02.FORNECEDORES > 05.02.01.CADASTRO DE FORNECEDORES.");

// Null and blank both end as an empty string, so the callers have one case to test. A default
// meant for null alone, as with HABILITADO, has to be chosen before this call.
QString aparado(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }
// Only null gives an empty field; a value that cannot be converted becomes "0", since toLongLong
// returns 0 on failure.
QString inteiro(const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toLongLong()); }

// The modality, procurement type and object type packed in CADLIC.TIPOOBJETO_TCE.
QString parteTipoObjeto(const QVariant& tipoobjeto, int inicio) {
  // The parts stand at offsets 0, 4 and 8, three characters each with one character between them:
  // "CNC-MPR-OSE" gives "CNC", "MPR" and "OSE". A text too short for the offset gives an empty
  // part, and the result is not trimmed here.
  return tipoobjeto.isNull() ? QString() : tipoobjeto.toString().mid(inicio, 3);
}

// Rows whose key holds the whole text: the code is what comes before "(".
const char16_t* const kFundamentacaoPorIgualdade[] = {
    u"14284A34(Art. 34 da Lei nº 14.284/21)",
    u"A24I(Art. 24, inc. I, da Lei nº 8.666/93)",
    u"A24II(Art. 24, inc. II, da Lei nº 8.666/93)",
    u"A24III(Art. 24, inc. III, da Lei n° 8.666/93)",
    u"A24IV(Art. 24, inc. IV, da Lei nº 8.666/93)",
    u"A24V(Art. 24, inc. V, da Lei nº 8.666/93)",
    u"A24VII(Art. 24, inc. VII, da Lei nº 8.666/93)",
    u"A24VIII(Art. 24, inc. VIII, da Lei nº 8.666/93)",
    u"A24X(Art. 24, inc. X, da Lei nº 8.666/93)",
    u"A24XI(Art. 24, inc. XI, da Lei nº 8.666/93)",
    u"A24XII(Art. 24, inc. XII, da Lei nº 8.666/93)",
    u"A24XIII(Art. 24, inc. XIII, da Lei nº 8.666/93)",
    u"A24XXIV(Art. 24, inc. XXIV, da Lei nº 8.666/93)",
    u"A24XVI(Art. 24, inc. XVI, da Lei nº 8.666/93)",
    u"A24XVII(Art. 24, inc. XVII, da Lei nº 8.666/93)",
    u"A24XXIII(Art. 24, inc. XXIII, da Lei nº 8.666/93)",
    u"A24XX(Art. 24, inc. XX, da Lei nº 8.666/93)",
    u"A24XXI(Art. 24, inc. XXI, da Lei nº 8.666/93)",
    u"A24XXII(Art. 24, inc. XXII, da Lei nº 8.666/93)",
    u"A24XXVI(Art. 24, inc. XXVI, da Lei nº 8.666/93)",
    u"A24XXVII(Art. 24, inc. XXVII, da Lei nº 8.666/93)",
    u"A24XXX(Art. 24, inc. XXX, da Lei nº 8.666/93)",
    u"A24XXXIV(Art. 24, inc. XXXIV, da Lei nº 8.666/93)",
    u"A28I(Art. 28, § 3º, inc. I, da Lei n° 13.303/2016)",
    u"A28II(Art. 28, § 3º, inc. II, da Lei n° 13.303/2016)",
    u"A29I(Art. 29, inc. I, da Lei n° 13.303/2016)",
    u"A29II(Art. 29, inc. II, da Lei n° 13.303/2016)",
    u"A29III(Art. 29, inc. III, da Lei n° 13.303/2016)",
    u"A29IV(Art. 29, inc. IV, da Lei n° 13.303/2016)",
    u"A29IX(Art. 29, inc. IX, da Lei n° 13.303/2016)",
    u"A29V(Art. 29, inc. V, da Lei n° 13.303/2016)",
    u"A29VI(Art. 29, inc. VI, da Lei n° 13.303/2016)",
    u"A29VII(Art. 29, inc. VII, da Lei n° 13.303/2016)",
    u"A29VIII(Art. 29, inc. VIII, da Lei n° 13.303/2016)",
    u"A29X(Art. 29, inc. X, da Lei n° 13.303/2016)",
    u"A29XI(Art. 29, inc. XI, da Lei n° 13.303/2016)",
    u"A29XII(Art. 29, inc. XII, da Lei n° 13.303/2016)",
    u"A29XIII(Art. 29, inc. XIII, da Lei n° 13.303/2016)",
    u"A29XIV(Art. 29, inc. XIV, da Lei n° 13.303/2016)",
    u"A29XV(Art. 29, inc.XV, da Lei n° 13.303/2016)",
    u"A29XVI(Art. 29, inc. XVI, da Lei n° 13.303/2016)",
    u"A29XVII(Art. 29, inc. XVII, da Lei n° 13.303/2016)",
    u"A29XVIII(Art. 29, inc. XVIII, da Lei n° 13.303/2016)",
    u"A30(Art. 30 da Lei nº 13.019/14)",
    u"A75I(Art. 75, inc. I, da Lei nº 14.133/21)",
    u"A75II(Art. 75, inc. II, da Lei nº 14.133/21)",
    u"A75IIIA(Art. 75, inc. III, alínea \"a\" da Lei n° 14.133/21)",
    u"A75IIIB(Art. 75, inc. III, alínea \"b\" da Lei n° 14.133/21)",
    u"A75IVB(Art. 75, inc. IV, alínea \"b\" da Lei n° 14.133/21 )",
    u"A75IVA(Art. 75, inc. IV, alínea \"a\" da Lei n° 14.133/21)",
    u"A75IVE(Art. 75, inc. IV, alínea \"e\" da Lei n° 14.133/21)",
    u"A75IVJ(Art. 75, inc. IV, alínea \"j\" da Lei n° 14.133/21)",
    u"A75IVK(Art. 75, inc. IV, alínea \"k\" da Lei n° 14.133/21)",
    u"A75IVL(Art. 75, inc. IV, alínea \"l\" da Lei n° 14.133/21)",
    u"A75IVM(Art. 75, inc. IV, alínea \"m\" da Lei n° 14.133/21)",
    u"A75IX(Art. 75, inc. IX, da Lei nº 14.133/21)",
    u"A75P7(Art. 75, § 7º, da Lei nº 14.133/21)",
    u"A75VII(Art. 75, inc. VII, da Lei nº 14.133/21)",
    u"A75VIII(Art. 75, inc. VIII, da Lei nº 14.133/21)",
    u"A75XI(Art. 75, inc. XI, da Lei nº 14.133/21)",
    u"A75XIII(Art. 75, inc. XIII, da Lei nº 14.133/21)",
    u"A75XIV(Art. 75, inc. XIV, da Lei nº 14.133/21)",
    u"A75XV(Art. 75, inc. XV, da Lei nº 14.133/21)",
    u"A75XVI(Art. 75, inc. XVI, da Lei nº 14.133/21)",
    u"A75XVII(Art. 75, inc. XVII, da Lei nº 14.133/21)",
    u"A75XVIII(Art. 75, inc. XVIII, da Lei nº 14.133/21)",
    u"A76IA(Art. 76, inc. I, alínea \"a\" da Lei nº 14.133/21)",
    u"A76IB(Art. 76, inc. I, alínea \"b\" da Lei nº 14.133/21)",
    u"A76IC(Art. 76, inc. I, alínea \"c\" da Lei nº 14.133/21)",
    u"A76ID(Art. 76, inc. I, alínea \"d\" da Lei nº 14.133/21)",
    u"A76IE(Art. 76, inc. I, alínea \"e\" da Lei nº 14.133/21)",
    u"A76IF(Art. 76, inc. I, alínea \"f\" da Lei nº 14.133/21)",
    u"A76IG(Art. 76, inc. I, alínea \"g\" da Lei nº 14.133/21)",
    u"A76IIA(Art. 76, inc. II, alínea \"a\" da Lei nº 14.133/21)",
    u"A76IIB(Art. 76, inc. II, alínea \"b\" da Lei nº 14.133/21)",
    u"A76IIC(Art. 76, inc. II, alínea \"c\" da Lei nº 14.133/21)",
    u"A76IID(Art. 76, inc. II, alínea \"d\" da Lei nº 14.133/21)",
    u"A76IIE(Art. 76, inc. II, alínea \"e\" da Lei nº 14.133/21)",
    u"A76IIF(Art. 76, inc. II, alínea \"f\" da Lei nº 14.133/21)",
    u"LF13019(Lei Federal n° 13.019/14)",
    u"A25CAPT(Art. 25, \"caput\", da Lei nº 8.666/93)",
    u"A25I(Art. 25, \"inc. I\", da Lei nº 8.666/93)",
    u"A25II(Art. 25, \"inc. II\", da Lei nº 8.666/93)",
    u"A25III(Art. 25, \"inc. III\", da Lei nº 8.666/93)",
    u"A30I(Art. 30, inc. I da Lei n° 13.303/2016)",
    u"A30IIA(Art. 30, inc. II, alínea \"a\" da Lei n° 13.303/2016)",
    u"A30IIB(Art. 30, inc. II, alínea \"b\" da Lei n° 13.303/2016)",
    u"A30IIC(Art. 30, inc. II, alínea \"c\" da Lei n° 13.303/2016)",
    u"A30IID(Art. 30, inc. II, alínea \"d\" da Lei n° 13.303/2016)",
    u"A30IIE(Art. 30, inc. II, alínea \"e\" da Lei n° 13.303/2016)",
    u"A30IIF(Art. 30, inc. II, alínea \"f\" da Lei n° 13.303/2016)",
    u"A30IIG(Art. 30, inc. II, alínea \"g\" da Lei n° 13.303/2016)",
    u"A30CAPT(Art. 30, \"caput\", da Lei n° 13.303/2016)",
    u"A31(Art.31 da Lei nº 13.019/14)",
    u"13303A31P4(Art. 31, § 4º, da Lei n° 13.303/2016)",
    u"13303A63III(Art. 63, inc. III, da Lei n° 13.303/2016)",
    u"A74CAPT(Art. 74, \"caput\", da Lei nº 14.133/21)",
    u"A74I(Art. 74, inc. I, da Lei nº 14.133/21)",
    u"A74II(Art. 74, inc. II, da Lei nº 14.133/21)",
    u"A74IIIA(Art. 74, inc. III, alínea \"a\" da Lei n° 14.133/21)",
    u"A74IIIB(Art. 74, inc. III, alínea \"b\" da Lei n° 14.133/21)",
    u"A74IIIC(Art. 74, inc. III, alínea \"c\" da Lei n° 14.133/21)",
    u"A74IIID(Art. 74, inc. III, alínea \"d\" da Lei n° 14.133/21)",
    u"A74IIIE(Art. 74, inc. III, alínea \"e\" da Lei n° 14.133/21)",
    u"A74IIIF(Art. 74, inc. III, alínea \"f\" da Lei n° 14.133/21)",
    u"A74IIIG(Art. 74, inc. III, alínea \"g\" da Lei n° 14.133/21)",
    u"A74IIIH(Art. 74, inc. III, alínea \"h\" da Lei n° 14.133/21)",
    u"A74IV(Art. 74, inc. IV, da Lei nº 14.133/21)",
    u"A74V(Art. 74, inc. V, da Lei nº 14.133/21)",
    u"A79I(Art. 79, inc. I, da Lei nº 14.133/2021)",
    u"A79II(Art. 79, inc. II, da Lei nº 14.133/2021)",
    u"A79III(Art. 79, inc. III, da Lei nº 14.133/2021)",
    u"11947A14P1(Art. 14, § 1º, da Lei n° 11.947/2009)",
    u"11947A21(Art. 21 da Lei n° 11.947/2009)",
    u"1221A2I(Art. 2, inc. I da MP nº 1.221/2024)",
    u"1221A2IV(Art. 2, inc. IV da MP nº 1.221/2024)",
    u"14981A2I(Art. 2º, inc. I, da Lei n° 14.981/24)",
    u"14981A2II(Art. 2º, inc. II, da Lei n° 14.981/24)",
    u"14981A2IV(Art. 2º, inc. IV, da Lei n° 14.981/24)",
};

// One legal ground whose code is stated beside its key instead of being cut out of it. Both
// pointers refer to string literals, so nothing here is owned or freed.
struct OutraFundamentacao {
  // Compared with ARTIGO_INCISO as it is stored, so case, spaces and punctuation count.
  const char16_t* chave;
  const char16_t* codigo;
  bool contida;  // the text contains the key (else it equals it)
};
// Searched only after the exact table found nothing. "OUT", "OUTC" and "OUTD" are shared codes
// that do not name the article themselves: GeraLICITACAO fills three more fields with the law for
// them, and tells the two keys of "OUTD" apart by the start of the text. A new entry with one of
// these codes therefore needs a look at that choice.
const OutraFundamentacao kOutrasFundamentacoes[] = {
    {u"Lei Complementar nº 195/2022 (Lei Paulo Gustavo)", u"OUT", false},
    {u"A17II(Art. 17, inc. II, alinea \"a\", da 8.666/93)", u"OUTD", false},
    {u"Lei 13.979/2020(Art. 4º)", u"OUTD", false},
    {u"Chamada Publica - Lei Federal 11.947/2009", u"OUTC", false},
    {u"1221A2II(Art. 2, inc. II da MP nº 1.221/2024)", u"1221A2II", false},
    {u"14628A4\tArt. 4º da Lei 14.628/23)", u"14628A4", false},
    {u"A28INLL", u"A28INLL", true},
    {u"A28IINLL", u"A28IINLL", true},
};

// GARANTIA_PERC_VALOR_TCE as the court wants it: a number in the regional notation (0
// when the text is not one), shortest general form, at most six characters.
QString percentualGarantia(const QString& texto) {
  bool ok = false;
  // In this locale the comma is the decimal sign and the dot groups thousands, so "12,5" is read
  // as 12.5 and "1.234,5" as 1234.5.
  double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(texto.trimmed(), &ok);
  if (!ok) v = 0;
  // Fifteen digits in general form drop trailing zeros: "5,00" becomes "5". The cut to six
  // characters truncates and does not round, so "33,333333" ends as "33,333".
  QString r = QString::number(v, 'g', 15);
  r.replace(QLatin1Char('.'), QLatin1Char(','));
  return r.left(6);
}

// Null, blank and codes other than "0" and "1" fall to "T", so the result is never empty; the
// caller decides whether the field applies at all.
QString beneficioMicroEpp(const QVariant& microempresa) {
  const QString m = aparado(microempresa);
  if (m == u"0") return QStringLiteral("N");
  if (m == u"1") return QStringLiteral("L");
  return QStringLiteral("T");
}

// Maps the event that GeraLICITACAO found to be the latest: "EFC" and "EFH" share "F", while
// "AND", "ANO" and "ENC" share "A". An event outside these cases, such as the "XXX" of a
// procurement without events, leaves the result empty.
QString resultadoGlobal(const QString& evento) {
  if (evento == u"REO") return QStringLiteral("R");
  if (evento == u"EFC" || evento == u"EFH") return QStringLiteral("F");
  if (evento == u"EFI") return QStringLiteral("D");
  if (evento == u"AND" || evento == u"ANO" || evento == u"ENC") return QStringLiteral("A");
  return {};
}

// CD_TIPO_EXECUCAO of a works or engineering-service procurement.
QString regimeExecucao(const QString& tpObjeto, const QString& modalidade, const QString& execucaoObra) {
  // Only the object types "OSE" and "OUS" have a regime, and the modalities "CNS" and "MAI" have
  // none even then.
  if (!(tpObjeto == u"OSE" || tpObjeto == u"OUS") || modalidade == u"CNS" || modalidade == u"MAI") return {};
  // Only the first letter counts, so "Global" and "G" are the same. Which letters are accepted
  // depends on the modality: with "CNC", "G" is returned but "C" and "S" give an empty field,
  // while "ESE" and "EST" accept all six letters.
  const QString x = execucaoObra.trimmed().toUpper().left(1);
  const QString m = modalidade.trimmed().toUpper().left(3);
  if (x == u"C" && ehUmDe(m, QStringLiteral("ESE,EST,RDE,RDC"))) return x;
  if (ehUmDe(x, QStringLiteral("G,I,T,U")) &&
      ehUmDe(m,
             QStringLiteral("CPP,CHP,CPC,CNC,CNV,ESE,EST,LEE,LEI,PRE,PRP,PRD,PDE,PRI,RDE,RDC,RPO,RIN,TMP")))
    return x;
  // "S" has the shortest list of modalities: "RDC" and "RDE" take "C" but not "S".
  if (x == u"S" && ehUmDe(m, QStringLiteral("ESE,EST"))) return x;
  return {};
}

// An explicit "S" wins over the modality and the procurement type. "N" is written just for the
// pairs listed and the rest stays empty, so "PRE" with "MPR" gives "N" and "PRE" with "TPR" gives
// nothing.
QString orcamentoSigiloso(const QString& sigiloso, const QString& modalidade, const QString& tpLicitacao) {
  if (sigiloso == u"S") return QStringLiteral("S");
  // "MOP" counts only with the first group of modalities: "RDC" with "MOP" gives "N", "CCP" with
  // "MOP" stays empty.
  if ((ocorreEm(modalidade, QStringLiteral("RDC,RDE,EST,ESE")) &&
       ocorreEm(tpLicitacao, QStringLiteral("MPR,TPR,MOP"))) ||
      (ocorreEm(modalidade, QStringLiteral("CCP,CCE")) && ocorreEm(tpLicitacao, QStringLiteral("MPR,TPR"))) ||
      (ocorreEm(modalidade, QStringLiteral("PRP,PRE,PDE,PCP,PCE")) && tpLicitacao == u"MPR"))
    return QStringLiteral("N");
  return {};
}

}  // namespace

// A substring search in the whole list, commas included: "PRD" is found in "PRD,PRI", and so would
// be "PR". It suits complete codes only. The test for an empty value is needed because
// QString::contains is true for an empty string, which would make a missing modality match every
// list.
bool ocorreEm(const QString& valor, const QString& lista) {
  return !valor.isEmpty() && lista.contains(valor);
}

// Compares with whole entries, so "ME" is in "EPP,ME,MEI" but "E" is not. This is the one to use
// where a value may be a fragment of an entry. The comparison is case-sensitive and the entries
// are not trimmed, so a list must have no spaces after its commas.
bool ehUmDe(const QString& valor, const QString& lista) {
  return lista.split(QLatin1Char(',')).contains(valor);
}

// The arguments run the other way from ocorreEm: the text that is searched comes first. An empty
// part is never found.
bool contem(const QString& texto, const QString& parte) { return !parte.isEmpty() && texto.contains(parte); }

QString codigoFundamentacao(const QString& artigoInciso) {
  // Equality on the whole stored text comes first; the code is then the part before the first
  // parenthesis: "A24II(Art. 24, inc. II, da Lei nº 8.666/93)" gives "A24II". The cut relies on a
  // "(" in each key of this table, so a key without one belongs in the other table.
  for (const char16_t* chave : kFundamentacaoPorIgualdade) {
    const QStringView k(chave);
    if (artigoInciso == k) return k.left(k.indexOf(u'(')).toString();
  }
  // Where contida is set, other text around the key is accepted; the remaining keys must match in
  // full. "A28IINLL" does not contain "A28INLL", so the order of those two rows does not matter.
  for (const OutraFundamentacao& o : kOutrasFundamentacoes) {
    const QStringView k(o.chave);
    if (o.contida ? artigoInciso.contains(k) : artigoInciso == k) return QString::fromUtf16(o.codigo);
  }
  // Without a match the code is empty, and so is the legal-ground field of the procurement; no
  // error is registered for it here.
  return {};
}

QString nomeAnexoLicitacao(const QString& nlicitacao, const QString& sqEvento, const QString& extensao) {
  // The separators are replaced before the extension is joined, so its dot is the only one at that
  // point: "12.345/24", "3" and ".pdf" build "Licitacao_12_345_24_3.pdf".
  QString meio = nlicitacao + QLatin1Char('_') + sqEvento;
  meio.replace(QLatin1Char('.'), QLatin1Char('_')).replace(QLatin1Char('-'), QLatin1Char('_'));
  meio.replace(QLatin1Char('/'), QLatin1Char('_'));
  // The stored extension may come with or without its dot; removing it avoids two dots in a row in
  // the name.
  QString ext = extensao;
  ext.remove(QLatin1Char('.'));
  return nomeAnexoSeguro(QStringLiteral("Licitacao_") + meio + QLatin1Char('.') + ext);
}

// One query brings each procurement with its commission, winner, managing body and latest event;
// the loop then derives the codes, many of them from the modality, and writes one line per row.
// Subqueries with MIN and FIRST 1 pick a single commission, winner and event, so that these joins
// do not multiply the lines of a procurement. The rows come ordered by modality, year and number.
void GeraLICITACAO(ExecucaoLicitacon& x) {
  interacao().aguarde(QStringLiteral("Gerando arquivo: LICITACAO.TXT..."));
  const CondicaoSQL regras = condicaoLicitacaoReportavel(x.ctx, RegrasReportavel::todas());
  // The procurement's latest event up to the date gives its phase; its commission, the
  // first winning supplier and the managing body of an adhesion come along.
  QVariantList parametros{x.ctx.DtFim};
  // The reference date comes first because its placeholder, in the search for the latest event,
  // stands before the filter's text. A new placeholder in the query needs its value at the same
  // place in this list.
  parametros += regras.parametros;
  // Events of the same day are ranked by SQ_EVENTO and then by CODEVENTO, which makes the latest
  // one definite. The outer joins keep a procurement without commission, winner, event or managing
  // body. SEM_LOTE counts the items without a lot and decides the judgement level in the loop.
  QSqlQuery q = x.conexao.consultar(
      QStringLiteral(
          "SELECT a.NUMLIC, z.NLICITACAO, a.NUMPRO, a.ANOMOD, a.PROCLIC, a.DISCR, a.TIPOOBJETO_TCE, "
          "a.DISCR7, a.FLG_TABELA_REF, a.VALOR, a.VALOR1, a.DTREAL, a.DTHOM, a.DTADJ, a.DTENV, "
          "a.MICROEMPRESA, a.DT_ATA_ORGAO_CARONA, a.ANO_ORGAO_CARONA, a.PROCLIC_ORGAO_CARONA, "
          "a.CONTROLE_ATA_ORGAO_CARONA, a.DTAUTORIZA_CARONA_RP, a.ORCAMENTO_SIGILOSO, a.MULT_ENTIDADE, "
          "a.EXECUCAO_OBRA, a.GARANTIA_PERC_VALOR_TCE, a.PERMITE_SUBCONTRATACAOTCE, a.MODO_DISPUTA_TCE, "
          "a.PRE_QUALIFICACAO_TCE, a.OBJETOLICTCE, a.JUSTIF_PRESENCIAL_14133, a.ARTIGO_INCISO, "
          "og.AUDESP_NUMERO AS CNPJ_GERENCIADOR, og.NOMEFOR AS NOME_GERENCIADOR, "
          "c.CODCOMISS, EXTRACT(YEAR FROM c.DATA) AS ANO_COMISSAO, c.TIPO AS TIPO_COMISSAO, "
          "ul.CODEVENTO AS EVENTO_ATUAL, ul.TIPO_FASE, ul.TIPO_EVENTO, w.CODIF AS CODIF_VENCEDOR, "
          "w.ESTRANGEIRO, w.CODTIP, "
          "w.AUDESP_NUMERO AS DOC_VENCEDOR, "
          "(SELECT COUNT(*) FROM CADPROLIC i WHERE i.NUMLIC = a.NUMLIC AND i.LOTELIC IS NULL) AS SEM_LOTE "
          "FROM CADLIC a JOIN CADLICITACAO z ON z.NUMLIC = a.NUMLIC "
          "LEFT JOIN DESFOR og ON og.CODIF = a.CODIF_ORGAO_CARONA "
          "LEFT JOIN COMISSAO c ON c.CODCOMISS = "
          "(SELECT MIN(lk.CODCOMISS) FROM LICITCOMISS lk WHERE lk.NUMLIC = a.NUMLIC) "
          "LEFT JOIN DESFOR w ON w.CODIF = "
          "(SELECT MIN(f.CODIF) FROM CADPRO_FINAL f WHERE f.NUMLIC = a.NUMLIC AND f.SUBEM = 1) "
          "LEFT JOIN MAVIK_EVENTO ul ON ul.CODEVENTO = "
          "(SELECT FIRST 1 ev.CODEVENTO FROM MAVIK_EVENTO ev WHERE ev.TIPO = 'L' AND ev.NUMLIC = "
          "z.NLICITACAO "
          "AND ev.DT_EVENTO <= ? ORDER BY ev.DT_EVENTO DESC, ev.SQ_EVENTO DESC, ev.CODEVENTO DESC) "
          "WHERE 1 = 1") +
          regras.sql +
          QStringLiteral(" ORDER BY SUBSTRING(a.TIPOOBJETO_TCE FROM 1 FOR 3), a.ANOMOD, a.NUMPRO, a.NUMLIC"),
      parametros);
  const bool layoutNovo = x.ctx.Layout == kLayout1_4_053;
  // Emptied before the loop and filled with each NLICITACAO as its line is written, so the set
  // holds the procurements of this run and not those of an earlier one.
  x.ctx.licitacoesEscritas.clear();
  ArquivoLicitacon arq(x.ctx, QStringLiteral("LICITACAO"));
  while (q.next()) {
    // Reads a column of the current row by name, so the order of the long column list may change
    // without touching the fields below. The query is captured by reference: each call sees the
    // row the loop stands on.
    auto v = [&q](const char* coluna) { return q.value(QString::fromLatin1(coluna)); };
    const QString nr = campoTexto(v("NUMPRO"));
    const QString ano = inteiro(v("ANOMOD"));
    // Kept untrimmed because fields 7 and 8 are cut from it by position, six characters from 0 and
    // two from 7: "000123/24" gives "000123" and "24".
    const QString proclic = v("PROCLIC").isNull() ? QString() : v("PROCLIC").toString();
    const QString modalidade = parteTipoObjeto(v("TIPOOBJETO_TCE"), 0);
    // This form serves the comparisons with the code lists; the part as stored goes to the file as
    // field 3.
    const QString mod = TiraEspaco(modalidade);
    const QString tpLicitacao = parteTipoObjeto(v("TIPOOBJETO_TCE"), 4).trimmed();
    const QString tpObjeto = parteTipoObjeto(v("TIPOOBJETO_TCE"), 8).trimmed();
    const bool rpo = ocorreEm(mod, QStringLiteral("RPO"));
    // Fields that belong to an adhesion go through here and stay empty for the other modalities.
    // The argument is evaluated in both cases, so it must cope with columns that are null.
    auto seRpo = [rpo](const QString& valor) { return rpo ? valor : QString(); };

    // "GLOBAL" must occur in DISCR7 in capitals, and FLG_TABELA_REF set to "S" takes the
    // procurement out of the global judgement whatever DISCR7 says.
    const bool global =
        contem(v("DISCR7").toString(), QStringLiteral("GLOBAL")) && aparado(v("FLG_TABELA_REF")) != u"S";
    // True when each item names its lot, and also when there are no items, since the count is 0
    // then as well.
    const bool semItemSemLote = v("SEM_LOTE").toLongLong() == 0;
    // A global judgement goes by lot ("L") when no item lacks one, else as a whole ("G"); the rest
    // go by item ("I"). With three items of which one has no lot, the count is 1 and the level is
    // "G". The small-company benefit, the result and the homologated amount below are filled only
    // at level "G".
    const QString nivel =
        global ? (semItemSemLote ? QStringLiteral("L") : QStringLiteral("G")) : QStringLiteral("I");
    // "LU" goes together with level "G"; both other levels give "LT".
    const QString caracteristica = global && !semItemSemLote ? QStringLiteral("LU") : QStringLiteral("LT");

    // Without an event up to the date the procurement is in its internal phase.
    const bool semEvento = v("EVENTO_ATUAL").isNull();
    // Phase and event come from the same joined record, so the two fixed codes "INT" and "XXX"
    // must be used together when that join found nothing.
    const QString fase = semEvento ? QStringLiteral("INT") : campoCodigo(v("TIPO_FASE"));
    const QString evento = semEvento ? QStringLiteral("XXX") : campoCodigo(v("TIPO_EVENTO"));

    // Left untrimmed, as codigoFundamentacao compares the stored text in full.
    const QString artigo = v("ARTIGO_INCISO").isNull() ? QString() : v("ARTIGO_INCISO").toString();
    const QString fundamentacao = codigoFundamentacao(artigo);
    // These are fields 35 to 37, and the list must keep three entries because they are read by
    // index. Codes that name their article themselves leave them empty. "OUTD" stands for two
    // laws, so the text decides: one starting with "A17II" gives 17, 2 and Lei8.666, the other 4,
    // 0 and Lei13.979. Unlike field 34, these are written without a look at the modality.
    QStringList lei{QString(), QString(), QString()};
    if (fundamentacao == u"OUT")
      lei = {QStringLiteral("195"), QStringLiteral("LEI 195/22"), QStringLiteral("LEI 195/22")};
    else if (fundamentacao == u"OUTC")
      lei = {QStringLiteral("14"), QStringLiteral("1"), QStringLiteral("11947/09")};
    else if (fundamentacao == u"OUTD")
      lei = TiraEspaco(artigo).left(5) == u"A17II"
                ? QStringList{QStringLiteral("17"), QStringLiteral("2"), QStringLiteral("Lei8.666")}
                : QStringList{QStringLiteral("4"), QStringLiteral("0"), QStringLiteral("Lei13.979")};

    const QString execucao = regimeExecucao(tpObjeto, mod, aparado(v("EXECUCAO_OBRA")));
    const QString m3 = modalidade.trimmed().toUpper().left(3);
    // Only the object type "OSE" with regime "C" has a guarantee percentage, so regimeExecucao has
    // to run first. It returns "C" for the same four modalities, so the list here repeats that
    // condition and has to follow it if it changes.
    const QString garantia =
        tpObjeto == u"OSE" && execucao == u"C" && ehUmDe(m3, QStringLiteral("RDC,RDE,EST,ESE"))
            ? percentualGarantia(aparado(v("GARANTIA_PERC_VALOR_TCE")))
            : QString();
    // One letter per group of modalities; a modality in none of the three groups leaves the field
    // empty. The groups share no code, so the order of the tests does not matter.
    QString regime;
    if (ocorreEm(mod, QStringLiteral(
                          "CNC,PRD,PRI,PDE,PRE,PRP,RDC,RDE,ESE,EST,CCP,CCE,PCE,PCP,CNS,CNV,LEE,LEI,TMP")))
      regime = QStringLiteral("N");
    else if (rpo)
      regime = QStringLiteral("R");
    else if (ocorreEm(mod, QStringLiteral("CPC,CHP,CPP,MAI,RIN")))
      regime = QStringLiteral("O");
    // Empty means that the field does not apply, either because the level is not "G" or because
    // the modality is outside the list. Otherwise a letter is always written, "T" for a null
    // MICROEMPRESA.
    const QString microEpp =
        nivel == u"G" &&
                ehUmDe(mod, QStringLiteral("CCE,CCP,PCE,PCP,RIN,CNC,CNV,PRE,PRP,RDC,CHP,RDE,EST,ESE,TMP"))
            ? beneficioMicroEpp(v("MICROEMPRESA"))
            : QString();
    // Null counts as "N" for the modalities listed; for the others the stored value is ignored and
    // the field stays empty.
    const QString subcontratacao =
        ocorreEm(mod, QStringLiteral(
                          "CHP,CNC,CNV,CPC,CPP,ESE,EST,CCP,CCE,PCE,PCP,PDE,PRE,PRP,RDC,RDE,RIN,TMP,PDE"))
            ? (v("PERMITE_SUBCONTRATACAOTCE").isNull() ? QStringLiteral("N")
                                                       : campoTexto(v("PERMITE_SUBCONTRATACAOTCE")))
            : QString();
    const QString resultado = nivel == u"G" ? resultadoGlobal(evento) : QString();
    // The same date, DTENV, fills both field 38 and field 39, and only "CPC" and "CNS" have it.
    const QString credenciamento =
        ocorreEm(mod, QStringLiteral("CPC,CNS")) ? campoData(v("DTENV")) : QString();
    // The amount needs three things at once: level "G", phase exactly "ADH" and a modality outside
    // the list. VALOR1 of a procurement judged by item or by lot is thus never written here.
    const QString homologado =
        nivel == u"G" && fase == u"ADH" && !ocorreEm(mod, QStringLiteral("PRD,PRI,RPO,CPC,MAI"))
            ? campoValor(v("VALOR1"))
            : QString();
    // Outside adhesions this is "N" even when MULT_ENTIDADE holds "S", and a null counts as "N",
    // so field 59 is never empty.
    const QString multiEntidade =
        rpo && (v("MULT_ENTIDADE").isNull() ? QStringLiteral("N") : aparado(v("MULT_ENTIDADE"))) == u"S"
            ? QStringLiteral("S")
            : QStringLiteral("N");
    // CODIF is null when the outer join found no winning supplier; the document type is then left
    // empty instead of being derived from null columns.
    const bool temVencedor = !v("CODIF_VENCEDOR").isNull();
    const QString tpVencedor = temVencedor ? tipoDocumentoPessoa(v("ESTRANGEIRO"), v("CODTIP")) : QString();
    const QString nrVencedor = campoTexto(v("DOC_VENCEDOR"));
    // Two separate conditions on the same supplier: the modality opens fields 50 and 51, the phase
    // opens 52 and 53. A direct purchase in phase "ADH" fills both pairs, and another modality
    // before that phase fills neither.
    const bool vencedorDireto = ocorreEm(mod, QStringLiteral("PRD,PRI,RPO"));
    const bool adjudicada = contem(fase, QStringLiteral("ADH"));

    // The position gives a field its meaning, so the empty strings hold places and must stay. An
    // entry put in or taken out shifts all that follow, and the numbers beside the entries serve
    // to check this. The values that depend on modality, level or phase were mostly settled above,
    // with an empty string where they do not apply.
    QStringList campos{
        nr,                                                                                    // 1
        ano,                                                                                   // 2
        modalidade,                                                                            // 3
        inteiro(v("CODCOMISS")),                                                               // 4
        inteiro(v("ANO_COMISSAO")),                                                            // 5
        campoTexto(v("TIPO_COMISSAO")),                                                        // 6
        campoTexto(proclic.mid(0, 6)),                                                         // 7
        campoTexto(proclic.mid(7, 2)),                                                         // 8
        tpObjeto,                                                                              // 9
        fase,                                                                                  // 10
        tpLicitacao,                                                                           // 11
        nivel,                                                                                 // 12
        seRpo(campoData(v("DTAUTORIZA_CARONA_RP"))),                                           // 13
        caracteristica,                                                                        // 14
        regime,                                                                                // 15
        execucao,                                                                              // 16
        subcontratacao,                                                                        // 17
        microEpp,                                                                              // 18
        QString(),                                                                             // 19
        seRpo(QStringLiteral("A")),                                                            // 20
        seRpo(campoTexto(v("PROCLIC_ORGAO_CARONA"))),                                          // 21
        seRpo(inteiro(v("ANO_ORGAO_CARONA"))),                                                 // 22
        seRpo(campoTexto(v("CONTROLE_ATA_ORGAO_CARONA"))),                                     // 23
        seRpo(campoData(v("DT_ATA_ORGAO_CARONA"))),                                            // 24
        garantia,                                                                              // 25
        QString(),                                                                             // 26
        campoTexto(v("MODO_DISPUTA_TCE")),                                                     // 27
        campoTexto(v("PRE_QUALIFICACAO_TCE")),                                                 // 28
        QStringLiteral("N"),                                                                   // 29
        resultado,                                                                             // 30
        seRpo(campoTexto(v("CNPJ_GERENCIADOR"))),                                              // 31
        seRpo(campoTexto(v("NOME_GERENCIADOR"))),                                              // 32
        campoTexto(v("DISCR").toString().left(500)),                                           // 33
        ocorreEm(mod, QStringLiteral("PRD,PRI,CHP,PDE,CPP,CNC")) ? fundamentacao : QString(),  // 34
        lei.at(0),                                                                             // 35
        lei.at(1),                                                                             // 36
        lei.at(2),                                                                             // 37
        credenciamento,                                                                        // 38
        credenciamento,                                                                        // 39
        QString(),                                                                             // 40
        QString(),                                                                             // 41
        campoValor(v("VALOR")),                                                                // 42
        orcamentoSigiloso(aparado(v("ORCAMENTO_SIGILOSO")), mod, tpLicitacao),                 // 43
        QString(),                                                                             // 44
        QStringLiteral("N"),                                                                   // 45
        campoData(v("DTREAL")),                                                                // 46
        campoData(v("DTHOM")),                                                                 // 47
        campoData(v("DTADJ")),                                                                 // 48
        QStringLiteral("S"),                                                                   // 49
        vencedorDireto ? tpVencedor : QString(),                                               // 50
        vencedorDireto ? nrVencedor : QString(),                                               // 51
        adjudicada ? tpVencedor : QString(),                                                   // 52
        adjudicada ? nrVencedor : QString(),                                                   // 53
        homologado,                                                                            // 54
        QStringLiteral("N"),                                                                   // 55
        QString(),                                                                             // 56
        QString(),                                                                             // 57
        QString(),                                                                             // 58
        multiEntidade,                                                                         // 59
    };
    // This layout only adds fields at the end, which leaves the first 59 positions the same in
    // both cases.
    if (layoutNovo) {
      // The text is trimmed before the cut to 3000 characters, so leading blanks do not use up the
      // limit.
      campos << (ocorreEm(mod, QStringLiteral("EST,CCP,PCP"))
                     ? campoTexto(aparado(v("JUSTIF_PRESENCIAL_14133")).left(3000))
                     : QString());  // 60
      // Null and blank give "N" for the three object types listed; other objects leave the field
      // empty.
      campos << (ocorreEm(tpObjeto, QStringLiteral("CSE,OUS,SAU"))
                     ? (aparado(v("OBJETOLICTCE")) == u"S" ? QStringLiteral("S") : QStringLiteral("N"))
                     : QString());  // 61
    }
    arq.gravar(campos);
    // The set is keyed by the number of the court record, not by CADLIC.NUMLIC. MAVIK_EVENTO
    // refers to a procurement by this same number, in a column that is itself named NUMLIC.
    x.ctx.licitacoesEscritas.insert(v("NLICITACAO").toInt());

    // The line has been written by now and stays in the file. With no number to show, the message
    // carries the fixed "[vazio]".
    if (nr.trimmed().isEmpty())
      x.RegistraErro(
          QStringLiteral("LIC01"),
          QStringLiteral("ENTRE EM CONTATO COM O SUPORTE DO SISTEMA POIS O NÚMERO DA LICITAÇÃO NÃO "
                         "PODE ESTAR VAZIO."),
          QStringLiteral("Número da Licitação não informado."), QStringLiteral("LICITAÇÃO: [vazio]"),
          QStringLiteral("LICITACAO"));
    // The year is empty exactly when ANOMOD is null, as a stored 0 is written as "0"; PROCLIC
    // identifies the procurement in the message.
    if (ano.isEmpty())
      x.RegistraErro(
          QStringLiteral("LIC02"),
          QStringLiteral("ENTRE EM CONTATO COM O SUPORTE DO SISTEMA POIS O ANO DA LICITAÇÃO NÃO PODE "
                         "ESTAR VAZIO."),
          QStringLiteral("Ano da Licitação não informado."), QStringLiteral("LICITAÇÃO: ") + proclic,
          QStringLiteral("LICITACAO"));
  }
  arq.fechar();
}

// The query unites two sources that exclude each other for a procurement: the proponents of its
// last session or, if that session has none, the suppliers that won a quotation. The column LANCE,
// 1 or 0, tells them apart in the loop. The columns are read by index, so both halves of the UNION
// must keep the same order and compatible types, which is why the second half casts its nulls.
void GeraLICITANTE(ExecucaoLicitacon& x) {
  interacao().aguarde(QStringLiteral("Gerando arquivo: LICITANTE.TXT..."));
  RegrasReportavel r;
  r.r1PorDataReal = true;
  const CondicaoSQL regras = condicaoLicitacaoReportavel(x.ctx, r);
  // Procurements with items, not direct purchases nor adhesions. The bidders of the
  // last session (a bidder another one replaced is left out); without bidders, the
  // suppliers whose quotation won an item.
  const QString comItens = QStringLiteral(
      " AND SUBSTRING(a.TIPOOBJETO_TCE FROM 1 FOR 3) NOT IN ('PRD', 'PRI', 'RPO')"
      " AND EXISTS (SELECT 1 FROM CADPROLIC i JOIN CADPROLIC_DETALHE dt ON dt.NUMLIC = i.NUMLIC"
      " AND dt.ITEM_CADPROLIC = i.ITEM WHERE i.NUMLIC = a.NUMLIC)");
  // Used in both halves through the alias a. Without sessions MAX is null, and an equality with
  // null is never true: the first half then finds nobody, and NOT EXISTS lets the second half take
  // over.
  const QString ultimaSessao =
      QStringLiteral("(SELECT MAX(s.SESSAO) FROM CADLIC_SESSAO s WHERE s.NUMLIC = a.NUMLIC)");
  // The filter's text stands in both halves, so its values are bound twice; the rest of the query
  // has no placeholder.
  QVariantList parametros = regras.parametros;
  parametros += regras.parametros;
  // PROPOSTAS counts the proposals whose status is null or "C", and the loop wants at least one
  // before it gives a qualification. A quotation counts only with a unit price above 0 and its own
  // supplier as the winner. SQL numbers the columns from 1 and q.value from 0: ORDER BY 18 is the
  // modality, which q.value would read as 17.
  QSqlQuery q = x.conexao.consultar(
      QStringLiteral(
          "SELECT a.NUMPRO, a.ANOMOD, a.TIPOOBJETO_TCE, a.PROCLIC, d.CODIF, d.NOME, d.ESTRANGEIRO, d.CODTIP, "
          "d.INSMF, d.TIPO_EMPRESA, p.IDENTIFIC, p.STATUS, p.HABILITADO, p.INABILITADO, p.USA_PREFERENCIA, "
          "(SELECT COUNT(*) FROM CADPRO_PROPOSTA pr WHERE pr.FK_PROLICS = p.PK_PROLICS "
          "AND (pr.STATUS IS NULL OR pr.STATUS = 'C')) AS PROPOSTAS, 1 AS LANCE, "
          "SUBSTRING(a.TIPOOBJETO_TCE FROM 1 FOR 3) AS MODALIDADE "
          "FROM CADLIC a JOIN CADLICITACAO z ON z.NUMLIC = a.NUMLIC "
          "JOIN PROLICS p ON p.NUMLIC = a.NUMLIC AND p.SESSAO = ") +
          ultimaSessao +
          QStringLiteral(" JOIN DESFOR d ON d.CODIF = p.CODIF"
                         " WHERE NOT EXISTS (SELECT 1 FROM PROLICS p2 WHERE p2.NUMLIC = p.NUMLIC AND "
                         "p2.SESSAO = p.SESSAO"
                         " AND p2.CODIF_ALT = p.CODIF)") +
          comItens + regras.sql +
          QStringLiteral(
              " UNION "
              "SELECT a.NUMPRO, a.ANOMOD, a.TIPOOBJETO_TCE, a.PROCLIC, d.CODIF, d.NOME, d.ESTRANGEIRO, "
              "d.CODTIP, "
              "d.INSMF, d.TIPO_EMPRESA, CAST(NULL AS VARCHAR(60)), CAST(NULL AS VARCHAR(1)), "
              "CAST(NULL AS VARCHAR(1)), CAST(NULL AS VARCHAR(1)), CAST(NULL AS VARCHAR(1)), 0, 0, "
              "SUBSTRING(a.TIPOOBJETO_TCE FROM 1 FOR 3) "
              "FROM CADLIC a JOIN CADLICITACAO z ON z.NUMLIC = a.NUMLIC "
              "JOIN CADPROLIC i ON i.NUMLIC = a.NUMLIC "
              "JOIN CADPROLIC_DETALHE dt ON dt.NUMLIC = i.NUMLIC AND dt.ITEM_CADPROLIC = i.ITEM "
              "JOIN VCADORC o ON o.ID_CADORC = dt.ID_CADORC AND o.ITEM = dt.ITEMORC "
              "AND o.VLRUNI > 0 AND o.CODIF = o.GANHOU "
              "JOIN DESFOR d ON d.CODIF = o.CODIF "
              "WHERE NOT EXISTS (SELECT 1 FROM PROLICS p WHERE p.NUMLIC = a.NUMLIC AND p.SESSAO = ") +
          ultimaSessao + QStringLiteral(")") + comItens + regras.sql +
          QStringLiteral(" ORDER BY 18, 2, 1, 5"),
      parametros);
  ArquivoLicitacon arq(x.ctx, QStringLiteral("LICITANTE"));
  QSet<QString> escritas;
  while (q.next()) {
    const QString modalidade = parteTipoObjeto(q.value(2), 0);
    const QString mod = TiraEspaco(modalidade);
    const bool lance = q.value(16).toInt() == 1;
    const QString tpDocumento = tipoDocumentoPessoa(q.value(6), q.value(7));
    const QString nrDocumento = LimpaSemEspaco(aparado(q.value(8)));
    QString condicao;
    // Only "CNV" has this field. The comparison ignores case but wants the full wording. A
    // supplier taken from a quotation has a null IDENTIFIC, so in a "CNV" the field stays empty
    // and error LCE08 is registered.
    if (mod == u"CNV") {
      const QString identificacao = aparado(q.value(10)).toUpper();
      if (identificacao == u"CONVIDADO E PARTICIPANTE")
        condicao = QStringLiteral("CEP");
      else if (identificacao == u"CONVIDADO E NÃO PARTICIPANTE")
        condicao = QStringLiteral("CNP");
      else if (identificacao == u"NÃO CONVIDADO E PARTICIPANTE")
        condicao = QStringLiteral("NCP");
    }
    QString habilitacao;
    // The field stays empty for suppliers taken from a quotation and for proponents without a
    // counted proposal.
    if (lance && q.value(15).toLongLong() > 0) {
      const QString status = aparado(q.value(11));
      // Null means qualified and not disqualified; a blank text does not get that default. With
      // status "A", two null columns give "H", while INABILITADO "S" gives "I" even if HABILITADO
      // is "S". Another status goes to the file as it is.
      const bool habilitado = (q.value(12).isNull() ? QStringLiteral("S") : aparado(q.value(12))) == u"S";
      const bool inabilitado = (q.value(13).isNull() ? QStringLiteral("N") : aparado(q.value(13))) != u"N";
      if (status == u"A")
        habilitacao = habilitado && !inabilitado ? QStringLiteral("H") : QStringLiteral("I");
      else
        habilitacao = status;
    }
    const QString porte = aparado(q.value(9));
    // Both conditions are needed, the company size and the use of the preference. Suppliers taken
    // from a quotation have a null USA_PREFERENCIA and so get "N".
    const QString microEpp = ehUmDe(porte, QStringLiteral("EPP,ME,MEI")) && aparado(q.value(14)) == u"S"
                                 ? QStringLiteral("S")
                                 : QStringLiteral("N");
    const QStringList campos{campoTexto(q.value(0)),
                             inteiro(q.value(1)),
                             modalidade,
                             tpDocumento,
                             campoTexto(nrDocumento),
                             QString(),
                             QString(),
                             condicao,
                             habilitacao,
                             microEpp};
    // UNION compares all the columns, including some that are not written, such as CODIF and NOME.
    // Two supplier records with the same document can therefore give one and the same line. The
    // second is skipped, and its checks with it, because continue comes before them.
    const QString linha = campos.join(QLatin1Char('|'));
    if (escritas.contains(linha)) continue;
    escritas.insert(linha);
    arq.gravar(campos);

    // The supplier's code and name identify the person in the messages, since the document may be
    // the very thing that is missing.
    const QString idPessoa = QStringLiteral("FORNECEDOR: ") + inteiro(q.value(4)) +
                             QStringLiteral(", NOME: ") + aparado(q.value(5));
    if (tpDocumento.isEmpty())
      x.RegistraErro(QStringLiteral("LCE04"), kSolucaoFornecedor,
                     QStringLiteral("Tipo de Documento do Licitante não Informado. [Valores Válidos: "
                                    "E(Estrangeiro), F(CPF), J(CNPJ), P(Identificador Provisório)]."),
                     idPessoa, QStringLiteral("LICITANTE"));
    if (nrDocumento.isEmpty())
      x.RegistraErro(QStringLiteral("LCE05"), kSolucaoFornecedor,
                     QStringLiteral("Número de Documento do Licitante não Informado."), idPessoa,
                     QStringLiteral("LICITANTE"));
    if (mod == u"CNV" && condicao.isEmpty())
      x.RegistraErro(
          QStringLiteral("LCE08"),
          QStringLiteral("INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES > 04.04.FASES DA LICITAÇÃO > "
                         "04.04.15.PROPONENTE / CREDENCIAMENTO > ABA: 2.DADOS ADICIONAIS, INFORME O CAMPO "
                         "IDENTIFICAÇÃO PROPONENTE / FORNECEDOR (CONVITE)."),
          QStringLiteral("Tipo de Condição do licitante não Informado."),
          QStringLiteral("LICITAÇÃO: ") + aparado(q.value(3)) + QStringLiteral(", PROPONENTE: ") +
              inteiro(q.value(4)) + QStringLiteral(", NOME: ") + aparado(q.value(5)),
          QStringLiteral("LICITANTE"));
  }
  arq.fechar();
}

// The budget record of each item gives the activity, the resource and the expense nature, and the
// loop writes each distinct combination once per procurement. Which of two columns serves as the
// resource depends on a parameter read before the main query.
void GeraDOTACAO_LIC(ExecucaoLicitacon& x) {
  interacao().aguarde(QStringLiteral("Gerando arquivo: DOTACAO_LIC.TXT..."));
  const QVariant siapc =
      x.conexao.valor(QStringLiteral("SELECT FIRST 1 SIAPC FROM MAVIK_PARAM WHERE TIPO = 'C'"));
  // A null parameter is replaced by "X", so only an explicit "F" selects FONCODIGO. Otherwise the
  // resource is RECURSO_V, the third character of VINGRUPO followed by VINCODIGO.
  const bool porFonte = TiraEspaco(siapc.isNull() ? QStringLiteral("X") : siapc.toString()) == u"F";
  RegrasReportavel r;
  // With this rule off and the others at their defaults, the date windows written into the WHERE
  // clause below apply to this file.
  r.r1 = false;
  const CondicaoSQL regras = condicaoLicitacaoReportavel(x.ctx, r);
  const QDate ref = x.ctx.DtFim;
  // The three windows: a global judgement without lots also while its contract is in
  // force; by lot and by item once opened.
  const QString global = QStringLiteral("POSITION('GLOBAL' IN COALESCE(a.DISCR7, '')) > 0");
  // Nine values in the order of the placeholders: DTREAL and DATAE, the month and year of DATAE,
  // the three contract end dates, then DTREAL for the lot window and for the item window. The text
  // put in for @G@ has no placeholder, so its three uses do not change the count. The filter's
  // values follow because its text is appended last.
  QVariantList parametros{ref, ref, ref.month(), ref.year(), ref, ref, ref, ref, ref};
  parametros += regras.parametros;
  // In the first window a procurement passes by a DATAE up to the reference date when COMP is not
  // "3", by a DATAE in the same month, or, with COMP "3", by a contract in force. A contract whose
  // own end has passed still counts when one of its amendments or apostilles ends on or after the
  // date, and one without an end date counts as in force. A record without a budget category is
  // left out in all windows.
  QSqlQuery q = x.conexao.consultar(
      QStringLiteral(
          "SELECT DISTINCT SUBSTRING(a.TIPOOBJETO_TCE FROM 1 FOR 3) AS MODALIDADE, a.ANOMOD, a.NUMPRO, "
          "a.TIPOOBJETO_TCE, a.PROCLIC, d.PROJATIV, d.FONCODIGO, "
          "SUBSTRING(d.VINGRUPO FROM 3 FOR 1) || d.VINCODIGO AS RECURSO_V, "
          "COALESCE(d.CATEGORIA, '') || COALESCE(d.GRUPO, '') || COALESCE(d.MODALIDADE, '') || "
          "COALESCE(i.ELEMENTO, '') AS NATUREZA "
          "FROM CADLIC a JOIN CADLICITACAO z ON z.NUMLIC = a.NUMLIC "
          "JOIN CADPROLIC i ON i.NUMLIC = a.NUMLIC JOIN DESDIS d ON d.FICHA = i.FICHA "
          "WHERE COALESCE(TRIM(d.CATEGORIA), '') <> '' AND ((@G@ AND EXISTS (SELECT 1 FROM CADPRO_STATUS s "
          "WHERE s.NUMLIC = a.NUMLIC AND s.ITEM IS NULL AND COALESCE(s.LOTELIC, 0) = 0) "
          "AND a.DTREAL <= ? AND ((COALESCE(a.COMP, '') <> '3' AND a.DATAE <= ?) "
          "OR (EXTRACT(MONTH FROM a.DATAE) = ? AND EXTRACT(YEAR FROM a.DATAE) = ?) "
          "OR (COALESCE(a.COMP, '') = '3' AND EXISTS (SELECT 1 FROM CONTRATOS ct WHERE ct.NUMLIC = "
          "z.NLICITACAO "
          "AND (ct.VIGENF IS NULL OR ct.VIGENF >= ? "
          "OR EXISTS (SELECT 1 FROM CONTRATOSADITAMENTO ad WHERE ad.CONTRATO = ct.CODIGO AND "
          "ad.DATAENCERRAMENTO >= ?) "
          "OR EXISTS (SELECT 1 FROM CONTRATOSAPOSTILAMENTO ap WHERE ap.CONTRATO = ct.CODIGO "
          "AND ap.DATAENCERRAMENTO >= ?)))))) "
          "OR (@G@ AND EXISTS (SELECT 1 FROM CADPRO_STATUS s WHERE s.NUMLIC = a.NUMLIC AND "
          "COALESCE(s.LOTELIC, 0) <> 0) "
          "AND a.DTREAL <= ?) "
          "OR (NOT @G@ AND EXISTS (SELECT 1 FROM CADPRO_STATUS s WHERE s.NUMLIC = a.NUMLIC AND s.ITEM IS NOT "
          "NULL) "
          "AND a.DTREAL <= ?))")
              .replace(QStringLiteral("@G@"), global) +
          regras.sql + QStringLiteral(" ORDER BY 1, 2, 3, 6, 7, 8, 9"),
      parametros);
  ArquivoLicitacon arq(x.ctx, QStringLiteral("DOTACAO_LIC"));
  QSet<QString> escritas;
  while (q.next()) {
    const QString recurso = porFonte ? campoTexto(q.value(6)) : campoTexto(q.value(7));
    // The expense nature joins category, group, modality and element and is cut to six characters:
    // "3", "3", "90" and "3000" give "339030".
    const QStringList campos{campoTexto(q.value(2)),
                             inteiro(q.value(1)),
                             parteTipoObjeto(q.value(3), 0),
                             campoTexto(q.value(5)),
                             recurso,
                             SoNumero(aparado(q.value(8))).left(6)};
    // DISTINCT also sees the resource column that is not written and the digits of the nature
    // beyond the sixth, so different rows can give equal lines. A repeated line is skipped
    // together with its checks.
    const QString linha = campos.join(QLatin1Char('|'));
    if (escritas.contains(linha)) continue;
    escritas.insert(linha);
    arq.gravar(campos);

    const QString id = QStringLiteral("LICITAÇÃO: ") + aparado(q.value(4));
    const QString solucao = QStringLiteral(
        "INFORME NO MODULO COMPRAS MENU 04.LICITAÇÕES > 04.04.FASES DA LICITAÇÃO > 04.04.14.ITENS > BOTÃO: "
        "CLASSIF. FICHAS > BOTÃO: INSERIR > TECLE (F3) PARA CLASSIFICAR.");
    if (aparado(q.value(5)).isEmpty())
      x.RegistraErro(QStringLiteral("LDT04"), solucao, QStringLiteral("Projeto Atividade não informado."), id,
                     QStringLiteral("DOTACAO_LIC"));
    if (aparado(q.value(6)).isEmpty())
      x.RegistraErro(QStringLiteral("LDT05"), solucao, QStringLiteral("Recurso Orçamentário não informado."),
                     id, QStringLiteral("DOTACAO_LIC"));
    if (aparado(q.value(8)).isEmpty())
      x.RegistraErro(QStringLiteral("LDT06"), solucao, QStringLiteral("Natureza da Despesa não informado."),
                     id, QStringLiteral("DOTACAO_LIC"));
  }
  arq.fechar();
}

namespace {

// The first three characters of an event's code column, underscores ignored (SQL).
QString codigoSql(const QString& coluna) {
  // COALESCE matters for the NOT IN test in GeraDOCUMENTO_LIC: a null code becomes an empty text
  // and passes, where null itself would drop the row. In the tests against an empty text the same
  // step drops null and blank codes alike. "EN_" is compared as "EN".
  return QStringLiteral("REPLACE(TRIM(SUBSTRING(COALESCE(%1, '') FROM 1 FOR 3)), '_', '')").arg(coluna);
}

// Events of the reported procurements (alias ev, procurement a, its court record z).
const QString kEventosDasLicitacoes = QStringLiteral(
    "FROM MAVIK_EVENTO ev JOIN CADLICITACAO z ON z.NLICITACAO = ev.NUMLIC JOIN CADLIC a ON a.NUMLIC = "
    "z.NUMLIC ");

}  // namespace

// An event gives a line even without a document or an appeal, as those are outer joins, and an
// event with several documents can give several lines, one per distinct set of columns. The author
// and judgement fields are filled, and then checked, only for the events that deal with an appeal
// or an objection.
void GeraEVENTO_LIC(ExecucaoLicitacon& x) {
  interacao().aguarde(QStringLiteral("Gerando arquivo: EVENTO_LIC.TXT..."));
  const CondicaoSQL regras = condicaoLicitacaoReportavel(x.ctx, RegrasReportavel::todas());
  // The appeal a document records is found by the procurement, the session and the
  // appeal's code; its author is a registered person.
  QSqlQuery q = x.conexao.consultar(
      QStringLiteral(
          "SELECT DISTINCT SUBSTRING(a.TIPOOBJETO_TCE FROM 1 FOR 3) AS MODALIDADE, a.ANOMOD, a.NUMPRO, "
          "ev.SQ_EVENTO, a.PROCLIC, ev.TIPO_FASE, ev.TIPO_EVENTO, ev.DT_EVENTO, doc.VEICPUB, "
          "doc.DS_PUBLICACAO, "
          "rc.CODIF, f.CODIF AS AUTOR, f.ESTRANGEIRO, f.CODTIP, f.AUDESP_NUMERO, rc.DT_RECURSO, "
          "rc.RESULTADO ") +
          kEventosDasLicitacoes +
          QStringLiteral(
              "LEFT JOIN MAVIK_DOCUMENTO doc ON doc.CODEVENTO = ev.CODEVENTO "
              "LEFT JOIN RECURSO_INTERPOSICAO_LIC rc ON rc.NUMLIC = a.NUMLIC AND rc.SESSAO = doc.SESSAO "
              "AND rc.COD_RECURSO = doc.COD_RECURSO "
              "LEFT JOIN DESFOR f ON f.CODIF = rc.CODIF "
              "WHERE ev.TIPO = 'L' AND ") +
          codigoSql(QStringLiteral("ev.TIPO_EVENTO")) + QStringLiteral(" <> ''") + regras.sql +
          QStringLiteral(" ORDER BY 1, 2, 3, 4, 6, 7, 8, 9, 10, 11"),
      regras.parametros);
  ArquivoLicitacon arq(x.ctx, QStringLiteral("EVENTO_LIC"));
  while (q.next()) {
    const QString nr = campoTexto(q.value(2));
    const QString sq = inteiro(q.value(3));
    const QString evento = campoCodigo(q.value(6));
    // The flag governs four fields of the line and the checks after it; for other events a linked
    // appeal is ignored.
    const bool recurso = ocorreEm(TiraEspaco(evento), QStringLiteral("RPP,RCL,IME,RHA,RPR,RHP"));
    // The author's columns come from an outer join, so CODIF shows whether there is an author at
    // all before a document type is derived.
    const bool temAutor = !q.value(11).isNull();
    const QString tpAutor = temAutor ? tipoDocumentoPessoa(q.value(12), q.value(13)) : QString();
    const QString nrAutor = campoTexto(q.value(14));
    const QString julgamento = campoData(q.value(15));
    // Only the exact word "Desprovido" gives "I"; other texts and null give "D". The letter
    // reaches the file only when the flag above is set.
    const QString resultado =
        aparado(q.value(16)) == u"Desprovido" ? QStringLiteral("I") : QStringLiteral("D");
    // The line goes out before the checks, so an event with missing appeal data is still in the
    // file. The last of the fourteen fields is always empty.
    arq.gravar({nr, inteiro(q.value(1)), parteTipoObjeto(q.value(0), 0), sq, campoCodigo(q.value(5)), evento,
                campoData(q.value(7)), campoTexto(aparado(q.value(8))), campoTexto(aparado(q.value(9))),
                recurso ? tpAutor : QString(), recurso ? nrAutor : QString(),
                recurso ? julgamento : QString(), recurso ? resultado : QString(), QString()});
    if (!recurso) continue;

    const QString id = QStringLiteral("Nº LICITAÇÃO: ") + nr + QStringLiteral(" - Nº Proc. Licitatório : ") +
                       aparado(q.value(4));
    const QString tipo = QStringLiteral("EVENTO_LIC");
    // The date is missing for one of two reasons: the appeal has none, or the document names no
    // appeal and the join found nothing. This test does not tell them apart, so both pieces of
    // advice are registered, under the same code.
    if (TiraEspaco(julgamento).isEmpty()) {
      x.RegistraErro(
          QStringLiteral("20303"),
          QStringLiteral(
              "INFORME NO MODULO COMPRAS MENU 04. LICITAÇÕES > 04.05. FASES DA LICITAÇÃO > 04.05.24. "
              "RECURSOS"),
          QStringLiteral("Data em que ocorreu o julgamento da Impugnação ou do Recurso não informada"), id,
          tipo);
      // The sequence number is added to the message because this advice is carried out in the
      // document of one particular event.
      x.RegistraErro(
          QStringLiteral("20303"),
          QStringLiteral(
              "INFORME NO MODULO COMPRAS MENU 04. LICITAÇÕES > 04.05. FASES DA LICITAÇÃO > 04.05.01. "
              "Cadastro de Licitação > 9. Tribunal de Contas > Preencher Campos > Eventos > "
              "Documento. OBS. (F2) Seleciona Interposição de Recurso."),
          QStringLiteral("Não cadastrado o Impugnação ou do Recurso no documento do Tribunal de Contas desta "
                         "Licitação."),
          id + QStringLiteral(" - SQ. Evento: ") + sq, tipo);
    }
    // When no appeal is linked, the supplier's number is empty here and the author's type is
    // missing as well, so one unlinked document brings errors about the date and about the author.
    const QString idAutor = id + QStringLiteral(" - Nº Fornecedor: ") + inteiro(q.value(10));
    if (TiraEspaco(tpAutor).isEmpty())
      x.RegistraErro(QStringLiteral("20303"), kSolucaoFornecedor,
                     QStringLiteral("Tipo do Documento do autor não Informado."), idAutor, tipo);
    if (TiraEspaco(nrAutor).isEmpty())
      x.RegistraErro(QStringLiteral("20303"), kSolucaoFornecedor,
                     QStringLiteral("Número do Documento do autor não Informado."), idAutor, tipo);
  }
  arq.fechar();
}

// Takes one row per document of an event and writes the attached file into the folder CaminhoTXT
// under the name put in the line. A row needs a phase code and an event other than the four
// excluded ones; an event without a code passes. This writer registers no errors.
void GeraDOCUMENTO_LIC(ExecucaoLicitacon& x) {
  interacao().aguarde(QStringLiteral("Gerando arquivo: DOCUMENTO_LIC.TXT..."));
  const CondicaoSQL regras = condicaoLicitacaoReportavel(x.ctx, RegrasReportavel::todas());
  // The files are not selected here: each is read by its document's key when its line is
  // written, so that one file at a time is in memory.
  QSqlQuery q = x.conexao.consultar(
      QStringLiteral(
          "SELECT SUBSTRING(a.TIPOOBJETO_TCE FROM 1 FOR 3) AS MODALIDADE, a.ANOMOD, a.NUMPRO, ev.NUMLIC, "
          "ev.SQ_EVENTO, ev.TIPO_FASE, ev.TIPO_EVENTO, ev.TIPO_DOCUMENTO, doc.PK_MAVIK_DOCUMENTO, "
          "CASE WHEN doc.ARQDIGITAL IS NULL THEN 0 ELSE 1 END AS TEM_ARQUIVO, doc.TPARQDIGITAL, "
          "doc.DOCUMENTO_SIGILOSO, f.CODIF, f.ESTRANGEIRO, f.CODTIP, f.AUDESP_NUMERO ") +
          kEventosDasLicitacoes +
          QStringLiteral("JOIN MAVIK_DOCUMENTO doc ON doc.CODEVENTO = ev.CODEVENTO "
                         "LEFT JOIN DESFOR f ON f.CODIF = doc.CODIF "
                         "WHERE ev.TIPO = 'L' AND ") +
          codigoSql(QStringLiteral("ev.TIPO_FASE")) + QStringLiteral(" <> '' AND ") +
          codigoSql(QStringLiteral("ev.TIPO_EVENTO")) +
          QStringLiteral(" NOT IN ('ENC', 'EFI', 'EFH', 'EFC')") + regras.sql +
          QStringLiteral(" ORDER BY 1, 2, 3, 5, 9"),
      regras.parametros);
  const bool layoutNovo = x.ctx.Layout == kLayout1_4_053;
  ArquivoLicitacon arq(x.ctx, QStringLiteral("DOCUMENTO_LIC"));
  // One register serves the whole loop: two documents of the same event with the same extension
  // ask for the same name, so the names given so far must outlive a single row.
  NomesAnexos nomes;
  while (q.next()) {
    const QString evento = campoCodigo(q.value(6));
    // Without an event code the sequence is left out of the line and of the file name alike, which
    // then reads like "Licitacao_12_.pdf".
    const QString sq = evento.isEmpty() ? QString() : inteiro(q.value(4));
    const QString tipoDocumento = campoCodigo(q.value(7));
    QByteArray conteudo;
    // The second query runs only where the flag says a file is stored, which spares a read for the
    // documents without one.
    if (q.value(9).toInt() == 1)
      conteudo =
          x.conexao
              .valor(QStringLiteral("SELECT ARQDIGITAL FROM MAVIK_DOCUMENTO WHERE PK_MAVIK_DOCUMENTO = ?"),
                     {q.value(8)})
              .toByteArray();
    // A document without its file names none: the court would look for a file that is
    // not in the package.
    QString nome;
    // A stored file of zero bytes is not null but counts as missing here, so it gives neither a
    // name nor a file.
    if (!conteudo.isEmpty()) {
      // The name that reservar returns, not the one asked for, goes both to the disk and into the
      // line; using the other in either place could break the link between them.
      nome = nomes.reservar(nomeAnexoLicitacao(inteiro(q.value(3)), sq, aparado(q.value(10))));
      gravarAnexo(x.ctx.CaminhoTXT, nome, conteudo);
    }
    // Only these document types carry a person in the last two base fields; for other types a
    // person linked to the document is not written.
    const bool comPessoa =
        ocorreEm(TiraEspaco(tipoDocumento), QStringLiteral("DOH,PPR,PRO,PPR,MAI,MON,PLT,PFP"));
    // Null when the document names nobody or a person who is not in DESFOR; the type field is then
    // empty even for the listed document types.
    const bool temPessoa = !q.value(12).isNull();
    QStringList campos{campoTexto(q.value(2)),
                       inteiro(q.value(1)),
                       parteTipoObjeto(q.value(0), 0),
                       tipoDocumento,
                       nome,
                       campoCodigo(q.value(5)),
                       sq,
                       comPessoa && temPessoa ? tipoDocumentoPessoa(q.value(13), q.value(14)) : QString(),
                       comPessoa ? campoTexto(q.value(15)) : QString()};
    // Only an "ETP" document can be marked "S"; a secrecy flag on another type still gives "N".
    // The field exists in this layout alone and stands last, so the other positions do not move.
    if (layoutNovo)
      campos << (tipoDocumento == u"ETP" && aparado(q.value(11)) == u"S" ? QStringLiteral("S")
                                                                         : QStringLiteral("N"));
    arq.gravar(campos);
  }
  arq.fechar();
}

}  // namespace mavik
