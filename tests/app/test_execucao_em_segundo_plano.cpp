// An operation on a thread of its own: what it tells and asks reaches the caller's port
// on the caller's thread in order, its exception reaches the caller, Cancel reaches it,
// and an application that ends meanwhile stops it without waiting on anybody.
#include "app/ExecucaoEmSegundoPlano.h"
#include "app/Mensagens.h"
#include "app/erros/Erros.h"
#include "support/InteracaoGravada.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <atomic>

using namespace mavik;
using mavik::teste::InteracaoGravada;

namespace {

// The recorded port, noting on which thread each call arrived and in what order.
class PortaComThread : public InteracaoGravada {
 public:
  Resposta mensagem(const QString& texto, const QString& titulo, TipoMensagem tipo, Botoes botoes) override {
    anotar(QStringLiteral("mensagem:") + texto);
    return InteracaoGravada::mensagem(texto, titulo, tipo, botoes);
  }
  void aguarde(const QString& texto) override {
    anotar(QStringLiteral("aguarde:") + texto);
    InteracaoGravada::aguarde(texto);
  }
  void status(const QString& texto) override {
    anotar(QStringLiteral("status:") + texto);
    InteracaoGravada::status(texto);
  }
  void progresso(Barra barra, int posicao, int maximo) override {
    anotar(QStringLiteral("progresso:%1:%2/%3")
               .arg(barra == Barra::Parte ? "parte" : "total")
               .arg(posicao)
               .arg(maximo));
  }
  void anotar(const QString& chamada) {
    chamadas << chamada;
    foraDaThreadPrincipal =
        foraDaThreadPrincipal || QThread::currentThread() != QCoreApplication::instance()->thread();
  }
  QStringList chamadas;
  bool foraDaThreadPrincipal = false;
};

bool naThreadPrincipal() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

}  // namespace

// Everything the operation tells and asks, in its order, on the caller's thread; the
// answers come from the caller's port; a step of the caller's runs there and is waited for.
TEST(ExecucaoEmSegundoPlano, ChamadasChegamNaOrdemNaThreadDoChamador) {
  PortaComThread porta;
  porta.respostas = {Resposta::Nao, Resposta::Cancelar};
  ExecucaoEmSegundoPlano execucao(porta, nullptr);
  bool operacaoForaDaPrincipal = false;
  bool passoNaPrincipal = false;
  Resposta primeira = Resposta::Ok;
  Resposta segunda = Resposta::Ok;
  execucao.executar([&] {
    operacaoForaDaPrincipal = !naThreadPrincipal();
    interacao().aguarde(QStringLiteral("Aguarde..."));
    interacao().status(QStringLiteral("Gerando arquivo: A.TXT..."));
    interacao().progresso(Barra::Parte, 256, 0);
    primeira = Pergunta(QStringLiteral("Continuar?"));
    interacao().progresso(Barra::Total, 1, 2);
    execucao.naThreadDaTela([&] { passoNaPrincipal = naThreadPrincipal(); });
    segunda = interacao().mensagem(QStringLiteral("Gravar?"), QStringLiteral("Atenção"), TipoMensagem::Aviso,
                                   Botoes::SimNaoCancelar);
    Mensagem(QStringLiteral("Fim"), TipoMensagem::Informacao);
    interacao().aguarde(QString());
  });

  EXPECT_TRUE(operacaoForaDaPrincipal);
  EXPECT_TRUE(passoNaPrincipal);
  EXPECT_FALSE(porta.foraDaThreadPrincipal);
  EXPECT_EQ(primeira, Resposta::Nao);
  EXPECT_EQ(segunda, Resposta::Cancelar);
  EXPECT_EQ(
      porta.chamadas,
      (QStringList{QStringLiteral("aguarde:Aguarde..."), QStringLiteral("status:Gerando arquivo: A.TXT..."),
                   QStringLiteral("progresso:parte:256/0"), QStringLiteral("mensagem:Continuar?"),
                   QStringLiteral("progresso:total:1/2"), QStringLiteral("mensagem:Gravar?"),
                   QStringLiteral("mensagem:Fim"), QStringLiteral("aguarde:")}));
  ASSERT_EQ(porta.mensagens.size(), 3);
  EXPECT_EQ(porta.mensagens[1].titulo, QStringLiteral("Atenção"));
  EXPECT_EQ(porta.mensagens[1].tipo, TipoMensagem::Aviso);
  EXPECT_EQ(porta.mensagens[2].botoes, Botoes::Ok);
  // The port of the caller's thread is untouched by the operation's.
  EXPECT_EQ(&interacao(), &porta);
}

