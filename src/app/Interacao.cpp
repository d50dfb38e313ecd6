/*
 * Resolves which interaction port a caller gets: the calling thread's own one first, then the one
 * installed for the process, which starts as a silent port that answers without a person.
 */
#include "app/Interacao.h"

namespace mavik {
namespace {

class InteracaoSilenciosa final : public Interacao {
 public:
  Resposta mensagem(const QString&, const QString&, TipoMensagem, Botoes botoes) override {
    return (botoes == Botoes::SimNao || botoes == Botoes::SimNaoCancelar || botoes == Botoes::NaoSim)
               ? Resposta::Sim
               : Resposta::Ok;
  }
  void aguarde(const QString&) override {}
  void status(const QString&) override {}
  void progresso(Barra, int, int) override {}
  void processarEventos() override {}
  bool cancelado() const override { return false; }
};

InteracaoSilenciosa silenciosa;
Interacao* atual = &silenciosa;
thread_local Interacao* daThread = nullptr;

}  // namespace

Interacao& interacao() { return daThread ? *daThread : *atual; }

// Null is replaced here, so `atual` never is null and interacao() can dereference it unchecked.
void definirInteracao(Interacao* porta) { atual = porta ? porta : &silenciosa; }

void definirInteracaoDaThread(Interacao* porta) { daThread = porta; }

}  // namespace mavik
