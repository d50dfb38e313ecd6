#pragma once
// The run values of a LicitaCon generation run: set by TdmLicitacon::TEM_ERRO and read by
// every writer. Dates are kept as dates and reach SQL as bound values; the entity filter
// is built from integers only.

#include <QDate>
#include <QSet>
#include <QString>

namespace mavik {

// The court layout in force from this date on changes some files.
inline const QString kLayout1_4_053 = QStringLiteral("1.4.053");
inline const QString kLayoutAnterior = QStringLiteral("1.4.052");

// The contract-number expressions a contract query inserts as NR_CONTRATO (on alias a).
inline const QString kContratoPorCodigo = QStringLiteral("SUBSTRING(a.CODIGO FROM 1 FOR 4)");
inline const QString kContratoPorNumero = QStringLiteral("a.CONTRATONUM");

struct ContextoLicitacon {
  QString CaminhoTXT;  // output folder, without a trailing separator
  QDate DtIni;         // 1 January of the exercise
  QDate DtFim;         // the reference date
  QString sDtIni;      // "01.01.YYYY"
  QString sDtFim;      // "DD.MM.YYYY"
  QString ANO;         // year of the reference date
  QString CNPJ;        // reporting entity, punctuation removed
  QString NOMEENTIDADE;
  QString Layout;
  qint64 vCount = 0;  // detail lines of the file being written
  bool Parar = false;
  QString zeros = QStringLiteral("000000");
  QString FILTRO_EMPRESA;  // " AND TABEMPRESA.EMPRESA = '1' " or " AND (TABEMPRESA.EMPRESA=1 OR ...)"
  QString TipoEntidade;    // "E" or "G"
  int CodGrpEnt = 0;
  // Procurements opened before this year are never reported (MAVIK_PARAM.LICANO).
  int anoInicialLicitacao = 1899;
  QString expressaoContrato = kContratoPorNumero;
  QString fimPeriodo;  // last day of the reference month, DD/MM/YYYY
  QDate dataGeracao;   // today, for the header (tests fix it)

  QSet<int> licitacoesEscritas;     // NLICITACAO of the procurements LICITACAO wrote
  QSet<QString> contratosEscritos;  // CODIGO of the contracts CONTRATO wrote

  // Sets DtFim and every value derived from it (DtIni from `exercicio`).
  void definirData(const QDate& referencia, int exercicio);
  // The entity filter on another table's entity column (alias "a" -> " AND a.EMPRESA ...").
  QString filtroSobre(const QString& alias) const;
};

// "1.4.053" from 01/07/2025 on, else the previous layout.
QString layoutLicitacon(const QDate& referencia);
// The last day of the date's month, DD/MM/YYYY.
QString fimDoPeriodo(const QDate& referencia);
// A date typed "DD/MM/AAAA" (day and month with one or two digits); invalid when it is not one.
QDate dataDigitada(const QString& texto);

}  // namespace mavik
