/*
 * Checks the conversion between Unicode text and Windows-1252 bytes, and the text file writer that
 * uses it. Lines given to ArquivoTexto replace the target only when confirmar is called; without
 * it the earlier file stays. A target that cannot be written raises ErroArquivo.
 */
#include "app/texto/ArquivoTexto.h"
#include "app/texto/Windows1252.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace mavik;
using namespace Qt::StringLiterals;

namespace {

// The marker keeps a missing file distinct from an empty one.
QByteArray ler(const QString& nome) {
  QFile f(nome);
  if (!f.open(QIODevice::ReadOnly)) return "<ausente>";
  return f.readAll();
}

}  // namespace

TEST(Windows1252, UmByteParaCadaUnidade) {
  EXPECT_EQ(paraWindows1252(u"Çã€ ü"_s), QByteArray("\xC7\xE3\x80 \xFC"));
  // The literal is split because the "a" of "aspas" is a hex digit and would join the \x93 escape.
  EXPECT_EQ(paraWindows1252(u"“aspas” – ‰"_s), QByteArray("\x93"
                                                          "aspas\x94 \x96 \x89"));
  // Outside the code page: "?" per UTF-16 unit, so a fixed-width line keeps its width.
  EXPECT_EQ(paraWindows1252(u"日x"_s), QByteArray("?x"));
  EXPECT_EQ(paraWindows1252(u"a😀b"_s), QByteArray("a??b"));
  // Byte 0x80 stands for the euro sign, so the character U+0080 has no byte of its own.
  EXPECT_EQ(paraWindows1252(QString(QChar(0x0080))), QByteArray("?"));

  QByteArray todos;
  for (int b = 0; b < 256; ++b) todos.append(static_cast<char>(b));
  // All 256 bytes survive the round trip, including those the code page leaves undefined.
  EXPECT_EQ(paraWindows1252(deWindows1252(todos)), todos);
  EXPECT_EQ(deWindows1252("\xC7\x80"), u"Ç€"_s);
}

TEST(ArquivoTexto, CRLFEntreLinhasENenhumDepoisDaUltima) {
  QTemporaryDir tmp;
  const QString nome = tmp.filePath(u"X.TXT"_s);
  {
    ArquivoTexto a(nome);
    a.gravarLinha(u"AÇÃO"_s);
    a.gravarLinha(QString());
    a.gravarLinha(u"fim"_s);
    EXPECT_EQ(a.linhas(), 3);
    a.confirmar();
  }
  EXPECT_EQ(ler(nome), QByteArray("A\xC7\xC3O\r\n\r\nfim"));

  { ArquivoTexto(nome).confirmar(); }  // no line at all: an empty file
  EXPECT_EQ(ler(nome), QByteArray());
}

TEST(ArquivoTexto, SemConfirmarOArquivoAnteriorFica) {
  QTemporaryDir tmp;
  const QString nome = tmp.filePath(u"X.TXT"_s);
  {
    ArquivoTexto a(nome);
    a.gravarLinha(u"antigo"_s);
    a.confirmar();
  }
  {
    ArquivoTexto a(nome);
    a.gravarLinha(u"novo, pela metade"_s);
  }
  EXPECT_EQ(ler(nome), QByteArray("antigo"));
  EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{u"X.TXT"_s});  // no temporary left
}

TEST(ArquivoTexto, PastaInexistenteEErroDeArquivo) {
  QTemporaryDir tmp;
  try {
    ArquivoTexto a(tmp.filePath(u"nao/existe/X.TXT"_s));
    a.gravarLinha(u"x"_s);
    a.confirmar();
    FAIL() << "esperava ErroArquivo";
  } catch (const ErroArquivo& e) {
    EXPECT_TRUE(e.mensagem().startsWith(u"Não foi possível gravar o arquivo"_s)) << e.what();
  }
}
