/*
 * Generates the demo and starts the application on it. The KLOV.INI that the generator reports is
 * what iniciarAplicacao reads, and pad() then looks the module up in the running context, throwing
 * if it is absent.
 */
#include "support/DemoTeste.h"

#include "app/erros/Erros.h"
#include "app/configuracao/Inicializacao.h"
#include "pad/TdmPAD.h"

#include <QDir>

namespace mavik::teste {

DemoTeste::DemoTeste(quint32 semente, int escala, int ano)
    : interacao_(std::make_unique<InteracaoGravada>()) {
  if (!dir_.isValid()) throw ErroMavik(QStringLiteral("Pasta temporária indisponível."));
  demo::OpcoesDemo opcoes;
  opcoes.pasta = dir_.filePath(QStringLiteral("demo"));
  opcoes.semente = semente;
  opcoes.escala = escala;
  opcoes.ano = ano;
  demo_ = demo::gerarDemo(opcoes, Credenciais::doAmbiente());
  // Registered before the start, so that pad() below finds the module.
  registrarTdmPAD();
  contexto_ = iniciarAplicacao(demo_.klovIni);
  // The run's error-log files go beside the demo, not into the test's working folder.
  const QString logs = dir_.filePath(QStringLiteral("logs"));
  QDir().mkpath(logs);
  pad().pastaExecutavel = logs;
  pad().pastaAtual = logs;
}

// The application ends before the interaction port and the temporary folder it uses.
DemoTeste::~DemoTeste() { contexto_.reset(); }

ConexaoFB& DemoTeste::conexao() { return contexto_->dm().Conexao(); }

TdmPAD& DemoTeste::pad() {
  TdmPAD* pad = contexto_->moduloComo<TdmPAD>(Modulo::PAD);
  if (!pad) throw ErroMavik(QStringLiteral("O módulo PAD não foi criado."));
  return *pad;
}

}  // namespace mavik::teste
