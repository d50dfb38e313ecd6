#pragma once
// What a LicitaCon writer or check works with: the run values, the current-year
// connection and the run's error list, with the LicitaCon order of arguments.

#include "licitacon/ContextoLicitacon.h"
#include "pad/LogErrosPAD.h"

#include <QString>

namespace mavik {

class ConexaoFB;

struct ExecucaoLicitacon {
  ContextoLicitacon& ctx;
  ConexaoFB& conexao;
  LogErrosPAD& erros;  // with RegraLogErros::LicitaCon

  // Records a problem unless the list holds one of the same file type and
  // identification; the run's error flag follows the list.
  void RegistraErro(const QString& codigo, const QString& solucao, const QString& mensagem,
                    const QString& identificacao, const QString& tipoArquivo) {
    erros.RegistraErro(codigo, tipoArquivo, identificacao, mensagem, solucao);
  }
};

using EscritorLicitacon = void (*)(ExecucaoLicitacon& execucao);

}  // namespace mavik
