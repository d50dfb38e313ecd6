// The ledger of the demo: how every posting of the other domains is written, the chart
// of accounts with its synthetic levels, and the entities' lock dates.
#include "GeradorMovimento.h"

namespace mavik::demo::movimento {
namespace {

// Ledger accounts the postings use (besides the bank accounts, made per DESCON row).
const char* const kContas[][2] = {
    {"1138101000000", "ADIANTAMENTOS CONCEDIDOS A SERVIDORES"},
    {"1231101000000", "BENS MÓVEIS - EQUIPAMENTOS"},
    {"1232101000000", "BENS IMÓVEIS - OBRAS EM ANDAMENTO"},
    {"2111101000000", "PESSOAL A PAGAR"},
    {"2131101000000", "FORNECEDORES NÃO PARCELADOS A PAGAR"},
    {"2188101010000", "INSS RETIDO NA FONTE"},
    {"2188103010000", "ISS RETIDO NA FONTE"},
    {"2188108010000", "DEPÓSITOS DE CAUÇÕES"},
    {"2371101000000", "SUPERÁVITS OU DÉFICITS DO EXERCÍCIO"},
    {"2371201000000", "SUPERÁVITS OU DÉFICITS DE EXERCÍCIOS ANTERIORES"},
    {"3111101000000", "VENCIMENTOS E SALÁRIOS"},
    {"3121101000000", "CONTRIBUIÇÕES PATRONAIS"},
    {"3211101000000", "APOSENTADORIAS"},
    {"3211201000000", "PENSÕES"},
    {"3311101000000", "CONSUMO DE MATERIAL"},
    {"3321101000000", "SERVIÇOS DE PESSOA FÍSICA"},
    {"3323101000000", "SERVIÇOS DE PESSOA JURÍDICA"},
    {"3511202000000", "TRANSFERÊNCIAS CONCEDIDAS - DUODÉCIMO DO LEGISLATIVO"},
    {"3521301000000", "TRANSFERÊNCIAS AO FUNDEB"},
    {"4112101000000", "IMPOSTO PREDIAL E TERRITORIAL URBANO"},
    {"4112201000000", "IMPOSTO SOBRE TRANSMISSÃO DE BENS IMÓVEIS"},
    {"4113101000000", "IMPOSTO SOBRE SERVIÇOS"},
    {"4121101000000", "TAXAS PELO PODER DE POLÍCIA"},
    {"4211101000000", "CONTRIBUIÇÕES DOS SEGURADOS AO RPPS"},
    {"4331101000000", "VENDA DE SERVIÇOS"},
    {"4451101000000", "REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS"},
    {"4511202000000", "TRANSFERÊNCIAS RECEBIDAS - DUODÉCIMO DO LEGISLATIVO"},
    {"4521101000000", "TRANSFERÊNCIAS DA UNIÃO"},
    {"4521201000000", "TRANSFERÊNCIAS DOS ESTADOS"},
    {"4521301000000", "TRANSFERÊNCIAS DO FUNDEB"},
    {"5211100000000", "PREVISÃO INICIAL DA RECEITA"},
    {"5212100000000", "PREVISÃO ADICIONAL DA RECEITA"},
    {"5221101000000", "CRÉDITO INICIAL"},
    {"5221201000000", "CRÉDITOS ADICIONAIS - SUPLEMENTARES"},
    {"5221202000000", "CRÉDITOS ADICIONAIS - ESPECIAIS ABERTOS"},
    {"5221203000000", "CRÉDITOS ADICIONAIS - ESPECIAIS REABERTOS"},
    {"5221204000000", "CRÉDITOS ADICIONAIS - EXTRAORDINÁRIOS ABERTOS"},
    {"5221901000000", "(-) ANULAÇÃO DE DOTAÇÕES"},
    {"5221902010000", "(-) REMANEJAMENTOS"},
    {"5221902020000", "(-) TRANSPOSIÇÕES"},
    {"5221902030000", "(-) TRANSFERÊNCIAS"},
    {"5311000000000", "RESTOS A PAGAR NÃO PROCESSADOS INSCRITOS"},
    {"5317000000000", "RESTOS A PAGAR NÃO PROCESSADOS - INSCRIÇÃO NO EXERCÍCIO"},
    {"5321000000000", "RESTOS A PAGAR PROCESSADOS INSCRITOS"},
    {"5327000000000", "RESTOS A PAGAR PROCESSADOS - INSCRIÇÃO NO EXERCÍCIO"},
    {"6211000000000", "RECEITA A REALIZAR"},
    {"6212100000000", "RECEITA ORÇAMENTÁRIA REALIZADA"},
    {"6213101000000", "(-) DEDUÇÕES DA RECEITA PARA FORMAÇÃO DO FUNDEB"},
    {"6213102000000", "(-) RESTITUIÇÕES DE RECEITA"},
    {"6221100000000", "CRÉDITO DISPONÍVEL"},
    {"6221301000000", "CRÉDITO EMPENHADO A LIQUIDAR"},
    {"6221303000000", "CRÉDITO EMPENHADO LIQUIDADO A PAGAR"},
    {"6221304000000", "CRÉDITO EMPENHADO LIQUIDADO PAGO"},
    {"6311000000000", "RESTOS A PAGAR NÃO PROCESSADOS A LIQUIDAR"},
    {"6313000000000", "RESTOS A PAGAR NÃO PROCESSADOS LIQUIDADOS A PAGAR"},
    {"6314000000000", "RESTOS A PAGAR NÃO PROCESSADOS PAGOS"},
    {"6317000000000", "RESTOS A PAGAR NÃO PROCESSADOS A LIQUIDAR - INSCRIÇÃO NO EXERCÍCIO"},
    {"6321000000000", "RESTOS A PAGAR PROCESSADOS A PAGAR"},
    {"6322000000000", "RESTOS A PAGAR PROCESSADOS PAGOS"},
    {"6327000000000", "RESTOS A PAGAR PROCESSADOS A PAGAR - INSCRIÇÃO NO EXERCÍCIO"},
};

// Titles of the synthetic accounts the court's checks read by name; the other synthetic
// levels are named after their code.
const char* const kSinteticas[][2] = {
    {"5221100000000", "DOTAÇÃO ORÇAMENTÁRIA INICIAL"},
    {"5221200000000", "DOTAÇÃO ADICIONAL POR TIPO DE CRÉDITO"},
    {"5221900000000", "(-) CANCELAMENTOS E REALOCAÇÕES DE DOTAÇÃO"},
    {"5221902000000", "(-) REMANEJAMENTOS, TRANSPOSIÇÕES E TRANSFERÊNCIAS"},
    {"6213000000000", "(-) DEDUÇÕES DA RECEITA REALIZADA"},
};

// Ancestor of a 13-digit account at each of the ten levels (cut and zero-filled).
QString ancestralConta(const QString& balco, int nivel) {
  // Digits kept per level: one for each of the first five, two more for each of levels 6 to 9.
  // Level 6 of 2188101010000 keeps 2188101 and gives 2188101000000. Levels 9 and 10 both keep 13
  // digits and give back the account itself. The level must be 1 to 10, since it indexes this
  // table.
  static const int tamanho[] = {1, 2, 3, 4, 5, 7, 9, 11, 13, 13};
  const int n = tamanho[nivel - 1];
  return balco.left(n) + QString(13 - n, QLatin1Char('0'));
}

// The nature of the information an account carries, as the court's files write it.
QString naturezaDaInformacao(int classe) {
  // Classes 1 to 4 give P, 5 and 6 give O, and the ones above give C.
  if (classe <= 4) return QStringLiteral("P");
  return classe <= 6 ? QStringLiteral("O") : QStringLiteral("C");
}

// Finds the shallowest level after which only zeros remain. Each pair is a level and the 1-based
// position of the first digit below it. For 5221902010000 level 6 fails, because position 9 holds
// a 1, and level 7 passes, because positions 10 to 13 are zeros. The positions must agree with the
// lengths in ancestralConta.
int nivelConta(const QString& c) {
  static const int inicio[][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 8}, {7, 10}, {8, 12}};
  for (const auto& p : inicio) {
    bool zeros = true;
    for (int i = p[1] - 1; i < c.size(); ++i)
      if (c.at(i) != QLatin1Char('0')) zeros = false;
    if (zeros) return p[0];
  }
  // One of the last two digits is not zero, so the account sits at the deepest level.
  return 9;
}

}  // namespace

