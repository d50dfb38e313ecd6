// LICITACAO, EVENTO_LIC and DOCUMENTO_LIC over licitacon_base.sql with the contrasting
// procurements of licitacon_licitacao.sql; every expected field is worked out from the
// fixture's rows.
#include "app/EscolhaEntidade.h"
#include "app/banco/EsquemaBanco.h"
#include "app/banco/Tdm.h"
#include "licitacon/EscritoresLicitacao.h"
#include "licitacon/TdmLicitacon.h"
#include "support/BancoTeste.h"
#include "support/ImpressaoQString.h"
#include "support/InteracaoGravada.h"
#include "support/MunicipioTeste.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

using namespace mavik;

namespace {

// Loads two fixtures into a test database and drives the licitacon writers one at a time. A test
// calls gerar, which checks a reference date and runs a writer, then reads the result back with
// detalhes for the lines of a text file or anexo for the bytes of an exported document. What a
// writer leaves outside its files, the log of problems and the set of written procurements, stays
// in lc, where the tests look after gerar. A test that changes rows has to do it before the gerar
// that should see them.
struct Ambiente {
  Ambiente() : cfg(municipio.configuracao()), dm(cfg, Credenciais::doAmbiente()), lc(dm) {
    // The base goes in first and the contrasting procurements on top of it, so the tests see both:
    // 0010 and 0017 beside 0030 to 0039.
    for (const char* f : {"licitacon_base.sql", "licitacon_licitacao.sql"})
      executarScript(dm.Conexao(), teste::lerFixture(QString::fromLatin1(f)), {});
    // Kept under the temporary folder, so whatever is created there goes away with saida.
    // QTemporaryDir makes just its own folder, hence the mkpath for bin.
    lc.pastaExecutavel = saida.filePath(QStringLiteral("bin"));
    QDir().mkpath(lc.pastaExecutavel);
    // Runs after the scripts, with the fixture's rows already in place.
    lc.lerParametrosGerais();
    // Fixed so that the generation date doesn't follow the clock. It is one day after gerar's
    // default reference date.
    lc.ctx.dataGeracao = QDate(2025, 7, 1);
  }
  // The folder handed to TEM_ERRO as the destination; detalhes and anexo read from the same path,
  // so the three must agree.
  QString pasta() const { return saida.filePath(QStringLiteral("LicitaCon")); }
  // Runs one writer as the run would, for the reference date.
  void gerar(EscritorLicitacon escritor, const QString& data = QStringLiteral("30/06/2025")) {
    // A fatal assertion leaves gerar but not the calling test, which goes on and then finds
    // "<ausente>" in place of the lines. ASSERT_ also needs a function that returns void, which is
    // why gerar hands nothing back.
    ASSERT_FALSE(lc.TEM_ERRO({data, kPorEntidade, QStringLiteral("1"), QString(), pasta()}));
    // Built anew for each run over the context and log of lc, where the tests afterwards find
    // licitacoesEscritas and the problems.
    ExecucaoLicitacon x{lc.ctx, dm.Conexao(), lc.erros};
    escritor(x);
  }
  // Gives the lines after the header. A file that can't be opened yields the single line
  // "<ausente>", so a comparison fails with a readable value instead of an empty list.
  QStringList detalhes(const QString& arquivo) const {
    QFile f(QDir(pasta()).filePath(arquivo));
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("<ausente>")};
    // Opened without the Text flag, so the CR LF pairs arrive untouched and can serve as
    // separators. A line break after the last line would show up as an extra empty line in the
    // lists compared.
    const QStringList l = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    // The sixth header field holds the number of detail lines: a header with three details splits
    // into 4 lines and must say 3. EXPECT_ rather than ASSERT_, since this method returns a value.
    EXPECT_EQ(l.first().section(QLatin1Char('|'), 5).toInt(), l.size() - 1) << arquivo.toStdString();
    return l.mid(1);
  }
  // An empty attachment and a missing one stay distinct: the first gives no bytes, the second
  // "<ausente>".
  QByteArray anexo(const QString& nome) const {
    QFile f(QDir(pasta()).filePath(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
  }

  // Members are built in the order declared here, not in that of the constructor's list: municipio
  // must precede cfg, cfg must precede dm, and dm must precede lc. Destruction runs backwards, so
  // lc and dm are gone before saida removes the folder.
  teste::InteracaoGravada interacao;
  QTemporaryDir saida;
  teste::MunicipioTeste municipio;
  ConfiguracaoKlov cfg;
  Tdm dm;
  TdmLicitacon lc;
};

// A line of `total` fields, empty but for the numbered ones (1-based).
QString linha(int total, const QMap<int, QString>& campos) {
  // Starts with `total` empty strings, so a key must lie between 1 and total. linha(3, {{2, "x"}})
  // gives "|x|"; with 59 fields there are 58 separators.
  QStringList l(total);
  for (auto it = campos.cbegin(); it != campos.cend(); ++it) l[it.key() - 1] = it.value();
  return l.join(QLatin1Char('|'));
}

// The LICITACAO line of a procurement number.
QString linhaDe(const QStringList& linhas, const QString& numero) {
  // Compares the whole first field, not a prefix. An empty numero therefore finds the line that
  // begins with the separator, the procurement without a number.
  for (const QString& l : linhas)
    if (l.section(QLatin1Char('|'), 0, 0) == numero) return l;
  // No separator in it, so asking for a field beyond the first gives an empty string.
  return QStringLiteral("<sem linha>");
}

// Sequence, type and identification of the problems in log order. The message is left out; a test
// that cares about it reads ERRO itself.
QStringList codigos(const LogErrosPAD& log) {
  QStringList r;
  for (const ErroPAD& e : log.entradas()) r << e.SEQ + QLatin1Char(' ') + e.TIPO + QLatin1Char('|') + e.ID;
  return r;
}

// The fields both layouts share for 30 (direct purchase, basis found, adjudicated).
const QMap<int, QString> kLinha30{{1, "0030"},
                                  {2, "2025"},
                                  {3, "PRD"},
                                  {7, "000030"},
                                  {8, "25"},
                                  {9, "COM"},
                                  {10, "ADH"},
                                  {11, "NSA"},
                                  {12, "I"},
                                  {14, "LT"},
                                  {15, "N"},
                                  {29, "N"},
                                  {33, "Compra direta"},
                                  {34, "A75II"},
                                  {42, "1500,50"},
                                  {45, "N"},
                                  {46, "05/03/2025"},
                                  {47, "20/03/2025"},
                                  {48, "18/03/2025"},
                                  {49, "S"},
                                  {50, "J"},
                                  {51, "22333444000155"},
                                  {52, "J"},
                                  {53, "22333444000155"},
                                  {55, "N"},
                                  {59, "N"}};

}  // namespace

// The argument order differs: ocorreEm and ehUmDe take the value first and the text second, contem
// takes the text first.
TEST(EscritoresLicitacao, TesteDeOcorrenciaDeIgualdadeEDeConteudoSaoDistintos) {
  EXPECT_TRUE(ocorreEm(QStringLiteral("NC"), QStringLiteral("CNC,PRD")));  // within the text
  EXPECT_FALSE(ehUmDe(QStringLiteral("NC"), QStringLiteral("CNC,PRD")));   // not an item
  EXPECT_TRUE(ehUmDe(QStringLiteral("PRD"), QStringLiteral("CNC,PRD")));
  // QString::contains answers true for an empty argument, so a plain call would make a procurement
  // without modality match the lists. Here and in the next line the empty value must give false.
  EXPECT_FALSE(ocorreEm(QString(), QStringLiteral("CNC,PRD")));  // empty never matches
  EXPECT_FALSE(contem(QStringLiteral("GLOBAL"), QString()));
  EXPECT_TRUE(contem(QStringLiteral("MENOR PREÇO GLOBAL"), QStringLiteral("GLOBAL")));
  // The comparison is case-sensitive.
  EXPECT_FALSE(contem(QStringLiteral("menor preço global"), QStringLiteral("GLOBAL")));
}

// Two kinds of match are pinned down. The A75II text with a leading space gives no code, because
// its row must equal the whole text, down to ° against º and TAB against space. A28INLL and
// A28IINLL are found anywhere in the text, as in "ver A28INLL"; neither contains the other, so
// they can't be confused. A text that matches no row gives an empty code, not OUT.
TEST(EscritoresLicitacao, FundamentacaoLegalPrimeiraLinhaQueCasa) {
  const struct {
    QString texto, codigo;
  } casos[] = {
      {QStringLiteral("14284A34(Art. 34 da Lei nº 14.284/21)"), QStringLiteral("14284A34")},  // first row
      {QStringLiteral("A24III(Art. 24, inc. III, da Lei n° 8.666/93)"), QStringLiteral("A24III")},
      {QStringLiteral("A24III(Art. 24, inc. III, da Lei nº 8.666/93)"), QString()},  // º, not °
      {QStringLiteral("A75IVB(Art. 75, inc. IV, alínea \"b\" da Lei n° 14.133/21 )"),
       QStringLiteral("A75IVB")},
      {QStringLiteral("A29XV(Art. 29, inc.XV, da Lei n° 13.303/2016)"), QStringLiteral("A29XV")},
      {QStringLiteral("14981A2IV(Art. 2º, inc. IV, da Lei n° 14.981/24)"),
       QStringLiteral("14981A2IV")},  // last
      {QStringLiteral(" A75II(Art. 75, inc. II, da Lei nº 14.133/21)"),
       QString()},  // equality, not contained
      {QStringLiteral("Lei Complementar nº 195/2022 (Lei Paulo Gustavo)"), QStringLiteral("OUT")},
      {QStringLiteral("A17II(Art. 17, inc. II, alinea \"a\", da 8.666/93)"), QStringLiteral("OUTD")},
      {QStringLiteral("Lei 13.979/2020(Art. 4º)"), QStringLiteral("OUTD")},
      {QStringLiteral("Chamada Publica - Lei Federal 11.947/2009"), QStringLiteral("OUTC")},
      {QStringLiteral("1221A2II(Art. 2, inc. II da MP nº 1.221/2024)"), QStringLiteral("1221A2II")},
      {QStringLiteral("14628A4\tArt. 4º da Lei 14.628/23)"), QStringLiteral("14628A4")},
      {QStringLiteral("14628A4 Art. 4º da Lei 14.628/23)"), QString()},
      {QStringLiteral("ver A28INLL"), QStringLiteral("A28INLL")},
      {QStringLiteral("A28IINLL do regulamento"), QStringLiteral("A28IINLL")},
      {QStringLiteral("A28IVNLL"), QString()},
      {QString(), QString()},
  };
  // The text goes into the failure message, since the code alone wouldn't tell which row failed:
  // several expect the same empty code.
  for (const auto& c : casos) EXPECT_EQ(codigoFundamentacao(c.texto), c.codigo) << c.texto.toStdString();
}

// Three levels of checking: order and field count for the whole file, full lines for 0030, 0034
// and 0037, and single fields where the other procurements differ.
TEST(EscritoresLicitacao, LicitacaoLinhasContrastantesCom59Campos) {
  Ambiente a;
  a.gerar(&GeraLICITACAO);
  const QStringList l = a.detalhes(QStringLiteral("LICITACAO.TXT"));
  // By modality (none first), year and number.
  QStringList numeros;
  for (const QString& s : l) numeros << s.section(QLatin1Char('|'), 0, 0);
  // Modality outranks number: 0035 is CCP, 0036 PCE, 0033 PDE, 0030 PRD, 0010 PRE, 0034 RDC and
  // 0037 RPO, so 0035 comes well before 0010.
  EXPECT_EQ(numeros, (QStringList{"", "0035", "0032", "0038", "0039", "0036", "0033", "0030", "0010", "0017",
                                  "0031", "0034", "0037"}));
  // 58 separators make 59 fields. This also covers the lines that aren't compared in full below.
  for (const QString& s : l) EXPECT_EQ(s.count(QLatin1Char('|')), 58) << s.toStdString();
  // Internal keys, not procurement numbers: 0010 has key 110 and 0030 has 130. There are 13 keys
  // for the 13 lines, so the procurement without a number is recorded as written although it is
  // also reported as a problem.
  EXPECT_EQ(a.lc.ctx.licitacoesEscritas,
            (QSet<int>{110, 117, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140}));

  EXPECT_EQ(linhaDe(l, QStringLiteral("0030")), linha(59, kLinha30));
  // RDC works: commission 5, global with an item outside the lots, failed; secret budget,
  // integrated execution with its guarantee.
  EXPECT_EQ(linhaDe(l, QStringLiteral("0034")),
            linha(59, {{1, "0034"},        {2, "2025"},      {3, "RDC"},        {4, "5"},   {5, "2025"},
                       {6, "P"},           {7, "000034"},    {8, "25"},         {9, "OSE"}, {10, "ENC"},
                       {11, "MPR"},        {12, "G"},        {14, "LU"},        {15, "N"},  {16, "C"},
                       {17, "S"},          {18, "N"},        {25, "2,5"},       {27, "F"},  {29, "N"},
                       {30, "D"},          {33, "Obra/UBS"}, {42, "250000,00"}, {43, "S"},  {45, "N"},
                       {46, "02/04/2025"}, {49, "S"},        {55, "N"},         {59, "N"}}));
  // The adhesion: its data, the managing body, the winner, several entities.
  EXPECT_EQ(linhaDe(l, QStringLiteral("0037")), linha(59, {{1, "0037"},
                                                           {2, "2025"},
                                                           {3, "RPO"},
                                                           {7, "000037"},
                                                           {8, "25"},
                                                           {9, "COM"},
                                                           {10, "ADH"},
                                                           {11, "NSA"},
                                                           {12, "I"},
                                                           {13, "01/02/2025"},
                                                           {14, "LT"},
                                                           {15, "R"},
                                                           {20, "A"},
                                                           {21, "000777/24"},
                                                           {22, "2024"},
                                                           {23, "12/2024"},
                                                           {24, "15/01/2025"},
                                                           {29, "N"},
                                                           {31, "99000999000199"},
                                                           {32, "NINGUEM"},
                                                           {33, "Pneus"},
                                                           {42, "900,00"},
                                                           {45, "N"},
                                                           {46, "03/02/2025"},
                                                           {49, "S"},
                                                           {50, "J"},
                                                           {51, "11000111000111"},
                                                           {52, "J"},
                                                           {53, "11000111000111"},
                                                           {55, "N"},
                                                           {59, "S"}}));
  // Single fields of the others: (number, field, value).
  const struct {
    const char* numero;
    // Counted from 1, as in linha; section counts from 0, hence the campo - 1 below.
    int campo;
    QString valor;
  } campos[] = {
      {"0031", 34, "14628A4"},  // the key with a TAB
      {"0031", 10, "INT"},
      {"0031", 15, "N"},
      {"0032", 34, ""},  // a space where the key has its TAB
      {"0032", 15, "O"},
      {"0032", 17, "N"},
      {"0033", 34, "A28IINLL"},
      {"0033", 43, "N"},  // PDE with MPR
      {"0035", 43, "N"},  // CCP with TPR, not secret
      {"0035", 16, ""},   // a global price is not a CCP execution
      {"0036", 43, ""},   // PCE with MOP
      {"0038", 15, "O"},
      {"0038", 34, ""},
      {"0038", 35, "14"},
      {"0038", 36, "1"},
      {"0038", 37, "11947/09"},
      {"0038", 38, "15/03/2025"},
      {"0038", 39, "15/03/2025"},
      {"0039", 10, "INT"},  // no event up to the date
      {"0039", 35, "4"},
      {"0039", 36, "0"},
      {"0039", 37, "Lei13.979"},
      {"", 3, ""},
      {"", 15, ""},
      {"", 59, "N"},  // no modality matches nothing
  };
  // An expected empty value would also pass if the line were missing, since "<sem linha>" has no
  // such field. The comparison of numeros above is what proves that the lines exist.
  for (const auto& c : campos)
    EXPECT_EQ(linhaDe(l, QString::fromLatin1(c.numero)).section(QLatin1Char('|'), c.campo - 1, c.campo - 1),
              c.valor)
        << c.numero << " campo " << c.campo;
  // One problem in the whole run: the empty legal basis of 0032 and 0038 is written as an empty
  // field without being reported.
  EXPECT_EQ(codigos(a.lc.erros), (QStringList{QStringLiteral("LIC01 LICITACAO|LICITAÇÃO: [vazio]")}));
}

// The layout changes with the reference date, not the generation date, which is 01/07/2025 in both
// tests: 30/06 gives 59 fields, 01/07 gives 61.
TEST(EscritoresLicitacao, LicitacaoCom61CamposAPartirDeJulho2025) {
  Ambiente a;
  a.gerar(&GeraLICITACAO, QStringLiteral("01/07/2025"));
  const QStringList l = a.detalhes(QStringLiteral("LICITACAO.TXT"));
  ASSERT_EQ(l.size(), 14);  // 11 of the base opens on 01/07
  for (const QString& s : l) EXPECT_EQ(s.count(QLatin1Char('|')), 60) << s.toStdString();
  // The same map as in the 59-field test, so the two added fields must come out empty for 0030 and
  // the earlier ones must not move.
  EXPECT_EQ(linhaDe(l, QStringLiteral("0030")), linha(61, kLinha30));
  // Read from the end: field 59 is N, field 60 holds the text and field 61 is empty. In 0036 below
  // it is the reverse, with 60 empty and 61 filled.
  EXPECT_TRUE(linhaDe(l, QStringLiteral("0035")).endsWith(QStringLiteral("|N|Sem internet|")));
  EXPECT_TRUE(linhaDe(l, QStringLiteral("0036")).endsWith(QStringLiteral("|N||N")));
}

// Runs without GeraLICITACAO before it, so the event file can't depend on that writer having
// filled licitacoesEscritas.
TEST(EscritoresLicitacao, EventosComRecursoEProblemasDoRecursoSemRegistro) {
  Ambiente a;
  a.gerar(&GeraEVENTO_LIC);
  const QStringList l = a.detalhes(QStringLiteral("EVENTO_LIC.TXT"));
  QStringList de30;
  for (const QString& s : l)
    if (s.startsWith(QStringLiteral("0030|"))) de30 << s;
  // Event 5 is dated 01/08/2025, after the reference date, and is still listed: this file has no
  // date filter. LICITACAO does look at the date, and shows 0030 in phase ADH, that of event 4,
  // rather than ENC.
  EXPECT_EQ(de30, (QStringList{QStringLiteral("0030|2025|PRD|1|INT|ABE|01/02/2025|||||||"),
                               QStringLiteral("0030|2025|PRD|2|HAB|RCL|10/03/2025|DOM|Diario 12||||D|"),
                               QStringLiteral("0030|2025|PRD|3|JUL|JUL|20/03/2025|||||||"),
                               QStringLiteral("0030|2025|PRD|4|ADH|HOM|20/03/2025|||||||"),
                               QStringLiteral("0030|2025|PRD|5|ENC|ANO|01/08/2025|||||||")}));
  // The denied appeal of 0010, its author a provisional identifier.
  EXPECT_TRUE(l.contains(QStringLiteral("0010|2025|PRE|3|HAB|RPP|20/03/2025|||P|55566677788|25/03/2025|I|")));
  // 14 fields. In the appeal of 0010 fields 10 to 13 are filled; in that of 0030 only the outcome
  // in field 13 is, and the gaps lead to the problems below.
  for (const QString& s : l) EXPECT_EQ(s.count(QLatin1Char('|')), 13);
  const QString id = QStringLiteral("Nº LICITAÇÃO: 0030 - Nº Proc. Licitatório : 000030/25");
  // The three problems share one sequence number and differ in their identification, so comparing
  // sequence numbers alone wouldn't tell them apart.
  EXPECT_EQ(codigos(a.lc.erros),
            (QStringList{QStringLiteral("20303 EVENTO_LIC|") + id,
                         QStringLiteral("20303 EVENTO_LIC|") + id + QStringLiteral(" - SQ. Evento: 2"),
                         QStringLiteral("20303 EVENTO_LIC|") + id + QStringLiteral(" - Nº Fornecedor: ")}));
  // codigos drops the message, so the text of the third problem is checked here.
  EXPECT_EQ(a.lc.erros.entradas().at(2).ERRO, QStringLiteral("Tipo do Documento do autor não Informado."));
}

TEST(EscritoresLicitacao, DocumentosComESemAnexo) {
  // sigilo is the tenth field with its separator, present from 01/07/2025 on. It is empty for the
  // earlier date, so one expected line serves both layouts.
  for (const auto& [data, sigilo] : {std::pair{QStringLiteral("30/06/2025"), QString()},
                                     std::pair{QStringLiteral("01/07/2025"), QStringLiteral("|S")}}) {
    // A new database and folder for each date; otherwise a file left by the first pass could
    // satisfy the checks of the second.
    Ambiente a;
    a.gerar(&GeraDOCUMENTO_LIC, data);
    const QStringList l = a.detalhes(QStringLiteral("DOCUMENTO_LIC.TXT"));
    QStringList de36;
    for (const QString& s : l)
      if (s.startsWith(QStringLiteral("0036|"))) de36 << s;
    // The secret study with its file (its person is not of a document type that names
    // one); the proposal without its file names no file but its foreign supplier.
    EXPECT_EQ(de36, (QStringList{QStringLiteral("0036|2025|PCE|ETP|Licitacao_136_2.pdf|INT|2||") + sigilo,
                                 QStringLiteral("0036|2025|PCE|PRO||HAB|3|E|") +
                                     (sigilo.isEmpty() ? QString() : QStringLiteral("|N"))}));
    // 0010: the notice with its file, the minutes without, the appeal with; the closing
    // event is left out.
    QStringList de10;
    // Cut after the ninth field, so the expected lines hold for both layouts.
    for (const QString& s : l)
      if (s.startsWith(QStringLiteral("0010|"))) de10 << s.section(QLatin1Char('|'), 0, 8);
    // File names are made of the procurement's internal key and the event's sequence: 0010 has key
    // 110, so its event 3 gives Licitacao_110_3.pdf.
    EXPECT_EQ(de10, (QStringList{QStringLiteral("0010|2025|PRE|EDI|Licitacao_110_1.pdf|INT|1||"),
                                 QStringLiteral("0010|2025|PRE|ATA||ADJ|2||"),
                                 QStringLiteral("0010|2025|PRE|REC|Licitacao_110_3.pdf|HAB|3||")}));
    // The bytes differ from one document to another, so a file saved under the wrong name would be
    // noticed, not just a missing one.
    EXPECT_EQ(a.anexo(QStringLiteral("Licitacao_136_2.pdf")), QByteArray("%PDF-6"));
    EXPECT_EQ(a.anexo(QStringLiteral("Licitacao_130_2.pdf")), QByteArray("%PDF-3"));
    EXPECT_EQ(a.anexo(QStringLiteral("Licitacao_110_1.pdf")), QByteArray("%PDF-"));
    // The names that the proposal of 0036 and the minutes of 0010 would have had. A document
    // without content must leave neither a name in its line nor an empty file in the folder.
    EXPECT_FALSE(QFile::exists(QDir(a.pasta()).filePath(QStringLiteral("Licitacao_136_3.pdf"))));
    EXPECT_FALSE(QFile::exists(QDir(a.pasta()).filePath(QStringLiteral("Licitacao_110_2.pdf"))));
  }
}

// Two documents of one event (0030's appeal, sequence 2): each keeps its own file, the
// second under the event's name with "_2", in the order of the documents' keys.
TEST(EscritoresLicitacao, DoisDocumentosDoMesmoEventoNaoSeSobrepoem) {
  Ambiente a;
  // Must run before gerar. The NULL key leaves the numbering to the database, and the test counts
  // on the new row coming after the fixture's document of event 302.
  executarScript(
      a.dm.Conexao(),
      QStringLiteral("INSERT INTO MAVIK_DOCUMENTO (PK_MAVIK_DOCUMENTO, CODEVENTO, TITULO, ARQDIGITAL, "
                     "TPARQDIGITAL) VALUES (NULL, 302, 'RECURSO 2', x'255044462D37', 'pdf');"),
      {});
  a.gerar(&GeraDOCUMENTO_LIC);
  // Not sorted, so the comparison also checks which document comes first in the file.
  QStringList nomes;
  for (const QString& s : a.detalhes(QStringLiteral("DOCUMENTO_LIC.TXT")))
    if (s.startsWith(QStringLiteral("0030|")) && s.section(QLatin1Char('|'), 3, 3) == u"REC")
      nomes << s.section(QLatin1Char('|'), 4, 4);
  // In Licitacao_130_2_2.pdf the first 2 is the event's sequence and the last one marks the second
  // document.
  EXPECT_EQ(nomes,
            (QStringList{QStringLiteral("Licitacao_130_2.pdf"), QStringLiteral("Licitacao_130_2_2.pdf")}));
  // Checking the contents as well shows that the second document didn't overwrite the first and
  // that the two weren't swapped.
  EXPECT_EQ(a.anexo(QStringLiteral("Licitacao_130_2.pdf")), QByteArray("%PDF-3"));
  EXPECT_EQ(a.anexo(QStringLiteral("Licitacao_130_2_2.pdf")), QByteArray("%PDF-7"));
}

// Who counts as a bidder depends on the procurement: with sessions, those of the last one; with
// quotations, the winner.
TEST(EscritoresLicitacao, LicitantesDaUltimaSessaoOuDaCotacaoVencedora) {
  Ambiente a;
  a.gerar(&GeraLICITANTE);
  // PDE before PRE; 901 bid only in the first session, 903 was replaced by 900.
  EXPECT_EQ(a.detalhes(QStringLiteral("LICITANTE.TXT")),
            (QStringList{QStringLiteral("0033|2025|PDE|J||||||N"),
                         QStringLiteral("0010|2025|PRE|F|11111111111||||I|S"),
                         QStringLiteral("0010|2025|PRE|J||||||N")}));
  // A supplier without document number is reported but keeps its line: the two LCE05 entries
  // correspond to the two lines with an empty fifth field.
  EXPECT_EQ(codigos(a.lc.erros),
            (QStringList{QStringLiteral("LCE05 LICITANTE|FORNECEDOR: 906, NOME: EPSILON OBRAS"),
                         QStringLiteral("LCE05 LICITANTE|FORNECEDOR: 902, NOME: BETA LTDA")}));
}

// Two runs over the same Ambiente, with the rows changed in between. The fifth field is the one
// that switches, from link code 10001 to resource code 0500.
TEST(EscritoresLicitacao, DotacoesPorVinculoOuPorRecurso) {
  Ambiente a;
  a.gerar(&GeraDOTACAO_LIC);
  // Without the SIAPC parameter the resource is the link code; the resource code itself
  // is still required.
  EXPECT_EQ(a.detalhes(QStringLiteral("DOTACAO_LIC.TXT")),
            (QStringList{QStringLiteral("0033|2025|PDE|2001|10001|339039"),
                         QStringLiteral("0010|2025|PRE|2001|10001|339030"),
                         QStringLiteral("0034|2025|RDC|2001|10001|339051")}));
  // The missing resource code is reported although the lines are complete with the link code.
  EXPECT_EQ(codigos(a.lc.erros), (QStringList{QStringLiteral("LDT05 DOTACAO_LIC|LICITAÇÃO: 000033/25"),
                                              QStringLiteral("LDT05 DOTACAO_LIC|LICITAÇÃO: 000010/25"),
                                              QStringLiteral("LDT05 DOTACAO_LIC|LICITAÇÃO: 000034/25")}));

  // By resource code; a global procurement whose status rows are all per item is left out.
  a.dm.Conexao().executar(QStringLiteral("UPDATE MAVIK_PARAM SET SIAPC = 'F'"));
  // This one row supplies the resource code for both 0033 and 0010, whose lines change from 10001
  // to 0500 together.
  a.dm.Conexao().executar(QStringLiteral("UPDATE DESDIS SET FONCODIGO = '0500' WHERE FICHA = 1"));
  // Removes the status row of 0034 that stands for the procurement as a whole; those tied to an
  // item remain and aren't enough to keep its line.
  a.dm.Conexao().executar(QStringLiteral("DELETE FROM CADPRO_STATUS WHERE NUMLIC = 34 AND ITEM IS NULL"));
  // Rewrites the same file, so the list below must not contain lines of the first run.
  a.gerar(&GeraDOTACAO_LIC);
  EXPECT_EQ(a.detalhes(QStringLiteral("DOTACAO_LIC.TXT")),
            (QStringList{QStringLiteral("0033|2025|PDE|2001|0500|339039"),
                         QStringLiteral("0010|2025|PRE|2001|0500|339030")}));
  // Shows two things: the resource code is now found, and the second gerar started with an empty
  // log, without the three entries of the first.
  EXPECT_TRUE(codigos(a.lc.erros).isEmpty());
}
