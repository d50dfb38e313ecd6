#pragma once
// The interaction port of the desktop module: message boxes, the wait window with the
// busy cursor, and the progress display of the screen that is running a job.

#include "app/Cancelamento.h"
#include "app/Interacao.h"
#include "ui/TfrmAguardeVista.h"

#include <QPointer>
#include <functional>

namespace mavik::ui {

class InteracaoQt : public Interacao {
 public:
  InteracaoQt();
  ~InteracaoQt() override;

  Resposta mensagem(const QString& texto, const QString& titulo, TipoMensagem tipo, Botoes botoes) override;
  void aguarde(const QString& texto) override;
  void status(const QString& texto) override;
  void progresso(Barra barra, int posicao, int maximo) override;
  void processarEventos() override;
  bool cancelado() const override { return cancelado_.pedido(); }
  void definirCancelado(bool sim) { sim ? cancelado_.pedir() : cancelado_.limpar(); }

  // The running screen's bars and status label (cleared when it ends its run).
  std::function<void(Barra barra, int posicao, int maximo)> aoProgresso;
  std::function<void(const QString& texto)> aoStatus;
  // The wait window while it is open (nullptr otherwise).
  TfrmAguardeVista* janelaAguarde() const { return janelaAguarde_; }

 private:
  QPointer<TfrmAguardeVista> janelaAguarde_;
  QPointer<TfrmAguardeVista> aguardeAFechar_;  // ended while a box over it was open
  bool cursorEspera_ = false;
  int caixasAbertas_ = 0;
  PedidoParada cancelado_;
};

// The suite writes line breaks as CR alone; message boxes want LF.
QString comQuebrasDeLinha(const QString& texto);

}  // namespace mavik::ui
