#pragma once
// Why the system refused a file, told in Portuguese. Qt's own texts are English and,
// once a QSaveFile has given up, often only "Unknown error"; the operating system's
// code, read right after the failing call, says what happened.

#include <QFileDevice>
#include <QString>

namespace mavik {

// The error codes of the calling thread.
struct ErroSistema {
  int codigo = 0;                   // errno
  unsigned long codigoWindows = 0;  // the last Win32 error; always 0 elsewhere
};

// Clears the codes: call it just before the operation whose failure is to be explained,
// so that an old code is not taken for the reason.
void limparErroSistema();
// Reads the codes: call it right after the failing operation.
ErroSistema erroSistemaAtual();

// "sem espaço em disco", "permissão negada", ...: the system's code decides; without one,
// the device's error kind does. A code outside the table is given by number.
QString motivoErroArquivo(const ErroSistema& sistema, QFileDevice::FileError erro);

}  // namespace mavik
