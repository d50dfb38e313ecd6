#pragma once
// While a screen runs an operation: the run's progress goes to the screen's own bar and
// its Cancel button sets the stop flag; messages and events go to the port in use.

#include "app/Interacao.h"

#include <QPointer>
#include <QProgressBar>

namespace mavik::ui {

class InteracaoComBarra : public Interacao {
 public:
  explicit InteracaoComBarra(QProgressBar* barra) : barra_(barra), anterior_(interacao()) {
    definirInteracao(this);
  }
  ~InteracaoComBarra() override { definirInteracao(&anterior_); }
  InteracaoComBarra(const InteracaoComBarra&) = delete;
  InteracaoComBarra& operator=(const InteracaoComBarra&) = delete;

  Resposta mensagem(const QString& texto, const QString& titulo, TipoMensagem tipo, Botoes botoes) override {
    return anterior_.mensagem(texto, titulo, tipo, botoes);
  }
  void aguarde(const QString& texto) override { anterior_.aguarde(texto); }
  void status(const QString& texto) override { anterior_.status(texto); }
  void progresso(Barra, int posicao, int maximo) override {
    if (!barra_) return;
    barra_->setMaximum(maximo);
    barra_->setValue(posicao);
  }
  void processarEventos() override { anterior_.processarEventos(); }
  bool cancelado() const override { return cancelar_ || anterior_.cancelado(); }
  void cancelar() { cancelar_ = true; }

 private:
  QPointer<QProgressBar> barra_;
  Interacao& anterior_;
  bool cancelar_ = false;
};

}  // namespace mavik::ui
