/*
 * Lays out a temporary municipality on disk for code that starts from an INI file. The constructor
 * writes the INI and, unless told otherwise, builds the year's database; configuracao() then gives
 * a configuration based on that INI. The folder lives only as long as the object, so a connection
 * handed out by criarBancoDoAno should be closed before the object goes.
 */
#pragma once
// A municipality folder for start-up tests: a KLOV.INI (local paths, Linux separators)
// and the current year's database built from the schema under ARQ<year>/.

#include "app/banco/ConexaoFB.h"
#include "app/configuracao/ConfiguracaoKlov.h"
#include "app/banco/EsquemaBanco.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace mavik::teste {

class MunicipioTeste {
 public:
  explicit MunicipioTeste(int ano = 2025, bool criarBanco = true) : ano_(ano) {
    base_ = dir_.path() + QStringLiteral("/KLOV_8/Cidades/Teste/");
    QFile ini(klovIni());
    QDir().mkpath(dir_.path());
    if (ini.open(QIODevice::WriteOnly)) {
      ini.write(
          QStringLiteral("[KLOV]\r\nAno=%1\r\nServidor=\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%2\r\n")
              .arg(ano)
              .arg(base_)
              .toUtf8());
    }
    // The connection returned is dropped at once, so just the database file stays behind.
    if (criarBanco) criarBancoDoAno(ano);
  }

  QString pasta() const { return dir_.path(); }
  QString klovIni() const { return dir_.path() + QStringLiteral("/KLOV.INI"); }
  // Year 2025 gives ARQ2025/KLOV2025.FDB under base_, since arg fills both %1 places.
  QString bancoDoAno(int ano) const { return base_ + QStringLiteral("ARQ%1/KLOV%1.FDB").arg(ano); }

  // Creates the database of a year with the schema and one client row; answers it open.
  std::unique_ptr<ConexaoFB> criarBancoDoAno(int ano) {
    // The year's folder must exist before the database file can be created in it; mkpath makes the
    // missing parents too.
    QDir().mkpath(base_ + QStringLiteral("ARQ%1").arg(ano));
    const Credenciais credenciais = Credenciais::doAmbiente();
    criarBancoDados(bancoDoAno(ano), credenciais);
    auto c = std::make_unique<ConexaoFB>();
    c->definirBanco(bancoDoAno(ano));
    c->definirCredenciais(credenciais);
    c->abrir();
    aplicarEsquema(*c);
    c->executar(
        QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO) VALUES (1, 'PREFEITURA', "
                       "'11.222.333/0001-81', 1)"));
    c->executar(QStringLiteral("INSERT INTO CADCLI (PK_CADCLI, MEXER, CLNT1, CID, EST, EMPRESA) VALUES "
                               "(NULL, '%1', 'MUNICÍPIO DE TESTE', 'São João', 'RS', 1)")
                    .arg(ano));
    return c;
  }

  ConfiguracaoKlov configuracao() const {
    AmbienteExecucao a;
    a.pastaExecutavel = dir_.path() + QStringLiteral("/bin/");
    a.arquivoBase = klovIni();
    return ConfiguracaoKlov(a);
  }

 private:
  QTemporaryDir dir_;
  QString base_;
  int ano_;
};

}  // namespace mavik::teste
