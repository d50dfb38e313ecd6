#pragma once
// The data work of the release form (TFrmSelecaoLicit): the procurements and contracts
// already marked as sent, a search over them, and their release, so that the next
// LicitaCon run reports them again. The lists are read with the entity filter (built
// from integers); the search runs over the rows in memory, so that nothing typed ever
// reaches SQL (a quote or a "%" is just a character); a release binds its keys and
// happens in one transaction.

#include "app/texto/Valor.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace mavik {

class ConexaoFB;

struct LicitacaoEnviada {
  int NLICITACAO = 0;
  QVariant NUMLIC;  // null without a purchasing record
  QString ANO;      // characters 8-9 of PROCLIC
  QString NUMERO;   // characters 1-6 of PROCLIC
  QString PROCLIC;
  QString CODTCE;  // NUMPRO
  QString PROCESSO;
  QString PROCESSO_ANO;
  int EMPRESA = 0;
  QString DISCR;
  QDate DATAE;
  QDate DTENVIO_TCE;
  QString ENVIOU_TCE;
  QString CADLIC;
  QString COMP;
  QString SITUACAO;
  QString MODLIC;
  QString REGPRECO;  // "Sim" / "Não"
  QString DESC_CHAMADAPUB;
  QString DESC_CARONA;
  QString TIPOLIC;  // LOTE, GLOBAL or ITEM
  QDate DTPRAZO;
  Valor VALORCOT;
  Valor VALORLIC;
};

struct ContratoEnviado {
  QString CODIGO;
  QString CONTRATONUM;
  QDate DTENVIO_TCE;
  QString ENVIOU_TCE;
  QString PROCLIC;
  QString OBJETO;  // the first 60 characters of the object
  Valor VALCON;
  Valor EMPENHADO;
  Valor EMPENHADOANT;
  Valor LIQUIDADO;
  Valor LIQUIDADOANT;
  Valor ADITADO;
  Valor SALDOEMPENHAR;
  Valor SALDOLIQUIDAR;
};

// The procurement tab's criteria, as typed; empty ones add nothing.
struct CriteriosLicitacao {
  QString codTce{};   // "Cód. Licitação (TCE)"
  QDate dtEnvioDe{};  // invalid: empty
  QDate dtEnvioAte{};
  QString situacao{};       // ENCERRADA, ANULADA, ... (ABERTA, CLASSIFICADA also understood)
  QString desc{};           // "Objeto": contained, case ignored
  QString procAno{};        // "Ano A."
  QString procAdm{};        // "Proc. Admin."
  QString nroModalidade{};  // "Nº Modalidade"
  QString modalidade{};     // the text of the list (DISPENSA, PREGÃO ELETRÔNICO, ...)
  QString ano{};            // "Ano L.": its last two digits
  QString licitacao{};      // "Proc. Licitatório" 999999/99; "/" alone is empty
};

struct CriteriosContrato {
  QString contrato{};     // CODIGO
  QString contratoDet{};  // CONTRATONUM
  QString desc{};
  QString licitacao{};  // PROCLIC
  QDate dtEnvioDe{};
  QDate dtEnvioAte{};
};

// The modality list of the form, in order, and the code of one of its texts (empty when
// unknown).
const QStringList& modalidadesSelecao();
QString codigoModalidade(const QString& texto);
// The situation list of the form and the text of a COMP value.
const QStringList& situacoesSelecao();
QString situacaoDoComp(const QString& comp);
// "Proc. Licitatório" and "Contrato" as the form leaves them: number zero-filled, "/",
// two-digit year (the exercise's when empty). "/" alone stays "/".
QString normalizaProcesso(const QString& texto, int exercicio);
QString normalizaContrato(const QString& texto, int exercicio);

class SelecaoLicitEnviados {
 public:
  // `filtroEmpresa`: the run's entity filter (" AND TABEMPRESA.EMPRESA = '1' " or a
  // group condition), built from integers.
  SelecaoLicitEnviados(ConexaoFB& conexao, const QString& filtroEmpresa);

  // Reads both lists; the searches start empty (every row shown).
  void AbreTabela_SelecaoLicit();
  void pesquisa_licitacao(const CriteriosLicitacao& criterios);
  void pesquisa_contrato(const CriteriosContrato& criterios);

  // The rows the searches keep, in the lists' order.
  const QList<LicitacaoEnviada>& licitacoes() const { return licitacoesFiltradas_; }
  const QList<ContratoEnviado>& contratos() const { return contratosFiltrados_; }
  int totalLicitacoes() const { return licitacoes_.size(); }
  int totalContratos() const { return contratos_.size(); }

  // Releases one row of the lists; false with MsgErro set on failure. The lists are
  // read again in every case.
  bool desbloqueiaLicitacao(int nlicitacao);
  bool desbloqueiaContrato(const QString& codigo);
  // Releases every row the search keeps, in one transaction: all or none. Both send-date
  // bounds are required.
  bool desbloqueiaLicitacaoTodos(const CriteriosLicitacao& criterios);
  bool desbloqueiaContratoTodos(const CriteriosContrato& criterios);

  QString MsgErro;

 private:
  void releiaLicitacoes();
  void releiaContratos();
  void liberaLicitacao(const LicitacaoEnviada& l);
  void liberaContrato(const QString& codigo);
  void falha(const QString& texto);
  bool liberarEmTransacao(const std::function<void()>& liberar);

  ConexaoFB& conexao_;
  QString filtroEmpresa_;
  QList<LicitacaoEnviada> licitacoes_, licitacoesFiltradas_;
  QList<ContratoEnviado> contratos_, contratosFiltrados_;
  CriteriosLicitacao criteriosLicitacao_;
  CriteriosContrato criteriosContrato_;
};

inline const QString kPeriodoObrigatorio =
    QStringLiteral("Período \"De\" e \"Até\" por Data de Envio obrigatório");
inline const QString kLicitacaoNaoEnviada = QStringLiteral("Licitação não Enviada ao TCE!!!");
inline const QString kContratoNaoEnviado = QStringLiteral("Contrato não Enviado ao TCE!!!");

}  // namespace mavik
