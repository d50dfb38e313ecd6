#pragma once
// What the person chose for a PAD run (on the screen or on the command line) and the
// database checks of the validation that runs before it (TdmPAD::TEM_ERRO).

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace mavik {

class ConexaoFB;
struct ContextoPAD;

struct SelecaoPAD {
  int mes = 0;          // 1..12; 0 = no month chosen
  QString geraPor;      // kPorEntidade or kPorGrupo
  QString codEntidade;  // as typed
  QString codGrupo;
  QSet<QString> marcados;  // ticked items of the file list, by name (upper case)
  QString pastaAnterior;   // the previous year's transmitted files, as typed

  bool marcado(const QString& item) const { return marcados.contains(item.toUpper()); }
};

// A liquidation that carries more than one fiscal note.
struct LiquidacaoNotasDuplicadas {
  QString NEMPG;
  QString NUMSUB;
};

// The first liquidation up to ctx.sDtFim, within ctx.FILTRO_EMPRESA (on the budget
// record), of a budgetary line (or an extra-budgetary one of the previous-year unpaid
// commitments, BALCO 3211/3212), not a reinforcement, with a non-zero amount, that has
// more than one NOTA row.
std::optional<LiquidacaoNotasDuplicadas> liquidacaoComNotasDuplicadas(ConexaoFB& conexao,
                                                                      const ContextoPAD& ctx);

// CHECA_SEQ_SAGRES: true when ledger entries of kinds 2 to 34 up to ctx.sDtFim, within
// ctx.FILTRO_EMPRESA, lack their accounting sequence.
bool CHECA_SEQ_SAGRES(ConexaoFB& conexao, const ContextoPAD& ctx);
// The months ("MM/AAAA", in order) of those entries.
QStringList mesesSemSequencia(ConexaoFB& conexao, const ContextoPAD& ctx);

}  // namespace mavik
