/*
 * Checks that Mensagem and Pergunta go through the installed interaction port with the right kind
 * and buttons, and that the port's answer comes back to the caller.
 */
#include "app/Mensagens.h"
#include "support/InteracaoGravada.h"

#include <gtest/gtest.h>

using namespace mavik;
using namespace Qt::StringLiterals;

TEST(Mensagens, PassamPelaPortaDeInteracao) {
  teste::InteracaoGravada porta;
  // Ok goes to the first message and Nao to the question; the third box finds the list empty.
  porta.respostas << Resposta::Ok << Resposta::Nao;  // the port answers every box in order

  Mensagem(u"Informe o Mês de Referência !"_s);
  const Resposta r = Pergunta(u"Deseja continuar?"_s);
  Mensagem(u"Falhou"_s, TipoMensagem::Erro);

  ASSERT_EQ(porta.mensagens.size(), 3);
  EXPECT_EQ(porta.mensagens[0].texto, u"Informe o Mês de Referência !"_s);
  EXPECT_EQ(porta.mensagens[0].tipo, TipoMensagem::Aviso);
  EXPECT_EQ(porta.mensagens[0].botoes, Botoes::Ok);
  EXPECT_TRUE(porta.mensagens[0].titulo.isEmpty());  // the caption of the kind of box
  EXPECT_EQ(porta.mensagens[1].tipo, TipoMensagem::Confirmacao);
  EXPECT_EQ(porta.mensagens[1].botoes, Botoes::SimNao);
  EXPECT_EQ(r, Resposta::Nao);
  EXPECT_EQ(porta.mensagens[2].tipo, TipoMensagem::Erro);
}
