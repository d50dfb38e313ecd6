#pragma once
// The demo municipality built in a temporary folder and the application started on it
// the way the front ends start it: its KLOV.INI, the data modules in their order, the
// PAD module registered. Building the demo takes a while, so a test program usually
// keeps one for all its tests.

#include "GeradorDemo.h"
#include "app/ContextoAplicacao.h"
#include "support/InteracaoGravada.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <memory>

namespace mavik {
class TdmPAD;
}

namespace mavik::teste {

class DemoTeste {
 public:
  explicit DemoTeste(quint32 semente = 1, int escala = 1, int ano = 2025);
  ~DemoTeste();

  const demo::ResultadoDemo& demo() const { return demo_; }
  ContextoAplicacao& contexto() { return *contexto_; }
  ConexaoFB& conexao();
  // The PAD module of the application, its error-log files kept inside the demo folder.
  TdmPAD& pad();
  InteracaoGravada& interacao() { return *interacao_; }
  QString pasta() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
  std::unique_ptr<InteracaoGravada> interacao_;  // outlives the modules that talk to it
  demo::ResultadoDemo demo_;
  std::unique_ptr<ContextoAplicacao> contexto_;
};

// One demo for a whole test program: building it is the slow part. Registered with
//   ::testing::AddGlobalTestEnvironment(new AmbienteDemo(municipio));
// it is built when the run starts (inside the Qt application) into `destino` and
// dropped at the end.
class AmbienteDemo : public ::testing::Environment {
 public:
  explicit AmbienteDemo(DemoTeste*& destino, quint32 semente = 1, int escala = 1)
      : destino_(destino), semente_(semente), escala_(escala) {}
  void SetUp() override { destino_ = new DemoTeste(semente_, escala_); }
  void TearDown() override {
    delete destino_;
    destino_ = nullptr;
  }

 private:
  DemoTeste*& destino_;
  quint32 semente_;
  int escala_;
};

}  // namespace mavik::teste
