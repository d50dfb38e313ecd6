// Ctrl+C during "mavik-cli pad" with the embedded engine, five times in a row: the client
// library's signal handling must not shut the engine down under the run.
#include "cli/InterrupcaoPAD.h"

using namespace mavik::teste;

TEST(InterrupcaoCliBd, CtrlCParaDepoisDoArquivoEmCursoComOMotorEmbarcado) {
#ifdef _WIN32
  GTEST_SKIP() << "sinais POSIX";
#endif
  DemoParaPrograma municipio(kEscalaInterrupcao);
  interromperGeracoes(municipio, 5);
}
