// Budget alterations of the demo and the decrees that make them: supplements funded by
// reducing other lines, by excess revenue, by the previous year's surplus and by a
// credit operation; a cancellation of a surplus supplement; the three kinds of
// reallocation between lines; a special and an extraordinary credit on the city hall's
// lines opened for them, and the reopened balance of the special credit. Every decree
// cites its law (the budget law for the supplements it authorises, a law of its own for
// the credits and reallocations) and every alteration is dated as its decree.
//
// Lines never commit more than they may: each commitment reserves its amount on its
// line, and one that would pass the appropriation plus the additions already decreed,
// less every reduction of the year, gets an excess-revenue supplement in that month's
// supplement decree, dated no later than the commitment.
#include "GeradorMovimento.h"

#include <algorithm>

namespace mavik::demo::movimento {
namespace {

// Whole reais, at least one.
qint64 reais(qint64 centavos) { return std::max<qint64>(100, centavos / 100 * 100); }

}  // namespace

int Gerador::novoDecreto(int empresa, const QDate& data, const QString& lei, const QDate& dataLei,
                         const QString& tipoMov) {
  decretos_.push_back({empresa, data, lei, dataLei, tipoMov, {}, 0});
  return static_cast<int>(decretos_.size()) - 1;
}

void Gerador::alterar(int decreto, const AlteracaoDemo& a) {
  decretos_[static_cast<size_t>(decreto)].alteracoes.push_back(a);
  if (a.centavos > 0)
    acrescimosDaLinha_[a.linha].push_back({decretos_[static_cast<size_t>(decreto)].data, a.centavos});
  else
    reducoesDaLinha_[a.linha] += a.centavos;
}

void Gerador::planejarDecretos() {
  dataLeiOrcamentaria_ = QDate(ano_ - 1, 12, sorteio(5, 20));
  ultimaLei_ = sorteio(3000, 4500);
  leiOrcamentaria_ = QStringLiteral("%1/%2").arg(ultimaLei_).arg(ano_ - 1);
  // A law of its own, passed a few days before its decree.
  auto leiPropria = [this](const QDate& decreto) {
    return std::pair{QStringLiteral("%1/%2").arg(++ultimaLei_).arg(ano_), decreto.addDays(-sorteio(2, 10))};
  };
  auto dia = [this](int de, int ate) { return diaUtil(ano_, sorteio(de, ate)); };
  // Part of a line's appropriation, in whole reais.
  auto parte = [this](const Linha& l, int dePorCento, int atePorCento) {
    return reais(l.dotacao * sorteio(dePorCento, atePorCento) / 100);
  };

  for (const EntidadeMovimento& e : entidades_) {
    const QVector<int> linhas = linhasDaEmpresa_.value(e.codigo);
    if (linhas.size() < 2) continue;
    auto umaLinha = [&] { return linhas.at(sorteio(0, static_cast<int>(linhas.size()) - 1)); };
    // Two different lines: the one that receives and the one that gives.
    auto duasLinhas = [&] {
      const int a = umaLinha();
      int b = umaLinha();
      while (b == a) b = umaLinha();
      return std::pair{a, b};
    };
    auto remanejar = [&](const QString& tipoMov, const QString& tipoAnula) {
      const QDate d = dia(60, 330);
      const auto [lei, dataLei] = leiPropria(d);
      const int dec = novoDecreto(e.codigo, d, lei, dataLei, tipoMov);
      const auto [recebe, cede] = duasLinhas();
      const qint64 v = parte(linhas_[static_cast<size_t>(cede)], 2, 8);
      alterar(dec, {recebe, 9, v, tipoAnula, {}, {}});
      alterar(dec, {cede, 9, -v, tipoAnula, {}, {}});
    };
    auto suplementarComReducao = [&] {
      const QDate d = dia(20, 320);
      const int dec = novoDecreto(e.codigo, d, leiOrcamentaria_, dataLeiOrcamentaria_);
      const auto [recebe, cede] = duasLinhas();
      const qint64 v = parte(linhas_[static_cast<size_t>(cede)], 3, 10);
      alterar(dec, {recebe, 1, v, QStringLiteral("1"), {}, {}});
      alterar(dec, {cede, 1, -v, QStringLiteral("1"), {}, {}});
    };
    auto suplementar = [&](int ie) {
      const QDate d = dia(20, 330);
      const int dec = novoDecreto(e.codigo, d, leiOrcamentaria_, dataLeiOrcamentaria_);
      const int l = umaLinha();
      alterar(dec, {l, ie, parte(linhas_[static_cast<size_t>(l)], 5, 15), {}, {}, {}});
      return dec;
    };
    // A surplus supplement and, some weeks later, the cancellation of part of it.
    auto suplementarECancelar = [&] {
      const int original = suplementar(3);
      const QDate d0 = decretos_[static_cast<size_t>(original)].data;
      const QDate d = diaUtil(ano_, std::min(d0.dayOfYear() - 1 + sorteio(15, 60), 358));
      const AlteracaoDemo a = decretos_[static_cast<size_t>(original)].alteracoes.front();
      const int dec = novoDecreto(e.codigo, d, leiOrcamentaria_, dataLeiOrcamentaria_);
      AlteracaoDemo cancela{a.linha, 3, -reais(a.centavos * sorteio(20, 50) / 100), {}, {}, {}};
      cancela.decretoOriginal = original;
      alterar(dec, cancela);
    };

    // Every kind at least once in the city hall; a random mix elsewhere.
    int feitos = 0;
    if (e.codigo == 1) {
      suplementarComReducao();
      suplementar(2);
      suplementar(4);
      suplementarECancelar();
      remanejar(QStringLiteral("F"), QStringLiteral("1"));
      remanejar(QStringLiteral("T"), QStringLiteral("2"));
      remanejar(QStringLiteral("R"), QStringLiteral("1"));
      feitos = 8;
      for (size_t i = 0; i < linhas_.size(); ++i) {
        const Linha& l = linhas_[i];
        if (l.empresa != 1 || l.credito.isEmpty()) continue;
        const int linha = static_cast<int>(i);
        const qint64 v = static_cast<qint64>(sorteio(50, 200)) * 100000 * escala_;
        if (l.credito == u"ES") {
          // Last year's special credit reopened in January, and this year's enlarged by
          // reducing an ordinary line.
          const QDate dReab = dia(5, 25);
          const int reab = novoDecreto(1, dReab, QStringLiteral("%1/%2").arg(ultimaLei_ - 40).arg(ano_ - 1),
                                       QDate(ano_ - 1, 10, sorteio(1, 28)));
          alterar(reab, {linha, 3, v / 4, {}, {}, QStringLiteral("S")});
          const QDate d = dia(90, 200);
          const auto [lei, dataLei] = leiPropria(d);
          const int dec = novoDecreto(1, d, lei, dataLei);
          const int cede = umaLinha();
          const qint64 reducao = std::min(v, parte(linhas_[static_cast<size_t>(cede)], 5, 10));
          alterar(dec, {linha, 1, reducao, QStringLiteral("1"), {}, {}});
          alterar(dec, {cede, 1, -reducao, QStringLiteral("1"), {}, {}});
          feitos += 2;
        } else {
          // An extraordinary credit for an emergency, funded by excess revenue.
          const QDate d = dia(120, 250);
          const auto [lei, dataLei] = leiPropria(d);
          const int dec = novoDecreto(1, d, lei, dataLei);
          alterar(dec, {linha, 2, v / 2, {}, QStringLiteral("SU"), {}});
          feitos += 1;
        }
      }
    }
    const int alvo = sorteio(10, 14);
    while (feitos < alvo) {
      switch (sorteio(0, 5)) {
        case 0:
          suplementarComReducao();
          break;
        case 1:
          suplementar(2);
          break;
        case 2:
          suplementar(3);
          break;
        case 3:
          suplementarECancelar();
          ++feitos;
          break;
        case 4:
          remanejar(QStringLiteral("R"), QStringLiteral("1"));
          break;
        default:
          remanejar(sorteio(0, 1) ? QStringLiteral("F") : QStringLiteral("T"), QStringLiteral("1"));
          break;
      }
      ++feitos;
    }
  }
}

void Gerador::reservarDotacao(int linha, const QDate& data, qint64 centavos) {
  const Linha& l = linhas_[static_cast<size_t>(linha)];
  qint64 pode = l.dotacao + reducoesDaLinha_.value(linha);
  for (const auto& [d, v] : acrescimosDaLinha_.value(linha))
    if (d <= data) pode += v;
  qint64& empenhado = empenhadoDaLinha_[linha];
  empenhado += centavos;
  if (empenhado <= pode) return;
  // That month's supplement decree, dated by its first need, under the budget law.
  const QPair<int, int> mes{l.empresa, data.month()};
  auto it = suplementoDoMes_.find(mes);
  if (it == suplementoDoMes_.end())
    it = suplementoDoMes_.insert(mes, novoDecreto(l.empresa, data, leiOrcamentaria_, dataLeiOrcamentaria_));
  // The excess rounded up to the next thousand reais.
  const qint64 falta = (empenhado - pode) / 100000 * 100000 + 100000;
  alterar(it.value(), {linha, 2, falta, {}, {}, {}});
}

void Gerador::gravarDecretos() {
  TransacaoFB t(c_);
  // Numbered per entity in date order ("EEnnn" for entity EE); the key follows the same order.
  std::vector<int> ordem(decretos_.size());
  for (size_t i = 0; i < ordem.size(); ++i) ordem[i] = static_cast<int>(i);
  std::stable_sort(ordem.begin(), ordem.end(), [this](int a, int b) {
    const DecretoDemo& x = decretos_[static_cast<size_t>(a)];
    const DecretoDemo& y = decretos_[static_cast<size_t>(b)];
    return x.empresa != y.empresa ? x.empresa < y.empresa : x.data < y.data;
  });
  QHash<int, int> seq;
  int chave = 0;
  for (int i : ordem) {
    DecretoDemo& d = decretos_[static_cast<size_t>(i)];
    d.chave = ++chave;
    const int n = ++seq[d.empresa];
    executar(
        QStringLiteral("INSERT INTO CADDECRETO (DECRETO, EMPRESA, DECRETONUM, DTLAN, LEI, DTLEI, TIPOMOV, "
                       "DESCRICAO, DB) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)"),
        {d.chave, d.empresa, QStringLiteral("%1%2").arg(d.empresa).arg(n, 3, 10, QLatin1Char('0')), d.data,
         d.lei, d.dataLei, texto(d.tipoMov),
         d.tipoMov.isEmpty() ? QStringLiteral("Abre créditos adicionais no orçamento de %1").arg(ano_)
                             : QStringLiteral("Realoca dotações do orçamento de %1").arg(ano_)});
  }
  QMap<int, qint64> alteradoDaLinha;
  for (int i : ordem) {
    const DecretoDemo& d = decretos_[static_cast<size_t>(i)];
    for (const AlteracaoDemo& a : d.alteracoes) {
      const Linha& l = linhas_[static_cast<size_t>(a.linha)];
      executar(
          QStringLiteral("INSERT INTO DESALD (PK_DESALD, FICHA, DECRETO, DECRETO_ORIG, IE, VALOR, TIPOANULA, "
                         "ORIGEM, REAB_SALDO, DTLAN, DB) VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
          {l.ficha, d.chave,
           a.decretoOriginal >= 0 ? QVariant(decretos_[static_cast<size_t>(a.decretoOriginal)].chave)
                                  : QVariant(QMetaType(QMetaType::Int)),
           a.ie, dinheiro(a.centavos), texto(a.tipoAnula), texto(a.origem),
           a.reabSaldo.isEmpty() ? QStringLiteral("N") : a.reabSaldo, d.data});
      alteradoDaLinha[l.ficha] += a.centavos;
    }
  }
  for (auto it = alteradoDaLinha.cbegin(); it != alteradoDaLinha.cend(); ++it)
    executar(QStringLiteral("UPDATE DESDIS SET ALTDO = ? WHERE FICHA = ?"), {dinheiro(it.value()), it.key()});
  t.confirmar();
  // Keys were given here; the sequence goes past them for the decrees the suite adds later.
  c_.executar(QStringLiteral("SET GENERATOR GEN_PK_CADDECRETO TO %1").arg(chave));
}

}  // namespace mavik::demo::movimento
