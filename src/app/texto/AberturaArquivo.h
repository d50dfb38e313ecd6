#pragma once
// Opening a file to read it, when the name may stand for anything a folder can hold: a
// link to a FIFO would block the open for ever, a device (/dev/zero) would never end. Only
// a regular file, after its links, is opened, and the open itself never waits.

#include <QFile>
#include <QString>
#include <memory>

namespace mavik {

struct AberturaArquivo {
  std::unique_ptr<QFile> arquivo;  // open for reading; null when refused
  QString erro;                    // why not, in Portuguese, naming the file
  bool ausente = false;            // the refusal is that nothing has that name
};

// `caminho` opened read-only when it is (after its links) a regular file.
AberturaArquivo abrirArquivoRegular(const QString& caminho);

}  // namespace mavik
