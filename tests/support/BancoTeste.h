#pragma once
// A fresh embedded Firebird database for one test: created from the schema scripts in
// a temporary folder that disappears with the fixture. Fixtures are small SQL scripts
// under tests/fixtures.

#include "app/banco/ConexaoFB.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace mavik::teste {

class BancoTeste {
 public:
  // Creates and opens the database with the whole schema applied.
  BancoTeste();
  ~BancoTeste();

  ConexaoFB& conexao() { return *conexao_; }
  const QString& caminho() const { return caminho_; }
  QString pasta() const { return dir_.path(); }

  // Runs a fixture script from tests/fixtures (for example "entidades.sql").
  void carregarFixture(const QString& nome);
  // Runs SQL text written in the test itself.
  void executar(const QString& sql);

 private:
  QTemporaryDir dir_;
  QString caminho_;
  std::unique_ptr<ConexaoFB> conexao_;
};

// gtest fixture with one BancoTeste per test.
class TesteBanco : public ::testing::Test {
 protected:
  void SetUp() override { banco_ = std::make_unique<BancoTeste>(); }
  void TearDown() override { banco_.reset(); }
  BancoTeste& banco() { return *banco_; }
  ConexaoFB& conexao() { return banco_->conexao(); }

 private:
  std::unique_ptr<BancoTeste> banco_;
};

// Reads a text file of the tests' fixtures folder.
QString lerFixture(const QString& nome);

}  // namespace mavik::teste
