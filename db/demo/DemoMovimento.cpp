/*
 * Fills one year of demo movement in the database by running a fixed chain of steps on a Gerador.
 * The constructor registers the insert statements and seeds two generators from the seed and year.
 * gerar then goes from registers and budget lines through commitments and receipts to the ledger
 * and closing, and the steps share the members set up there. The weekday and CPF helpers depend
 * only on their arguments.
 */
#include "DemoMovimento.h"

#include "GeradorMovimento.h"

namespace mavik::demo {
namespace movimento {

// A day of the year from a day index, moved off weekends (to the Monday before the end
// of the year or the previous Friday).
QDate diaUtil(int ano, int indice) {
  QDate d = QDate(ano, 1, 1).addDays(indice);
  // A year has 365 or 366 days, so index 365 in a common year lands on 1 January of the next and
  // is pulled back to 31 December.
  if (d.year() != ano) d = QDate(ano, 12, 31);
  while (d.dayOfWeek() > 5) d = d.addDays(d.month() == 12 && d.day() > 28 ? -1 : 1);
  if (d.year() != ano) d = QDate(ano, 12, 29);
  return d;
}

Gerador::Gerador(ConexaoFB& c, int ano, quint32 semente, int escala,
                 const QVector<EntidadeMovimento>& entidades)
    : c_(c),
      g_(c),
      ano_(ano),
      escala_(escala),
      entidades_(entidades),
      rng_(semente ^ (static_cast<quint32>(ano) * 2654435761u)),
      rngRazao_(semente ^ (static_cast<quint32>(ano) * 40503u) ^ 0x5a17u) {
  // Values bind by position, so the caller's order must follow the column list. PKEMP is bound
  // here, not left NULL like the keys below, because the DESSUB, NOTA and RATEIO_PAGAMENTO rows
  // carry the same value.
  insDespes_ = g_.registrar(QStringLiteral(
      "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, EMPRESA, DATAE, VADEM, PRODU, CODIF, TIPO_EMPENHO, "
      "REFORCO, "
      "ANO_RESTO, CODLO_ANT, CFPRO_ANT, CATEC_ANT, CATEC, DESDOBRO, SUBDESDOBRO, FRI, FONRO, FONTE_STN, "
      "COMPFR_STN, CPECULIAR, LICIT, LICIT_COMPARTILHADA, FK_CADLIC_COMPARTILHADA, NUMLIC, CONTRATO, "
      "CONVENIO, "
      "BALCO_CREDITO, DB) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
      "?, ?, "
      "?, ?, ?, 0)"));
  insDessub_ = g_.registrar(QStringLiteral(
      "INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ, DATAE, VALOR, ESTORNO, PRODU, DB) "
      "VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, 0)"));
  insNota_ = g_.registrar(
      QStringLiteral("INSERT INTO NOTA (PK_NOTA, PKEMP, NUMSUB, NOTA, SERIE, DATA, VALOR, CHAVE_ACESSO, DB) "
                     "VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, 0)"));
  insRateio_ =
      g_.registrar(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, "
                                  "ORDPGSEQ, DTLAN, CONTA, VALOR, DB) "
                                  "VALUES (NULL, ?, ?, ?, ?, ?, ?, 0)"));
  // SEQ_SAGRES is a literal NULL mid-list, so the twelfth bound value goes to NDOC.
  insCondia_ = g_.registrar(QStringLiteral(
      "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, DATAE, IE, EVENTO, CHAVE, BALCO, DEBIT, CREDI, ISF, "
      "FONTE_STN, COMPFR_STN, SEQ_SAGRES, NDOC, ANO_DOC, BLCONT, DISCRI, PKEMP, DB) "
      "VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?, ?, ?, ?, ?, 0)"));
  insReceit_ = g_.registrar(QStringLiteral(
      "INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTREC, DTLAN, VAREC, ANULACAO, CONTA, HISTOR, DB) "
      "VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, 0)"));
}

ResumoMovimento Gerador::gerar(const QVector<RestoAPagar>& restos, const QVector<SaldoContabil>& saldos) {
  cadastros();
  credores();
  linhasOrcamentarias();
  // Decrees are planned before the commitments and written only after them.
  planejarDecretos();
  contasBancarias();
  licitacoes();
  aberturas(restos, saldos);
  restosAPagar(restos);
  empenhos();
  gravarDecretos();
  receitas();
  razaoDoAno(saldos);
  encerramento();
  planoDeContas();
  g_.concluir();
  travarEntidades();
  r_.linhas = g_.linhas();
  return r_;
}

}  // namespace movimento

// Needs at least nine digits. For 111444777 the first sum is 162, remainder 8, digit 3; the second
// is 204, remainder 6, digit 5, giving 11144477735.
QString cpfComDigitos(const QString& base9) {
  QString n = base9;
  for (int tamanho = 9; tamanho <= 10; ++tamanho) {
    int soma = 0;
    for (int i = 0; i < tamanho; ++i) soma += n.at(i).digitValue() * (tamanho + 1 - i);
    const int resto = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, two characters, so both become 0.
    n += QString::number(resto < 2 ? 0 : 11 - resto);
  }
  return n;
}

ResumoMovimento gerarMovimento(ConexaoFB& conexao, int ano, quint32 semente, int escala,
                               const QVector<EntidadeMovimento>& entidades,
                               const QVector<RestoAPagar>& restosAnteriores,
                               const QVector<SaldoContabil>& saldosAnteriores) {
  // Each call builds its own Gerador, so earlier years enter only through the two carry-over
  // lists.
  movimento::Gerador g(conexao, ano, semente, escala, entidades);
  return g.gerar(restosAnteriores, saldosAnteriores);
}

}  // namespace mavik::demo
