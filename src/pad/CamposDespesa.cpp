/*
 * Turns database values into the fixed-width text fields of expense records and builds pieces of
 * the SQL that selects them. Amounts are tested for fit before they are formatted, and one that is
 * too large raises ValorForaDoCampo rather than losing digits. The classification functions derive
 * short codes from constant tables, rubric prefixes and the municipality name, mostly with a
 * fallback code when nothing matches. The SQL functions return fragments, not whole queries, and
 * rely on table aliases that the caller's query has to define. The only state kept between calls
 * is constant tables built on first use.
 */
#include "pad/CamposDespesa.h"

#include "app/erros/Erros.h"
#include "app/texto/FuncoesNumero.h"
#include "app/texto/FuncoesTexto.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <array>

namespace mavik {
namespace {

// Width of the description field in characters, used both to cut a long text and to pad a short
// one.
constexpr int kLarguraHistorico = 400;

// The legal-basis texts of the suite's list and the court's code of the law each cites:
// Lei 8.666/93 "01", Lei 13.019/14 "03", Lei 13.303/2016, 14.284/21, 13.979/2020,
// 11.947/2009, MP 1.221/2024 and Lei 14.628/23 "06", Lei 14.133/21 "08". Matched on the
// whole text, so every key stays exactly as the list writes it (degree sign and
// ordinal indicator included, a tab in the last key of "06").
struct ChaveLegislacao {
  // UTF-16 literals keep signs such as "º" and "§" independent of the compiler's narrow character
  // encoding, which an exact match depends on.
  const char16_t* texto;
  // Plain ASCII digits, converted with fromLatin1 when the hash is built.
  const char* codigo;
};
constexpr ChaveLegislacao kLegislacao[] = {
    // 01
    {u"A17II(Art. 17, inc. II, alinea \"a\", da 8.666/93)", "01"},
    {u"A24I(Art. 24, inc. I, da Lei nº 8.666/93)", "01"},
    {u"A24II(Art. 24, inc. II, da Lei nº 8.666/93)", "01"},
    {u"A24III(Art. 24, inc. III, da Lei n° 8.666/93)", "01"},
    {u"A24IV(Art. 24, inc. IV, da Lei nº 8.666/93)", "01"},
    {u"A24V(Art. 24, inc. V, da Lei nº 8.666/93)", "01"},
    {u"A24VII(Art. 24, inc. VII, da Lei nº 8.666/93)", "01"},
    {u"A24VIII(Art. 24, inc. VIII, da Lei nº 8.666/93)", "01"},
    {u"A24X(Art. 24, inc. X, da Lei nº 8.666/93)", "01"},
    {u"A24XI(Art. 24, inc. XI, da Lei nº 8.666/93)", "01"},
    {u"A24XII(Art. 24, inc. XII, da Lei nº 8.666/93)", "01"},
    {u"A24XIII(Art. 24, inc. XIII, da Lei nº 8.666/93)", "01"},
    {u"A24XVI(Art. 24, inc. XVI, da Lei nº 8.666/93)", "01"},
    {u"A24XVII(Art. 24, inc. XVII, da Lei nº 8.666/93)", "01"},
    {u"A24XX(Art. 24, inc. XX, da Lei nº 8.666/93)", "01"},
    {u"A24XXI(Art. 24, inc. XXI, da Lei nº 8.666/93)", "01"},
    {u"A24XXII(Art. 24, inc. XXII, da Lei nº 8.666/93)", "01"},
    {u"A24XXIII(Art. 24, inc. XXIII, da Lei nº 8.666/93)", "01"},
    {u"A24XXIV(Art. 24, inc. XXIV, da Lei nº 8.666/93)", "01"},
    {u"A24XXVI(Art. 24, inc. XXVI, da Lei nº 8.666/93)", "01"},
    {u"A24XXVII(Art. 24, inc. XXVII, da Lei nº 8.666/93)", "01"},
    {u"A24XXX(Art. 24, inc. XXX, da Lei nº 8.666/93)", "01"},
    {u"A24XXXIV(Art. 24, inc. XXXIV, da Lei nº 8.666/93)", "01"},
    {u"A25CAPT(Art. 25, \"caput\", da Lei nº 8.666/93)", "01"},
    {u"A25I(Art. 25, \"inc. I\", da Lei nº 8.666/93)", "01"},
    {u"A25II(Art. 25, \"inc. II\", da Lei nº 8.666/93)", "01"},
    {u"A25III(Art. 25, \"inc. III\", da Lei nº 8.666/93)", "01"},
    {u"Art. 24, inciso XXXII, Lei 8.666/93", "01"},
    {u"Art. 17, inciso I, Lei 8.666/93", "01"},
    {u"Art. 17, inciso II, Lei 8.666/93", "01"},
    {u"Art. 24, inciso XXV, Lei 8.666/93", "01"},
    {u"Art. 24, inciso VI, Lei 8.666/93", "01"},
    {u"Art. 24, inciso IX, Lei 8.666/93", "01"},
    {u"Art. 24, inciso XIV, Lei 8.666/93", "01"},
    {u"Art. 24, inciso XV, Lei 8.666/93", "01"},
    {u"Art. 24, inciso XXXI, Lei 8.666/93", "01"},
    {u"Art. 24, inciso XIX, Lei 8.666/93", "01"},
    {u"Art. 24, inciso XXI, Lei 8.666/93", "01"},
    {u"Art. 24, inciso XXVIII, Lei 8.666/93", "01"},
    {u"Art. 24, inciso XXIX, Lei 8.666/93", "01"},
    // 03
    {u"A30(Art. 30 da Lei nº 13.019/14)", "03"},
    {u"LF13019(Lei Federal n° 13.019/14)", "03"},
    {u"A31(Art.31 da Lei nº 13.019/14)", "03"},
    {u"Art. 30, inciso II, Lei 13.019/2014", "03"},
    {u"Art. 30, inciso VI, Lei 13.019/2014", "03"},
    {u"Art. 30, inciso I, Lei 13.019/2014", "03"},
    {u"Art. 29, Lei 13.019/2014", "03"},
    {u"Art. 31, inciso I, Lei 13.019/2014", "03"},
    {u"Art. 31, inciso II, Lei 13.019/2014", "03"},
    // 06
    {u"14284A34(Art. 34 da Lei nº 14.284/21)", "06"},
    {u"A28I(Art. 28, § 3º, inc. I, da Lei n° 13.303/2016)", "06"},
    {u"A28II(Art. 28, § 3º, inc. II, da Lei n° 13.303/2016)", "06"},
    {u"A29I(Art. 29, inc. I, da Lei n° 13.303/2016)", "06"},
    {u"A29II(Art. 29, inc. II, da Lei n° 13.303/2016)", "06"},
    {u"A29III(Art. 29, inc. III, da Lei n° 13.303/2016)", "06"},
    {u"A29IV(Art. 29, inc. IV, da Lei n° 13.303/2016)", "06"},
    {u"A29IX(Art. 29, inc. IX, da Lei n° 13.303/2016)", "06"},
    {u"A29V(Art. 29, inc. V, da Lei n° 13.303/2016)", "06"},
    {u"A29VI(Art. 29, inc. VI, da Lei n° 13.303/2016)", "06"},
    {u"A29VII(Art. 29, inc. VII, da Lei n° 13.303/2016)", "06"},
    {u"A29VIII(Art. 29, inc. VIII, da Lei n° 13.303/2016)", "06"},
    {u"A29X(Art. 29, inc. X, da Lei n° 13.303/2016)", "06"},
    {u"A29XI(Art. 29, inc. XI, da Lei n° 13.303/2016)", "06"},
    {u"A29XII(Art. 29, inc. XII, da Lei n° 13.303/2016)", "06"},
    {u"A29XIII(Art. 29, inc. XIII, da Lei n° 13.303/2016)", "06"},
    {u"A29XIV(Art. 29, inc. XIV, da Lei n° 13.303/2016)", "06"},
    {u"A29XV(Art. 29, inc.XV, da Lei n° 13.303/2016)", "06"},
    {u"A29XVI(Art. 29, inc. XVI, da Lei n° 13.303/2016)", "06"},
    {u"A29XVII(Art. 29, inc. XVII, da Lei n° 13.303/2016)", "06"},
    {u"A29XVIII(Art. 29, inc. XVIII, da Lei n° 13.303/2016)", "06"},
    {u"Lei 13.979/2020(Art. 4º)", "06"},
    {u"Chamada Publica - Lei Federal 11.947/2009", "06"},
    {u"A30I(Art. 30, inc. I da Lei n° 13.303/2016)", "06"},
    {u"A30IIA(Art. 30, inc. II, alínea \"a\" da Lei n° 13.303/2016)", "06"},
    {u"A30IIB(Art. 30, inc. II, alínea \"b\" da Lei n° 13.303/2016)", "06"},
    {u"A30IIC(Art. 30, inc. II, alínea \"c\" da Lei n° 13.303/2016)", "06"},
    {u"A30IID(Art. 30, inc. II, alínea \"d\" da Lei n° 13.303/2016)", "06"},
    {u"A30IIE(Art. 30, inc. II, alínea \"e\" da Lei n° 13.303/2016)", "06"},
    {u"A30IIF(Art. 30, inc. II, alínea \"f\" da Lei n° 13.303/2016)", "06"},
    {u"A30IIG(Art. 30, inc. II, alínea \"g\" da Lei n° 13.303/2016)", "06"},
    {u"A30CAPT(Art. 30, \"caput\", da Lei n° 13.303/2016)", "06"},
    {u"11947A14P1(Art. 14, § 1º, da Lei n° 11.947/2009)", "06"},
    {u"11947A21(Art. 21 da Lei n° 11.947/2009)", "06"},
    {u"1221A2I(Art. 2, inc. I da MP nº 1.221/2024)", "06"},
    {u"1221A2IV(Art. 2, inc. IV da MP nº 1.221/2024)", "06"},
    {u"14628A4\tArt. 4º da Lei 14.628/23)", "06"},
    // 08
    {u"A75I(Art. 75, inc. I, da Lei nº 14.133/21)", "08"},
    {u"A75II(Art. 75, inc. II, da Lei nº 14.133/21)", "08"},
    {u"A75IIIA(Art. 75, inc. III, alínea \"a\" da Lei n° 14.133/21)", "08"},
    {u"A75IIIB(Art. 75, inc. III, alínea \"b\" da Lei n° 14.133/21)", "08"},
    {u"A75IVB(Art. 75, inc. IV, alínea \"b\" da Lei n° 14.133/21 )", "08"},
    {u"A75IVA(Art. 75, inc. IV, alínea \"a\" da Lei n° 14.133/21)", "08"},
    {u"A75IVE(Art. 75, inc. IV, alínea \"e\" da Lei n° 14.133/21)", "08"},
    {u"A75IVJ(Art. 75, inc. IV, alínea \"j\" da Lei n° 14.133/21)", "08"},
    {u"A75IVK(Art. 75, inc. IV, alínea \"k\" da Lei n° 14.133/21)", "08"},
    {u"A75IVL(Art. 75, inc. IV, alínea \"l\" da Lei n° 14.133/21)", "08"},
    {u"A75IVM(Art. 75, inc. IV, alínea \"m\" da Lei n° 14.133/21)", "08"},
    {u"A75IX(Art. 75, inc. IX, da Lei nº 14.133/21)", "08"},
    {u"A75P7(Art. 75, § 7º, da Lei nº 14.133/21)", "08"},
    {u"A75VII(Art. 75, inc. VII, da Lei nº 14.133/21)", "08"},
    {u"A75VIII(Art. 75, inc. VIII, da Lei nº 14.133/21)", "08"},
    {u"A75XI(Art. 75, inc. XI, da Lei nº 14.133/21)", "08"},
    {u"A75XIII(Art. 75, inc. XIII, da Lei nº 14.133/21)", "08"},
    {u"A75XIV(Art. 75, inc. XIV, da Lei nº 14.133/21)", "08"},
    {u"A75XV(Art. 75, inc. XV, da Lei nº 14.133/21)", "08"},
    {u"A75XVI(Art. 75, inc. XVI, da Lei nº 14.133/21)", "08"},
    {u"A75XVII(Art. 75, inc. XVII, da Lei nº 14.133/21)", "08"},
    {u"A75XVIII(Art. 75, inc. XVIII, da Lei nº 14.133/21)", "08"},
    {u"A76IA(Art. 76, inc. I, alínea \"a\" da Lei nº 14.133/21)", "08"},
    {u"A76IB(Art. 76, inc. I, alínea \"b\" da Lei nº 14.133/21)", "08"},
    {u"A76IC(Art. 76, inc. I, alínea \"c\" da Lei nº 14.133/21)", "08"},
    {u"A76ID(Art. 76, inc. I, alínea \"d\" da Lei nº 14.133/21)", "08"},
    {u"A76IE(Art. 76, inc. I, alínea \"e\" da Lei nº 14.133/21)", "08"},
    {u"A76IF(Art. 76, inc. I, alínea \"f\" da Lei nº 14.133/21)", "08"},
    {u"A76IG(Art. 76, inc. I, alínea \"g\" da Lei nº 14.133/21)", "08"},
    {u"A76IIA(Art. 76, inc. II, alínea \"a\" da Lei nº 14.133/21)", "08"},
    {u"A76IIB(Art. 76, inc. II, alínea \"b\" da Lei nº 14.133/21)", "08"},
    {u"A76IIC(Art. 76, inc. II, alínea \"c\" da Lei nº 14.133/21)", "08"},
    {u"A76IID(Art. 76, inc. II, alínea \"d\" da Lei nº 14.133/21)", "08"},
    {u"A76IIE(Art. 76, inc. II, alínea \"e\" da Lei nº 14.133/21)", "08"},
    {u"A76IIF(Art. 76, inc. II, alínea \"f\" da Lei nº 14.133/21)", "08"},
    {u"A74CAPT(Art. 74, \"caput\", da Lei nº 14.133/21)", "08"},
    {u"A74I(Art. 74, inc. I, da Lei nº 14.133/21)", "08"},
    {u"A74II(Art. 74, inc. II, da Lei nº 14.133/21)", "08"},
    {u"A74IIIA(Art. 74, inc. III, alínea \"a\" da Lei n° 14.133/21)", "08"},
    {u"A74IIIB(Art. 74, inc. III, alínea \"b\" da Lei n° 14.133/21)", "08"},
    {u"A74IIIC(Art. 74, inc. III, alínea \"c\" da Lei n° 14.133/21)", "08"},
    {u"A74IIID(Art. 74, inc. III, alínea \"d\" da Lei n° 14.133/21)", "08"},
    {u"A74IIIE(Art. 74, inc. III, alínea \"e\" da Lei n° 14.133/21)", "08"},
    {u"A74IIIF(Art. 74, inc. III, alínea \"f\" da Lei n° 14.133/21)", "08"},
    {u"A74IIIG(Art. 74, inc. III, alínea \"g\" da Lei n° 14.133/21)", "08"},
    {u"A74IIIH(Art. 74, inc. III, alínea \"h\" da Lei n° 14.133/21)", "08"},
    {u"A74IV(Art. 74, inc. IV, da Lei nº 14.133/21)", "08"},
    {u"A74V(Art. 74, inc. V, da Lei nº 14.133/21)", "08"},
    {u"A79I(Art. 79, inc. I, da Lei nº 14.133/2021)", "08"},
    {u"A79II(Art. 79, inc. II, da Lei nº 14.133/2021)", "08"},
    {u"A79III(Art. 79, inc. III, da Lei nº 14.133/2021)", "08"},
    {u"Art. 75, inciso \"iv\", alínea \"C\", Lei 14.133/2021", "08"},
    {u"Art. 75, inciso \"iv\", alínea \"H\", Lei 14.133/2021", "08"},
    {u"Art. 75, inciso \"iv\", alínea \"G\", Lei 14.133/2021", "08"},
    {u"Art. 75, inciso \"iv\", alínea \"F\", Lei 14.133/2021", "08"},
    {u"Art. 75, inciso \"iv\", alínea \"D\", Lei 14.133/2021", "08"},
    {u"Art. 75, inciso III, Lei 14.133/2021", "08"},
    {u"Art. 75, inciso V, Lei 14.133/2021", "08"},
    {u"Art. 75, inciso VI, Lei 14.133/2021", "08"},
    {u"Art. 75, inciso X, Lei 14.133/2021", "08"},
    {u"Art. 75, inciso XII, Lei 14.133/2021", "08"},
    {u"Art. 28, Lei 14.133/2021", "08"},
    {u"Art. 78, Lei 14.133/2021", "08"},
    {u"Art. 75, inciso \"iv\", alínea \"I\", Lei 14.133/2021", "08"},
};

// The hash is filled once, on the first lookup, and then only read. This spares each record a walk
// through the whole list. If a key were listed twice, the later entry would win, because insert
// replaces the earlier value.
const QHash<QString, QString>& tabelaLegislacao() {
  static const QHash<QString, QString> tabela = [] {
    QHash<QString, QString> t;
    t.reserve(std::size(kLegislacao));
    for (const ChaveLegislacao& c : kLegislacao)
      t.insert(QString::fromUtf16(c.texto), QString::fromLatin1(c.codigo));
    return t;
  }();
  return tabela;
}

// The court modality of each modality number 1-22 of the purchasing module.
constexpr std::array<const char*, 22> kModalidades = {"CHP", "CNC", "CNS", "CNV", "CPC", "LEI", "MAI", "PRE",
                                                      "PRP", "PRD", "PRI", "RDC", "RPO", "RIN", "TMP", "CPP",
                                                      "LEE", "RDE", "EST", "ESE", "PDE", "DPV"};

// Case-sensitive, and a text shorter than the prefix does not match, so short or empty rubrics
// simply fall through the tests of ClasseDespesa.
bool comeca(const QString& texto, const char* prefixo) { return texto.startsWith(QLatin1String(prefixo)); }

}  // namespace

// The steps depend on their order: characters are treated first, then the text is cut, so the 400
// positions are counted on what is really written. The placeholder is chosen after that, which
// also covers a text that the treatment leaves empty. Padding comes last and fills the field for
// short texts and the placeholder alike.
QString HistoricoPAD(const QString& texto) {
  // Most descriptions have no line break or tab: TrocaQuebraLinha would only copy them.
  const bool quebras = texto.contains(u'\n') || texto.contains(u'\r') || texto.contains(u'\t');
  QString h =
      TIRACARACTERTCE(quebras ? TrocaQuebraLinha(texto, QStringLiteral(" ")) : texto).left(kLarguraHistorico);
  if (h.isEmpty()) h = QStringLiteral("NADA INFORMADO");
  return EspacoDireita(kLarguraHistorico, h);
}

// Carries the amount and the field width beside the message, so a handler can use them without
// reading the text. The amount is shown rounded to cents, the form in which it was tested; the
// valor member keeps it as passed.
ValorForaDoCampo::ValorForaDoCampo(Valor v, int l)
    : ErroMavik(QStringLiteral("Valor %1 maior que o campo de %2 posições do arquivo")
                    .arg(v.arredondado(2).texto(2, QLatin1Char(',')))
                    .arg(l)),
      valor(v),
      largura(l) {}

// Tells whether the amount, rounded and counted in cents without its sign, has at most that many
// digits. 1234.56 is 123456 cents: it fits 6 digits, since 123456 < 1000000, but not 5, since the
// limit is then 100000. Widths outside 1 to 18 are refused because 10^18 is the largest power of
// ten a signed 64-bit integer holds.
bool CabeValorPAD(Valor valor, int digitos) {
  if (digitos < 1 || digitos > 18) return false;
  std::int64_t limite = 1;  // 10^digits, in cents
  for (int i = 0; i < digitos; ++i) limite *= 10;
  // The raw integer has four decimal places, so after rounding to two the division by 100 is exact
  // and yields cents.
  const std::int64_t centavos = valor.arredondado(2).bruto() / 100;
  return (centavos < 0 ? -centavos : centavos) < limite;
}

// The test comes before formatting, so an amount that does not fit stops the file with an error
// instead of producing a wrong figure. A width outside 1 to 18 raises the same error.
QString ValorSemSinalPAD(Valor valor, int digitos) {
  if (!CabeValorPAD(valor, digitos)) throw ValorForaDoCampo(valor, digitos);
  return ValorNumerico(FormataDecimal(2, valor), digitos);
}

// Thirteen digits with two of them for cents, so the largest amount accepted is 99,999,999,999.99.
QString ValorPAD(Valor valor) { return ValorSemSinalPAD(valor, 13); }

// Looks at the amount as passed, without rounding it first.
QString SinalPAD(Valor valor) { return valor.negativo() ? QStringLiteral("-") : QStringLiteral("+"); }

QString ValorSinalizadoPAD(Valor valor, int largura) {
  if (!CabeSinalizadoPAD(valor, largura)) throw ValorForaDoCampo(valor, largura);
  const Valor centavos = valor.arredondado(2);
  if (!centavos.negativo()) return ValorNumerico(FormataDecimal(2, centavos), largura);
  return QStringLiteral("-") + ValorNumerico(FormataDecimal(2, centavos), largura - 1);
}

// In a width of 5, 999.99 fits as 99999, but -999.99 does not, because only four digits remain
// beside the minus; -99.99 is the lowest amount that fits. The width starts at 2 so that a
// negative amount keeps at least one digit. The sign is taken after rounding, as in
// ValorSinalizadoPAD, so that test and formatting agree.
bool CabeSinalizadoPAD(Valor valor, int largura) {
  if (largura < 2 || largura > 18) return false;
  return CabeValorPAD(valor, valor.arredondado(2).negativo() ? largura - 1 : largura);
}

// Goes through the value's text form, so number and text columns are handled alike.
QString NumeroPAD(const QVariant& valor, int w) { return NUMERICOTCE(valor.toString(), w); }

QString TextoPAD(const QVariant& valor, int w) { return EspacoDireita(w, valor.toString()); }

// A value that does not convert to a date becomes an invalid QDate, which the overload below
// passes on to FormataData.
QString DataPAD(const QVariant& valor) { return DataPAD(valor.toDate()); }

// 5 March 2024 gives "05032024": each digit is split off by division and remainder, as in 2024 /
// 1000 = 2 and 2024 / 100 % 10 = 0.
QString DataPAD(QDate d) {
  // ddmmyyyy by hand: a date format string is parsed again on every call, and these
  // files write one date per line.
  int dia = 0, mes = 0, ano = 0;
  if (d.isValid()) d.getDate(&ano, &mes, &dia);
  // An invalid date leaves ano at 0 and so also takes this way out. The digit arithmetic below
  // holds only for years of at most four digits.
  if (ano < 1 || ano > 9999) return FormataData(d);
  const char16_t texto[8] = {char16_t(u'0' + dia / 10),      char16_t(u'0' + dia % 10),
                             char16_t(u'0' + mes / 10),      char16_t(u'0' + mes % 10),
                             char16_t(u'0' + ano / 1000),    char16_t(u'0' + ano / 100 % 10),
                             char16_t(u'0' + ano / 10 % 10), char16_t(u'0' + ano % 10)};
  // QChar is a 16-bit wrapper, so the array can be read as QChar. The length is given because
  // there is no terminator, and QString copies the characters before the local array goes away.
  return QString(reinterpret_cast<const QChar*>(texto), 8);
}

// The whole name has to match. Case does not matter, but accents and outer spaces do: the list is
// written without accents and toUpper does not remove them.
bool NumeraEmpenhoPorEntidade(const QString& municipio) {
  static const QStringList kMunicipios = {
      QStringLiteral("SERAFINA"),         QStringLiteral("ILOPOLIS"),      QStringLiteral("IBIRAPUITA"),
      QStringLiteral("JAQUIRANA"),        QStringLiteral("CARAA"),         QStringLiteral("FAZENDA VILANOVA"),
      QStringLiteral("MARIANA PIMENTEL"), QStringLiteral("MUITOS CAPOES"), QStringLiteral("ANTONIO PRADO")};
  return kMunicipios.contains(municipio.toUpper());
}

// Looks the municipality up on every call. A loop over many records can call
// NumeraEmpenhoPorEntidade once and use the overload that takes the bool.
QString NumeroEmpenhoPAD(const QString& municipio, const QString& ano, qint64 empresa,
                         const QVariant& nempg) {
  return NumeroEmpenhoPAD(NumeraEmpenhoPorEntidade(municipio), ano, empresa, nempg);
}

// Without entity numbering the field is "000", the four-digit year and six digits of the number,
// 13 in all. With it, the number has five digits and the entity code stands before it: year 2024,
// entity 2 and number 12345 give "0002024212345", and entity 12 gives "0020241212345".
QString NumeroEmpenhoPAD(bool porEntidade, const QString& ano, qint64 empresa, const QVariant& nempg) {
  if (!porEntidade) return QStringLiteral("000") + ano + NumeroPAD(nempg, 6);
  // The entity code takes the place of as many of the three leading zeros as its digits
  // beyond the first need, so that the year and the five digits of the number stay whole
  // and the field stays 13 wide. The two forms never meet: the one-digit form has "0" in
  // the third position, a longer one the year's first digit.
  const QString entidade = QString::number(empresa);
  // Entity codes of one to three digits get three, two or one leading zeros; max keeps the count
  // from going below zero for longer codes.
  const QString numero =
      QString(std::max<qsizetype>(0, 4 - entidade.size()), u'0') + ano + entidade + NumeroPAD(nempg, 5);
  return Direita(numero, 13);
}

// A text that is not a number converts to 0 and therefore counts as an old year.
bool AnoComFontesAntigas(const QString& ano) { return ano.trimmed().toInt() <= 2022; }

// Sources are tried in a fixed order: a filled object type wins and gives its first three
// characters, then the modality number, then the text of the bidding. The number 2 gives "CNC" and
// 22 gives "DPV"; 23 is outside the table and gives "NSA".
QString ModalidadeLicitacao(const QVariant& tipoObjetoTce, const QVariant& especieTce,
                            const QVariant& licit) {
  const QString tipoObjeto = tipoObjetoTce.toString();
  if (!tipoObjetoTce.isNull() && !tipoObjeto.trimmed().isEmpty()) return tipoObjeto.left(3);
  // A null number arrives as a null QVariant whose text may read "0".
  const QString especie = especieTce.isNull() ? QString() : especieTce.toString().trimmed();
  bool numero = false;
  const int n = especie.toInt(&numero);
  if (numero && n >= 1 && n <= static_cast<int>(kModalidades.size()))
    return QString::fromLatin1(kModalidades[n - 1]);
  // The text counts only when there is no modality number at all. A number that is present but
  // unknown goes on to "NSA" even if the text says DISPENSA.
  if (especie.isEmpty() && licit.toString() == u"DISPENSA (ART. 24)") return QStringLiteral("DPV");
  return QStringLiteral("NSA");
}

// An exact, case-sensitive lookup; a text that is not in the list gives an empty string.
QString LegislacaoNum(const QString& artigoInciso) { return tabelaLegislacao().value(artigoInciso); }

// Three underscores stand for a field left unfilled and become "NSA"; other values are padded to
// three positions.
QString CampoModalidadePAD(const QString& modalidade) {
  if (modalidade.trimmed() == u"___") return QStringLiteral("NSA");
  return EspacoDireita(3, modalidade);
}

QString CampoLegislacaoPAD(const QString& modalidade, const QString& legislacaoNum) {
  // QString::contains answers true for an empty argument, so without the isEmpty test a blank
  // modality would get "08". For the listed modalities the code passed in legislacaoNum is
  // ignored.
  const QString m = TiraEspaco(modalidade);
  // An empty modality is not "found" in the list.
  if (!m.isEmpty() && QStringLiteral("PCP,PCE,CCE,CCP").contains(m)) return QStringLiteral("08");
  return NUMERICOTCE(legislacaoNum, 2);
}

// The longer prefixes are tested inside their group before the group's default, so 31901300 gives
// "O" and 31901100 falls to "F". Rubrics outside 3190 and 3390 are judged by their fifth and sixth
// digits alone: 31911300 gives "O". A rubric under 3390 never reaches that last test, so 33901300
// gives "X".
QString ClasseDespesa(const QString& rubrica) {
  if (comeca(rubrica, "3190")) {
    if (comeca(rubrica, "31900415") || comeca(rubrica, "319013")) return QStringLiteral("O");
    if (comeca(rubrica, "319094")) return QStringLiteral("I");
    return QStringLiteral("F");
  }
  if (comeca(rubrica, "3390")) {
    if (comeca(rubrica, "33903972") || comeca(rubrica, "33903941") || comeca(rubrica, "339014"))
      return QStringLiteral("I");
    return QStringLiteral("X");
  }
  return rubrica.mid(4, 2) == u"13" ? QStringLiteral("O") : QStringLiteral("X");
}

// The extra zero goes behind the rubric for one municipality and in front for the others, and the
// cut to 15 comes after it. With a 15-digit rubric, the zero in front pushes out the last digit,
// while the zero behind is itself cut off and the rubric stays as it was.
QString CodigoDespesaPAD(const QString& municipio, const QString& rubrica) {
  const QString codigo =
      municipio.toUpper() == u"SANTA CLARA DO SUL" ? rubrica + QLatin1Char('0') : QLatin1Char('0') + rubrica;
  return NUMERICOTCE(codigo.left(15), 15);
}

// One flag and 14 digits, 15 positions in each case. "S" is followed by the CNPJ; otherwise the
// flag is "X" when there is no bidding number and "N" when there is one, and the CNPJ argument is
// not used.
QString CompartilhadaPAD(const QVariant& licitCompartilhada, const QVariant& cnpj,
                         const QVariant& nrLicitacao) {
  if (licitCompartilhada.toString().trimmed() == u"S") return QStringLiteral("S") + NumeroPAD(cnpj, 14);
  const QString flag = nrLicitacao.toString().trimmed().isEmpty() ? QStringLiteral("X") : QStringLiteral("N");
  return flag + QStringLiteral("00000000000000");
}

// Returns the text unchanged or throws ErroConversao, because callers place it inside a quoted SQL
// literal. The pattern fixes the shape and QDate the calendar: 30.02.2024 has the right shape but
// is no date and is refused.
QString DataSQL(const QString& dataPonto) {
  static const QRegularExpression kForma(QStringLiteral(R"(^\d\d\.\d\d\.\d\d\d\d$)"));
  if (!kForma.match(dataPonto).hasMatch() ||
      !QDate::fromString(dataPonto, QStringLiteral("dd.MM.yyyy")).isValid())
    throw ErroConversao(QStringLiteral("Data do período inválida: ") + dataPonto);
  return dataPonto;
}

// Replaces every occurrence, whatever its case, on a copy, since replace changes the string it is
// called on.
QString FiltroEmpresaAlias(const QString& filtro, const QString& alias) {
  return QString(filtro).replace(QStringLiteral("TABEMPRESA"), alias, Qt::CaseInsensitive);
}

// Begins with AND, so it has to follow an existing condition in a query whose aliases are A and B.
// A non-empty company filter must bring its own AND, as it is appended directly after the date.
// REFORCO needs its IS NULL branch because a null compared with 'S' is neither true nor false in
// SQL and the row would be dropped. Both texts are filled in by one arg call, so a "%1" inside the
// filter would not be replaced again.
QString FiltrosEmpenhoSQL(const QString& filtroEmpresa, const QString& sDtFim) {
  return QStringLiteral(R"(
  AND A.VADEM <> 0.00
  AND (A.REFORCO <> 'S' OR A.REFORCO IS NULL)
  AND (B.EXTRA = 'N' OR (B.EXTRA = 'S' AND (B.BALCO STARTING WITH '3211' OR B.BALCO STARTING WITH '3212')))
  AND A.DATAE <= '%1' %2)")
      .arg(DataSQL(sDtFim), FiltroEmpresaAlias(filtroEmpresa, QStringLiteral("B")));
}

// A blank ANO_RESTO is turned into null by NULLIF, and COALESCE then takes the year of DATAE. A
// row with spaces there and a date in March 2024 gives '2024'; a row with '2021' keeps it. The
// single arg fills both places where the alias appears.
QString AnoEmpenhoSQL(const QString& alias) {
  return QStringLiteral(
             "COALESCE(NULLIF(TRIM(%1.ANO_RESTO), ''), CAST(EXTRACT(YEAR FROM %1.DATAE) AS VARCHAR(4)))")
      .arg(alias);
}

// The setting only chooses between two fixed expressions and its own text never enters the SQL; an
// empty or unknown setting gives CTR.CONTRATONUM. Both expressions need a table aliased CTR in the
// query.
QString ExpressaoContratoPAD(const QString& contratoPad) {
  const QString c = contratoPad.trimmed();
  if (c.compare(u"C", Qt::CaseInsensitive) == 0 ||
      c.compare(u"SUBSTRING(CTR.CODIGO FROM 1 FOR 4)", Qt::CaseInsensitive) == 0)
    return QStringLiteral("SUBSTRING(CTR.CODIGO FROM 1 FOR 4)");
  return QStringLiteral("CTR.CONTRATONUM");
}

// Finds a column's position by name, so a loop can fetch it once and read by index. A missing name
// raises an error here, because reading a QSqlRecord at -1 would only give an invalid QVariant and
// the field would be written as if it were empty.
int Coluna(const QSqlRecord& registro, const char* nome) {
  const int i = registro.indexOf(QLatin1String(nome));
  if (i < 0) throw ErroInterno(QStringLiteral("Coluna ausente na consulta: ") + QLatin1String(nome));
  return i;
}

}  // namespace mavik
