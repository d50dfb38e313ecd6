/*
 * Loads the icon from the Qt resources compiled into the program.
 */
#include "ui/IconeAplicacao.h"

#include <QApplication>

namespace mavik::ui {

QIcon iconeMavik() { return QIcon(QStringLiteral(":/mavik/mavik.png")); }

void instalarIconeAplicacao() { QApplication::setWindowIcon(iconeMavik()); }

}  // namespace mavik::ui
