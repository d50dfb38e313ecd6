#pragma once
// The application's data modules, created in their fixed order and alive until the
// process ends: Tdm, TDMImg, TDmFD, TdmGeralMAVIK, TdmLicitacon, TdmPAD. The last three
// are built by factories that their own subsystems register (until then an empty holder
// stands in), so this file does not depend on them.

#include "app/configuracao/ConfiguracaoKlov.h"
#include "app/configuracao/Credenciais.h"
#include "app/banco/TDmFD.h"
#include "app/banco/Tdm.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>

namespace mavik {

class ContextoAplicacao;

// Base of the data modules created by a registered factory.
class ModuloDados {
 public:
  virtual ~ModuloDados() = default;
};

// Image lists only (the desktop module keeps its icons in Qt resources).
class TDMImg : public ModuloDados {};

enum class Modulo { GeralMAVIK, Licitacon, PAD };

using FabricaModulo = std::function<std::unique_ptr<ModuloDados>(ContextoAplicacao&)>;

class ContextoAplicacao {
 public:
  // Creates the six modules in order. Raises PedidoFinalizacao when a start-up check
  // fails (its message has been shown).
  ContextoAplicacao(std::unique_ptr<ConfiguracaoKlov> configuracao, const Credenciais& credenciais);
  ~ContextoAplicacao();

  // Registers the factory of a module; call before creating the context.
  static void registrarModulo(Modulo modulo, FabricaModulo fabrica);

  ConfiguracaoKlov& configuracao() { return *configuracao_; }
  Tdm& dm() { return *dm_; }
  TDMImg& dmImg() { return *dmImg_; }
  TDmFD& dmFD() { return *dmFD_; }
  ModuloDados& modulo(Modulo m) { return *modulos_[static_cast<size_t>(m)]; }
  template <class T>
  T* moduloComo(Modulo m) {
    return dynamic_cast<T*>(modulos_[static_cast<size_t>(m)].get());
  }

 private:
  std::unique_ptr<ConfiguracaoKlov> configuracao_;
  std::unique_ptr<Tdm> dm_;
  std::unique_ptr<TDMImg> dmImg_;
  std::unique_ptr<TDmFD> dmFD_;
  std::array<std::unique_ptr<ModuloDados>, 3> modulos_;
};

}  // namespace mavik
