#pragma once
// The Windows ANSI code page of the court's files (Windows-1252), by table so that it
// does not depend on the codecs a Qt build carries.
//
// Every UTF-16 unit becomes exactly one byte, so a fixed-width line keeps its width in
// bytes: a character outside the code page (a surrogate half included) becomes "?".

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace mavik {

// Appends the Windows-1252 bytes of `texto` to `destino`.
void acrescentarWindows1252(QByteArray& destino, QStringView texto);
QByteArray paraWindows1252(QStringView texto);
// Windows-1252 bytes to text (the five unassigned bytes become the C1 controls of the
// same number, as Windows reads them).
QString deWindows1252(QByteArrayView bytes);

}  // namespace mavik
