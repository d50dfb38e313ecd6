#pragma once
// The accounting control number (SEQ_SAGRES) of a month's ledger entries: every entry of
// one sequence group (unit type, IE, date, event, key, account group) gets the same
// number, counting on from the highest of the last month numbered before (a month
// without entries in between is passed over; one whose entries were never numbered
// must be numbered first); then the journal is locked up to the month's last day. All
// or nothing: the numbers and the lock change in one transaction.

#include <QDate>
#include <QHash>
#include <QString>
#include <functional>
#include <optional>

namespace mavik {

class ConexaoFB;

// The unit type of an entity ("01".."14"), from its name and TIPO; empty when it has none
// (type 3, 10, unknown or missing): its entries are never numbered.
QString TipoUnidade(const QString& nome, std::optional<int> tipo);

// "01 - JANEIRO" ... "12 - DEZEMBRO".
QString NomeMesSequencia(int mes);

// What a renumbering is about to do, once every check has passed.
struct ResumoSequencia {
  int mes = 0;
  int exercicio = 0;
  QString escopo;       // "Entidade: 1 - NOME" or "Grupo de Entidade: 10 - DESCRIÇÃO"
  int lancamentos = 0;  // entries of the month that receive a number
  int grupos = 0;       // numbers given
  int primeiro = 0;     // the first number (when grupos > 0)
  QDate travaDiario;    // the journal is locked up to this day
};

// The question asked before a renumbering: month, scope, what it numbers and locks.
QString textoPerguntaSequencia(const ResumoSequencia& resumo);

struct PedidoSequencia {
  int mes = 0;        // 1..12; 0 = not chosen
  QString geraPor;    // kPorEntidade or kPorGrupo
  QString codigo;     // the entity or group code as typed
  int exercicio = 0;  // exercise year (CADCLI.MEXER): the lock's year
  // Asked once the checks have passed, before anything changes (the screen asks the
  // person; the command line, being the explicit request, sets none). False: nothing is
  // numbered nor locked.
  std::function<bool(const ResumoSequencia&)> confirmar = nullptr;
};

enum class ResultadoSequencia {
  Concluida,    // numbered and locked: the module ends
  SemMes,       // refused: focus the month list
  SemEntidade,  // refused: focus the entity field
  SemGrupo,     // refused: focus the group field
  Recusada,     // refused by the data (group without members, ledger not posted, locked)
  Cancelada,    // stopped by the person: nothing changed
  Desistida,    // the question was declined: nothing changed
};

class SequenciaContabil {
 public:
  explicit SequenciaContabil(ConexaoFB& conexao);

  // Validates, checks the locks and renumbers; every refusal shows its message through
  // the interaction port and changes nothing. Database errors are raised after the
  // rollback (numbers and lock as they were; the session log switched on again).
  ResultadoSequencia executar(const PedidoSequencia& pedido);

  // After executar(): groups numbered, first and last number given (0 when none).
  int grupos() const { return grupos_; }
  int primeiro() const { return primeiro_; }
  int ultimo() const { return ultimo_; }
  // Entries that received a number, and the journal's lock date after the renumbering.
  int lancamentos() const { return lancamentos_; }
  QDate travaDiario() const { return travaDiario_; }

  static QString mensagemSucesso();
  // The success message with how many entries were numbered and the new lock date.
  static QString mensagemConclusao(int lancamentos, const QDate& travaDiario);

 private:
  struct MesesAnteriores {
    int ultimoNumerado = 0;  // the last month before with numbered entries; 0: none
    int pendente = 0;        // the first month after it whose entries have no number; 0: none
  };
  MesesAnteriores mesesAnteriores(int mes, const QString& escopo, const QHash<int, QString>& tipoDaEntidade);

  ConexaoFB& conexao_;
  int grupos_ = 0;
  int primeiro_ = 0;
  int ultimo_ = 0;
  int lancamentos_ = 0;
  QDate travaDiario_;
};

}  // namespace mavik
