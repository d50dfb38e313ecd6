#pragma once
// The demo municipality built in a temporary folder and the application started on it
// the way the front ends start it: its KLOV.INI, the data modules in their order, the
// PAD module registered. Building the demo takes a while, so a test program usually
// keeps one for all its tests.

#include "GeradorDemo.h"
#include "app/ContextoAplicacao.h"
#include "support/InteracaoGravada.h"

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

}  // namespace mavik::teste
