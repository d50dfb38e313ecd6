#pragma once
// The PAD data module: the parameter rows of MAVIK_PARAM, the screen settings the
// writers read, the validation before a run (TEM_ERRO), the run itself (GERA_PAD) and
// its error log. It never opens a window: messages, the wait window, progress and the
// Cancel flag go through the interaction port; the front end decides what to do with
// the outcome (the module ends after an error-free or cancelled run).

#include "app/ContextoAplicacao.h"
#include "app/banco/TabelaEditavel.h"
#include "pad/ExecucaoPAD.h"
#include "pad/GeracaoPAD.h"
#include "pad/ParametrosMavik.h"
#include "pad/TabelaArquivosPAD.h"
#include "pad/ValidacaoPAD.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <span>

namespace mavik {

class Tdm;

class TdmPAD : public ModuloDados {
 public:
  explicit TdmPAD(Tdm& dm);
  ~TdmPAD() override;

  Tdm& dm() { return dm_; }
  ConexaoFB& conexao();

  // Run context, screen settings and error log, read by the writers.
  ContextoPAD ctx;
  ParametrosPAD parametros;
  LogErrosPAD erros;
  // True when the previous-year figures come from the imported tables (the auxiliary
  // tables set it); then the previous-year folder is not required.
  bool ImpArqAntTabela = false;
  // The pre-generation checks of the commitment files; their findings go to the log.
  // The run calls them first (tests replace them to isolate the run).
  EscritorPAD ValidaInformacoes = nullptr;
  // Told the name of each item before its writer runs (the command line prints it).
  // Called on the run's thread: the PAD screen runs the generation on a thread of its
  // own, so a screen shows such news through the interaction port, not from here.
  std::function<void(const QString& item)> aoIniciarArquivo;

  // LOG_ERROS_MAVRIK.XML goes to `pastaExecutavel` (the executable's folder by default),
  // LOG_ERROS_MAVIK.XML to `pastaAtual` (the current folder when empty).
  QString pastaExecutavel;
  QString pastaAtual;
  // Where the logs go when their folder refuses them (an installed program's folder):
  // the user's application-data folder by default.
  QString pastaDadosUsuario;
  QString arquivoLogInicio() const;
  QString arquivoLogUltimaExecucao() const;
  // The log files of the last run that went to `pastaDadosUsuario` instead.
  const QStringList& logsRedirecionados() const { return logsRedirecionados_; }

  // --- MAVIK_PARAM ---
  // The 'C' row's settings into `parametros` (the screen does this when it opens).
  void lerParametrosGerais();
  // The contract-number expression of a run: the 'E' or 'G' row of the chosen entity or
  // group, if present, else the general row's (as read when the screen opened).
  void aplicarParametroDaEscolha(const QString& tipoEntidade, int codigo);
  // The parameter rows as the Parameters screen edits them (load, save, the row list).
  ParametrosMavik& parametrosMavik() { return parametrosMavik_; }
  // Saves a changed row first (its failure shown as an error), then loads the row of
  // (tipo, empresa) for editing, appending a new one when there is none.
  void CARREGA_DADOS(const QString& tipo, std::optional<int> empresa);
  // Saves the row being edited; answers true when it was saved. Its messages are shown.
  bool SALVAR_PARAM();

  // --- validation ---
  // Part of the screen's "Gerar Arquivos": sets ctx.TipoEntidade and ctx.CodGrpEnt.
  bool ValidaGerarPADPor(const SelecaoPAD& selecao, QStringList* memo = nullptr);
  // Every check before a run; each failure adds its line to `memo` (cleared first) and
  // most show a dialog. True when any check failed. Sets the run context (period,
  // folders, entity choice), so that a later GERA_PAD writes where it said.
  bool TEM_ERRO(const SelecaoPAD& selecao, QStringList& memo);
  bool CHECA_SEQ_SAGRES();
  // After TEM_ERRO: the previous-year folder was the problem (the screen focuses it).
  bool focarPastaAnterior = false;

  // --- the run ---
  // The writers of the ticked items, in the order of `tabela`, under their conditions.
  ResultadoPAD GERA_PAD(const SelecaoPAD& selecao, std::span<const ArquivoDaLista> tabela = arquivosPAD());
  // The whole "Gerar Arquivos": the choice, TEM_ERRO, the parameter row of the choice
  // and GERA_PAD. `memo` receives the validation lines or, after a run, the log's
  // entries in their four-line form (empty when there are none).
  ResultadoPAD GerarArquivos(const SelecaoPAD& selecao, QStringList& memo,
                             std::span<const ArquivoDaLista> tabela = arquivosPAD());
  // "Exportar Arquivo" of the BVMOVANT button: the choice and TEM_ERRO as for a run, then
  // this year's bimesters from the ledger into CaminhoTXT/BVMOVANT_<year>.TXT (nothing
  // while ImpArqAntTabela is off; the button is shown only with the previous-year
  // controls, which set it). False, with the reasons in `memo`, when the checks refuse.
  bool ExportarBVMOVANT(const SelecaoPAD& selecao, QStringList& memo);

 private:
  void prepararLogDoInicio();
  void gravarLogDaExecucao();
  // Writes the log to `arquivo` or, when its folder refuses it, to the same name in
  // `pastaDadosUsuario` (remembered in logsRedirecionados_).
  void gravarLog(const QString& arquivo);

  Tdm& dm_;
  ParametrosMavik parametrosMavik_;
  // The general row's contract-number expression; unset until the row is read, and then
  // taken from `parametros` at the first run.
  std::optional<QString> contratoPadGeral_;
  QStringList logsRedirecionados_;
};

// Makes the application create TdmPAD as its PAD module. Call before starting it.
void registrarTdmPAD();

}  // namespace mavik
