#include "app/banco/VigiaChamadasFB.h"

#include "app/Cancelamento.h"
#include "app/banco/AnexacaoFB.h"
#include "app/erros/Erros.h"

#include <ibase.h>

#include <QHash>
#include <QMultiHash>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace mavik {
namespace {

using Relogio = std::chrono::steady_clock;

// How long a call may go on after a stop request: a database that answers returns from
// each call far sooner, so the run still completes the file it is writing.
constexpr auto kFolgaParada = std::chrono::seconds(2);
// How long the server has to take a cancel before its connections are given up.
constexpr auto kFolgaCancelamento = std::chrono::seconds(2);
constexpr auto kIntervalo = std::chrono::milliseconds(100);

enum class Motivo : int { Nenhum, Parada, TempoLimite };

std::atomic<bool> paradaPedida{false};
std::atomic<int> limiteSegundos{kTempoLimiteRespostaPadrao};
// The reason of the latest cancel sent: a server may deliver it to the call after.
std::atomic<Motivo> ultimoMotivo{Motivo::Nenhum};

long long agoraNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Relogio::now().time_since_epoch()).count();
}

void cancelar(isc_db_handle handle, int opcao) {
  ISC_STATUS_ARRAY status{};
  fb_cancel_operation(status, &handle,
                      static_cast<ISC_USHORT>(opcao));  // a failure leaves the call as it was
}

}  // namespace

// The call in progress on one thread: written by that thread, read by the watch.
struct ChamadaFB::Posto {
  std::atomic<unsigned int> handle{0};
  std::atomic<int> servidor{0};
  std::atomic<long long> inicio{0};  // 0: no call
  std::atomic<unsigned long long> sequencia{0};
  // Written by the watch: the call it cancelled, and why.
  std::atomic<unsigned long long> cancelada{0};
  std::atomic<Motivo> motivo{Motivo::Nenhum};
  // The watch's own: when it sent the cancel.
  long long cancelamento = 0;
  // The thread's own: the number of its latest call (never reused).
  unsigned long long ultima = 0;
};

namespace {

// The watch: the threads' calls, the open attachments by server and the servers given up.
class Vigia {
 public:
  static Vigia& instancia() {
    static Vigia vigia;
    return vigia;
  }

  void registrar(ChamadaFB::Posto* p) {
    std::lock_guard trava(mutex_);
    postos_.push_back(p);
    if (!thread_.joinable()) thread_ = std::thread([this] { laco(); });
  }
  void retirar(ChamadaFB::Posto* p) {
    std::lock_guard trava(mutex_);
    std::erase(postos_, p);
  }
  int servidor(const QString& nome) {
    if (nome.isEmpty()) return 0;
    std::lock_guard trava(mutex_);
    qsizetype i = servidores_.indexOf(nome);
    if (i < 0) {
      servidores_ << nome;
      i = servidores_.size() - 1;
    }
    return int(i) + 1;
  }
  void registrarAnexacao(isc_db_handle handle, int servidor) {
    if (servidor == 0) return;
    std::lock_guard trava(mutex_);
    anexacoes_.insert(servidor, handle);
  }
  void retirarAnexacao(isc_db_handle handle) {
    std::lock_guard trava(mutex_);
    for (auto i = anexacoes_.begin(); i != anexacoes_.end();)
      i = i.value() == handle ? anexacoes_.erase(i) : std::next(i);
  }
  void servidorRespondeu(int servidor) {
    std::lock_guard trava(mutex_);
    abandonados_.remove(servidor);
  }
  Motivo motivoDoServidor(int servidor) {
    std::lock_guard trava(mutex_);
    return abandonados_.value(servidor, Motivo::Nenhum);
  }

