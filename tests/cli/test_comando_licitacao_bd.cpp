// The procurement files of the command line's LicitaCon run on the demo municipality:
// the layout's field count on both sides of July 2025, LICITACAO against an independent
// count of the reportable procurements, the events and documents only of procurements
// LICITACAO wrote, every named attachment a PDF beside the files, and the demo's
// contrasting procurements line by line.
#include "GeradorDemo.h"
#include "app/banco/ConexaoFB.h"
#include "support/ImpressaoQString.h"
#include "support/ProgramaTeste.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>

using namespace mavik;

namespace {

// Runs the licitacon command for a given date and reads back the files it wrote, whose fields are
// separated by bars. The helpers load a file while checking the count in its header, pick one
// procurement's lines by their prefix, and query the demo's database for values the test cannot
// know beforehand. Number, year and modality, the first three fields, link the lines of the
// different files. The database is shared by both tests and a run changes it, so the expected
// number of procurements must be queried before the export.
QStringList detalhes(const QString& pasta, const QString& arquivo) {
  QFile f(QDir(pasta).filePath(arquivo));
  // A missing file gives one odd line and not an empty list, so it cannot pass for a file without
  // records, and the text shows up in the failure message.
  if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("<ausente>")};
  const QStringList l = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
  // The header's sixth field holds the number of lines after it: 17 records make 18 pieces, and 18
  // - 1 = 17. A line break at the end of the file would add an empty piece and upset the count.
  EXPECT_EQ(l.first().section(QLatin1Char('|'), 5).toInt(), l.size() - 1) << arquivo.toStdString();
  return l.mid(1);
}

// Keeps the order of the file, so comparing the result with a list also checks the order in which
// the lines were written. The prefix should end in a bar, or 010 would match several procurements.
QStringList comecando(const QStringList& linhas, const QString& inicio) {
  QStringList r;
  for (const QString& l : linhas)
    if (l.startsWith(inicio)) r << l;
  return r;
}

// The demo is created once for both tests, and each export goes to a folder of its own so that the
// files of one date do not mix with those of the other.
class ComandoLicitacao : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { municipio_ = new teste::DemoParaPrograma; }
  static void TearDownTestSuite() {
    delete municipio_;
    municipio_ = nullptr;
  }

  // Runs the city hall's export for the date into its own folder; the exit status.
  static int gerar(const QString& data, const QString& pasta) {
    QDir dir(municipio_->pasta());
    dir.mkpath(QStringLiteral("appdata"));
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // Only the child process gets this APPDATA, so what the program keeps there stays inside the
    // demo's folder and apart from the user's own settings.
    ambiente.insert(QStringLiteral("APPDATA"), dir.filePath(QStringLiteral("appdata")));
    p.setProcessEnvironment(ambiente);
    p.setWorkingDirectory(dir.path());
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(teste::caminhoPrograma(QStringLiteral("mavik-cli")),
            {QStringLiteral("--config"), municipio_->demo().klovIni, QStringLiteral("licitacon"),
             QStringLiteral("--data"), data, QStringLiteral("--entidade"), QStringLiteral("1"),
             QStringLiteral("--pasta"), pasta});
    p.waitForFinished(-1);
    // Kept in a static member because the function returns only the status; each run replaces the
    // text of the one before.
    saidaTexto_ = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  }
  // Builds a path only and creates nothing, so the export is handed a folder that need not exist
  // yet.
  static QString pasta(const char* nome) {
    return QDir(municipio_->pasta()).filePath(QString::fromLatin1(nome));
  }

  // A query on the demo's database, after the program ended.
  static QVariant valor(const QString& sql, const QVariantList& parametros = {}) {
    // The connection lives only for this call, so none stays open in the test while the program
    // works on the same database.
    ConexaoFB c(QStringLiteral("teste_licitacao"));
    c.definirBanco(municipio_->demo().bancoAtual);
    c.definirCredenciais(Credenciais::doAmbiente());
    c.abrir();
    return c.valor(sql, parametros);
  }
  // Document numbers are looked up by the supplier's exact name, so the expected lines below need
  // not repeat the demo's data.
  static QString documento(const QString& nome) {
    return valor(QStringLiteral("SELECT AUDESP_NUMERO FROM DESFOR WHERE NOME = ?"), {nome}).toString();
  }

  static inline teste::DemoParaPrograma* municipio_ = nullptr;
  static inline QString saidaTexto_;
};

}  // namespace

