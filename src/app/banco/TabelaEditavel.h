#pragma once
// An editable table in memory: the rows of one table loaded by a SELECT, with inserts,
// edits and deletes kept pending until they are applied (bound INSERT, UPDATE and
// DELETE statements by key) and then confirmed after the commit. The key column is
// the first "PK_" column (not PK_AD_REQ nor PK_ORIGEM); a table without one is
// updated by the original values of all its columns.

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <optional>

namespace mavik {

class ConexaoFB;

class TabelaEditavel {
 public:
  // `tabela` is a plain table name; `nome` names the result set in error texts
  // (defaults to the table name).
  TabelaEditavel(ConexaoFB& conexao, const QString& tabela, const QString& nome = {});

  // Loads "SELECT * FROM <tabela>" followed by `restricao` (" WHERE ... ORDER BY ...",
  // written by the program) with `parametros` bound. Discards pending changes.
  void abrir(const QString& restricao = {}, const QVariantList& parametros = {});
  void fechar();
  bool aberta() const { return aberta_; }

  const QString& tabela() const { return tabela_; }
  const QString& nome() const { return nome_; }
  QStringList colunas() const;
  int quantidade() const;  // rows shown (deleted ones excluded)

  // Values by column name (without regard to case). An unknown column raises
  // "<nome>: Field 'X' not found"; a closed table "Cannot perform this operation on a
  // closed dataset".
  QVariant valor(int linha, const QString& coluna) const;
  // Like valor(), raising "Field 'X' must have a value" when it is null or blank.
  QVariant valorObrigatorio(int linha, const QString& coluna) const;
  void definirValor(int linha, const QString& coluna, const QVariant& valor);
  // A new row at the end: the selector column gets the selector value (when one is
  // set), the key column a provisional key below every key held. Returns its index.
  int inserir();
  void excluir(int linha);

  QString colunaChave() const { return colunaChave_; }
  QString colunaSeletor() const { return colunaSeletor_; }
  // The value new rows receive in the selector column DB (GetDB of the client row).
  void definirSeletorDB(std::optional<int> valor) { seletorDB_ = valor; }

  bool temPendencias() const { return pendencias() > 0; }
  int pendencias() const;

  // Runs every pending change on the connection (in the caller's transaction): deletes,
  // then edits, then inserts. A change that fails counts as one error and goes to the
  // error handler; the run stops once the errors exceed `maxErros` (-1: no limit).
  // Nothing is confirmed here: the changes stay pending until confirmarAplicadas().
  // Returns the number of errors.
  int aplicar(int maxErros = -1);
  // Discards every pending change: the rows are again as loaded.
  void cancelarPendencias();
  // After the commit: the applied changes become the loaded state; inserted rows take
  // the keys the database gave them.
  void confirmarAplicadas();

  // Called with the database's text of each change that fails in aplicar() (the
  // screens pass MensagemErroBanco).
  std::function<void(const QString& erro)> aoErroAplicar;

 private:
  enum class Estado { Inalterada, Alterada, Inserida };
  struct Linha {
    QVariantList original;
    QVariantList atual;
    Estado estado = Estado::Inalterada;
    QVariant chaveDoBanco;  // the key an insert received in the last aplicar()
  };

  int indiceColuna(const QString& coluna) const;
  void verificarAberta() const;
  void verificarLinha(int linha) const;
  QString expressaoValor(int coluna) const;
  QString condicaoOriginal(const Linha& l, QVariantList& valores) const;
  void aplicarExclusao(const Linha& l);
  void aplicarAlteracao(const Linha& l);
  void aplicarInclusao(Linha& l);

  ConexaoFB& conexao_;
  QString tabela_;
  QString nome_;
  bool aberta_ = false;
  QSqlRecord registro_;
  QList<bool> numericoExato_;  // NUMERIC/DECIMAL with decimals: bound as text, exact
  QString colunaChave_;
  int indiceChave_ = -1;
  QString colunaSeletor_;
  int indiceSeletor_ = -1;
  std::optional<int> seletorDB_;
  QList<Linha> linhas_;
  QList<Linha> excluidas_;
};

// The key column of a result by the module's rule: the first column whose upper-cased
// name starts with "PK_", except PK_AD_REQ and PK_ORIGEM; empty when there is none.
QString colunaChaveDe(const QStringList& colunas);

}  // namespace mavik
