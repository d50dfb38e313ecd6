#pragma once
// The interaction port of the command line: messages go to stderr in one line, questions
// are answered from the flags (no/cancel unless --sim), progress is a line redrawn on a
// terminal, and Ctrl+C asks the running operation to stop.

#include "app/Interacao.h"

namespace mavik::cli {

class InteracaoTerminal : public Interacao {
 public:
  explicit InteracaoTerminal(bool responderSim);
  ~InteracaoTerminal() override;

  Resposta mensagem(const QString& texto, const QString& titulo, TipoMensagem tipo, Botoes botoes) override;
  void aguarde(const QString& texto) override;
  void status(const QString& texto) override;
  void progresso(Barra barra, int posicao, int maximo) override;
  void processarEventos() override {}
  bool cancelado() const override;
  // A whole line on stderr (clears a redrawn progress line first).
  void escreverLinha(const QString& texto);

 private:
  void limparLinha();
  bool responderSim_;
  bool terminal_;
  bool linhaAberta_ = false;
};

// One line of text: line breaks (CR, LF) become " ".
QString umaLinha(const QString& texto);

}  // namespace mavik::cli
