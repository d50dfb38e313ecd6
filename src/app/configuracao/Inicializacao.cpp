#include "app/configuracao/Inicializacao.h"

#include "app/configuracao/Ajustes.h"
#include "app/erros/Erros.h"
#include "app/erros/Finalizacao.h"

#include <QFileInfo>

namespace mavik {

std::unique_ptr<ContextoAplicacao> iniciarAplicacao(const QString& arquivoConfig) {
  if (!arquivoConfig.isEmpty() && !QFileInfo(arquivoConfig).isFile())
    throw ErroMavik(QStringLiteral("Arquivo de configuração não encontrado: ") + arquivoConfig);
  AmbienteExecucao ambiente = AmbienteExecucao::doProcesso(arquivoConfig);
  ambiente.dominioInterno = Ajustes::doAmbiente().dominioInterno;
  auto contexto = std::make_unique<ContextoAplicacao>(std::make_unique<ConfiguracaoKlov>(ambiente),
                                                      Credenciais::doAmbiente());
  if (!contexto->dm().VersaoScriptValida(true)) {
    contexto->dm().desconectar();
    throw PedidoFinalizacao(QStringLiteral("Versão do script do banco de dados anterior à exigida."));
  }
  return contexto;
}

}  // namespace mavik