TEST_F(ComandoLicitacao, CincoArquivosDasLicitacoesEmDezembro) {
  // Counted here from the rules themselves, not through the program's SQL, before the run
  // marks the finished ones as sent.
  const int reportaveis =
      valor(QStringLiteral(
                "SELECT COUNT(*) FROM CADLIC a JOIN CADLICITACAO z ON z.NUMLIC = a.NUMLIC "
                "WHERE a.EMPRESA = 1 AND a.DATAE <= DATE '2025-12-31' AND EXTRACT(YEAR FROM a.DATAE) >= "
                "(SELECT CAST(LICANO AS INTEGER) FROM MAVIK_PARAM WHERE TIPO = 'C') "
                "AND (z.ENVIOU_TCE IS NULL OR z.ENVIOU_TCE <> 'S') "
                "AND EXISTS (SELECT 1 FROM MAVIK_EVENTO e WHERE e.TIPO = 'L' AND e.NUMLIC = z.NLICITACAO "
                "AND TRIM(e.TIPO_DOCUMENTO) <> '') "
                "AND EXISTS (SELECT 1 FROM CADPRO_STATUS s WHERE s.NUMLIC = a.NUMLIC AND TRIM(s.TELAFINAL) "
                "<> '')"))
          .toInt();
  const QString saida = pasta("dezembro");
  ASSERT_EQ(gerar(QStringLiteral("31/12/2025"), saida), 0) << saidaTexto_.toStdString();

  const QStringList licitacao = detalhes(saida, QStringLiteral("LICITACAO.TXT"));
  QSet<QString> chaves;  // number, year and modality of each procurement written
  for (const QString& l : licitacao) {
    // Sixty bars separate 61 fields, the same number as in the list from which the RDC line is
    // built below.
    EXPECT_EQ(l.count(QLatin1Char('|')), 60) << l.toStdString();
    // The estimated value the court requires.
    EXPECT_FALSE(l.section(QLatin1Char('|'), 41, 41).isEmpty()) << l.toStdString();
    chaves.insert(l.section(QLatin1Char('|'), 0, 2));
  }
  // A procurement written twice would add only one key to the set, so the two sizes would differ.
  EXPECT_EQ(chaves.size(), licitacao.size());
  EXPECT_EQ(licitacao.size(), reportaveis);
  // Guards the comparison above, which would also hold if both the query and the file came out
  // nearly empty.
  EXPECT_GE(reportaveis, 17);

  // These four files must have lines, and each line must start with a key found in LICITACAO; one
  // that belongs to no reported procurement fails.
  for (const char* arquivo : {"EVENTO_LIC.TXT", "DOCUMENTO_LIC.TXT", "LICITANTE.TXT", "DOTACAO_LIC.TXT"}) {
    const QStringList l = detalhes(saida, QString::fromLatin1(arquivo));
    EXPECT_FALSE(l.isEmpty()) << arquivo;
    for (const QString& s : l)
      EXPECT_TRUE(chaves.contains(s.section(QLatin1Char('|'), 0, 2))) << arquivo << " " << s.toStdString();
  }
  const QStringList documentos = detalhes(saida, QStringLiteral("DOCUMENTO_LIC.TXT"));
  int anexos = 0;
  for (const QString& s : documentos) {
    EXPECT_EQ(s.count(QLatin1Char('|')), 9) << s.toStdString();
    const QString nome = s.section(QLatin1Char('|'), 4, 4);
    // A document may be listed without a file, as the notice of 0106 is, so an empty name is
    // skipped and not counted as an attachment.
    if (nome.isEmpty()) continue;
    ++anexos;
    QFile f(QDir(saida).filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    const QByteArray pdf = f.readAll();
    // Looks at both ends of the file: a PDF cut short would still have its opening mark but lack
    // the closing one. White space after the end is allowed.
    EXPECT_TRUE(pdf.startsWith("%PDF-") && pdf.trimmed().endsWith("%%EOF")) << nome.toStdString();
  }
  EXPECT_GT(anexos, 20);

  // The RDC works: secret budget, integrated execution with its guarantee, global
  // judgement, homologated after adjudication to the builder.
  QStringList rdc(61);
  // Numbers are field positions counted from 1. Positions not listed, such as 4 to 6, stay empty
  // in the list and must be empty in the file as well.
  const std::pair<int, QString> campos[] = {
      {1, "0105"},
      {2, "2025"},
      {3, "RDC"},
      {7, "007105"},
      {8, "25"},
      {9, "OSE"},
      {10, "ADH"},
      {11, "MPR"},
      {12, "G"},
      {14, "LU"},
      {15, "N"},
      {16, "C"},
      {17, "N"},
      {18, "T"},
      {25, "5,5"},
      {28, "N"},
      {29, "N"},
      {33, "Construção da Unidade Básica de Saúde"},
      {42, "120000,00"},
      {43, "S"},
      {45, "N"},
      {46, "12/06/2025"},
      {47, "02/07/2025"},
      {48, "30/06/2025"},
      {49, "S"},
      {52, "J"},
      {53, documento(QStringLiteral("CONSTRUTORA PLANALTO SERRANO LTDA"))},
      {54, "112345,67"},
      {55, "N"},
      {59, "N"}};
  for (const auto& [n, v] : campos) rdc[n - 1] = v;
  // Compares the whole line, so a value in a field that should be empty fails too. The list of one
  // element also demands that 0105 appears exactly once.
  EXPECT_EQ(comecando(licitacao, QStringLiteral("0105|")), QStringList{rdc.join(QLatin1Char('|'))});
  // Legal basis found, with a TAB, contained, not found; LAW columns of OUTD.
  const std::tuple<const char*, int, QString> fundamentos[] = {
      {"0101|2025|PRD|", 34, "A75II"},
      {"0102|2025|PRI|", 34, "14628A4"},
      {"0103|2025|PDE|", 34, "A28INLL"},
      {"0104|2025|CNC|", 34, ""},
      {"0114|2025|PRD|", 34, "OUTD"},
      {"0114|2025|PRD|", 37, "Lei8.666"},
      {"0113|2025|CHP|", 35, "14"},
      {"0103|2025|PDE|", 43, "N"},
      {"0112|2025|CCP|", 43, "N"},
      {"0111|2025|PCP|", 60, "Fornecedores locais sem acesso à plataforma eletrônica."},
      {"0111|2025|PCP|", 61, "S"},
      {"0109|2025|RPO|", 59, "S"},
      {"0108|2025|CPC|", 38, "10/09/2025"}};
  // Field 34 is section 33, since sections count from 0. value(0) yields an empty string when no
  // line has the prefix, where first() would need a list that is not empty.
  for (const auto& [inicio, campo, esperado] : fundamentos)
    EXPECT_EQ(comecando(licitacao, QString::fromLatin1(inicio))
                  .value(0)
                  .section(QLatin1Char('|'), campo - 1, campo - 1),
              esperado)
        << inicio << campo;
  EXPECT_TRUE(comecando(licitacao, QStringLiteral("0115|")).isEmpty());  // opened the year before

  // The auction of two sessions: only the bidders of the second; the appeal denied and
  // the one granted; the secret study; the notice without its file.
  const QString grafica = documento(QStringLiteral("GRÁFICA E EDITORA ARAUCÁRIA LTDA"));
  const QString cooperativa = documento(QStringLiteral("COOPERATIVA AGRÍCOLA VALE VERDE"));
  const QString transportes = documento(QStringLiteral("TRANSPORTES ERECHIM LTDA"));
  // Equality of the lists allows these two bidders and no others, in this order.
  EXPECT_EQ(comecando(detalhes(saida, QStringLiteral("LICITANTE.TXT")), QStringLiteral("0106|")),
            (QStringList{QStringLiteral("0106|2025|PRE|J|") + grafica + QStringLiteral("||||H|S"),
                         QStringLiteral("0106|2025|PRE|J|") + cooperativa + QStringLiteral("||||D|N")}));
  EXPECT_EQ(comecando(detalhes(saida, QStringLiteral("LICITANTE.TXT")), QStringLiteral("0107|")),
            (QStringList{QStringLiteral("0107|2025|CNV|J|") + grafica + QStringLiteral("|||CEP||N"),
                         QStringLiteral("0107|2025|CNV|J|") + cooperativa + QStringLiteral("|||NCP||N")}));
  const QStringList eventos = detalhes(saida, QStringLiteral("EVENTO_LIC.TXT"));
  EXPECT_TRUE(
      eventos.contains(QStringLiteral("0106|2025|PRE|4|HAB|RPP|22/07/2025|DOM|Diário Oficial do Município, "
                                      "edição de 22/07/2025|J|") +
                       cooperativa + QStringLiteral("|28/07/2025|I|")));
  EXPECT_TRUE(
      eventos.contains(QStringLiteral("0106|2025|PRE|5|HAB|RHA|24/07/2025|DOM|Diário Oficial do Município, "
                                      "edição de 24/07/2025|J|") +
                       transportes + QStringLiteral("|29/07/2025|D|")));
  // The seventh field is the document's number within the procurement and also ends the file name:
  // 2 here gives Licitacao_7156_2.pdf.
  EXPECT_TRUE(documentos.contains(QStringLiteral("0106|2025|PRE|ETP|Licitacao_7156_2.pdf|INT|2|||S")));
  EXPECT_TRUE(documentos.contains(QStringLiteral("0106|2025|PRE|AVI||INT|3|||N")));
  // Document 3 is listed with an empty name, so no file with its number may have been left in the
  // folder either.
  EXPECT_FALSE(QFile::exists(QDir(saida).filePath(QStringLiteral("Licitacao_7156_3.pdf"))));
  // The items' budget line (material, 3.3.90), by resource code (SIAPC "F").
  const QStringList dotacao =
      comecando(detalhes(saida, QStringLiteral("DOTACAO_LIC.TXT")), QStringLiteral("0106|"));
  // Asserted and not merely expected, because first() on the next line needs an element to read.
  ASSERT_EQ(dotacao.size(), 1);
  EXPECT_TRUE(dotacao.first().endsWith(QStringLiteral("|0500|339030"))) << dotacao.first().toStdString();
}

TEST_F(ComandoLicitacao, LicitacaoCom59CamposAteJunho2025) {
  const QString saida = pasta("junho");
  // The status is not looked at here; this test judges the run by the files it wrote.
  gerar(QStringLiteral("30/06/2025"), saida);
  const QStringList licitacao = detalhes(saida, QStringLiteral("LICITACAO.TXT"));
  // The loops below would pass on an empty list without checking anything.
  ASSERT_FALSE(licitacao.isEmpty()) << saidaTexto_.toStdString();
  // Up to June the line has 59 fields, hence 58 bars, two fewer than in December. Each line of
  // DOCUMENTO_LIC likewise has 9 fields in place of 10.
  for (const QString& l : licitacao) EXPECT_EQ(l.count(QLatin1Char('|')), 58) << l.toStdString();
  for (const QString& l : detalhes(saida, QStringLiteral("DOCUMENTO_LIC.TXT")))
    EXPECT_EQ(l.count(QLatin1Char('|')), 8) << l.toStdString();
}
