#pragma once
// The interaction port for tests: records every call and answers questions from a
// script of responses (Ok/Sim when the script runs out).

#include "app/Interacao.h"

#include <QList>
#include <QStringList>
#include <atomic>

namespace mavik::teste {

struct MensagemGravada {
  QString texto;
  QString titulo;
  TipoMensagem tipo;
  Botoes botoes;
};

class InteracaoGravada : public Interacao {
 public:
  InteracaoGravada() { definirInteracao(this); }
  ~InteracaoGravada() override { definirInteracao(nullptr); }

  Resposta mensagem(const QString& texto, const QString& titulo, TipoMensagem tipo,
                    Botoes botoes) override;
  void aguarde(const QString& texto) override { aguardes << texto; }
  void status(const QString& texto) override { statusGravados << texto; }
  void progresso(Barra, int, int) override { ++progressos; }
  void processarEventos() override;
  bool cancelado() const override { return cancelar; }

  QList<MensagemGravada> mensagens;
  QList<Resposta> respostas;  // consumed in order by questions
  QStringList aguardes;
  QStringList statusGravados;
  int progressos = 0;
  int eventosProcessados = 0;
  std::atomic<bool> cancelar{false};  // read by a run on a thread of its own too
  // When > 0, `cancelar` turns true after this many calls of processarEventos().
  int cancelarAposEventos = 0;
};

}  // namespace mavik::teste