// An error of the operation reaches the caller as itself, after the calls before it.
TEST(ExecucaoEmSegundoPlano, ErroDaOperacaoChegaAoChamador) {
  PortaComThread porta;
  ExecucaoEmSegundoPlano execucao(porta, nullptr);
  try {
    execucao.executar([] {
      interacao().status(QStringLiteral("antes"));
      throw ErroBanco(QStringLiteral("lock conflict on no wait transaction"));
    });
    FAIL() << "o erro não chegou";
  } catch (const ErroBanco& e) {
    EXPECT_EQ(e.mensagem(), QStringLiteral("lock conflict on no wait transaction"));
  }
  EXPECT_EQ(porta.chamadas, QStringList{QStringLiteral("status:antes")});
  EXPECT_FALSE(ExecucaoEmSegundoPlano::emAndamento());
}

// The caller's events run while the operation works: a timer there asks it to stop, and
// the operation, which waits for nothing else, sees it.
TEST(ExecucaoEmSegundoPlano, CancelarDoChamadorChegaAOperacao) {
  PortaComThread porta;
  ExecucaoEmSegundoPlano execucao(porta, nullptr);
  bool emAndamentoDurante = false;
  // The operation's thread may start after the first ticks: the timer asks it to stop
  // once it has gone round at least once.
  std::atomic<int> voltas = 0;
  QTimer relogio;
  relogio.setInterval(1);
  QObject::connect(&relogio, &QTimer::timeout, [&] {
    if (voltas.load() == 0) return;
    emAndamentoDurante = ExecucaoEmSegundoPlano::emAndamento();
    porta.cancelar = true;
  });
  relogio.start();
  execucao.executar([&] {
    while (!interacao().cancelado()) {
      ++voltas;
      QThread::msleep(1);
    }
  });
  EXPECT_TRUE(emAndamentoDurante);
  EXPECT_FALSE(ExecucaoEmSegundoPlano::emAndamento());
  EXPECT_GT(voltas.load(), 0);
}

// Last in this program: it ends the application's event loops. The operation is asked to
// stop, and a question it asks afterwards gets the careful answer without reaching anybody.
TEST(ExecucaoEmSegundoPlano, AplicacaoEncerradaParaAOperacao) {
  PortaComThread porta;
  ExecucaoEmSegundoPlano execucao(porta, nullptr);
  QTimer::singleShot(1, [] { QCoreApplication::exit(0); });
  Resposta resposta = Resposta::Sim;
  Resposta confirmar = Resposta::Sim;
  execucao.executar([&] {
    while (!interacao().cancelado()) QThread::msleep(1);
    resposta = Pergunta(QStringLiteral("Continuar?"));
    confirmar =
        interacao().mensagem(QStringLiteral("Gravar?"), {}, TipoMensagem::Confirmacao, Botoes::OkCancelar);
    interacao().status(QStringLiteral("depois"));
  });
  EXPECT_EQ(resposta, Resposta::Nao);
  EXPECT_EQ(confirmar, Resposta::Cancelar);
  EXPECT_TRUE(porta.mensagens.isEmpty());
  QCoreApplication::processEvents();
  EXPECT_TRUE(porta.chamadas.isEmpty());
}
