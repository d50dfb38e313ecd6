/*
 * Checks the PAD error log in memory and in its two output forms. RegistraErro fills a
 * LogErrosPAD, whose entries are unique by TIPO and ID and whose mark, read through comErros, can
 * be cleared without losing them. linhasLogErros turns the log into text lines, xmlLogErros into
 * one XML packet, and gravarLogErros puts that packet on disk. The expected outputs are compared
 * whole, so a changed space, attribute order or escape fails a test.
 */
#include "app/texto/ArquivoTexto.h"
#include "pad/LogErrosXML.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using namespace mavik;

namespace {

// Fixed head of the packet, down to the closed METADATA. DATAPACKET stays open here, so each
// expected text must add its own ROWDATA and the closing tag. The two spaces after the XML
// declaration are part of the comparison.
const QString kMetadados = QStringLiteral(
    "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"SEQ\" fieldtype=\"string\" WIDTH=\"10\"/>"
    "<FIELD attrname=\"STATUS\" fieldtype=\"string\" WIDTH=\"1\"/>"
    "<FIELD attrname=\"TIPO\" fieldtype=\"string\" WIDTH=\"60\"/>"
    "<FIELD attrname=\"ID\" fieldtype=\"string\" WIDTH=\"60\"/>"
    "<FIELD attrname=\"ERRO\" fieldtype=\"string\" WIDTH=\"256\"/>"
    "<FIELD attrname=\"SOLUCAO\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/>"
    "</FIELDS></METADATA>");

}  // namespace

// Two writers reporting the same TIPO and ID (in other letter case) give one entry; the
// first one's texts stay.
TEST(LogErrosPAD, UmaEntradaPorTipoEId) {
  LogErrosPAD log;
  EXPECT_FALSE(log.comErros());
  log.RegistraErro(QStringLiteral("1"), QStringLiteral("EMPENHO"), QStringLiteral("Emp 10/2025"),
                   QStringLiteral("Credor sem CPF"), QStringLiteral("Informe o CPF"));
  log.RegistraErro(QStringLiteral("2"), QStringLiteral("empenho"), QStringLiteral("EMP 10/2025"),
                   QStringLiteral("outro texto"), QStringLiteral("outra solução"));
  // Shares its ID with the first entry but not its TIPO, so it counts as new. Its solution has 251
  // characters, one more than CORRIGIR returns.
  log.RegistraErro(QStringLiteral("3"), QStringLiteral("LIQUIDAC"), QStringLiteral("Emp 10/2025"),
                   QStringLiteral("Sem nota"), QString(251, QLatin1Char('x')));
  // Stops the test here if the count is wrong, because the lines below index both entries.
  ASSERT_EQ(log.entradas().size(), 2);
  EXPECT_TRUE(log.comErros());
  EXPECT_EQ(log.entradas()[0].SEQ, QStringLiteral("1"));
  EXPECT_EQ(log.entradas()[0].ERRO, QStringLiteral("Credor sem CPF"));
  EXPECT_EQ(log.entradas()[0].STATUS, QStringLiteral("E"));
  // CORRIGIR cuts the solution to 250 characters; the text lines below still carry all 251.
  EXPECT_EQ(log.entradas()[1].CORRIGIR().size(), 250);

  // Each entry gives four labelled lines and then a line holding one space, the last entry
  // included. SEQ and STATUS do not appear in this form.
  const QStringList esperado = {QStringLiteral("TIPO: EMPENHO"),
                                QStringLiteral("ID: Emp 10/2025"),
                                QStringLiteral("ERRO: Credor sem CPF"),
                                QStringLiteral("SOLUCAO: Informe o CPF"),
                                QStringLiteral(" "),
                                QStringLiteral("TIPO: LIQUIDAC"),
                                QStringLiteral("ID: Emp 10/2025"),
                                QStringLiteral("ERRO: Sem nota"),
                                QStringLiteral("SOLUCAO: ") + QString(251, QLatin1Char('x')),
                                QStringLiteral(" ")};
  EXPECT_EQ(linhasLogErros(log), esperado);
}

