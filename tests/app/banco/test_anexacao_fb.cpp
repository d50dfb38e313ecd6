#include "app/banco/AnexacaoFB.h"

#include <gtest/gtest.h>

using namespace mavik;

// A server's database goes through the attachment with a time limit first; a local path
// opens through the embedded engine.
TEST(AnexacaoFB, BancoRemotoPeloTextoDoBanco) {
  struct Caso {
    const char* texto;
    bool remoto;
  };
  const Caso casos[] = {
      {"srv:/dados/klov_8/ARQ2025/KLOV2025.FDB", true},
      {"127.0.0.1/3050:/dados/x/KLOV2025.FDB", true},
      {"srv/3051:D:\\KLOV_8\\Cid\\ARQ2025\\KLOV2025.FDB", true},
      {"localhost:C:\\KLOV_8\\KLOV2025.FDB", true},
      {"[::1]/3050:/dados/x.fdb", true},
      {"inet://srv/dados/x.fdb", true},
      {"\\\\srv\\dados\\x.fdb", true},
      {"C:\\KLOV_8\\Cidades\\X\\ARQ2025\\KLOV2025.FDB", false},
      {"c:/KLOV_8/KLOV2025.FDB", false},
      {"/dados/klov_8/ARQ2025/KLOV2025.FDB", false},
      {"KLOV2025.FDB", false},
      {"", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(bancoRemoto(QString::fromLatin1(c.texto)), c.remoto) << c.texto;
}
