/*
 * Keeps the rows of one SELECT in memory, each with its loaded and its current values, so that
 * edits can be written later as the smallest statements needed. abrir() fills the column layout
 * and the rows; definirValor(), inserir() and excluir() then only change memory and row states.
 * aplicar() turns those states into statements but leaves them as they are, because the caller's
 * transaction may still roll back. After it, the caller calls confirmarAplicadas() once the commit
 * is done, or cancelarPendencias() to return to the loaded values.
 */
#include "app/banco/TabelaEditavel.h"

#include "app/banco/ConexaoFB.h"
#include "app/erros/Erros.h"
#include "app/erros/ErrosDados.h"

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlQuery>

namespace mavik {
namespace {

// Digits and "$" are accepted after the first character, so ITEM_2 passes, while "A B", "A;B", a
// quoted name or an empty text does not.
bool nomeValido(const QString& nome) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
  return re.match(nome).hasMatch();
}

// Text made only of spaces counts as empty; a number 0 does not.
bool vazio(const QVariant& v) {
  return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

}  // namespace

// Returns the name in its own case, since only the comparison is upper-cased: from DB, PK_AD_REQ,
// pk_item the answer is "pk_item".
QString colunaChaveDe(const QStringList& colunas) {
  for (const QString& c : colunas) {
    const QString u = c.toUpper();
    if (u.startsWith(QStringLiteral("PK_")) && u != QStringLiteral("PK_AD_REQ") &&
        u != QStringLiteral("PK_ORIGEM"))
      return c;
  }
  return {};
}

// nome_ falls back to tabela_, which works because tabela_ is declared, and so initialized, before
// it.
TabelaEditavel::TabelaEditavel(ConexaoFB& conexao, const QString& tabela, const QString& nome)
    : conexao_(conexao), tabela_(tabela.trimmed().toUpper()), nome_(nome.isEmpty() ? tabela_ : nome) {
  // The table name is written into the statements: only a plain name is accepted.
  if (!nomeValido(tabela_)) throw ErroMavik(QStringLiteral("Nome de tabela inválido: ") + tabela);
}

void TabelaEditavel::abrir(const QString& restricao, const QVariantList& parametros) {
  // Closing first means that a SELECT that fails leaves the table closed and empty, not half old
  // and half new; aberta_ is set only after the last row is in.
  fechar();
  QSqlQuery q = conexao_.consultar(QStringLiteral("SELECT * FROM ") + tabela_ + restricao, parametros);
  registro_ = q.record();
  QStringList nomes;
  for (int i = 0; i < registro_.count(); ++i) {
    const QSqlField f = registro_.field(i);
    nomes << f.name();
    // numericoExato_ runs parallel to the columns of registro_, so expressaoValor() can use the
    // same index.
    numericoExato_ << (f.metaType().id() == QMetaType::Double && f.precision() > 0);
  }
  colunaChave_ = colunaChaveDe(nomes);
  indiceChave_ = colunaChave_.isEmpty() ? -1 : registro_.indexOf(colunaChave_);
  indiceSeletor_ = -1;
  for (int i = 0; i < nomes.size(); ++i)
    if (nomes[i].toUpper() == QStringLiteral("DB")) {
      indiceSeletor_ = i;
      colunaSeletor_ = nomes[i];
      break;
    }
  while (q.next()) {
    Linha l;
    for (int i = 0; i < registro_.count(); ++i) l.original << q.value(i);
    l.atual = l.original;
    linhas_ << l;
  }
  aberta_ = true;
}

void TabelaEditavel::fechar() {
  aberta_ = false;
  registro_.clear();
  numericoExato_.clear();
  colunaChave_.clear();
  colunaSeletor_.clear();
  indiceChave_ = indiceSeletor_ = -1;
  linhas_.clear();
  excluidas_.clear();
}

QStringList TabelaEditavel::colunas() const {
  verificarAberta();
  QStringList nomes;
  for (int i = 0; i < registro_.count(); ++i) nomes << registro_.fieldName(i);
  return nomes;
}

int TabelaEditavel::quantidade() const {
  verificarAberta();
  return static_cast<int>(linhas_.size());
}

void TabelaEditavel::verificarAberta() const {
  if (!aberta_) conjuntoFechado();
}

void TabelaEditavel::verificarLinha(int linha) const {
  verificarAberta();
  if (linha < 0 || linha >= linhas_.size())
    throw ErroInterno(QStringLiteral("%1: linha %2 inexistente").arg(nome_).arg(linha));
}

int TabelaEditavel::indiceColuna(const QString& coluna) const {
  verificarAberta();
  const int i = registro_.indexOf(coluna);
  if (i < 0) campoNaoEncontrado(coluna, nome_);
  return i;
}

// The column is checked before the row, so when both are wrong the error names the column.
QVariant TabelaEditavel::valor(int linha, const QString& coluna) const {
  const int c = indiceColuna(coluna);
  verificarLinha(linha);
  return linhas_[linha].atual[c];
}

QVariant TabelaEditavel::valorObrigatorio(int linha, const QString& coluna) const {
  const QVariant v = valor(linha, coluna);
  if (vazio(v)) campoObrigatorio(registro_.fieldName(indiceColuna(coluna)));
  return v;
}

void TabelaEditavel::definirValor(int linha, const QString& coluna, const QVariant& valor) {
  const int c = indiceColuna(coluna);
  verificarLinha(linha);
  Linha& l = linhas_[linha];
  l.atual[c] = valor;
  // An inserted row stays Inserida when edited: it has no original values, so it must go out as an
  // INSERT and never as an UPDATE.
  if (l.estado == Estado::Inalterada) l.estado = Estado::Alterada;
}

int TabelaEditavel::inserir() {
  verificarAberta();
  Linha l;
  for (int i = 0; i < registro_.count(); ++i) l.atual << QVariant();
  if (indiceSeletor_ >= 0 && seletorDB_) l.atual[indiceSeletor_] = *seletorDB_;
  if (indiceChave_ >= 0) {
    // Provisional keys are negative and never repeat one already held; the database
    // gives the final key when the row is applied.
    qint64 menor = 0;
    // Deleted rows are searched too, as they return if the changes are cancelled. With keys 5 and
    // 9 the new key is -1, because the search starts from 0; with -1 also held, it is -2.
    for (const QList<Linha>* lista : {&linhas_, &excluidas_})
      for (const Linha& x : *lista) {
        const QVariant& k = x.atual[indiceChave_];
        if (!k.isNull()) menor = qMin(menor, k.toLongLong());
      }
    l.atual[indiceChave_] = menor - 1;
  }
  l.estado = Estado::Inserida;
  linhas_ << l;
  return static_cast<int>(linhas_.size() - 1);
}

void TabelaEditavel::excluir(int linha) {
  verificarLinha(linha);
  // The rows after this one move down by one index: after excluir(2), the former row 3 is row 2.
  // The removed row keeps its original values, which the DELETE needs to find it.
  Linha l = linhas_.takeAt(linha);
  // A row never applied just disappears.
  if (l.estado != Estado::Inserida) excluidas_ << l;
}

int TabelaEditavel::pendencias() const {
  if (!aberta_) return 0;
  int n = static_cast<int>(excluidas_.size());
  for (const Linha& l : linhas_)
    if (l.estado != Estado::Inalterada) ++n;
  return n;
}

QString TabelaEditavel::expressaoValor(int coluna) const {
  // Exact numerics travel as text and are converted by the server, never through double.
  return numericoExato_[coluna] ? QStringLiteral("CAST(? AS VARCHAR(40))") : QStringLiteral("?");
}

// Appends its values to `valores` in the order of its "?" marks, so it must be called after the
// values that come earlier in the statement. The original key is used, not the current one, so a
// row whose key was edited is still found.
QString TabelaEditavel::condicaoOriginal(const Linha& l, QVariantList& valores) const {
  if (indiceChave_ >= 0) {
    valores << l.original[indiceChave_];
    return colunaChave_ + QStringLiteral(" = ?");
  }
  // No key column: every column that can be compared must still hold its loaded value.
  QStringList partes;
  for (int i = 0; i < registro_.count(); ++i) {
    if (registro_.field(i).metaType().id() == QMetaType::QByteArray) continue;  // blobs cannot be compared
    const QString nome = registro_.fieldName(i);
    // In SQL "column = NULL" is never true, so a null needs IS NULL, which binds no value.
    if (l.original[i].isNull()) {
      partes << nome + QStringLiteral(" IS NULL");
    } else {
      partes << nome + QStringLiteral(" = ") + expressaoValor(i);
      valores << l.original[i];
    }
  }
  return partes.join(QStringLiteral(" AND "));
}

void TabelaEditavel::aplicarExclusao(const Linha& l) {
  QVariantList valores;
  const QString onde = condicaoOriginal(l, valores);
  QSqlQuery q = conexao_.consultar(
      QStringLiteral("DELETE FROM ") + tabela_ + QStringLiteral(" WHERE ") + onde, valores);
  // No row affected means that none matches the original key or values any more, for example
  // because another user changed or deleted it.
  if (q.numRowsAffected() == 0) registroAlterado();
}

void TabelaEditavel::aplicarAlteracao(const Linha& l) {
  QStringList atribuicoes;
  QVariantList valores;
  for (int i = 0; i < registro_.count(); ++i) {
    // The null flags are compared as well because a null can compare equal to an empty string or a
    // zero, and that edit would be lost.
    if (l.atual[i] == l.original[i] && l.atual[i].isNull() == l.original[i].isNull()) continue;
    atribuicoes << registro_.fieldName(i) + QStringLiteral(" = ") + expressaoValor(i);
    valores << l.atual[i];
  }
  // A row set back to its loaded values is still Alterada, but there is nothing to send.
  if (atribuicoes.isEmpty()) return;
  const QString onde = condicaoOriginal(l, valores);
  QSqlQuery q =
      conexao_.consultar(QStringLiteral("UPDATE ") + tabela_ + QStringLiteral(" SET ") +
                             atribuicoes.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + onde,
                         valores);
  if (q.numRowsAffected() == 0) registroAlterado();
}

void TabelaEditavel::aplicarInclusao(Linha& l) {
  QStringList nomes, marcas;
  QVariantList valores;
  for (int i = 0; i < registro_.count(); ++i) {
    // Null columns are left out so that the table's defaults apply.
    if (l.atual[i].isNull()) continue;
    nomes << registro_.fieldName(i);
    marcas << expressaoValor(i);
    valores << l.atual[i];
  }
  QString sql = QStringLiteral("INSERT INTO ") + tabela_;
  sql += nomes.isEmpty()
             ? QStringLiteral(" DEFAULT VALUES")
             : QStringLiteral(" (") + nomes.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                   marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
  // RETURNING brings back the key the row really has, which may differ from the provisional one
  // sent in the INSERT. It is held in chaveDoBanco until the commit is confirmed.
  if (indiceChave_ >= 0) sql += QStringLiteral(" RETURNING ") + colunaChave_;
  QSqlQuery q = conexao_.consultar(sql, valores);
  l.chaveDoBanco = (indiceChave_ >= 0 && q.next()) ? q.value(0) : QVariant();
}

int TabelaEditavel::aplicar(int maxErros) {
  verificarAberta();
  int erros = 0;
  // Once the limit is passed the remaining steps return without running. With maxErros 0 the first
  // error stops the run, with 2 the third does. Only ErroMavik is counted; an exception of another
  // type leaves aplicar().
  auto executar = [&](auto&& passo) {
    if (maxErros >= 0 && erros > maxErros) return;
    try {
      passo();
    } catch (const ErroMavik& e) {
      ++erros;
      if (aoErroAplicar) aoErroAplicar(e.mensagem());
    }
  };
  // Deletes go first so that a unique value they free can be taken by an edit or an insert of the
  // same run.
  for (const Linha& l : excluidas_) executar([&] { aplicarExclusao(l); });
  for (const Linha& l : linhas_)
    if (l.estado == Estado::Alterada) executar([&] { aplicarAlteracao(l); });
  for (Linha& l : linhas_)
    if (l.estado == Estado::Inserida) executar([&] { aplicarInclusao(l); });
  return erros;
}

void TabelaEditavel::cancelarPendencias() {
  if (!aberta_) return;
  QList<Linha> restantes;
  for (Linha& l : linhas_) {
    if (l.estado == Estado::Inserida) continue;
    l.atual = l.original;
    l.estado = Estado::Inalterada;
    restantes << l;
  }
  // Restored rows go to the end, not to their former positions, so row indexes held from before
  // are no longer valid.
  for (Linha& l : excluidas_) {
    l.atual = l.original;
    l.estado = Estado::Inalterada;
    restantes << l;
  }
  linhas_ = restantes;
  excluidas_.clear();
}

void TabelaEditavel::confirmarAplicadas() {
  if (!aberta_) return;
  for (Linha& l : linhas_) {
    // A row inserted with key -1 that the database stored as 1057 becomes 1057 here, before the
    // copy to `original`; later edits and deletes then look for 1057.
    if (l.estado == Estado::Inserida && indiceChave_ >= 0 && !l.chaveDoBanco.isNull())
      l.atual[indiceChave_] = l.chaveDoBanco;
    l.chaveDoBanco = QVariant();
    l.original = l.atual;
    l.estado = Estado::Inalterada;
  }
  excluidas_.clear();
}

}  // namespace mavik
