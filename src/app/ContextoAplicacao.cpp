#include "app/ContextoAplicacao.h"

namespace mavik {
namespace {

std::array<FabricaModulo, 3>& fabricas() {
  static std::array<FabricaModulo, 3> f;
  return f;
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
  for (size_t i = 0; i < modulos_.size(); ++i)
    modulos_[i] = fabricas()[i] ? fabricas()[i](*this) : std::make_unique<ModuloDados>();
}

ContextoAplicacao::~ContextoAplicacao() {
  // The reverse order of creation: the later modules use the connections of the first.
  for (auto it = modulos_.rbegin(); it != modulos_.rend(); ++it) it->reset();
  dmFD_.reset();
  dmImg_.reset();
  dm_.reset();
}

}  // namespace mavik
