/*
 * Builds the data modules on top of the configuration and, while the context lives, points the
 * process-wide error handler, database-error checks and session log at its connections. Factories
 * wait in a static table indexed by Modulo; the constructor runs them after the connection modules
 * exist. Destruction first detaches the global hooks, then releases the modules.
 */
#include "app/ContextoAplicacao.h"

#include "app/UsuarioSuite.h"
#include "app/banco/LogDB.h"
#include "app/erros/AppException.h"
#include "app/erros/MensagemErroBanco.h"

namespace mavik {
namespace {

// A function-local static is built on first use, so a registration made during another file's
// static initialisation finds the table ready.
std::array<FabricaModulo, 3>& fabricas() {
  static std::array<FabricaModulo, 3> f;
  return f;
}

// The error handler, the database-error checks and the session log reach the
// connections of this context while it lives.
void ligarTratamentoDeErros(ConfiguracaoKlov& configuracao, Tdm& dm, TDmFD& dmFD) {
  // The lambdas hold references to the context's modules, not copies, so these hooks must be
  // cleared before the modules are destroyed.
  TfrmAppException::instancia().definirAmbiente(
      ambienteDaConexao([&dm]() -> ConexaoFB* { return &dm.Conexao(); },
                        [&dm] {
                          dm.Conexao().fechar();
                          dm.abrirConexao();
                        }));

  definirVerificacaoErroBanco(
      {[&configuracao, &dm] {
         // The check gets a new connection of its own, with the credentials and timeout of dm; for
         // Ano 2025 the file name is KLOV2025.FDB, in the folder configured for type B.
         auto c = std::make_unique<ConexaoFB>();
         c->definirCredenciais(dm.credenciais());
         c->definirTempoLimite(dm.tempoLimiteConexao());
         c->definirBanco(configuracao.CaminhoPorTipo(QStringLiteral("B")) + QStringLiteral("KLOV") +
                         configuracao.valor(QStringLiteral("Ano")) + QStringLiteral(".FDB"));
         return c;
       },
       [&dm] { return dm.cadCli().FiltraDB(QStringLiteral("A"), QStringLiteral("AND")); }});

  FontesLogDB fontes = fontesLogDBPadrao();
  fontes.tipoConexao = [&configuracao] { return configuracao.valor(QStringLiteral("Tipo")); };
  definirFontesLogDB(fontes);
  dmFD.aoConectar = [](ConexaoFB& conexao) { iniciarLogAposConexao(conexao, usuarioSuite().nome); };
}

void desligarTratamentoDeErros() {
  TfrmAppException::instancia().definirAmbiente({});
  definirVerificacaoErroBanco({});
  definirFontesLogDB(fontesLogDBPadrao());
}

}  // namespace

void ContextoAplicacao::registrarModulo(Modulo modulo, FabricaModulo fabrica) {
  fabricas()[static_cast<size_t>(modulo)] = std::move(fabrica);
}

ContextoAplicacao::ContextoAplicacao(std::unique_ptr<ConfiguracaoKlov> configuracao,
                                     const Credenciais& credenciais)
    : configuracao_(std::move(configuracao)) {
  dm_ = std::make_unique<Tdm>(*configuracao_, credenciais);
  dmImg_ = std::make_unique<TDMImg>();
  dmFD_ = std::make_unique<TDmFD>(*dm_);
  ligarTratamentoDeErros(*configuracao_, *dm_, *dmFD_);
  // A factory receives a context still under construction: dm and dmFD are usable, but the Modulo
  // slots after its own are still null, so it must not call modulo() on them.
  for (size_t i = 0; i < modulos_.size(); ++i)
    modulos_[i] = fabricas()[i] ? fabricas()[i](*this) : std::make_unique<ModuloDados>();
}

ContextoAplicacao::~ContextoAplicacao() {
  // Must come first: the hooks refer to dm_ and the configuration.
  desligarTratamentoDeErros();
  // The reverse order of creation: the later modules use the connections of the first.
  for (auto it = modulos_.rbegin(); it != modulos_.rend(); ++it) it->reset();
  dmFD_.reset();
  dmImg_.reset();
  dm_.reset();
}

}  // namespace mavik
