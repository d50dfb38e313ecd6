// The demo's ledger beyond the execution events the other domains post: the opening
// balances (the previous year's closing ones, or a balance sheet drawn from the seed for
// the first year), the budget of 1 January with its re-estimates and decree alterations,
// the withholdings paid out each month, an advance to an employee given and returned, a
// bidder's guarantee received and given back, the council's monthly transfer, and the
// closing entries of 31 December.
//
// Entry kinds (IE): 1 opening, 6 the budget and the other entries of this file, 31 the
// classes 3 and 4 into the year's result, 32 the revenue budget accounts closed, 33 the
// expenditure budget and carried-over commitment accounts closed, 34 the year's unpaid
// commitments enrolled as carried over. Every entry balances on its date, so every month
// does.
#include "GeradorMovimento.h"

namespace mavik::demo::movimento {
namespace {

using Chave = std::tuple<int, QString, QString, QString>;  // entity, account, source, complement

int classe(const QString& balco) { return balco.at(0).digitValue(); }

QString nomeMes(int mes) { return s(kMeses[mes - 1]); }

}  // namespace

void Gerador::lancarLado(int ug, const QDate& data, int ie, const QString& evento, const QString& chave,
                         const QString& balco, qint64 liquido, const QString& fonte, const QString& compfr,
                         const QString& discri) {
  if (liquido == 0) return;
  const QString ndoc = chave.section(QLatin1Char(' '), 1, 1).section(QLatin1Char('/'), 0, 0);
  gravarLancamento({ug, data, ie, evento, chave, balco, liquido > 0 ? liquido : 0, liquido < 0 ? -liquido : 0,
                    fonte, compfr, ndoc, discri, 0});
}

void Gerador::aberturas(const QVector<RestoAPagar>& restos, const QVector<SaldoContabil>& saldos) {
  const QDate dia(ano_, 1, 1);
  const QString ev = s(evento::kAbertura);
  const QString chave = QStringLiteral("ABE %1").arg(ano_);
  const QString texto = QStringLiteral("Saldo de abertura do exercício");
  // Balance-sheet accounts, one entry per entity. The previous year's result opens among
  // the results of previous years.
  std::map<int, std::map<std::tuple<QString, QString, QString>, qint64>> porEntidade;
  if (!saldos.isEmpty()) {
    for (const SaldoContabil& sc : saldos) {
      if (!temEntidade(sc.ug)) continue;
      const QString balco =
          sc.balco == QLatin1String(conta::kResultado) ? s(conta::kResultadosAnteriores) : sc.balco;
      porEntidade[sc.ug][{balco, sc.fonte, sc.compfr}] += sc.centavos;
    }
  } else {
    // The first year: cash in every bank account, equipment and works in progress, all
    // owned by the results of previous years.
    auto reais = [this](int de, int ate) {
      return static_cast<qint64>(rngRazao_.bounded(de, ate + 1)) * 100 + rngRazao_.bounded(100);
    };
    for (const ContaBanco& cb : contas_) {
      const Fonte& f = kFontes[cb.fonte];
      porEntidade[cb.empresa][{cb.balcoTce, s(f.fonteStn), s(f.compfr)}] += reais(50000, 3000000);
    }
    for (const EntidadeMovimento& e : entidades_) {
      porEntidade[e.codigo][{QStringLiteral("1231101000000"), {}, {}}] += reais(100000, 2500000);
      if (e.codigo == 1 || e.codigo == 4)
        porEntidade[e.codigo][{QStringLiteral("1232101000000"), {}, {}}] += reais(200000, 4000000);
    }
    for (auto& [ug, contas] : porEntidade) {
      qint64 ativo = 0;
      for (const auto& [k, v] : contas) ativo += v;
      contas[{s(conta::kResultadosAnteriores), {}, {}}] -= ativo;
    }
  }
  for (const auto& [ug, contas] : porEntidade) {
    novoBloco();
    for (const auto& [k, v] : contas)
      lancarLado(ug, dia, 1, ev, chave, std::get<0>(k), v, std::get<1>(k), std::get<2>(k), texto);
  }
  // The commitments carried over from the previous year, per entity and source: the
  // control of their execution starts with them.
  std::map<std::tuple<int, QString, QString>, std::pair<qint64, qint64>> restosPorFonte;
  for (const RestoAPagar& rp : restos) {
    if (!temEntidade(rp.empresa)) continue;
    auto& [naoProcessados, processados] = restosPorFonte[{rp.empresa, rp.fonteStn, rp.compfr}];
    naoProcessados += rp.centavosNaoProcessados;
    processados += rp.centavosProcessados;
  }
  for (const auto& [k, v] : restosPorFonte) {
    const auto& [ug, fonte, compfr] = k;
    if (v.first > 0)
      lancar(ug, dia, 1, ev, chave, QStringLiteral("5311000000000"), s(conta::kRpnpALiquidar), v.first,
             QStringLiteral("Restos a pagar não processados inscritos"), 0, fonte, compfr, fonte, compfr);
    if (v.second > 0)
      lancar(ug, dia, 1, ev, chave, QStringLiteral("5321000000000"), s(conta::kRppAPagar), v.second,
             QStringLiteral("Restos a pagar processados inscritos"), 0, fonte, compfr, fonte, compfr);
  }
}

void Gerador::razaoDoAno(const QVector<SaldoContabil>& saldos) {
  const QDate primeiroDia(ano_, 1, 1);
  // The appropriation of every line of the budget law.
  for (const Linha& l : linhas_) {
    if (l.dotacao <= 0) continue;
    const Fonte& f = kFontes[l.fonte];
    lancar(l.empresa, primeiroDia, 6, s(evento::kDotacao), QStringLiteral("LOA ") + leiOrcamentaria_,
           s(conta::kDotacaoInicial), s(conta::kCreditoDisponivel), l.dotacao,
           QStringLiteral("Dotação inicial da ficha %1").arg(l.ficha), 0, s(f.fonteStn), s(f.compfr),
           s(f.fonteStn), s(f.compfr));
  }
  // The decrees' alterations, on their dates, each in the account of its kind, so that the
  // ledger reports what the decree and expenditure balance files do: additional credits by
  // kind of credit (a surplus supplement's cancellation takes back its own credit), the
  // reductions that fund them, and each kind of reallocation in an account of its own
  // (the line that receives on the debit side, the one that gives on the credit side).
  for (const DecretoDemo& d : decretos_) {
    const QString chave = QStringLiteral("DEC %1/%2").arg(d.chave).arg(ano_);
    for (const AlteracaoDemo& a : d.alteracoes) {
      const Linha& l = linhas_[static_cast<size_t>(a.linha)];
      const Fonte& f = kFontes[l.fonte];
      const QString texto = QStringLiteral("Alteração orçamentária da ficha %1").arg(l.ficha);
      QString contaDaAlteracao;
      if (a.ie == 9)
        contaDaAlteracao = s(d.tipoMov == u"R"   ? conta::kRemanejamentos
                             : d.tipoMov == u"T" ? conta::kTransposicoes
                                                 : conta::kTransferencias);
      else if (a.centavos > 0 || a.ie == 3)
        contaDaAlteracao =
            s(l.credito == u"ES"   ? (a.reabSaldo == u"S" ? conta::kEspeciaisReabertos : conta::kEspeciais)
              : l.credito == u"EX" ? conta::kExtraordinarios
                                   : conta::kSuplementares);
      else
        contaDaAlteracao = s(conta::kAnulacaoDotacao);
      if (a.centavos > 0)
        lancar(d.empresa, d.data, 6, s(evento::kCreditoAdicional), chave, contaDaAlteracao,
               s(conta::kCreditoDisponivel), a.centavos, texto, 0, s(f.fonteStn), s(f.compfr), s(f.fonteStn),
               s(f.compfr));
      else if (a.centavos < 0)
        lancar(d.empresa, d.data, 6, s(evento::kAnulacaoDotacao), chave, s(conta::kCreditoDisponivel),
               contaDaAlteracao, -a.centavos, texto, 0, s(f.fonteStn), s(f.compfr), s(f.fonteStn),
               s(f.compfr));
    }
  }
  // Revenue forecasts: the initial ones on 1 January, the re-estimates on their dates.
  for (const PrevisaoDemo& p : previsoes_) {
    const QString previsao = p.adicional ? QStringLiteral("5212100000000") : QStringLiteral("5211100000000");
    const QString ev = s(p.adicional ? evento::kReestimativa : evento::kPrevisaoReceita);
    const QString chave = QStringLiteral("PRE %1/%2").arg(p.numero).arg(ano_);
    const QString texto = p.adicional ? QStringLiteral("Reestimativa da receita")
                                      : QStringLiteral("Previsão inicial da receita");
    if (p.centavos > 0)
      lancar(p.empresa, p.data, 6, ev, chave, previsao, s(conta::kReceitaARealizar), p.centavos, texto, 0);
    else if (p.centavos < 0)
      lancar(p.empresa, p.data, 6, ev, chave, s(conta::kReceitaARealizar), previsao, -p.centavos, texto, 0);
  }
  // Withholdings paid out on the 20th of the next month; December's stay owed into the
  // next year, and what the previous year left owed is paid in January.
  QMap<QPair<int, int>, qint64> aRecolher;
  for (auto it = retidoNoMes_.cbegin(); it != retidoNoMes_.cend(); ++it)
    if (it.key().second < 12) aRecolher[{it.key().first, it.key().second + 1}] += it.value();
  for (const SaldoContabil& sc : saldos)
    if (sc.balco == QLatin1String(conta::kInssRetido) && temEntidade(sc.ug) && sc.centavos < 0)
      aRecolher[{sc.ug, 1}] += -sc.centavos;
  for (auto it = aRecolher.cbegin(); it != aRecolher.cend(); ++it) {
    const auto [ug, mes] = it.key();
    const ContaBanco& banco = contaDaFonte(ug, F_LIVRE);
    const Fonte& f = kFontes[banco.fonte];
    const QDate d = diaUtil(ano_, QDate(ano_, mes, 20).dayOfYear() - 1);
    lancar(ug, d, 6, s(evento::kRecolhimentoRetencao), QStringLiteral("RET %1/%2").arg(mes).arg(ano_),
           s(conta::kInssRetido), banco.balcoTce, it.value(),
           QStringLiteral("Recolhimento do INSS retido - %1").arg(nomeMes(mes == 1 ? 12 : mes - 1)), 0, {},
           {}, s(f.fonteStn), s(f.compfr));
  }
  if (temEntidade(1)) {
    // An advance for a trip given to an employee in March and returned in April.
    const ContaBanco& banco = contaDaFonte(1, F_LIVRE);
    const Fonte& f = kFontes[banco.fonte];
    const qint64 v = static_cast<qint64>(rngRazao_.bounded(1000, 5001)) * 100;
    lancar(1, diaUtil(ano_, 68), 6, s(evento::kAdiantamento), QStringLiteral("ADI 1/%1").arg(ano_),
           s(conta::kAdiantamentos), banco.balcoTce, v, QStringLiteral("Adiantamento de viagem a servidor"),
           0, {}, {}, s(f.fonteStn), s(f.compfr));
    lancar(1, diaUtil(ano_, 98), 6, s(evento::kDevolucaoAdiantamento), QStringLiteral("ADI 1/%1").arg(ano_),
           banco.balcoTce, s(conta::kAdiantamentos), v, QStringLiteral("Devolução de adiantamento de viagem"),
           0, s(f.fonteStn), s(f.compfr));
    // A bidder's guarantee deposited in May and given back in September, once the
    // contract was signed: the account's debits equal its credits.
    const qint64 caucao = static_cast<qint64>(rngRazao_.bounded(2000, 8001)) * 100;
    lancar(1, diaUtil(ano_, 130), 6, s(evento::kCaucaoRecebida), QStringLiteral("CAU 1/%1").arg(ano_),
           banco.balcoTce, s(conta::kCaucoes), caucao, QStringLiteral("Caução de licitante recebida"), 0,
           s(f.fonteStn), s(f.compfr));
    lancar(1, diaUtil(ano_, 250), 6, s(evento::kDevolucaoCaucao), QStringLiteral("CAU 1/%1").arg(ano_),
           s(conta::kCaucoes), banco.balcoTce, caucao, QStringLiteral("Devolução de caução de licitante"), 0,
           {}, {}, s(f.fonteStn), s(f.compfr));
    // A court order: money set aside in the judicial-deposit account in June, still there.
    lancar(1, diaUtil(ano_, 160), 6, s(evento::kDepositoJudicial), QStringLiteral("DEP 1/%1").arg(ano_),
           s(conta::kDepositosJudiciais), banco.balcoTce, 1500000, QStringLiteral("Depósito judicial"), 0,
           s(f.fonteStn), s(f.compfr), s(f.fonteStn), s(f.compfr));
  }
  if (temEntidade(1) && temEntidade(2)) {
    // The council's share of the budget, handed over by the city hall each month.
    qint64 anual = 0;
    for (const Linha& l : linhas_)
      if (l.empresa == 2) anual += l.dotacao;
    const ContaBanco& prefeitura = contaDaFonte(1, F_LIVRE);
    const ContaBanco& camara = contaDaFonte(2, F_LIVRE);
    const Fonte& fp = kFontes[prefeitura.fonte];
    const Fonte& fc = kFontes[camara.fonte];
    for (int m = 1; m <= 12 && anual > 0; ++m) {
      const qint64 v = m == 12 ? anual - anual / 12 * 11 : anual / 12;
      const QDate d = diaUtil(ano_, QDate(ano_, m, 5).dayOfYear() - 1);
      const QString chave = QStringLiteral("REP %1/%2").arg(m).arg(ano_);
      const QString texto = QStringLiteral("Duodécimo do Legislativo - %1").arg(nomeMes(m));
      lancar(1, d, 6, s(evento::kRepasseConcedido), chave, QStringLiteral("3511202000000"),
             prefeitura.balcoTce, v, texto, 0, {}, {}, s(fp.fonteStn), s(fp.compfr));
      lancar(2, d, 6, s(evento::kRepasseRecebido), chave, camara.balcoTce, QStringLiteral("4511202000000"), v,
             texto, 0, s(fc.fonteStn), s(fc.compfr));
    }
  }
}

void Gerador::encerramento() {
  const QDate dia(ano_, 12, 31);
  // Balances as they stand, per entity; the closing reads them before it writes.
  auto saldosOnde = [this](auto&& condicao) {
    std::vector<std::pair<Chave, qint64>> r;
    for (const auto& [k, v] : saldos_)
      if (v != 0 && temEntidade(std::get<0>(k)) && condicao(std::get<1>(k))) r.push_back({k, v});
    return r;
  };
  // Each balance reversed on the other side, in one entry per entity; `contrapartida`,
  // when given, takes the net of the entity's reversals.
  auto encerrar = [this, &dia](const std::vector<std::pair<Chave, qint64>>& saldos, int ie, const char* ev,
                               const QString& texto, const QString& contrapartida) {
    std::map<int, std::vector<std::pair<Chave, qint64>>> porEntidade;
    for (const auto& par : saldos) porEntidade[std::get<0>(par.first)].push_back(par);
    const QString chave = QStringLiteral("ENC %1/%2").arg(ie).arg(ano_);
    for (const auto& [ug, lista] : porEntidade) {
      novoBloco();
      qint64 liquido = 0;
      for (const auto& [k, v] : lista) {
        lancarLado(ug, dia, ie, s(ev), chave, std::get<1>(k), -v, std::get<2>(k), std::get<3>(k), texto);
        liquido += v;
      }
      if (!contrapartida.isEmpty())
        lancarLado(ug, dia, ie, s(ev), chave, contrapartida, liquido, {}, {}, texto);
    }
  };
  // 31: the year's diminishing and increasing variations into the result.
  encerrar(saldosOnde([](const QString& b) { return classe(b) == 3 || classe(b) == 4; }), 31,
           evento::kEncerramentoResultado, QStringLiteral("Apuração do resultado do exercício"),
           s(conta::kResultado));
  // 34: what was committed and not paid is carried over, per source: the part not
  // liquidated as not processed, the liquidated part as processed.
  for (const auto& [k, v] : saldosOnde([](const QString& b) {
         return b == QLatin1String(conta::kEmpenhadoALiquidar) || b == QLatin1String(conta::kEmpenhadoAPagar);
       })) {
    const auto& [ug, balco, fonte, compfr] = k;
    if (v >= 0) continue;
    if (balco == QLatin1String(conta::kEmpenhadoALiquidar))
      lancar(ug, dia, 34, s(evento::kInscricaoRestos), QStringLiteral("ENC 34/%1").arg(ano_),
             QStringLiteral("5317000000000"), QStringLiteral("6317000000000"), -v,
             QStringLiteral("Inscrição de restos a pagar não processados"), 0, fonte, compfr, fonte, compfr);
    else if (balco == QLatin1String(conta::kEmpenhadoAPagar))
      lancar(ug, dia, 34, s(evento::kInscricaoRestos), QStringLiteral("ENC 34/%1").arg(ano_),
             QStringLiteral("5327000000000"), QStringLiteral("6327000000000"), -v,
             QStringLiteral("Inscrição de restos a pagar processados"), 0, fonte, compfr, fonte, compfr);
  }
  // 32: the revenue forecast against what was realised.
  encerrar(saldosOnde([](const QString& b) { return b.startsWith(u"521") || b.startsWith(u"621"); }), 32,
           evento::kEncerramentoReceita, QStringLiteral("Encerramento das contas de controle da receita"),
           {});
  // 33: the appropriation against its execution, and the control of the previous years'
  // carried-over commitments; the enrolment of this year's stays for the next year.
  const QStringList inscricao{QStringLiteral("5317"), QStringLiteral("6317"), QStringLiteral("5327"),
                              QStringLiteral("6327")};
  encerrar(saldosOnde([&inscricao](const QString& b) {
             return (classe(b) == 5 || classe(b) == 6) && !inscricao.contains(b.left(4));
           }),
           33, evento::kEncerramentoDespesa, QStringLiteral("Encerramento das contas de controle da despesa"),
           {});
  // What opens the next year: the balance-sheet accounts.
  for (const auto& [k, v] : saldos_) {
    const auto& [ug, balco, fonte, compfr] = k;
    if (v != 0 && classe(balco) <= 2) r_.saldosFinais.push_back({ug, balco, fonte, compfr, v});
  }
}

}  // namespace mavik::demo::movimento
