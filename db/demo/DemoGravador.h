#pragma once
// Bulk inserts for the demo: prepared statements with bound values, committed in
// batches so that large scales keep memory and the transaction small.

#include "app/banco/ConexaoFB.h"

#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <memory>
#include <vector>

namespace mavik::demo {

class GravadorLote {
 public:
  explicit GravadorLote(ConexaoFB& conexao, int linhasPorLote = 5000);
  ~GravadorLote();
  GravadorLote(const GravadorLote&) = delete;
  GravadorLote& operator=(const GravadorLote&) = delete;

  // Registers an INSERT with "?" placeholders; the result identifies it in inserir().
  int registrar(const QString& sql);
  // Runs statement `id` with these bound values; commits when the batch is full.
  void inserir(int id, const QVariantList& valores);
  // Commits what is pending. Without it the destructor rolls the open batch back.
  void concluir();
  qint64 linhas() const { return total_; }

 private:
  void abrirLote();
  void fecharLote();

  ConexaoFB& conexao_;
  int linhasPorLote_;
  QStringList sql_;
  // Prepared again in each batch: a prepared statement is tied to its transaction.
  std::vector<std::unique_ptr<QSqlQuery>> consultas_;
  int noLote_ = 0;
  bool aberto_ = false;
  qint64 total_ = 0;
};

}  // namespace mavik::demo
