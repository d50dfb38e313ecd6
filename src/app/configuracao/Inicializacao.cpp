#include "app/configuracao/Inicializacao.h"

#include "app/configuracao/Ajustes.h"
#include "app/erros/Finalizacao.h"

namespace mavik {

std::unique_ptr<ContextoAplicacao> iniciarAplicacao(const QString& arquivoConfig) {
  // A configuration file that does not exist is refused when the database is opened, with
  // the database message and the file's full path.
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
