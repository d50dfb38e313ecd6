/*
 * Runs one table of failed file operations through motivoErroArquivo and compares the Portuguese
 * reason it returns for each pair of errno value and QFileDevice error.
 */
#include "app/erros/ErrosArquivo.h"

#include <gtest/gtest.h>
#include <cerrno>
#include <vector>

using namespace mavik;

// The system's code decides; without one, the kind of device error; a code outside the
// table is still given, by number.
TEST(ErrosArquivo, MotivoEmPortugues) {
  struct Caso {
    // 0 stands for no system code, which leaves the decision to erro: ENOSPC gives "sem espaço em
    // disco" with either device error, while 0 with ResourceError gives the wider text about disk
    // space or another exhausted resource.
    int codigo;
    QFileDevice::FileError erro;
    // Compared as UTF-8 bytes, which is what toStdString returns, so accented letters have to
    // match too.
    const char* esperado;
  };
  const std::vector<Caso> casos = {
      {ENOSPC, QFileDevice::WriteError, "sem espaço em disco"},
      {ENOSPC, QFileDevice::ResourceError, "sem espaço em disco"},
      {EACCES, QFileDevice::OpenError, "permissão negada"},
      {EPERM, QFileDevice::OpenError, "operação não permitida"},
      {EROFS, QFileDevice::OpenError, "sistema de arquivos somente para leitura"},
      {EFBIG, QFileDevice::WriteError, "arquivo maior que o tamanho permitido"},
      {EIO, QFileDevice::WriteError, "erro de leitura ou gravação no dispositivo"},
      {ENOENT, QFileDevice::OpenError, "pasta ou arquivo inexistente"},
      {EISDIR, QFileDevice::OpenError, "o destino é uma pasta"},
      {EMFILE, QFileDevice::OpenError, "arquivos abertos demais"},
      // The code wins over the device's own kind, even a contradicting one.
      {EACCES, QFileDevice::ResourceError, "permissão negada"},
      {9999, QFileDevice::WriteError, "erro do sistema 9999"},
      {0, QFileDevice::ResourceError, "sem espaço em disco ou outro recurso do sistema esgotado"},
      {0, QFileDevice::PermissionsError, "permissão negada"},
      {0, QFileDevice::OpenError, "o arquivo não pôde ser aberto"},
      {0, QFileDevice::RenameError, "o arquivo temporário não pôde substituir o arquivo"},
      {0, QFileDevice::WriteError, "falha de gravação"},
      {0, QFileDevice::NoError, "erro desconhecido"},
      {0, QFileDevice::UnspecifiedError, "erro desconhecido"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << "errno " << c.codigo << ", erro " << c.erro);
    EXPECT_EQ(motivoErroArquivo({c.codigo, 0}, c.erro).toStdString(), c.esperado);
  }
#ifdef EDQUOT
  // Kept out of the table because not every platform defines EDQUOT, and a row using it would not
  // compile there.
  EXPECT_EQ(motivoErroArquivo({EDQUOT, 0}, QFileDevice::WriteError).toStdString(), "cota de disco excedida");
#endif
}