// Writes one double entry as two postings of the same amount, debit first. Each side has its own
// source and complement, so the balances of both sides can be kept apart by source.
void Gerador::lancar(int ug, const QDate& data, int ie, const QString& evento, const QString& chave,
                     const QString& debito, const QString& credito, qint64 centavos, const QString& discri,
                     qint64 pkemp, const QString& fonteDeb, const QString& compDeb, const QString& fonteCred,
                     const QString& compCred) {
  // The entries of one document of one day share an accounting block.
  const QString documento = QStringLiteral("%1|%2|%3|%4").arg(ug).arg(data.toJulianDay()).arg(evento, chave);
  // Only the document just before is remembered. If the entries of two documents alternate, each
  // change opens a new block, so the entries of one document must be written one after the other.
  if (documento != documentoAtual_) {
    documentoAtual_ = documento;
    ++bloco_;
  }
  // The document number is the second word of the key, up to the slash: a key "X 15/2" gives "15".
  // A key without a space gives an empty number.
  const QString ndoc = chave.section(QLatin1Char(' '), 1, 1).section(QLatin1Char('/'), 0, 0);
  gravarLancamento(
      {ug, data, ie, evento, chave, debito, centavos, 0, fonteDeb, compDeb, ndoc, discri, pkemp});
  gravarLancamento(
      {ug, data, ie, evento, chave, credito, 0, centavos, fonteCred, compCred, ndoc, discri, pkemp});
}

