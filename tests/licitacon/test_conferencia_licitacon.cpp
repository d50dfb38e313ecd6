// The check of a written LicitaCon set over small hand-written folders.
#include "DemoLicitacon.h"
#include "licitacon/ConferenciaLicitacon.h"
#include "support/ImpressaoQString.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace mavik;

namespace {

// Ends with the separator so that the record count can be appended as the sixth field.
const QString kCab = QStringLiteral("11222333000181|01/01/2025|31/05/2025|01/06/2025|PREFEITURA|");

struct Pasta {
  QTemporaryDir dir;
  // The fatal assertion needs a void method and leaves only this method; the test itself goes on.
  void gravar(const QString& nome, const QByteArray& conteudo) const {
    QFile f(dir.filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
  }
  // The header with the count of `linhas`, then the lines, CR LF between them.
  void arquivo(const QString& nome, const QStringList& linhas, const QString& cabecalho = {}) const {
    // A given header is used as it stands, count included, which is how the tests write headers
    // that disagree with their lines.
    const QString c = cabecalho.isEmpty() ? kCab + QString::number(linhas.size()) : cabecalho;
    gravar(nome, (QStringList{c} + linhas).join(QStringLiteral("\r\n")).toLatin1());
  }
  // Findings keep the order in which the check returns them, and the tests compare the whole list,
  // so an extra, missing or moved finding fails.
  QStringList achados(const QString& layout = QStringLiteral("1.4.052")) const {
    QStringList r;
    for (const AchadoConferencia& a : conferirConjuntoLicitacon(dir.path(), layout)) r << a.texto();
    return r;
  }
};

// Keys are field numbers from 1, as in the messages, and must lie between 1 and `n`. For example,
// `campos(3, {{1, "J"}})` gives "J||".
QString campos(int n, const QMap<int, QString>& valores = {}) {
  QStringList v(n);
  for (auto it = valores.cbegin(); it != valores.cend(); ++it) v[it.key() - 1] = it.value();
  return v.join(QLatin1Char('|'));
}

}  // namespace

TEST(ConferenciaLicitacon, PastaVaziaOuConjuntoCorretoNadaAcha) {
  Pasta p;
  // An empty folder is not a set, yet checking it is no error either.
  EXPECT_FALSE(conjuntoLicitaconPresente(p.dir.path()));
  EXPECT_TRUE(p.achados().isEmpty());

  p.arquivo(QStringLiteral("MEMBROCONS.TXT"), {});
  // The contract below names this person by type and number, in its fields 9 and 10, so the two
  // must agree.
  p.arquivo(QStringLiteral("PESSOAS.TXT"), {campos(20, {{1, "J"}, {2, "33444555000166"}, {4, "EPSILON"}})});
  p.arquivo(QStringLiteral("COMISSAO.TXT"),
            {QStringLiteral("5|2025|P|10/02/2025|10/02/2025|31/12/2025|Comissao_5_12-2025.pdf"),
             QStringLiteral("6|2025|E|01/03/2025|||Comissao_6_3-2025.odt")});
  p.gravar(QStringLiteral("Comissao_5_12-2025.pdf"), demo::pdfDemo(QStringLiteral("Portaria")));
  // Plain text is enough here: the test for a valid PDF does not apply to an ".odt".
  p.gravar(QStringLiteral("Comissao_6_3-2025.odt"), "documento");
  // Fields 1 and 2 point to commission 6/2025 above.
  p.arquivo(QStringLiteral("MEMCOMISSAO.TXT"), {campos(15, {{1, "6"}, {2, "2025"}, {9, "01/03/2025"}})});
  // Fields 4 to 6 (0001, 2025, CON) are the key by which the budget, event and responsible lines
  // below find this contract. A negative amount is valid.
  p.arquivo(QStringLiteral("CONTRATO.TXT"), {campos(24, {{1, "0010"},
                                                         {2, "2025"},
                                                         {3, "PRE"},
                                                         {4, "0001"},
                                                         {5, "2025"},
                                                         {6, "CON"},
                                                         {9, "J"},
                                                         {10, "33444555000166"},
                                                         {11, "01/04/2025"},
                                                         {13, "-1000,00"}})});
  p.arquivo(QStringLiteral("DOTACAO_CON.TXT"), {QStringLiteral("0010|2025|PRE|0001|2025|CON|||")});
  // The event's date is field 9 and its vehicle field 10; the responsible person's dates
  // are fields 10 and 11.
  p.arquivo(QStringLiteral("EVENTO_CON.TXT"),
            {QStringLiteral("0010|2025|PRE|0001|2025|CON|2|PUB|05/04/2025|DOM|Diário Oficial|||")});
  p.arquivo(QStringLiteral("RESPONSAVEL_CON.TXT"),
            {QStringLiteral("0010|2025|PRE|0001|2025|CON|F|12345678909|GE|01/04/2025|31/12/2025|||")});
  // Procurement numbers written as integers still find their procurement.
  p.arquivo(QStringLiteral("LICITACAO.TXT"),
            {campos(59, {{1, "0010"}, {2, "2025"}, {3, "PRE"}, {42, "48000,00"}})});
  p.arquivo(QStringLiteral("LOTE.TXT"), {campos(15, {{1, "10"}, {2, "2025"}, {3, "PRE"}})});
  EXPECT_TRUE(conjuntoLicitaconPresente(p.dir.path()));
  // The findings are printed on failure, since the bare assertion would not say which line was
  // rejected.
  EXPECT_TRUE(p.achados().isEmpty()) << p.achados().join(QLatin1Char('\n')).toStdString();
  // The same LICITACAO under the newer layout has two fields too few.
  EXPECT_EQ(p.achados(QStringLiteral("1.4.053")),
            QStringList{QStringLiteral("LICITACAO.TXT, linha 2: 59 campos; o leiaute 1.4.053 tem 61.")});
}

TEST(ConferenciaLicitacon, CadaDefeitoComArquivoELinha) {
  Pasta p;
  // A header of five fields; a count that disagrees; a line end after the last line.
  p.arquivo(QStringLiteral("MEMBROCONS.TXT"), {}, QStringLiteral("11222333000181|01/01/2025|31/05/2025|X|0"));
  // The final CR LF leaves an empty third line that counts as a record. The header's 2 therefore
  // agrees, and what is reported is the line end and a line of one field.
  p.gravar(QStringLiteral("PESSOAS.TXT"),
           (kCab + QStringLiteral("2\r\n") + campos(20, {{1, "J"}, {2, "1"}}) + QStringLiteral("\r\n"))
               .toLatin1());
  // The header has a CNPJ of 13 digits and a period starting in February. The third record has six
  // fields, and only that is reported, not its missing attachment.
  p.arquivo(QStringLiteral("COMISSAO.TXT"),
            {QStringLiteral("5|2025|P|31/02/2025|10/02/2025|31/12/2025|Comissao_5.pdf"),
             QStringLiteral("6|2025|E|2025-03-01|||Sumiu.pdf"), QStringLiteral("7|2025|E|01/03/2025||")},
            QStringLiteral("1122233300018|01/02/2025|31/05/2025|01/06/2025|PREFEITURA|3"));
  // The file must exist, so that the finding is about its content and not its absence.
  p.gravar(QStringLiteral("Comissao_5.pdf"), "%PDF-1.4\n");
  // Two separate defects: a count of 4 over one line, and a commission 9/2025 that is not in
  // COMISSAO.TXT.
  p.arquivo(QStringLiteral("MEMCOMISSAO.TXT"), {campos(15, {{1, "9"}, {2, "2025"}})},
            kCab + QStringLiteral("4"));
  // PESSOAS.TXT holds J/1, not J/99. The thousands point makes the amount invalid.
  p.arquivo(QStringLiteral("CONTRATO.TXT"),
            {campos(24, {{4, "0001"}, {5, "2025"}, {6, "CON"}, {9, "J"}, {10, "99"}, {13, "1.000,00"}})});
  p.arquivo(QStringLiteral("DOTACAO_CON.TXT"), {QStringLiteral("0010|2025|PRE|0002|2025|CON|||")});
  EXPECT_EQ(
      p.achados(),
      (QStringList{
          "PESSOAS.TXT: termina com quebra de linha após a última linha.",
          "PESSOAS.TXT, linha 3: 1 campos; o leiaute 1.4.052 tem 20.",
          "MEMBROCONS.TXT, linha 1: o cabeçalho tem 5 campos; são 6.",
          "COMISSAO.TXT, linha 1: CNPJ inválido: \"1122233300018\".",
          "COMISSAO.TXT, linha 1: o período não começa em 1º de janeiro: \"01/02/2025\".",
          "COMISSAO.TXT, linha 2: campo 4 não é uma data DD/MM/AAAA: \"31/02/2025\".",
          "COMISSAO.TXT, linha 2: o documento anexo \"Comissao_5.pdf\" não é um PDF válido.",
          "COMISSAO.TXT, linha 3: campo 4 não é uma data DD/MM/AAAA: \"2025-03-01\".",
          "COMISSAO.TXT, linha 3: o documento anexo \"Sumiu.pdf\" não está na pasta.",
          "COMISSAO.TXT, linha 4: 6 campos; o leiaute 1.4.052 tem 7.",
          "MEMCOMISSAO.TXT, linha 1: a quantidade de registros é \"4\"; o arquivo tem 1 linhas de detalhe.",
          "CONTRATO.TXT, linha 2: campo 13 não é um valor com duas casas decimais: \"1.000,00\".",
          "MEMCOMISSAO.TXT, linha 2: comissão 9/2025 ausente de COMISSAO.TXT.",
          "CONTRATO.TXT, linha 2: contratado J/99 ausente de PESSOAS.TXT.",
          "DOTACAO_CON.TXT, linha 2: contrato 0002/2025/CON ausente de CONTRATO.TXT.",
      }));
}

// What a set must hold for the court: the estimated amount of every procurement, and a
// file for every document line (a notice of an event that requires none excepted).
TEST(ConferenciaLicitacon, ValorEstimadoENomeDoAnexoObrigatorios) {
  Pasta p;
  // The second record lacks field 42 and the third has it in a wrong format. Each gives one
  // finding: a badly written amount is not also reported as missing.
  p.arquivo(QStringLiteral("LICITACAO.TXT"),
            {campos(59, {{1, "0010"}, {2, "2025"}, {3, "PRE"}, {42, "48000,00"}}),
             campos(59, {{1, "0011"}, {2, "2025"}, {3, "PRD"}}),
             campos(59, {{1, "0012"}, {2, "2025"}, {3, "CCP"}, {42, "48.000"}})});
  // Events 1 (CON: its document may go without a file), 2 and 3 of procurement 10.
  p.arquivo(QStringLiteral("EVENTO_LIC.TXT"), {QStringLiteral("0010|2025|PRE|1|INT|CON|01/03/2025|||||||"),
                                               QStringLiteral("0010|2025|PRE|2|INT|PUB|02/03/2025|||||||"),
                                               QStringLiteral("0010|2025|PRE|3|INT|ABE|03/03/2025|||||||")});
  // Fields 6 and 7 lead to the event, and procurement "10" has to match "0010". Without that match
  // the first line could not be excused through its CON event; the second, under PUB, is reported.
  p.arquivo(QStringLiteral("DOCUMENTO_LIC.TXT"),
            {QStringLiteral("10|2025|PRE|AVI||INT|1||"), QStringLiteral("10|2025|PRE|EDI||INT|2||"),
             QStringLiteral("10|2025|PRE|EDI|Licitacao_60_3|INT|3||")});
  // A name without an extension is accepted as long as the file exists, and its content is not
  // tested as a PDF.
  p.gravar(QStringLiteral("Licitacao_60_3"), "sem extensão");
  p.arquivo(QStringLiteral("CONTRATO.TXT"), {campos(24, {{4, "0001"}, {5, "2025"}, {6, "CON"}})});
  // One line has no name and the other names an absent file, which are different findings.
  p.arquivo(QStringLiteral("DOCUMENTO_CON.TXT"),
            {QStringLiteral("|||0001|2025|CON|1|PUB|"),
             QStringLiteral("|||0001|2025|CON|2|PUB|Contrato_0001_2.pdf")});
  // The final dot is part of the name searched for. Written last but reported first: the order of
  // findings does not follow the order of writing.
  p.arquivo(QStringLiteral("COMISSAO.TXT"), {QStringLiteral("7|2025|E|01/03/2025|||Comissao_7_3-2025.")});
  EXPECT_EQ(
      p.achados(),
      (QStringList{
          "COMISSAO.TXT, linha 2: o documento anexo \"Comissao_7_3-2025.\" não está na pasta.",
          "LICITACAO.TXT, linha 3: licitação 0011/2025 (PRD) sem o valor estimado (campo 42), que o TCE "
          "exige.",
          "LICITACAO.TXT, linha 4: campo 42 não é um valor com duas casas decimais: \"48.000\".",
          "DOCUMENTO_LIC.TXT, linha 3: documento sem o nome do arquivo anexo: o documento não tem arquivo.",
          "DOCUMENTO_CON.TXT, linha 2: documento sem o nome do arquivo anexo: o documento não tem arquivo.",
          "DOCUMENTO_CON.TXT, linha 3: o documento anexo \"Contrato_0001_2.pdf\" não está na pasta.",
      }));
}