// Clearing the mark keeps the entries; an entry added afterwards marks the log again,
// a repeated (TIPO, ID) does not.
TEST(LogErrosPAD, LimparMarcaMantemEntradas) {
  LogErrosPAD log;
  log.RegistraErro(QStringLiteral("1"), QStringLiteral("RECEITA"), QStringLiteral("R1"), QStringLiteral("e"),
                   QStringLiteral("s"));
  log.limparMarca();
  EXPECT_FALSE(log.comErros());
  EXPECT_FALSE(log.vazio());
  log.RegistraErro(QStringLiteral("2"), QStringLiteral("receita"), QStringLiteral("r1"), QStringLiteral("e"),
                   QStringLiteral("s"));
  // The repeat differs only in letter case, so it adds nothing and must not raise the cleared
  // mark.
  EXPECT_FALSE(log.comErros());
  log.RegistraErro(QStringLiteral("3"), QStringLiteral("EMPENHO"), QStringLiteral("E1"), QStringLiteral("e"),
                   QStringLiteral("s"));
  EXPECT_TRUE(log.comErros());
  EXPECT_EQ(log.entradas().size(), 2);
  // The entry from before the mark was cleared stays apart from the later one.
  ASSERT_EQ(log.entradasAntesDaMarca().size(), 1);
  EXPECT_EQ(log.entradasAntesDaMarca()[0].ID, QStringLiteral("R1"));
  // Unlike limparMarca, this drops the entries, the earlier ones and the mark together.
  log.limpar();
  EXPECT_TRUE(log.vazio());
  EXPECT_TRUE(log.entradasAntesDaMarca().isEmpty());
  EXPECT_FALSE(log.comErros());
}

TEST(LogErrosPAD, PacoteXMLVazioEComLinhas) {
  LogErrosPAD log;
  // An empty log still yields a complete packet, with ROWDATA as an open and close pair.
  EXPECT_EQ(xmlLogErros(log), kMetadados + QStringLiteral("<ROWDATA></ROWDATA></DATAPACKET>"));

  // Covers leading zeros in SEQ, the escapes for quotes, ampersand and angle brackets, and a line
  // break. The break must become character references, because an XML reader turns a raw one
  // inside an attribute into spaces.
  log.RegistraErro(QStringLiteral("0042"), QStringLiteral("CREDOR"), QStringLiteral("Credor 7"),
                   QStringLiteral("Nome com \"aspas\" & <sinais>"),
                   QStringLiteral("Linha 1\r\nLinha 2 de São João"));
  // Null strings give empty attributes; the attributes themselves are not left out.
  log.RegistraErro(QString(), QStringLiteral("PAGAMENT"), QStringLiteral("Pag 9"),
                   QStringLiteral("Sem conta"), QString());
  const QString esperado =
      kMetadados +
      QStringLiteral(
          "<ROWDATA>"
          "<ROW SEQ=\"0042\" STATUS=\"E\" TIPO=\"CREDOR\" ID=\"Credor 7\" "
          "ERRO=\"Nome com &quot;aspas&quot; &amp; &lt;sinais&gt;\" SOLUCAO=\"Linha 1&#013;&#010;Linha 2 de "
          "São João\"/>"
          "<ROW SEQ=\"\" STATUS=\"E\" TIPO=\"PAGAMENT\" ID=\"Pag 9\" ERRO=\"Sem conta\" SOLUCAO=\"\"/>"
          "</ROWDATA></DATAPACKET>");
  EXPECT_EQ(xmlLogErros(log), esperado);

  QTemporaryDir dir;
  const QString arquivo = dir.filePath(kLogErrosInicio);
  gravarLogErros(arquivo, log);
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(f.readAll()), esperado);
  // The folders do not exist and are not created, so the write must end in ErroArquivo.
  EXPECT_THROW(gravarLogErros(dir.filePath(QStringLiteral("nao/existe/x.xml")), log), ErroArquivo);
}
