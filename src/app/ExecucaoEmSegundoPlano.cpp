#include "app/ExecucaoEmSegundoPlano.h"

#include "app/Interacao.h"
#include "app/banco/ConexaoFB.h"
#include "app/banco/Tdm.h"
#include "app/banco/VigiaChamadasFB.h"

#include <QEventLoop>
#include <QMutex>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <QWaitCondition>
#include <atomic>
#include <exception>
#include <optional>

namespace mavik {
namespace {

int execucoesEmAndamento = 0;  // touched on the GUI thread only

// The answer of a question nobody can see any more: the careful one.
Resposta respostaPadrao(Botoes botoes) {
  switch (botoes) {
    case Botoes::Ok:
      return Resposta::Ok;
    case Botoes::SimNao:
    case Botoes::NaoSim:
      return Resposta::Nao;
    case Botoes::OkCancelar:
    case Botoes::SimNaoCancelar:
      return Resposta::Cancelar;
  }
  return Resposta::Cancelar;
}

}  // namespace

// The run's port: every call is carried to `destino_` on the thread that made the bridge.
class ExecucaoEmSegundoPlano::Ponte final : public Interacao {
 public:
  explicit Ponte(Interacao& destino) : destino_(destino) {}

  Resposta mensagem(const QString& texto, const QString& titulo, TipoMensagem tipo, Botoes botoes) override {
    Resposta resposta = respostaPadrao(botoes);
    chamarEsperando([&] { resposta = destino_.mensagem(texto, titulo, tipo, botoes); });
    return resposta;
  }
  void aguarde(const QString& texto) override {
    enfileirar([this, texto] { destino_.aguarde(texto); });
  }
  void status(const QString& texto) override {
    enfileirar([this, texto] { destino_.status(texto); });
  }
  void progresso(Barra barra, int posicao, int maximo) override {
    enfileirar([this, barra, posicao, maximo] { destino_.progresso(barra, posicao, maximo); });
  }
  // The caller's thread runs its own loop: nothing waits for the run to let events through.
  void processarEventos() override {}
  bool cancelado() const override { return fechada_.load() || destino_.cancelado(); }
  QThread* thread() const { return receptor_.thread(); }

  // On the run's thread: `acao` on the caller's thread; returns once it ran (its exception
  // raised here) or the bridge was closed.
  void chamarEsperando(const std::function<void()>& acao) {
    if (fechada_.load()) return;
    struct Estado {
      bool pronto = false;
      std::exception_ptr erro;
    };
    auto estado = std::make_shared<Estado>();
    QMetaObject::invokeMethod(
        &receptor_,
        [this, estado, &acao] {
          std::exception_ptr erro;
          // Closed meanwhile: the run has stopped waiting and `acao` may be gone.
          if (!fechada_.load()) {
            try {
              acao();
            } catch (...) {
              erro = std::current_exception();
            }
          }
          QMutexLocker trava(&mutex_);
          estado->pronto = true;
          estado->erro = erro;
          resposta_.wakeAll();
        },
        Qt::QueuedConnection);
    QMutexLocker trava(&mutex_);
    while (!estado->pronto && !fechada_.load()) resposta_.wait(&mutex_);
    if (estado->pronto && estado->erro) std::rethrow_exception(estado->erro);
  }

  // On the caller's thread: nothing more reaches `destino_`; a call being waited for
  // returns at once and the run is asked to stop.
  void fechar() {
    QMutexLocker trava(&mutex_);
    fechada_.store(true);
    resposta_.wakeAll();
  }

 private:
  void enfileirar(std::function<void()> acao) {
    QMetaObject::invokeMethod(
        &receptor_,
        [this, acao = std::move(acao)] {
          if (!fechada_.load()) acao();
        },
        Qt::QueuedConnection);
  }

  Interacao& destino_;
  QObject receptor_;  // lives on the caller's thread; queued calls die with it
  std::atomic<bool> fechada_{false};
  QMutex mutex_;
  QWaitCondition resposta_;
};

ExecucaoEmSegundoPlano::ExecucaoEmSegundoPlano(Interacao& destino, Tdm* dm)
    : ponte_(std::make_unique<Ponte>(destino)), dm_(dm) {}

ExecucaoEmSegundoPlano::~ExecucaoEmSegundoPlano() = default;

bool ExecucaoEmSegundoPlano::emAndamento() { return execucoesEmAndamento > 0; }

void ExecucaoEmSegundoPlano::naThreadDaTela(const std::function<void()>& acao) {
  if (QThread::currentThread() == ponte_->thread())
    acao();
  else
    ponte_->chamarEsperando(acao);
}

void ExecucaoEmSegundoPlano::executar(const std::function<void()>& operacao) {
  // What the run's attachment needs, read here: the data module belongs to this thread.
  QString banco;
  Credenciais credenciais;
  int tempoLimite = kTempoLimiteConexaoPadrao;
  if (dm_) {
    banco = dm_->Conexao().textoBanco();
    credenciais = dm_->credenciais();
    tempoLimite = dm_->tempoLimiteConexao();
  }

  std::exception_ptr erro;
  std::unique_ptr<QThread> thread(QThread::create([&] {
    definirInteracaoDaThread(ponte_.get());
    try {
      std::optional<ConexaoFB> propria;
      std::optional<ConexaoDaThread> daThread;
      if (dm_) {
        propria.emplace();
        propria->definirBanco(banco);
        propria->definirCredenciais(credenciais);
        propria->definirTempoLimite(tempoLimite);
        propria->abrir();
        daThread.emplace(*dm_, *propria);
      }
      operacao();
    } catch (...) {
      erro = std::current_exception();
    }
    definirInteracaoDaThread(nullptr);
  }));

  // However this ends (an exception out of an event handler included), the thread is
  // stopped and waited for before anything it uses goes away.
  struct Fim {
    Ponte& ponte;
    QThread& thread;
    ~Fim() {
      if (!thread.isFinished()) {
        if (thread.isRunning()) ponte.fechar();
        thread.wait();
      }
      --execucoesEmAndamento;
    }
  };
  bool terminou = false;
  QEventLoop laco;
  QObject::connect(thread.get(), &QThread::finished, &laco, [&] {
    terminou = true;
    laco.quit();
  });
  ++execucoesEmAndamento;
  Fim fim{*ponte_, *thread};
  // A Cancel also reaches a database call that keeps waiting (VigiaChamadasFB).
  limparPedidoParada();
  QTimer vigiaCancelar;
  QObject::connect(&vigiaCancelar, &QTimer::timeout, &laco, [this] {
    if (ponte_->cancelado()) avisarPedidoParada();
  });
  vigiaCancelar.start(200);
  thread->start();
  laco.exec();
  // The loop quit before the run ended: the application is ending.
  if (!terminou) {
    ponte_->fechar();
    avisarPedidoParada();
  }
  thread->wait();
  vigiaCancelar.stop();
  limparPedidoParada();
  if (erro) std::rethrow_exception(erro);
}

}  // namespace mavik
