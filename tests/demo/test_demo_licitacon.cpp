// The demo's PDF documents are files a reader opens: the cross-reference table points at
// each object and the trailer at the table.
#include "DemoLicitacon.h"

#include <gtest/gtest.h>
#include <QList>
#include <QRegularExpression>

using namespace mavik;

namespace {

void conferirEstrutura(const QByteArray& pdf) {
  ASSERT_TRUE(pdf.startsWith("%PDF-1.4\n"));
  ASSERT_TRUE(pdf.endsWith("%%EOF\n"));
  const qsizetype fimXref = pdf.lastIndexOf("startxref\n");
  ASSERT_GT(fimXref, 0);
  const qsizetype xref = pdf.mid(fimXref + 10).split('\n').first().toLongLong();
  ASSERT_TRUE(pdf.mid(xref).startsWith("xref\n0 "));
  const QList<QByteArray> linhas = pdf.mid(xref).split('\n');
  const int objetos = linhas.at(1).split(' ').at(1).toInt();
  ASSERT_GE(objetos, 6);
  EXPECT_EQ(linhas.at(2), QByteArray("0000000000 65535 f "));
  for (int i = 1; i < objetos; ++i) {
    const qsizetype posicao = linhas.at(2 + i).left(10).toLongLong();
    EXPECT_TRUE(pdf.mid(posicao).startsWith(QByteArray::number(i) + " 0 obj\n")) << i;
  }
  // Every stream is as long as its /Length says.
  static const QRegularExpression comprimento(QStringLiteral(R"(/Length (\d+)[^\n]*\n?stream\n)"));
  const QString texto = QString::fromLatin1(pdf);
  for (auto it = comprimento.globalMatch(texto); it.hasNext();) {
    const auto m = it.next();
    const qsizetype inicio = m.capturedEnd();
    const qsizetype tamanho = m.captured(1).toLongLong();
    EXPECT_TRUE(pdf.mid(inicio + tamanho).startsWith("\nendstream") ||
                pdf.mid(inicio + tamanho).startsWith("endstream"));
  }
}

}  // namespace

TEST(DemoLicitacon, PdfDeTextoEPaginaDigitalizada) {
  const QByteArray texto = demo::pdfDemo(QStringLiteral("Portaria 15/2025 (designa comissão)"));
  conferirEstrutura(texto);
  EXPECT_LT(texto.size(), 2000);
  EXPECT_TRUE(texto.contains("(Portaria 15/2025 \\(designa comiss\xE3o\\)) Tj"));

  const QByteArray digitalizada = demo::pdfDemo(QStringLiteral("Homologação"), true);
  conferirEstrutura(digitalizada);
  EXPECT_GT(digitalizada.size(), 400000);  // big enough for the compression to matter
  EXPECT_TRUE(digitalizada.contains("/Subtype /Image"));
}