// Writes the chart of accounts from the fixed list and from contasPlano_, so the accounts of the
// other domains have to be in contasPlano_ before this runs. The inserter that the postings go
// through is concluded before the chart's own transaction opens.
void Gerador::planoDeContas() {
  g_.concluir();
  QMap<QString, QString> contas = contasPlano_;
  // A code present in both places takes the title of the fixed list, because inserting into a QMap
  // replaces the value.
  for (const auto& c : kContas) contas.insert(s(c[0]), s(c[1]));
  // Synthetic ancestors of every account.
  const QMap<QString, QString> analiticas = contas;
  // The analytic accounts stay in their own map. It decides between A and S below, so an account
  // that is also the ancestor of another one remains A.
  QMap<QString, QString> todas = contas;
  // Goes from level 1 to the one above the account. 2188101010000 is of level 7 and yields six
  // ancestors, from 2000000000000 down to 2188101000000.
  for (auto it = analiticas.cbegin(); it != analiticas.cend(); ++it)
    for (int k = 1; k < nivelConta(it.key()); ++k) {
      const QString anc = ancestralConta(it.key(), k);
      // The same ancestor comes up for many accounts; the test also keeps an analytic account's
      // own title from being overwritten.
      if (!todas.contains(anc)) todas.insert(anc, QStringLiteral("CONTAS DO GRUPO ") + anc);
    }
  // This only renames accounts already in the chart, so it has to come after the ancestors are
  // added. A title whose account is not in the chart adds no row.
  for (const auto& c : kSinteticas)
    if (todas.contains(s(c[0]))) todas.insert(s(c[0]), s(c[1]));
  // Indexed by the first digit of the account, hence the empty entry for 0. Account codes must
  // start with a digit from 1 to 8.
  static const char* const kClasses[] = {"",
                                         "ATIVO",
                                         "PASSIVO E PATRIMÔNIO LÍQUIDO",
                                         "VARIAÇÃO PATRIMONIAL DIMINUTIVA",
                                         "VARIAÇÃO PATRIMONIAL AUMENTATIVA",
                                         "CONTROLES DA APROVAÇÃO DO PLANEJAMENTO E ORÇAMENTO",
                                         "CONTROLES DA EXECUÇÃO DO PLANEJAMENTO E ORÇAMENTO",
                                         "CONTROLES DEVEDORES",
                                         "CONTROLES CREDORES"};
  TransacaoFB t(c_);
  for (auto it = todas.cbegin(); it != todas.cend(); ++it) {
    const QString& b = it.key();
    const int classe = b.at(0).digitValue();
    const int nivel = nivelConta(b);
    QString titulo = it.value();
    // Level 1 drops the generic group title for the name of its class.
    if (nivel == 1) titulo = s(kClasses[classe]);
    // Seven values here and the ten ancestors below fill the seventeen placeholders in column
    // order; a new column has to be added in both places. The D or C side follows from the class
    // alone, so the accounts titled "(-)" get the same side as the rest of their class.
    QVariantList v{b,
                   titulo,
                   analiticas.contains(b) ? QStringLiteral("A") : QStringLiteral("S"),
                   nivel,
                   naturezaDaInformacao(classe),
                   classe % 2 == 1 ? QStringLiteral("D") : QStringLiteral("C"),
                   texto(indicadorFinanceiro(b))};
    // Levels deeper than the account repeat its own code: 5000000000000 has itself in N1 to N10.
    for (int k = 1; k <= 10; ++k) v << ancestralConta(b, k);
    executar(QStringLiteral(
                 "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, NIVEL, GRUPO, D_C, IDENTIFICADOR_SUP_FINAN, "
                 "N1, N2, N3, N4, N5, N6, N7, N8, N9, N10, DB) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
             v);
  }
  t.confirmar();
}

// Writes one side of an entry and keeps the running figures in step with it. The block number
// comes from bloco_, which lancar sets beforehand, so a direct call would join the block of the
// last document.
void Gerador::gravarLancamento(const Posting& p) {
  // The block as the suite writes it: a four-character prefix, then the year and the
  // block's number in twelve digits.
  const QString bloco = QStringLiteral("BLC-%1%2")
                            .arg(p.data.year(), 4, 10, QLatin1Char('0'))
                            .arg(bloco_, 8, 10, QLatin1Char('0'));
  // Amounts become text here, while the running balances stay in whole cents. The description is
  // cut at 400 characters, and a pkemp of zero or less is stored as a typed null.
  g_.inserir(insCondia_, {p.ug, p.data, p.ie, p.evento, p.chave, p.balco, dinheiro(p.debito),
                          dinheiro(p.credito), texto(indicadorFinanceiro(p.balco)), texto(p.fonte),
                          texto(p.compfr), texto(p.ndoc), p.data.year(), bloco, p.discri.left(400),
                          p.pkemp > 0 ? QVariant(p.pkemp) : QVariant(QMetaType(QMetaType::LongLong))});
  // Debit minus credit, so a credit balance is negative: a debit of 5000 cents and a credit of
  // 8000 on the same key leave -3000.
  saldos_[{p.ug, p.balco, p.fonte, p.compfr}] += p.debito - p.credito;
  ++r_.lancamentos;
  // The first posting of an entity creates an invalid date here, which the test below replaces.
  // Postings may come in any date order, as only a later date moves it.
  QDate& ultima = ultimaData_[p.ug];
  if (!ultima.isValid() || p.data > ultima) ultima = p.data;
}

// Takes the lock date from the latest posting of each entity, so it belongs after the last call to
// lancar. An entity without postings has no entry in ultimaData_ and its row is left as it was.
void Gerador::travarEntidades() {
  TransacaoFB t(c_);
  for (auto it = ultimaData_.cbegin(); it != ultimaData_.cend(); ++it)
    executar(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = ?, TRAVADIARIO = NULL WHERE EMPRESA = ?"),
             {fimDoMes(it.value()), it.key()});
  t.confirmar();
}

}  // namespace mavik::demo::movimento
