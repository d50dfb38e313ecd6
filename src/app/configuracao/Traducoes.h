#pragma once
// Qt's own texts (standard buttons, file and folder choosers, context menus) and the way
// dates and numbers are written, in Brazilian Portuguese, for both front ends.

#include <QStringList>

class QCoreApplication;

namespace mavik {

// Where Qt's translations are looked for, in order: a "translations" folder beside the
// executable (how the program ships on Windows), then Qt's own translations folder.
QStringList pastasTraducoes();

// Makes pt_BR the default locale and installs Qt's pt_BR translation from the first folder
// of pastasTraducoes() that holds it. False when none does (Qt's texts stay in English).
bool instalarTraducoes(QCoreApplication& app);

}  // namespace mavik
