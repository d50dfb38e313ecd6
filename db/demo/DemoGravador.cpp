/*
 * Runs registered INSERTs in batches over one connection: the first row opens a transaction and
 * the row that fills the batch commits it, so the next one starts another. registrar() must come
 * before inserir(), and concluir() last, to commit a partly filled batch.
 */
#include "DemoGravador.h"

#include "app/erros/Erros.h"

#include <QSqlError>

namespace mavik::demo {

GravadorLote::GravadorLote(ConexaoFB& conexao, int linhasPorLote)
    : conexao_(conexao), linhasPorLote_(linhasPorLote) {}

GravadorLote::~GravadorLote() {
  if (aberto_) {
    consultas_.clear();
    conexao_.desfazer();
  }
}

int GravadorLote::registrar(const QString& sql) {
  // sql_ and consultas_ grow together, so one index serves both.
  sql_ << sql;
  consultas_.emplace_back();
  return static_cast<int>(sql_.size()) - 1;
}

void GravadorLote::abrirLote() {
  conexao_.iniciarTransacao();
  aberto_ = true;
  noLote_ = 0;
}

void GravadorLote::fecharLote() {
  // Queries are destroyed before the commit, while their transaction still exists.
  for (auto& q : consultas_) q.reset();
  aberto_ = false;
  conexao_.confirmar();
}

void GravadorLote::inserir(int id, const QVariantList& valores) {
  if (!aberto_) abrirLote();
  auto& q = consultas_[static_cast<size_t>(id)];
  if (!q) {
    q = std::make_unique<QSqlQuery>(conexao_.db());
    if (!q->prepare(sql_.at(id)))
      throw ErroBanco(textoErro(q->lastError()) + QStringLiteral("\n") + sql_.at(id));
  }
  for (int i = 0; i < valores.size(); ++i) q->bindValue(i, valores.at(i));
  if (!q->exec()) throw ErroBanco(textoErro(q->lastError()) + QStringLiteral("\n") + sql_.at(id));
  ++total_;
  if (++noLote_ >= linhasPorLote_) fecharLote();
}

void GravadorLote::concluir() {
  if (aberto_) fecharLote();
}

}  // namespace mavik::demo
