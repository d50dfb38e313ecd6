#pragma once
// The LicitaCon data module: the session values (procurement start year, contract-number
// expression), the blocking checks (TEM_ERRO), the consistency checks
// (VerificaInconsistencias), the run (GERA_LICITACON) and the problem pane. It never opens
// a window: messages, the question, the wait window and Cancel go through the
// interaction port.

#include "app/ContextoAplicacao.h"
#include "licitacon/ConferenciaLicitacon.h"
#include "licitacon/ContextoLicitacon.h"
#include "licitacon/MarcacaoEnvio.h"
#include "licitacon/TabelaArquivosLicitacon.h"
#include "pad/LogErrosPAD.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <span>

namespace mavik {

class ConexaoFB;
class Tdm;

// What the person chose, as typed on the screen or the command line.
struct SelecaoLicitacon {
  QString data;         // "DD/MM/AAAA"
  QString geraPor;      // kPorEntidade or kPorGrupo
  QString codEntidade;  // as typed
  QString codGrupo;
  QString pasta;  // output folder
};

enum class ResultadoLicitacon {
  RecusadoEscolha,    // no or unknown entity or group: the message was shown
  RecusadoValidacao,  // TEM_ERRO wrote problems to the pane; nothing was written
  Desistiu,           // problems found and the person did not go on
  Sucesso,            // files written, no problem
  ComErros,           // files written, problems listed
  Cancelado,          // Cancel after a complete file
};

class TdmLicitacon : public ModuloDados {
 public:
  explicit TdmLicitacon(Tdm& dm);

  Tdm& dm() { return dm_; }
  ConexaoFB& conexao();

  ContextoLicitacon ctx;
  LogErrosPAD erros{RegraLogErros::LicitaCon};
  // The problem pane (mErro).
  QStringList mErro;
  // LOG_ERROS_MAVRIK.XML goes to this folder (the executable's by default) or, when it
  // refuses it (an installed program's folder), to `pastaDadosUsuario` (the user's
  // application-data folder by default); `logRedirecionado` then names the file.
  QString pastaExecutavel;
  QString pastaDadosUsuario;
  QString logRedirecionado;
  // MAVIKPARAM.INI of the year's data folder: TEM_ERRO keeps the output folder there
  // (CAMINHOLC). Empty when the data folder is unknown.
  QString arquivoMavikParamDados;
  // Told each file name before its writer runs (the command line prints it).
  std::function<void(const QString& arquivo)> aoIniciarArquivo;
  // Told when the consistency checks found problems, before the run asks whether to go
  // on: the screen shows the pane (mErro) first.
  std::function<void()> antesDaPergunta;

  // The client parameter row: procurement start year and contract-number expression.
  void lerParametrosGerais();
  // The row of the chosen entity (TIPO 'E') or group ('G'), when present, replaces the
  // contract-number expression.
  void aplicarParametroDaEscolha(const QString& tipoEntidade, int codigo);

  // The blocking checks: true when a problem was written to the pane (nothing is then
  // written). Sets the run values.
  bool TEM_ERRO(const SelecaoLicitacon& selecao);
  // The consistency checks; true when a problem was recorded. The pane gets the list.
  bool VerificaInconsistencias();
  // The run after a TEM_ERRO that returned false.
  ResultadoLicitacon GERA_LICITACON(std::span<const ArquivoLicitaconDaLista> tabela = arquivosLicitacon());

  // "Gerar Arquivos": the choice, the parameter row of the choice, TEM_ERRO, the run.
  ResultadoLicitacon GerarArquivos(const SelecaoLicitacon& selecao,
                                   std::span<const ArquivoLicitaconDaLista> tabela = arquivosLicitacon());
  // "Verificar Inconsistências": TEM_ERRO and, when it passed, the consistency checks
  // ("Nenhuma inconsistência encontrada." when they find nothing) and the check of the set
  // already written in the folder when it is this entity's (its findings follow in the
  // pane). RecusadoValidacao, ComErros (problems listed) or Sucesso.
  ResultadoLicitacon Verificar(const SelecaoLicitacon& selecao);

  // Every PDF of the output folder re-compressed (kept only when smaller and whole); how
  // many were replaced. Raises ErroMavik at the first file that fails, which ends the run
  // before anything is marked, and CanceladoPeloUsuario on Cancel (between files, or
  // stopping the interpreter at once).
  int COMPRIMIR_ARQUIVOS_PDF();
  // What the check of the written set found (Verificar, and a run once its files and
  // attachments are final: there each finding is also an entry of the error list).
  QList<AchadoConferencia> achadosConjunto;
  // What the last run marked as sent, how many files it wrote and how many documents
  // its files name beside them.
  ResultadoMarcacao ultimaMarcacao;
  int arquivosGerados = 0;
  int anexosGerados = 0;
  // The end of a run: where the files went, how many, what is now marked as sent and
  // how to release it.
  QString resumoGeracao() const;

  // The files skipped by the last run because this version has no writer for them.
  QStringList arquivosNaoGerados;

 private:
  bool validaEscolha(const SelecaoLicitacon& selecao);
  // False when the folder holds another entity's set and the person did not go on.
  bool confirmaPastaDeOutraEntidade();
  bool pararPedido();
  void escrever(const QString& mensagem);

  Tdm& dm_;
  QString licano_;  // MAVIK_PARAM.LICANO of the client row, as stored
  QString expressaoCliente_ = kContratoPorNumero;
  bool pastaCriada_ = false;  // TEM_ERRO created the output folder
};

}  // namespace mavik
