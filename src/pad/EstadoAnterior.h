#pragma once
// Where the PAD run takes last year's figures from, and which import controls the PAD
// screen shows: one rule for the screen (activation, F7, F8, an entity or group
// entered) and for the command line, which runs as a screen just opened on its choice.
//
// ImpArqAntTabela true: the writers read the imported previous-year tables and no
// previous-year folder is required; false: they read the folder's files.

#include <QString>
#include <array>
#include <optional>

namespace mavik {

class ConexaoFB;

// The twelve counts of GetQtdeRegistrosAnt for one owner, in its order.
struct QuantidadesAnterior {
  enum Tabela {
    BREC_ANT,
    REC_ANT,
    BRUB_ANT,
    BVER_ANT,
    BVMOVANT,
    FUNCAO,
    ORGAO,
    PROGRAMA,
    PROJATIV,
    RUBRICA,
    SUBFUNCAO,
    UNIORCAM,
    kTabelas
  };
  std::array<int, kTabelas> qtde{};

  int operator[](Tabela t) const { return qtde[static_cast<size_t>(t)]; }
  // BREC_ANT, REC_ANT, BVER_ANT and BVMOVANT all empty: figures come from the folder.
  bool HabilitaArqAuxMovAnt() const;
  // The seven auxiliary tables all empty: the auxiliary import is offered.
  bool HabilitaArqAuxCadAnt() const;
  // The five previous-year tables all empty.
  bool anteriorVazio() const;
};

// The table counted at `t` (MAVIK_BREC_ANT ... MAVIK_UNIORCAM).
QString tabelaContada(QuantidadesAnterior::Tabela t);

// The counts of the owner ("E"/"G", code), each restricted by the table's own type and
// owner columns.
QuantidadesAnterior GetQtdeRegistrosAnt(ConexaoFB& conexao, const QString& tipo, int codigo);

enum class TeclaAnterior {
  F7,            // pressed: figures from the tables, the import controls shown
  F7Automatico,  // sent by the screen itself on activation in the new mode: controls hidden
  F8,            // figures from the folder, controls hidden
};

struct EstadoAnterior {
  bool modoNovo = false;                           // FORMA_IMPORTA_ARQAUX is "N"
  bool ImpArqAntTabela = false;                    // the writers read the tables
  bool controlesVisiveis = false;                  // folder box, import buttons, counts, "Limpar ..."
  std::optional<QuantidadesAnterior> quantidades;  // of the choice, once one is entered

  // The previous-year folder box: shown with the controls and whenever the figures are
  // read from it (it must be filled then).
  bool pastaVisivel() const { return controlesVisiveis || !ImpArqAntTabela; }
  // "Arquivos Auxiliares": with the controls, while the choice's seven auxiliary tables
  // are empty.
  bool botaoAuxiliaresVisivel() const;
  // The new mode's notice when nothing was imported for the choice, with where to import
  // (F7 while the controls are hidden); empty otherwise.
  QString aviso() const;
};

// The screen activated: F7 (automatic) in the new mode, F8 otherwise.
EstadoAnterior ativarTelaAnterior(const QString& formaImportaArqAux);
EstadoAnterior aplicarTecla(EstadoAnterior estado, TeclaAnterior tecla);
// An entity or group entered (or its counts refreshed after an import or a deletion):
// in the new mode the figures come from the tables exactly when some were imported.
EstadoAnterior aoEscolherDono(EstadoAnterior estado, const QuantidadesAnterior& quantidades);

}  // namespace mavik
