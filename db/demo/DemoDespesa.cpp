// Expenditure of the demo: the year's commitments with their reinforcements and
// annulments, liquidations with fiscal notes, payments split across bank accounts, and
// the previous years' unpaid commitments.
//
// A reinforcement follows the suite's model: the commitment's own row carries its
// amount with every reinforcement already added, and the reinforcement row
// (REFORCO 'S', same number and line) records the increase and its date. The files
// leave reinforcement rows out, so the commitment's row alone says what was committed.
// An annulment is a negative row of the same commitment, with its classification.
#include "GeradorMovimento.h"

#include <algorithm>

namespace mavik::demo::movimento {
namespace {

// Descriptions per element: %1 unit, %2 month name, %3 year.
const char* const kHistoricos[][4] = {
    {"3.1.90.01", "Folha de aposentadorias - %2/%3", "Proventos de inativos referentes a %2/%3",
     "Aposentadorias do RPPS\r\ncompetência %2/%3"},
    {"3.1.90.03", "Folha de pensões - %2/%3", "Pensões por morte - competência %2/%3",
     "Pensionistas do RPPS - %2"},
    {"3.1.90.11", "Folha de pagamento dos servidores - %2/%3", "Vencimentos do pessoal da %1 - %2",
     "Folha de pagamento\r\n%1 - competência %2/%3"},
    {"3.1.90.13", "Contribuição patronal ao INSS - %2/%3", "Obrigações patronais - FGTS - %2",
     "Contribuição patronal ao RPPS\tcompetência %2/%3"},
    {"3.3.90.30", "Aquisição de material de expediente para a %1",
     "Compra de gêneros alimentícios para a merenda escolar",
     "Aquisição de óleo diesel S10 para a frota da %1\r\nconforme requisição nº %3"},
    {"3.3.90.36", "Serviços de pedreiro prestados à %1", "Diárias de instrutor de oficinas - %2",
     "Serviços de fonoaudióloga - atendimento na %1"},
    {"3.3.90.39", "Serviços de manutenção predial na %1", "Fornecimento de energia elétrica - %2/%3",
     "Locação de retroescavadeira para a %1\r\nrecuperação de estradas vicinais"},
    {"4.4.90.51", "Execução de obra: pavimentação com blocos de concreto - medição de %2",
     "Ampliação da Escola Municipal São José - %2", "Obra de drenagem pluvial\r\nRua Tiradentes - trecho 2"},
    {"4.4.90.52", "Aquisição de computadores e impressoras para a %1",
     "Compra de mobiliário escolar (carteiras e cadeiras)", "Aquisição de ar-condicionado para a %1"},
};

}  // namespace

// Picks one of the three texts of the line's element at random and fills its markers by name.
// QString::arg would not do: it fills the lowest marker present, so in the diesel text, which has
// %1 and %3 but no %2, the month would land where the year belongs.
QString Gerador::historico(const Linha& l, const QDate& data) {
  for (const auto& h : kHistoricos)
    if (QLatin1String(h[0]) == QLatin1String(l.elemento->catec))
      return s(h[sorteio(1, 3)])
          .replace(QLatin1String("%1"), s(l.acao->nomeUnidade).toLower())
          .replace(QLatin1String("%2"), s(kMeses[data.month() - 1]))
          .replace(QLatin1String("%3"), QString::number(data.year()));
  // Reached when the element has no row in kHistoricos, so a new element still gets a description.
  return QStringLiteral("Despesa diversa");
}

// Spreads one commitment's amount over liquidations and payments, writing the rows and their
// ledger entries together. Both empenhos and restosAPagar call it; `resto` switches the budget
// accounts and events to those of unprocessed carried-over commitments. The result tells what was
// never liquidated and what was liquidated but left unpaid.
Gerador::Saldo Gerador::liquidarEPagar(qint64 pkemp, int nempg, int empresa, int fonte, const QDate& inicio,
                                       qint64 total, const QString& produ, const Elemento* el, bool resto,
                                       const QString& passivo) {
  // The whole amount starts as not liquidated, and each liquidation takes its net value off.
  Saldo saldo{total, 0, {}};
  const QDate fimAno(ano_, 12, 31);
  // Zero is a valid draw: the loop is then skipped and the whole amount comes back as not
  // liquidated.
  const int nLiq = chance(8) ? 0 : (chance(60) ? 1 : (chance(60) ? 2 : 3));
  qint64 restante = total;
  QDate data = inicio;
  const ContaBanco& conta = contaDaFonte(empresa, fonte);
  // Outside entity 1 this asks for the same source as `conta`, so a payment is divided only where
  // the two calls give different accounts.
  const ContaBanco& livre = contaDaFonte(empresa, empresa == 1 ? F_LIVRE : fonte);
  // The account found may belong to another source than the commitment's, so the bank entries take
  // their source from here and the budget entries from `fonte`.
  const Fonte& f = kFontes[conta.fonte];
  // The budget accounts carry the commitment's own source; the bank accounts their own.
  const QString fonteStn = s(kFontes[fonte].fonteStn), compfr = s(kFontes[fonte].compfr);
  // Services withhold the contributor's social security at payment.
  const bool retemInss = QLatin1String(el->catec) == QLatin1String("3.3.90.36") ||
                         QLatin1String(el->catec) == QLatin1String("3.3.90.39");
  // Companies' services also withhold the municipal service tax, which the city keeps
  // owed to its own treasury: it is credited and never paid out within the year.
  const bool retemIss = QLatin1String(el->catec) == QLatin1String("3.3.90.39");
  // These two and `passivo` must serve every entry of the commitment, since each step debits the
  // account that the step before it credited.
  const QString aLiquidar = s(resto ? conta::kRpnpALiquidar : conta::kEmpenhadoALiquidar);
  const QString liquidadoAPagar = s(resto ? conta::kRpnpAPagar : conta::kEmpenhadoAPagar);
  // One payment order of a liquidation, on the commitment's bank account, part of it on
  // the free account when `dividir`; services withhold at payment.
  const auto pagar = [&](int numsub, const QString& chaveLiq, qint64 valorPag, const QDate& dPag,
                         bool dividir) {
    // One order number covers the whole payment: when it is divided, both bank rows and all its
    // entries share this number and key.
    const int ordem = ++ultimaOrdem_;
    // Integer division leaves the odd cents to the free account: 10001 centavos split into 7500
    // and 2501.
    const qint64 naConta = dividir ? valorPag * 3 / 4 : valorPag;
    // The bank row carries the gross amount, while the ledger below credits the bank with the net
    // and the withheld parts to their own accounts.
    g_.inserir(insRateio_, {pkemp, numsub, ordem, dPag, conta.conta, dinheiro(naConta)});
    ++r_.pagamentos;
    const QString chavePag = QStringLiteral("PAG %1").arg(ordem);
    const QString disc = QStringLiteral("Pagamento da liquidação ") + chaveLiq.mid(4);
    const QString evPag = s(resto ? evento::kPagamentoNaoProcessado : evento::kPagamento);
    // The withheld part stays owed to social security until the next month's pay-out.
    const qint64 retido = retemInss ? naConta * 11 / 100 : 0;
    const qint64 iss = retemIss ? naConta * 2 / 100 : 0;
    lancar(empresa, dPag, 4, evPag, chavePag, passivo, conta.balcoTce, naConta - retido - iss, disc, pkemp,
           {}, {}, s(f.fonteStn), s(f.compfr));
    // Tiny payments round to nothing withheld, and then no zero entry is posted: INSS needs at
    // least 10 centavos and ISS at least 50.
    if (retido > 0) {
      lancar(empresa, dPag, 4, evPag, chavePag, passivo, s(conta::kInssRetido), retido,
             QStringLiteral("INSS retido - ") + disc, pkemp);
      // Summed per entity and month of payment, not of liquidation.
      retidoNoMes_[{empresa, dPag.month()}] += retido;
    }
    if (iss > 0)
      lancar(empresa, dPag, 4, evPag, chavePag, passivo, s(conta::kIssRetido), iss,
             QStringLiteral("ISS retido - ") + disc, pkemp);
    if (dividir) {
      const Fonte& fl = kFontes[livre.fonte];
      g_.inserir(insRateio_, {pkemp, numsub, ordem, dPag, livre.conta, dinheiro(valorPag - naConta)});
      ++r_.pagamentos;
      lancar(empresa, dPag, 4, evPag, chavePag, passivo, livre.balcoTce, valorPag - naConta, disc, pkemp, {},
             {}, s(fl.fonteStn), s(fl.compfr));
    }
    // The budget side is posted once for the full payment, divided or not, with the commitment's
    // own source on both sides.
    lancar(empresa, dPag, 4, evPag, chavePag, liquidadoAPagar,
           s(resto ? conta::kRpnpPagos : conta::kEmpenhadoPago), valorPag, disc, pkemp, fonteStn, compfr,
           fonteStn, compfr);
  };
  struct NaoPago {
    int numsub;
    QString chaveLiq;
    qint64 valor;
  };
  std::vector<NaoPago> naoPagos;
  for (int numsub = 1; numsub <= nLiq && restante > 0; ++numsub) {
    // Dates only move forward from the commitment, by at least one day. One that would pass 31
    // December ends the loop, and the rest stays not liquidated.
    data = data.addDays(sorteio(1, 30));
    if (data > fimAno) break;
    // The last liquidation takes all that is left; earlier ones take 30 to 70 per cent of the
    // remainder. With 100000 in three, draws of 40 and 50 give 40000, 30000 and 30000.
    const qint64 parte = numsub == nLiq ? restante : restante * sorteio(30, 70) / 100;
    // A remainder of a centavo or so can round to a zero share, which must not become a row.
    if (parte <= 0) break;
    restante -= parte;
    // Descriptions may have two lines separated by a carriage return and line feed; only the first
    // goes into the liquidation.
    const QString textoLiq = numsub == 1 ? produ.section(QLatin1Char('\r'), 0, 0)
                                         : QStringLiteral("Liquidação parcial nº %1 - %2")
                                               .arg(numsub)
                                               .arg(produ.section(QLatin1Char('\r'), 0, 0).left(80));
    g_.inserir(insDessub_, {pkemp, numsub, numsub, data, dinheiro(parte), QStringLiteral("N"), textoLiq});
    ++r_.liquidacoes;
    if (!el->pessoal) {
      // The braced list is evaluated from left to right, so the number is incremented before the
      // last element uses it. That element is 43 followed by the same number padded to 42 digits,
      // 44 in all.
      g_.inserir(insNota_,
                 {pkemp, numsub, QString::number(++ultimaNota_), QStringLiteral("%1").arg(sorteio(1, 3)),
                  data.addDays(-sorteio(0, 3)), dinheiro(parte),
                  QStringLiteral("43%1").arg(ultimaNota_, 42, 10, QLatin1Char('0'))});
      ++r_.notas;
    }
    // Texts drop the four-character prefix with mid(4), here and in `pagar`: "LIQ 12/1" shows as
    // "12/1". A prefix of another length would need those calls changed too.
    const QString chaveLiq = QStringLiteral("LIQ %1/%2").arg(nempg).arg(numsub);
    const QString evLiq = s(resto ? evento::kLiquidacaoResto : evento::kLiquidacao);
    lancar(
        empresa, data, 3, evLiq, chaveLiq, aLiquidar, liquidadoAPagar, parte,
        (resto ? QStringLiteral("Liquidação de restos ") : QStringLiteral("Liquidação ")) + chaveLiq.mid(4),
        pkemp, fonteStn, compfr, fonteStn, compfr);
    // The expense is recognised against the liability here, at liquidation; payments later clear
    // that liability.
    lancar(empresa, data, 3, evLiq, chaveLiq, s(el->vpd), passivo, parte,
           QStringLiteral("Liquidação ") + chaveLiq.mid(4), pkemp);
    // An annulled part of the liquidation now and then.
    qint64 liquidado = parte;
    if (chance(2) && parte > 1000) {
      // The annulment is a positive row marked S under the same numsub, unlike a commitment's
      // annulment, which is a negative row. Its two entries reverse those of the liquidation, with
      // the accounts exchanged.
      const qint64 anulado = parte / 10;
      const QDate dAnul = data.addDays(2) > fimAno ? fimAno : data.addDays(2);
      g_.inserir(insDessub_, {pkemp, numsub, numsub, dAnul, dinheiro(anulado), QStringLiteral("S"),
                              QStringLiteral("Estorno parcial da liquidação ") + chaveLiq.mid(4)});
      ++r_.liquidacoes;
      lancar(empresa, dAnul, 3, s(evento::kEstornoLiquidacao), chaveLiq, passivo, s(el->vpd), anulado,
             QStringLiteral("Estorno da liquidação ") + chaveLiq.mid(4), pkemp);
      lancar(empresa, dAnul, 3, s(evento::kEstornoLiquidacao), chaveLiq, liquidadoAPagar, aLiquidar, anulado,
             QStringLiteral("Estorno da liquidação ") + chaveLiq.mid(4), pkemp, fonteStn, compfr, fonteStn,
             compfr);
      liquidado -= anulado;
      // What was annulled can be liquidated again by a later round. After the last round it stays
      // in naoLiquidado: 100000 liquidated at once with 10000 annulled leaves 10000 to carry over.
      restante += anulado;
    }
    saldo.naoLiquidado -= liquidado;
    saldo.ultimaLiquidacao = data;
    // Payments: one or two, each drawn on one or two bank accounts.
    // Some liquidations are left unpaid: they are owed at the end of the year all the same.
    const bool paga = chance(92);
    qint64 aPagar = paga ? liquidado : 0;
    QDate dPag = data;
    // Amounts up to 1000 centavos are neither paid twice nor divided between accounts.
    const int nPag = aPagar > 1000 && chance(30) ? 2 : 1;
    for (int p = 1; p <= nPag && aPagar > 0; ++p) {
      dPag = dPag.addDays(sorteio(0, 20));
      // A payment that would fall in the next year is not made; its amount stays in aPagar and is
      // recorded below as unpaid.
      if (dPag > fimAno) break;
      // The second payment takes the odd centavo: 10001 is paid as 5000 and 5001.
      const qint64 valorPag = p == nPag ? aPagar : aPagar / 2;
      aPagar -= valorPag;
      const bool dividir = valorPag > 1000 && livre.conta != conta.conta && chance(25);
      pagar(numsub, chaveLiq, valorPag, dPag, dividir);
    }
    // aPagar is zero for a liquidation chosen to stay unpaid, so that case must take the full net
    // amount.
    const qint64 naoPago = paga ? aPagar : liquidado;
    if (naoPago > 0) naoPagos.push_back({numsub, chaveLiq, naoPago});
  }
  // A commitment carried over with a part still to liquidate has its liquidated part paid
  // by the end of the year: its number then stands for one kind of carried-over commitment
  // only, and next year's liquidations and payments of it keep paid within liquidated.
  if (saldo.naoLiquidado > 0) {
    // This has to wait until the loop is over, when it is known whether anything remains to
    // liquidate. Going through `pagar` gives these payments the same withholding and entries as
    // the others.
    for (const auto& [numsub, chaveLiq, valor] : naoPagos)
      pagar(numsub, chaveLiq, valor, diaUtil(ano_, 364), false);
    // Without this the amounts just paid would be counted again as unpaid. It also keeps the rule
    // that at most one of the two balances returned is above zero.
    naoPagos.clear();
  }
  for (const auto& np : naoPagos) saldo.liquidadoNaoPago += np.valor;
  return saldo;
}

// Brings each previous commitment into the year as a row of its own and gives it the year's
// payments. The number stays that of the original year, while pkemp is new.
void Gerador::restosAPagar(const QVector<RestoAPagar>& restos) {
  for (const RestoAPagar& rp : restos) {
    if (!temEntidade(rp.empresa)) continue;
    const Linha* modelo = nullptr;
    // The line with the same codlo lends its element, which decides the liability, the expense
    // account and the withholding. If several match, the last one wins; if none does, a fixed
    // element stands in.
    for (int idx : linhasDaEmpresa_.value(rp.empresa))
      if (linhas_[idx].codlo == rp.codlo) modelo = &linhas_[idx];
    const Elemento* el = modelo ? modelo->elemento : &kElementos[4];
    const QString passivo = s(el->passivo);
    const QStringList p = rp.catec.split(QLatin1Char('.'));
    // A commitment with both kinds of balance becomes two rows under the same number, each with
    // its own key and budget line; a balance of zero or less gives none.
    for (int processado = 1; processado >= 0; --processado) {
      const qint64 centavos = processado ? rp.centavosProcessados : rp.centavosNaoProcessados;
      if (centavos <= 0) continue;
      const qint64 pkemp = ++ultimoPkemp_;
      const int ficha = processado ? fichaProcessados_[rp.empresa] : fichaNaoProcessados_[rp.empresa];
      // The order of values must match the list in empenhos, since both feed insDespes_.
      // Carried-over rows fill the year, codlo, cfpro and catec, which the year's own commitments
      // leave null.
      g_.inserir(insDespes_, {pkemp,
                              rp.nempg,
                              ficha,
                              rp.empresa,
                              QDate(ano_, 1, 2),
                              dinheiro(centavos),
                              rp.produ,
                              rp.codif,
                              QStringLiteral("O"),
                              QStringLiteral("N"),
                              QString::number(rp.ano),
                              rp.codlo,
                              rp.cfpro,
                              rp.catec,
                              nulo(),
                              nulo(),
                              nulo(),
                              texto(rp.fri),
                              texto(rp.compfr),
                              rp.fonteStn,
                              rp.compfr,
                              QStringLiteral("000"),
                              nulo(),
                              QStringLiteral("N"),
                              nulo(),
                              nulo(),
                              nulo(),
                              nulo(),
                              passivo});
      ++r_.empenhos;
      // Both the source and compfr have to match an entry of kFontes; otherwise the free source
      // pays.
      int fonte = F_LIVRE;
      for (int i = 0; i < static_cast<int>(std::size(kFontes)); ++i)
        if (rp.fonteStn == QLatin1String(kFontes[i].fonteStn) &&
            rp.compfr == QLatin1String(kFontes[i].compfr))
          fonte = i;
      if (processado) {
        // Liquidated last year: the liquidation keeps its date; paid in the first months.
        const QDate dLiq = rp.dataLiquidacao.isValid() ? rp.dataLiquidacao : QDate(rp.ano, 12, 15);
        // Only the row is written, with no ledger entry for this liquidation among the year's
        // movements.
        g_.inserir(insDessub_, {pkemp, 1, 1, dLiq, dinheiro(centavos), QStringLiteral("N"),
                                QStringLiteral("Liquidação do exercício de %1").arg(rp.ano)});
        ++r_.liquidacoes;
        // The others get no payment and remain owed through the year.
        if (chance(85)) {
          const QDate dPag = diaUtil(ano_, sorteio(1, 110));
          const ContaBanco& conta = contaDaFonte(rp.empresa, fonte);
          const int ordem = ++ultimaOrdem_;
          g_.inserir(insRateio_, {pkemp, 1, ordem, dPag, conta.conta, dinheiro(centavos)});
          ++r_.pagamentos;
          const QString chave = QStringLiteral("PAG %1").arg(ordem);
          const QString disc = QStringLiteral("Pagamento de restos a pagar %1/%2").arg(rp.nempg).arg(rp.ano);
          const Fonte& fb = kFontes[conta.fonte];
          // Two entries share the key: one clears the liability against the bank, under the bank
          // account's source, and the next moves the amount from payable to paid under the
          // commitment's. Nothing is withheld here, unlike in `pagar`.
          lancar(rp.empresa, dPag, 4, s(evento::kPagamentoProcessado), chave, passivo, conta.balcoTce,
                 centavos, disc, pkemp, {}, {}, s(fb.fonteStn), s(fb.compfr));
          lancar(rp.empresa, dPag, 4, s(evento::kPagamentoProcessado), chave, s(conta::kRppAPagar),
                 s(conta::kRppPagos), centavos, disc, pkemp, rp.fonteStn, rp.compfr, rp.fonteStn, rp.compfr);
        }
      } else if (chance(70)) {
        // The balance returned is dropped, so what is still open of an older commitment does not
        // reach r_.restos.
        liquidarEPagar(pkemp, rp.nempg, rp.empresa, fonte, diaUtil(ano_, sorteio(1, 150)), centavos, rp.produ,
                       el, true, passivo);
      }
    }
  }
}

// Copies the commitment's full row, so number, line, creditor and classification stay equal, and
// replaces only what differs. The new key is left in ultimoPkemp_, where the caller reads it for
// the ledger entry; no other key may be taken in between.
QVariantList Gerador::movimentoDoEmpenho(const QVariantList& empenho, const QDate& data, qint64 centavos,
                                         const QString& descricao) {
  QVariantList linha = empenho;
  linha[kDespesPkemp] = ++ultimoPkemp_;
  linha[kDespesData] = data;
  linha[kDespesValor] = dinheiro(centavos);
  linha[kDespesProdu] = descricao;
  linha[kDespesLicit] = nulo();
  return linha;
}

// Draws all commitments first, sorts them by date, and then writes each with its reinforcement or
// annulment, liquidations and payments. The creditors, procurements and budget lines it draws from
// must already be loaded.
void Gerador::empenhos() {
  // Indexed by entity code, with position 0 unused; codes outside 1 to 4 get 20. At escala_ 2,
  // entity 1 has 600 commitments.
  const int base[] = {0, 300, 25, 20, 55};
  QVector<Empenho> todos;
  for (const EntidadeMovimento& e : entidades_) {
    const QVector<int> linhas = linhasDaEmpresa_.value(e.codigo);
    if (linhas.isEmpty()) continue;
    const int n = (e.codigo >= 1 && e.codigo <= 4 ? base[e.codigo] : 20) * escala_;
    for (int i = 0; i < n; ++i)
      todos.push_back({diaUtil(ano_, sorteio(0, 355)),
                       linhas.at(sorteio(0, static_cast<int>(linhas.size()) - 1)),
                       static_cast<int>(todos.size())});
  }
  // Numbers follow the dates across all entities, and ties keep the order of drawing.
  // reservarDotacao also depends on this order: a month's supplement decree is dated by its first
  // need, so later calls must not bring an earlier date.
  std::stable_sort(todos.begin(), todos.end(),
                   [](const Empenho& a, const Empenho& b) { return a.data < b.data; });
  int nempg = 0;
  for (const Empenho& emp : todos) {
    const Linha& l = linhas_[emp.linha];
    const Elemento* el = l.elemento;
    const int empresa = l.empresa;
    const qint64 pkemp = ++ultimoPkemp_;
    // The number counts commitments only, while pkemp also advances for reinforcements, annulments
    // and carried-over rows, so the two drift apart.
    ++nempg;
    const QStringList desdobros = partes(el->desdobros);
    const QString desdobro = desdobros.at(sorteio(0, static_cast<int>(desdobros.size()) - 1));
    const qint64 total =
        el->pessoal ? valor(20000, 600000) : valor(80, 150000) * (el->catec[0] == '4' ? 5 : 1);
    // Procurement, contract, shared procurement, agreement.
    QVariant numlic = nulo(), contrato = nulo(), convenio = nulo(), fk = nulo();
    QString compartilhada = QStringLiteral("N"), licit;
    int codif;
    if (el->pessoal) {
      codif = folha_.value(empresa);
    } else {
      codif = (QLatin1String(el->catec) == QLatin1String("3.3.90.36"))
                  ? fornecedoresPF_.at(sorteio(0, static_cast<int>(fornecedoresPF_.size()) - 1))
                  : fornecedoresPJ_.at(sorteio(0, static_cast<int>(fornecedoresPJ_.size()) - 1));
      const QVector<Licitacao>& lics = licitacoesDaEmpresa_[empresa];
      if (!lics.isEmpty() && chance(55)) {
        const Licitacao& lic = lics.at(sorteio(0, static_cast<int>(lics.size()) - 1));
        numlic = lic.nlicitacao;
        licit =
            lic.modalidade == QLatin1String("DPV") ? QStringLiteral("DISPENSA") : QStringLiteral("LICITAÇÃO");
        if (!lic.contrato.isEmpty() && chance(70)) {
          contrato = lic.contrato;
          // The contractor replaces the creditor drawn above, so that commitment and contract name
          // the same one.
          codif = lic.codifContrato;
        }
      } else if (chance(2)) {
        // Considered only when no procurement was chosen, so a commitment never carries both.
        compartilhada = QStringLiteral("S");
        fk = compartilhada_;
      }
      if (l.fonte == F_CONVENIO) convenio = 1;
    }
    QString produ = historico(l, emp.data);
    if (chance(10))
      produ += QStringLiteral("\r\nProcesso administrativo nº %1/%2").arg(sorteio(1, 999)).arg(ano_);
    const Fonte& f = kFontes[l.fonte];
    const QString tipo =
        el->pessoal ? QStringLiteral("E") : (chance(20) ? QStringLiteral("G") : QStringLiteral("O"));
    const QString catec = s(el->catec) + QLatin1Char('.') + desdobro;
    // A reinforcement (estimated commitments) or a partial annulment now and then.
    const bool reforcado = tipo == QLatin1String("E") && chance(15);
    const bool anula = !reforcado && chance(3) && total > 1000;
    const qint64 reforco = reforcado ? total / 5 : 0;
    // The reinforcement is reserved at once, although its own row may be dated up to 20 days
    // later, because the commitment's row already includes it. An annulment gives nothing back to
    // the line.
    reservarDotacao(emp.linha, emp.data, total + reforco);
    const QVariantList linhaEmpenho{pkemp,
                                    nempg,
                                    l.ficha,
                                    empresa,
                                    emp.data,
                                    dinheiro(total + reforco),
                                    produ,
                                    codif,
                                    tipo,
                                    QStringLiteral("N"),
                                    nulo(),
                                    nulo(),
                                    nulo(),
                                    nulo(),
                                    catec,
                                    desdobro,
                                    chance(15) ? QVariant(QStringLiteral("01.00.00")) : nulo(),
                                    nulo(),
                                    nulo(),
                                    nulo(),
                                    nulo(),
                                    QStringLiteral("000"),
                                    texto(licit),
                                    compartilhada,
                                    fk,
                                    numlic,
                                    contrato,
                                    convenio,
                                    s(el->passivo)};
    g_.inserir(insDespes_, linhaEmpenho);
    ++r_.empenhos;
    const QString chave = QStringLiteral("EMP %1/%2").arg(nempg).arg(ano_);
    const QString fonteStn = s(f.fonteStn), compfr = s(f.compfr);
    // The entry takes the original amount, not that of the row. With 100000 and a reinforcement of
    // 20000, the row says 120000 while the ledger gets 100000 here and 20000 on the
    // reinforcement's date.
    lancar(empresa, emp.data, 2, s(evento::kEmpenho), chave, s(conta::kCreditoDisponivel),
           s(conta::kEmpenhadoALiquidar), total, QStringLiteral("Empenho ") + chave.mid(4), pkemp, fonteStn,
           compfr, fonteStn, compfr);
    qint64 efetivo = total;
    if (reforcado) {
      // If 20 days later would be next year, the reinforcement takes the commitment's own date.
      const QDate d = emp.data.addDays(20) > QDate(ano_, 12, 31) ? emp.data : emp.data.addDays(20);
      QVariantList linha =
          movimentoDoEmpenho(linhaEmpenho, d, reforco, QStringLiteral("Reforço do empenho %1").arg(nempg));
      linha[kDespesReforco] = QStringLiteral("S");
      linha[kDespesLicitCompartilhada] = QStringLiteral("N");
      // Clears the links to procurement, contract and agreement on the reinforcement row; this
      // relies on the index constants between these two being consecutive.
      for (int i = kDespesFkCompartilhada; i <= kDespesConvenio; ++i) linha[i] = nulo();
      g_.inserir(insDespes_, linha);
      ++r_.empenhos;
      lancar(empresa, d, 2, s(evento::kReforco), chave, s(conta::kCreditoDisponivel),
             s(conta::kEmpenhadoALiquidar), reforco, QStringLiteral("Reforço do empenho ") + chave.mid(4),
             ultimoPkemp_, fonteStn, compfr, fonteStn, compfr);
      efetivo += reforco;
    } else if (anula) {
      // A quarter is annulled: negative in the row, positive in the ledger with the accounts
      // exchanged. Of 100000, 75000 remain to be liquidated.
      const qint64 anulado = total / 4;
      const QDate d = emp.data.addDays(10) > QDate(ano_, 12, 31) ? emp.data : emp.data.addDays(10);
      g_.inserir(insDespes_, movimentoDoEmpenho(linhaEmpenho, d, -anulado,
                                                QStringLiteral("Anulação parcial do empenho %1").arg(nempg)));
      ++r_.empenhos;
      lancar(empresa, d, 2, s(evento::kAnulacaoEmpenho), chave, s(conta::kEmpenhadoALiquidar),
             s(conta::kCreditoDisponivel), anulado, QStringLiteral("Anulação do empenho ") + chave.mid(4),
             ultimoPkemp_, fonteStn, compfr, fonteStn, compfr);
      efetivo -= anulado;
    }
    // Liquidations are drawn from the commitment's date with the amount already adjusted, so one
    // may be dated before the reinforcement or annulment.
    const Saldo saldo =
        liquidarEPagar(pkemp, nempg, empresa, l.fonte, emp.data, efetivo, produ, el, false, s(el->passivo));
    // Whatever is still open at the end of the year is kept in r_.restos, in the form restosAPagar
    // takes. As liquidarEPagar leaves at most one balance above zero, each entry is of a single
    // kind.
    if (saldo.naoLiquidado > 0 || saldo.liquidadoNaoPago > 0) {
      RestoAPagar rp;
      rp.nempg = nempg;
      rp.ano = ano_;
      rp.empresa = empresa;
      rp.codif = codif;
      rp.codlo = l.codlo;
      rp.cfpro = l.cfpro;
      rp.catec = catec;
      rp.fonteStn = s(f.fonteStn);
      rp.compfr = s(f.compfr);
      rp.fri = s(f.foninduso);
      rp.produ = produ;
      rp.centavosProcessados = saldo.liquidadoNaoPago;
      rp.centavosNaoProcessados = saldo.naoLiquidado;
      // The date is invalid if nothing was liquidated, but restosAPagar reads it only for a
      // processed amount, which implies a liquidation.
      rp.dataLiquidacao = saldo.ultimaLiquidacao;
      r_.restos.push_back(rp);
    }
  }
  // Keys were given here; the sequence goes past them for the rows the suite adds later.
  g_.concluir();
  // Covers the keys given so far, so anything that numbers rows from ultimoPkemp_, restosAPagar
  // included, has to run before this.
  c_.executar(QStringLiteral("SET GENERATOR GEN_PKEMP TO %1").arg(ultimoPkemp_));
}

}  // namespace mavik::demo::movimento
