// Ctrl+C during "mavik-cli pad" over the Firebird server, five times in a row: the client
// library's signal handling must not close the connections under the run (it used to
// crash inside the library). The server address comes from MAVIK_TESTE_SERVIDOR
// ("127.0.0.1/3050"), the password from ISC_PASSWORD.
#include "cli/InterrupcaoPAD.h"

#include <QProcessEnvironment>

using namespace mavik::teste;

TEST(InterrupcaoCliServidor, CtrlCParaDepoisDoArquivoEmCursoPeloServidor) {
#ifdef _WIN32
  GTEST_SKIP() << "sinais POSIX";
#endif
  const QString servidor =
      QProcessEnvironment::systemEnvironment().value(QStringLiteral("MAVIK_TESTE_SERVIDOR"));
  if (servidor.isEmpty()) GTEST_SKIP() << "MAVIK_TESTE_SERVIDOR não definido";
  DemoParaPrograma municipio(kEscalaInterrupcao);
  apontarDemoParaServidor(municipio.demo().klovIni, servidor);
  interromperGeracoes(municipio, 5);
}
