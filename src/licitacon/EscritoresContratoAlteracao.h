#pragma once
// ALTERACAO.TXT: the amendments (additive terms) and apostilles of the reported contracts,
// each through the contract event it belongs to (same contract, term and date), with the
// court's operation code, its period, amounts and percentages.

#include "app/texto/Valor.h"
#include "licitacon/ExecucaoLicitacon.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace mavik {

class ConexaoFB;

// The court's operation code of a term's type code (TIPO_TCE of an additive term,
// TIPO_APOSTILA of an apostille): 1 ACA ... 19 RPC (additive terms only), anything else
// OUT.
QString codigoOperacaoAlteracao(const QVariant& tipo, bool aditivo);

// One term as the line reads it.
struct TermoAlteracao {
  QString codigo;       // CD_TIPO_OPERACAO
  QString descricao;    // DS_OUTRA_OPERACAO, its first 60 characters
  QDate inicio;         // DATAABERTURA (additive) or DTLAN (apostille)
  QDate fim;            // DATAENCERRAMENTO
  Valor valor;          // VALOR: the change, or for a renewal the new contract value
  Valor valorAnterior;  // renewals: the value in force before (earlier renewal or VALCON)
};

// Fields 8 to 21 of the line. `valorAtual` gives the contract's current value and is
// asked only by readjustments and repactuations that change the value. A period without
// both dates has no day count: the field stays empty.
QStringList camposAlteracao(const TermoAlteracao& termo, const std::function<Valor()>& valorAtual);

// The current value of a contract (code CONTRATOS.CODIGO) at `data`: the latest renewal
// up to the date (the higher of the two tables') plus the other changes from its date on,
// else VALCON plus every change up to the date; renewals and readjustments themselves are
// not summed.
Valor valorAtualContrato(ConexaoFB& conexao, const QString& codigo, const Valor& valcon, const QDate& data);

void GeraALTERACAO(ExecucaoLicitacon& execucao);

}  // namespace mavik
