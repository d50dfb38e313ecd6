// libFuzzer entry point for the Conferência: the input is one or more files, each a
// name, the byte 0x1F and the file's bytes, separated by the byte 0x1E (neither occurs
// in a PAD file). Every file goes through the reader, the frame and the cross-file
// rules, the summary and the report's text.
#include "pad/conferencia/ConferenciaPAD.h"
#include "pad/conferencia/LeituraArquivoPAD.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  using namespace mavik::conferencia;
  const QByteArray entrada =
      QByteArray::fromRawData(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
  QList<std::pair<QString, QByteArray>> arquivos;
  for (const QByteArray& parte : entrada.split('\x1e')) {
    const qsizetype corte = parte.indexOf('\x1f');
    if (corte < 0) continue;
    arquivos.append({QString::fromLatin1(parte.left(corte)), QByteArray(parte.mid(corte + 1))});
  }
  const RelatorioConferencia r = conferirArquivos(QStringLiteral("fuzz"), arquivos);
  for (const ResumoArquivo& a : r.resumo) (void)a.texto();
  (void)r.texto();
  // Every file alone through the reader as well.
  for (const auto& [nome, bytes] : arquivos) (void)LeituraArquivoPAD::deBytes(bytes);
  return 0;
}
