/*
 * Turns a run's error log into one XML packet, or into plain memo lines. xmlLogErros builds the
 * packet in memory, passing each entry's values through atributo, and gravarLogErros puts it on
 * disk. gravarLogErrosOuAlternativo calls that writer and tries a second folder when the first
 * raises ErroArquivo.
 */
#include "pad/LogErrosXML.h"

#include "app/texto/ArquivoTexto.h"

#include <QDir>
#include <QFileInfo>

namespace mavik {
namespace {

// Attribute values: markup characters and line breaks as character references, so that
// a SOLUCAO of several lines reads back as written.
QString atributo(const QString& valor) {
  QString r;
  r.reserve(valor.size());
  for (const QChar c : valor) {
    switch (c.unicode()) {
      case '&':
        r += QLatin1String("&amp;");
        break;
      case '<':
        r += QLatin1String("&lt;");
        break;
      case '>':
        r += QLatin1String("&gt;");
        break;
      case '"':
        r += QLatin1String("&quot;");
        break;
      // An XML reader turns a raw line break or tab inside an attribute into a space; a character
      // reference survives.
      case '\r':
        r += QLatin1String("&#013;");
        break;
      case '\n':
        r += QLatin1String("&#010;");
        break;
      case '\t':
        r += QLatin1String("&#009;");
        break;
      default:
        r += c;
    }
  }
  return r;
}

}  // namespace

QString xmlLogErros(const LogErrosPAD& log) {
  // The ID and ERRO widths come from the log's rule, the same limits RegistraErro cut the texts
  // to.
  QString x = QStringLiteral(
                  "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                  "<FIELD attrname=\"SEQ\" fieldtype=\"string\" WIDTH=\"10\"/>"
                  "<FIELD attrname=\"STATUS\" fieldtype=\"string\" WIDTH=\"1\"/>"
                  "<FIELD attrname=\"TIPO\" fieldtype=\"string\" WIDTH=\"60\"/>"
                  "<FIELD attrname=\"ID\" fieldtype=\"string\" WIDTH=\"%1\"/>"
                  "<FIELD attrname=\"ERRO\" fieldtype=\"string\" WIDTH=\"%2\"/>"
                  "<FIELD attrname=\"SOLUCAO\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/>"
                  "</FIELDS></METADATA><ROWDATA>")
                  .arg(log.larguraId())
                  .arg(log.larguraErro());
  for (const ErroPAD& e : log.entradas()) {
    // All six values go in through one arg call, so a "%1" inside an error text stays as it is;
    // chained calls would replace it.
    x += QStringLiteral("<ROW SEQ=\"%1\" STATUS=\"%2\" TIPO=\"%3\" ID=\"%4\" ERRO=\"%5\" SOLUCAO=\"%6\"/>")
             .arg(atributo(e.SEQ), atributo(e.STATUS), atributo(e.TIPO), atributo(e.ID), atributo(e.ERRO),
                  atributo(e.SOLUCAO));
  }
  x += QStringLiteral("</ROWDATA></DATAPACKET>");
  return x;
}

void gravarLogErros(const QString& arquivo, const LogErrosPAD& log) {
  ArquivoTexto f(arquivo);
  f.gravarBytes(xmlLogErros(log).toUtf8());
  f.confirmar();
}

QString gravarLogErrosOuAlternativo(const QString& arquivo, const LogErrosPAD& log,
                                    const QString& pastaAlternativa) {
  try {
    gravarLogErros(arquivo, log);
    return arquivo;
  } catch (const ErroArquivo&) {
    const QString alternativo = QDir(pastaAlternativa).filePath(QFileInfo(arquivo).fileName());
    // With no other folder, or one that leads to the same file, a second try is pointless and the
    // first error goes on to the caller.
    if (pastaAlternativa.isEmpty() ||
        QFileInfo(alternativo).absoluteFilePath() == QFileInfo(arquivo).absoluteFilePath())
      throw;
    QDir().mkpath(pastaAlternativa);
    gravarLogErros(alternativo, log);
    return alternativo;
  }
}

QStringList linhasLogErros(const LogErrosPAD& log) { return linhasLogErros(log.entradas()); }

QStringList linhasLogErros(const QList<ErroPAD>& entradas) {
  QStringList linhas;
  for (const ErroPAD& e : entradas) {
    // Five lines per entry; the one-space line separates it from the next.
    linhas << QStringLiteral("TIPO: ") + e.TIPO << QStringLiteral("ID: ") + e.ID
           << QStringLiteral("ERRO: ") + e.ERRO << QStringLiteral("SOLUCAO: ") + e.SOLUCAO
           << QStringLiteral(" ");
  }
  return linhas;
}

}  // namespace mavik
