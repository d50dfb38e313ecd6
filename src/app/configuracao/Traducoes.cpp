#include "app/configuracao/Traducoes.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace mavik {

QStringList pastasTraducoes() {
  return {QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
          QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

bool instalarTraducoes(QCoreApplication& app) {
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  // The file is named outright: the machine's own language must not choose another one.
  auto* traducao = new QTranslator(&app);
  for (const QString& pasta : pastasTraducoes()) {
    if (traducao->load(QStringLiteral("qtbase_pt_BR"), pasta)) {
      QCoreApplication::installTranslator(traducao);
      return true;
    }
  }
  delete traducao;
  return false;
}

}  // namespace mavik
