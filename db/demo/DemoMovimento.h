#pragma once
// A year of budget execution for the demo municipality: budget registers and lines,
// creditors, procurements, contracts and agreements, commitments with their
// liquidations, fiscal notes and payments split across bank accounts, revenue lines
// with forecasts and receipts, and the ledger postings of all of it in the court's
// chart of accounts. Deterministic for the seed; `escala` multiplies the movement.

#include "app/banco/ConexaoFB.h"

#include <QDate>
#include <QString>
#include <QVector>

namespace mavik::demo {

struct EntidadeMovimento {
  int codigo = 0;
  int tipo = 0;  // TABEMPRESA.TIPO: 1 executive, 2 council, 4 autarchy, 8 pension fund
  QString nome;
};

// A commitment left (partly) unpaid at the end of a year. The next year's database
// carries it as a previous-year commitment: the part never liquidated on the entity's
// "unprocessed" line (3211), the liquidated part on the "processed" one (3212).
struct RestoAPagar {
  int nempg = 0;
  int ano = 0;
  int empresa = 0;
  int codif = 0;
  QString codlo, cfpro, catec, fonteStn, compfr, fri, produ;
  qint64 centavosProcessados = 0;
  qint64 centavosNaoProcessados = 0;
  QDate dataLiquidacao;
};

// The closing balance of one ledger key of an entity (account, source, complement) as
// debits less credits. The next year opens its balance-sheet accounts with them.
struct SaldoContabil {
  int ug = 0;
  QString balco, fonte, compfr;
  qint64 centavos = 0;
};

struct ResumoMovimento {
  qint64 empenhos = 0;                  // DESPES rows
  qint64 liquidacoes = 0;               // DESSUB rows
  qint64 pagamentos = 0;                // RATEIO_PAGAMENTO rows
  qint64 notas = 0;                     // NOTA rows
  qint64 receitas = 0;                  // RECEIT rows
  qint64 lancamentos = 0;               // CONDIA_TCE rows
  qint64 linhas = 0;                    // every row inserted
  QVector<RestoAPagar> restos;          // unpaid at the end of the year
  QVector<SaldoContabil> saldosFinais;  // balance-sheet accounts after the closing entries
};

// Fills `conexao` (a database with the schema and the entities already in place) with
// the year's registers and movement. `restosAnteriores` are inscribed as previous-year
// commitments; `saldosAnteriores` (the previous year's closing balances) open the ledger,
// or, when empty, a balance sheet drawn from the seed does. Raises ErroBanco.
ResumoMovimento gerarMovimento(ConexaoFB& conexao, int ano, quint32 semente, int escala,
                               const QVector<EntidadeMovimento>& entidades,
                               const QVector<RestoAPagar>& restosAnteriores,
                               const QVector<SaldoContabil>& saldosAnteriores = {});

// A valid CPF (11 digits) from a 9-digit base: the two check digits appended.
QString cpfComDigitos(const QString& base9);

}  // namespace mavik::demo
