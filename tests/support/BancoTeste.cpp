/*
 * Creates a throwaway Firebird database and runs SQL scripts on it. The constructor creates the
 * file, opens the connection and applies the schema, in that order, so fixtures find their tables
 * in place.
 */
#include "support/BancoTeste.h"

#include "app/banco/EsquemaBanco.h"
#include "app/erros/Erros.h"

#include <QFile>

namespace mavik::teste {

QString lerFixture(const QString& nome) {
  QFile f(QStringLiteral(MAVIK_FIXTURES_DIR "/") + nome);
  if (!f.open(QIODevice::ReadOnly)) throw ErroMavik(QStringLiteral("Fixture não encontrada: ") + nome);
  return QString::fromUtf8(f.readAll());
}

BancoTeste::BancoTeste() {
  if (!dir_.isValid()) throw ErroMavik(QStringLiteral("Pasta temporária indisponível"));
  caminho_ = dir_.filePath(QStringLiteral("TESTE.FDB"));
  Credenciais credenciais = Credenciais::doAmbiente();
  criarBancoDados(caminho_, credenciais);
  conexao_ = std::make_unique<ConexaoFB>();
  conexao_->definirBanco(caminho_);
  conexao_->definirCredenciais(credenciais);
  conexao_->abrir();
  aplicarEsquema(*conexao_);
}

// The connection goes first, while the temporary folder holding its database file still exists.
BancoTeste::~BancoTeste() { conexao_.reset(); }

void BancoTeste::carregarFixture(const QString& nome) {
  executarScript(*conexao_, lerFixture(nome), nome);
}

void BancoTeste::executar(const QString& sql) { executarScript(*conexao_, sql); }

}  // namespace mavik::teste
