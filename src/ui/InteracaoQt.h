#pragma once
// The interaction port of the desktop module: message boxes and a wait cursor.

#include "app/Interacao.h"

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
  bool cancelado() const override { return cancelado_; }
  void definirCancelado(bool sim) { cancelado_ = sim; }

 private:
  bool cursorEspera_ = false;
  bool cancelado_ = false;
};

// The suite writes line breaks as CR alone; message boxes want LF.
QString comQuebrasDeLinha(const QString& texto);

}  // namespace mavik::ui
