#pragma once
// While a screen runs an operation: the run's progress goes to the screen's own bars
// (one bar for both, or the file bar and the overall bar), its status line to the
// screen's label when it has one, and its Cancel button sets the stop flag; messages
// and events go to the port in use.

#include "app/Cancelamento.h"
#include "app/Interacao.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <algorithm>

namespace mavik::ui {

class InteracaoComBarra : public Interacao {
 public:
  explicit InteracaoComBarra(QProgressBar* barra) : InteracaoComBarra(barra, barra, nullptr) {}
  InteracaoComBarra(QProgressBar* parte, QProgressBar* total, QLabel* status)
      : parte_(parte), total_(total), status_(status), anterior_(interacao()) {
    definirInteracao(this);
  }
  ~InteracaoComBarra() override { definirInteracao(&anterior_); }
  InteracaoComBarra(const InteracaoComBarra&) = delete;
  InteracaoComBarra& operator=(const InteracaoComBarra&) = delete;

  Resposta mensagem(const QString& texto, const QString& titulo, TipoMensagem tipo, Botoes botoes) override {
    return anterior_.mensagem(texto, titulo, tipo, botoes);
  }
  void aguarde(const QString& texto) override { anterior_.aguarde(texto); }
  void status(const QString& texto) override {
    if (status_)
      status_->setText(texto);
    else
      anterior_.status(texto);
  }
  void progresso(Barra barra, int posicao, int maximo) override {
    QProgressBar* b = barra == Barra::Parte ? parte_.data() : total_.data();
    if (!b) return;
    // No maximum (a count not known ahead): the bar shows that it is busy.
    b->setRange(0, std::max(maximo, 0));
    b->setValue(posicao);
  }
  void processarEventos() override { anterior_.processarEventos(); }
  // Read by a run on a thread of its own too (both flags are thread-safe).
  bool cancelado() const override { return cancelar_.pedido() || anterior_.cancelado(); }
  void cancelar() { cancelar_.pedir(); }

 private:
  QPointer<QProgressBar> parte_;
  QPointer<QProgressBar> total_;
  QPointer<QLabel> status_;
  Interacao& anterior_;
  PedidoParada cancelar_;
};

}  // namespace mavik::ui