 private:
  Vigia() = default;
  ~Vigia() {
    {
      std::lock_guard trava(mutex_);
      fim_ = true;
    }
    sinal_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  struct Acao {
    isc_db_handle handle;
    int opcao;
  };

  void laco() {
    std::unique_lock trava(mutex_);
    long long momentoParada = 0;
    while (!fim_) {
      sinal_.wait_for(trava, kIntervalo);
      const long long agora = agoraNs();
      if (!paradaPedida.load())
        momentoParada = 0;
      else if (momentoParada == 0)
        momentoParada = agora;
      const long long limite = limiteSegundos.load() * 1'000'000'000LL;
      const long long folgaParada = std::chrono::nanoseconds(kFolgaParada).count();
      const long long folgaCancelamento = std::chrono::nanoseconds(kFolgaCancelamento).count();

      std::vector<Acao> acoes;
      for (ChamadaFB::Posto* p : postos_) {
        const long long inicio = p->inicio.load(std::memory_order_acquire);
        if (inicio == 0) continue;
        const unsigned long long sequencia = p->sequencia.load();
        const isc_db_handle handle = p->handle.load();
        const int servidor = p->servidor.load();
        if (p->inicio.load(std::memory_order_acquire) != inicio) continue;  // another call began meanwhile
        if (p->cancelada.load() != sequencia) {
          Motivo motivo = Motivo::Nenhum;
          if (momentoParada != 0 && agora - std::max(inicio, momentoParada) >= folgaParada)
            motivo = Motivo::Parada;
          else if (limite > 0 && agora - inicio >= limite)
            motivo = Motivo::TempoLimite;
          if (motivo == Motivo::Nenhum) continue;
          p->motivo = motivo;
          p->cancelada = sequencia;
          p->cancelamento = agora;
          ultimoMotivo = motivo;
          acoes.push_back({handle, fb_cancel_raise});
        } else if (servidor != 0 && agora - p->cancelamento >= folgaCancelamento &&
                   !abandonados_.contains(servidor)) {
          // The server did not take the cancel: it is not answering. Every connection to
          // it is closed on our side.
          abandonados_.insert(servidor, p->motivo.load());
          acoes.push_back({handle, fb_cancel_abort});
          for (isc_db_handle h : anexacoes_.values(servidor))
            if (h != handle) acoes.push_back({h, fb_cancel_abort});
        }
      }
      if (acoes.empty()) continue;
      // The library's calls outside the lock: the calls' threads go on meanwhile.
      trava.unlock();
      for (const Acao& a : acoes) cancelar(a.handle, a.opcao);
      trava.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable sinal_;
  std::vector<ChamadaFB::Posto*> postos_;
  QStringList servidores_;
  QMultiHash<int, isc_db_handle> anexacoes_;
  QHash<int, Motivo> abandonados_;
  bool fim_ = false;
  std::thread thread_;
};

// The post of this thread, known to the watch while the thread lives.
struct PostoDaThread {
  ChamadaFB::Posto posto;
  PostoDaThread() { Vigia::instancia().registrar(&posto); }
  ~PostoDaThread() { Vigia::instancia().retirar(&posto); }
};

ChamadaFB::Posto& postoDaThread() {
  thread_local PostoDaThread p;
  return p.posto;
}

// "host/port" of "host/port:path", "host:port" of "inet://host:port/path", "host" of
// "\\host\path"; empty for a local path.
QString nomeServidor(const QString& textoBanco) {
  if (!bancoRemoto(textoBanco)) return {};
  const QString t = textoBanco.trimmed();
  if (const qsizetype protocolo = t.indexOf(QLatin1String("://")); protocolo >= 0)
    return t.mid(protocolo + 3).section(QLatin1Char('/'), 0, 0).toLower();
  if (t.startsWith(QLatin1String("\\\\"))) return t.mid(2).section(QLatin1Char('\\'), 0, 0).toLower();
  const qsizetype fimColchete = t.startsWith(QLatin1Char('[')) ? t.indexOf(QLatin1Char(']')) : 0;
  return t.left(t.indexOf(QLatin1Char(':'), fimColchete)).toLower();
}

}  // namespace

void definirTempoLimiteResposta(int segundos) {
  limiteSegundos = std::clamp(segundos, 0, kTempoLimiteRespostaMaximo);
}
int tempoLimiteResposta() { return limiteSegundos.load(); }

void avisarPedidoParada() noexcept { paradaPedida.store(true); }
void limparPedidoParada() noexcept { paradaPedida.store(false); }

int servidorVigiado(const QString& textoBanco) {
  return Vigia::instancia().servidor(nomeServidor(textoBanco));
}

void servidorRespondeu(int servidor) {
  if (servidor != 0) Vigia::instancia().servidorRespondeu(servidor);
}

void registrarAnexacaoVigiada(unsigned int handle, int servidor) {
  Vigia::instancia().registrarAnexacao(handle, servidor);
}

void retirarAnexacaoVigiada(unsigned int handle) { Vigia::instancia().retirarAnexacao(handle); }

ChamadaFB::ChamadaFB(unsigned int handle, int servidor) : posto_(postoDaThread()), servidor_(servidor) {
  handleAnterior_ = posto_.handle.load();
  servidorAnterior_ = posto_.servidor.load();
  inicioAnterior_ = posto_.inicio.load();
  sequenciaAnterior_ = posto_.sequencia.load();
  // No call is watched while the post changes.
  posto_.inicio.store(0, std::memory_order_release);
  sequencia_ = ++posto_.ultima;
  posto_.sequencia.store(sequencia_, std::memory_order_relaxed);
  posto_.handle.store(handle, std::memory_order_relaxed);
  posto_.servidor.store(servidor, std::memory_order_relaxed);
  posto_.inicio.store(agoraNs(), std::memory_order_release);
}

ChamadaFB::~ChamadaFB() {
  posto_.inicio.store(0, std::memory_order_release);
  if (inicioAnterior_ == 0) return;
  posto_.handle.store(handleAnterior_);
  posto_.servidor.store(servidorAnterior_);
  posto_.sequencia.store(sequenciaAnterior_);
  posto_.inicio.store(inicioAnterior_, std::memory_order_release);
}

void ChamadaFB::lancarSeCanceladaAposSucesso() const {
  if (posto_.cancelada.load(std::memory_order_relaxed) == sequencia_) lancarSeCancelada();
}

void ChamadaFB::lancarSeCancelada(const QString& textoErro) const {
  Motivo motivo = posto_.cancelada.load() == sequencia_ ? posto_.motivo.load() : Motivo::Nenhum;
  if (motivo == Motivo::Nenhum && servidor_ != 0) motivo = Vigia::instancia().motivoDoServidor(servidor_);
  if (motivo == Motivo::Nenhum && textoErro.contains(QLatin1String("cancelled"), Qt::CaseInsensitive))
    motivo = ultimoMotivo.load();
  switch (motivo) {
    case Motivo::Nenhum:
      return;
    case Motivo::Parada:
      throw CanceladoPeloUsuario();
    case Motivo::TempoLimite:
      throw ErroBanco(
          QStringLiteral("O banco de dados não respondeu em %1 segundos e a operação foi interrompida. "
                         "Verifique se o servidor do Firebird e a rede estão funcionando; para consultas "
                         "mais demoradas, aumente TEMPO_LIMITE_RESPOSTA na seção [MAVIK] do KLOV.INI.")
              .arg(limiteSegundos.load()));
  }
}

}  // namespace mavik
