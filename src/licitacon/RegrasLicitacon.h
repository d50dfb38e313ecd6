#pragma once
// Which procurements and contracts the LicitaCon files report. One piece of SQL for
// every writer and check, so that no two files disagree about what was selected.
//
// A procurement is a CADLIC row (alias a) joined to its CADLICITACAO row (alias z) on
// NUMLIC. It is reported when (each rule can be left out where a file says so):
//   R1 its opening date (DATAE, or DTREAL) is on or before the reference date;
//   R2 DATAE is in the procurement start year or later;
//   R3 it has a procurement event (MAVIK_EVENTO, TIPO 'L', NUMLIC = z.NLICITACAO) with a
//      document type;
//   R4 it has a CADPRO_STATUS row with TELAFINAL set;
//   R5 it was not sent yet (z.ENVIOU_TCE null or not 'S');
//   R6 a.EMPRESA passes the entity filter.

#include "licitacon/ContextoLicitacon.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace mavik {

class ConexaoFB;

struct RegrasReportavel {
  bool r1 = true;
  bool r1PorDataReal = false;  // R1 on DTREAL instead of DATAE
  bool r2 = true;
  bool r3 = true;
  bool r4 = true;
  bool r5 = true;
  bool r6 = true;

  static RegrasReportavel todas() { return {}; }
  // PESSOAS (suppliers and appeal authors): R1, R3, R5, R6.
  static RegrasReportavel semAnoNemTela() { return {true, false, false, true, false, true, true}; }
  // COMISSAO and MEMCOMISSAO: R3, R5, R6.
  static RegrasReportavel comissao() { return {false, false, false, true, false, true, true}; }
};

// A piece of SQL with its bound values, in the order of its "?" marks.
struct CondicaoSQL {
  QString sql;
  QVariantList parametros;
};

// " AND ..." conditions of the rules over `cadlic` and `cadlicitacao`.
CondicaoSQL condicaoLicitacaoReportavel(const ContextoLicitacon& ctx, const RegrasReportavel& regras,
                                        const QString& cadlic = QStringLiteral("a"),
                                        const QString& cadlicitacao = QStringLiteral("z"));

// The CADLIC.NUMLIC of the procurements the rules select, in order.
QList<int> licitacoesReportaveis(ConexaoFB& conexao, const ContextoLicitacon& ctx,
                                 const RegrasReportavel& regras);

// A contract (alias `contrato`) has a contract event with a document type and was not
// sent yet: " AND ..." (no bound values).
QString condicaoContratoPendente(const QString& contrato = QStringLiteral("a"));

}  // namespace mavik
