#include "pad/EscritoresRazao.h"

#include "app/banco/CursorFB.h"
#include "app/texto/FuncoesTexto.h"
#include "pad/ArquivoPAD.h"
#include "pad/CamposDespesa.h"
#include "pad/SqlRazao.h"

#include <algorithm>
#include <array>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace mavik {

// ---- Pieces of the record ---------------------------------------------------------------

int NivelConta(const QString& balco) {
  const QString codigo = balco.trimmed().leftJustified(13, u'0', true);
  const auto zerosDesde = [&codigo](int posicao) {
    for (int i = posicao - 1; i < 13; ++i)
      if (codigo.at(i) != u'0') return false;
    return true;
  };
  constexpr std::array<int, 8> kInicio{2, 3, 4, 5, 6, 8, 10, 12};
  for (size_t n = 0; n < kInicio.size(); ++n)
    if (zerosDesde(kInicio[n])) return static_cast<int>(n) + 1;
  return 9;
}

FonteRazao FonteDoLancamento(const QString& balco, const QString& isf, const QString& fonteStn,
                             const QString& compfrStn) {
  static const std::array<QString, 7> kPrefixos{
      QStringLiteral("72111"),   QStringLiteral("82111"), QStringLiteral("111"), QStringLiteral("114"),
      QStringLiteral("6221301"), QStringLiteral("6311"),  QStringLiteral("6317")};
  const QString conta = balco.trimmed();
  bool propria = isf.trimmed() == u"F";
  for (const QString& p : kPrefixos) propria = propria || conta.startsWith(p);
  if (!propria) return {QStringLiteral("0000"), QStringLiteral("0000")};
  const QString fonte = fonteStn.trimmed().isEmpty() ? QStringLiteral("0000") : fonteStn;
  const QString complemento = compfrStn.trimmed().isEmpty() ? QStringLiteral("0") : compfrStn;
  return {NUMERICOTCE(fonte, 4), NUMERICOTCE(complemento, 4)};
}

SaldoRazao LadosDoSaldo(Valor debitos, Valor creditos) {
  if (debitos > creditos) return {debitos - creditos, Valor()};
  return {Valor(), creditos - debitos};
}

// ---- Queries ----------------------------------------------------------------------------

QString sqlPlanoRazao() {
  return QStringLiteral(R"(
SELECT C.BALCO, C.TITCO, C.TIPO, C.GRUPO, C.N1, C.N2, C.N3, C.N4, C.N5, C.N6, C.N7, C.N8, C.N9, C.N10
FROM CONPLA_TCE C)");
}

// Only the postings of the chart's accounts count (the join), as the court's chart is
// the frame of the file. The entity table is joined for the unit only, so that a posting
// counts in its synthetic accounts exactly when it counts in an analytic line.
QString sqlSaldosRazao(const ExecucaoPAD& ex, int maxIe) {
  const QString filtro =
      QString(ex.ctx.FILTRO_EMPRESA)
          .replace(QStringLiteral("TABEMPRESA.EMPRESA"), QStringLiteral("Z.UG"), Qt::CaseInsensitive);
  return QStringLiteral(R"(
SELECT COALESCE(T.TIPO_TCE4, '') AS UNIDADE, Z.BALCO,
  COALESCE(Z.ISF, C.IDENTIFICADOR_SUP_FINAN) AS ISF, Z.FONTE_STN, Z.COMPFR_STN,
  SUM(CASE WHEN Z.IE <= 1 THEN COALESCE(Z.DEBIT, 0) ELSE 0 END) AS ABERTURA_DEBITO,
  SUM(CASE WHEN Z.IE <= 1 THEN COALESCE(Z.CREDI, 0) ELSE 0 END) AS ABERTURA_CREDITO,
  SUM(CASE WHEN Z.IE > 1 THEN COALESCE(Z.DEBIT, 0) ELSE 0 END) AS DEBITO,
  SUM(CASE WHEN Z.IE > 1 THEN COALESCE(Z.CREDI, 0) ELSE 0 END) AS CREDITO
FROM CONDIA_TCE Z
JOIN CONPLA_TCE C ON C.BALCO = Z.BALCO
LEFT JOIN TABEMPRESA T ON T.EMPRESA = Z.UG
WHERE (Z.IE <= 1 OR (Z.IE <= %1 AND Z.DATAE BETWEEN '%2' AND '%3')) %4
GROUP BY 1, 2, 3, 4, 5)")
      .arg(QString::number(maxIe), DataSQL(QStringLiteral("01.01.") + ex.ctx.ANO), DataSQL(ex.ctx.sDtFim),
           filtro);
}

namespace {

// ---- Balances -----------------------------------------------------------------------

// The raw sums of a set of postings. The balances come from them at the end: the opening
// from the opening entries, the closing from all the opening entries plus the period's
// movement, so that every line foots whatever the dates of its opening entries.
struct Somas {
  Valor aberturaDebito, aberturaCredito, debito, credito;
  Somas& operator+=(const Somas& o) {
    aberturaDebito += o.aberturaDebito;
    aberturaCredito += o.aberturaCredito;
    debito += o.debito;
    credito += o.credito;
    return *this;
  }
};

struct Conta {
  QString balco, titulo, tipo, grupo;
  std::array<QString, 10> nivel;  // N1 to N10, trimmed, empty for null
};

// The 277-character record.
QString LinhaRazao(const Conta& c, const QString& unidade, const Somas& s, const QString& isf,
                   const QString& fonte, const QString& complemento) {
  const SaldoRazao abertura = LadosDoSaldo(s.aberturaDebito, s.aberturaCredito);
  const SaldoRazao fechamento = LadosDoSaldo(s.aberturaDebito + s.debito, s.aberturaCredito + s.credito);
  QString titulo = c.titulo;
  titulo.replace(u'\r', u' ').replace(u'\n', u' ');
  QString l;
  l.reserve(277);
  l += NUMERICOTCE(c.balco, 20);
  l += NUMERICOTCE(unidade, 4);
  l += ValorPAD(abertura.debito);
  l += ValorPAD(abertura.credito);
  l += ValorPAD(s.debito);
  l += ValorPAD(s.credito);
  l += ValorPAD(fechamento.debito);
  l += ValorPAD(fechamento.credito);
  l += EspacoDireita(148, titulo);
  l += EspacoDireita(1, c.tipo);
  l += NUMERICOTCE(QString::number(NivelConta(c.balco)), 2);
  l += u' ';
  l += c.tipo == u"A" ? u'S' : u'N';
  l += EspacoDireita(1, c.grupo);
  l += isf == u"F" || isf == u"P" ? isf : QStringLiteral(" ");
  l += QStringLiteral("00000000");
  l += NUMERICOTCE(fonte, 4);
  l += NUMERICOTCE(complemento, 4);
  l += QStringLiteral("0000");
  return l;
}

bool Zerada(const Somas& s) {
  const SaldoRazao a = LadosDoSaldo(s.aberturaDebito, s.aberturaCredito);
  const SaldoRazao f = LadosDoSaldo(s.aberturaDebito + s.debito, s.aberturaCredito + s.credito);
  return a.debito.ehZero() && a.credito.ehZero() && s.debito.ehZero() && s.credito.ehZero() &&
         f.debito.ehZero() && f.credito.ehZero();
}

// The analytic key: unit, account, source, complement, financial indicator, each as the
// record writes it.
using ChaveAnalitica = std::tuple<QString, QString, QString, QString, QString>;

void GravarBalancete(ExecucaoPAD& ex, const QString& nome, int maxIe) {
  avisarGeracaoPAD(nome);

  // The chart, with every account's ancestors.
  std::vector<Conta> plano;
  std::unordered_map<QString, size_t> porCodigo;
  {
    CursorFB q(ex.conexao, sqlPlanoRazao());
    const int balco = q.colunaExigida("BALCO"), titco = q.colunaExigida("TITCO"),
              tipo = q.colunaExigida("TIPO"), grupo = q.colunaExigida("GRUPO"), n1 = q.colunaExigida("N1");
    while (q.proxima()) {
      Conta c;
      c.balco = q.textoOuVazio(balco).trimmed();
      c.titulo = q.nulo(titco) ? QString() : q.texto(titco);
      c.tipo = q.textoOuVazio(tipo).trimmed();
      c.grupo = q.textoOuVazio(grupo).trimmed();
      for (int k = 0; k < 10; ++k) c.nivel[static_cast<size_t>(k)] = q.textoOuVazio(n1 + k).trimmed();
      porCodigo.emplace(c.balco, plano.size());
      plano.push_back(std::move(c));
    }
  }

  // One pass over the postings: the sums per account for the synthetic levels, and per
  // analytic key.
  std::vector<Somas> porConta(plano.size());
  std::map<ChaveAnalitica, Somas> analiticas;
  {
    CursorFB q(ex.conexao, sqlSaldosRazao(ex, maxIe));
    const int unidade = q.colunaExigida("UNIDADE"), balco = q.colunaExigida("BALCO"),
              isf = q.colunaExigida("ISF"), fonte = q.colunaExigida("FONTE_STN"),
              compl_ = q.colunaExigida("COMPFR_STN"), ad = q.colunaExigida("ABERTURA_DEBITO"),
              ac = q.colunaExigida("ABERTURA_CREDITO"), deb = q.colunaExigida("DEBITO"),
              cre = q.colunaExigida("CREDITO");
    while (q.proxima()) {
      const auto it = porCodigo.find(q.textoOuVazio(balco).trimmed());
      if (it == porCodigo.end()) continue;
      const Conta& c = plano[it->second];
      const Somas s{q.valor(ad), q.valor(ac), q.valor(deb), q.valor(cre)};
      porConta[it->second] += s;
      if (c.tipo != u"A") continue;
      const QString indicador = q.textoOuVazio(isf).trimmed();
      const FonteRazao f = FonteDoLancamento(c.balco, indicador, q.textoOuVazio(fonte).trimmed(),
                                             q.textoOuVazio(compl_).trimmed());
      analiticas[{NUMERICOTCE(q.textoOuVazio(unidade).trimmed(), 4), c.balco, f.fonte, f.complemento,
                  indicador}] += s;
    }
  }

  // Roll-up: each account's sums go to each of its ancestors.
  std::array<std::unordered_map<QString, Somas>, 10> porNivel;
  for (size_t i = 0; i < plano.size(); ++i)
    for (size_t k = 0; k < 10; ++k)
      if (!plano[i].nivel[k].isEmpty()) porNivel[k][plano[i].nivel[k]] += porConta[i];

  ArquivoPAD arquivo(ex.ctx, nome);
  const QString z4 = QStringLiteral("0000");
  for (size_t k = 0; k < 10; ++k) {
    // The accounts of level k: synthetic, their own level-k ancestor, and below their
    // level-(k-1) one. In code order, so that two runs write the same file.
    std::vector<const Conta*> doNivel;
    for (const Conta& c : plano) {
      if (c.tipo != u"S" || c.nivel[k].isEmpty() || c.balco != c.nivel[k]) continue;
      if (k > 0 && (c.nivel[k - 1].isEmpty() || c.nivel[k] == c.nivel[k - 1])) continue;
      doNivel.push_back(&c);
    }
    std::sort(doNivel.begin(), doNivel.end(),
              [](const Conta* a, const Conta* b) { return a->balco < b->balco; });
    for (const Conta* c : doNivel) {
      const auto it = porNivel[k].find(c->nivel[k]);
      arquivo.gravar(LinhaRazao(*c, z4, it == porNivel[k].end() ? Somas{} : it->second, QString(), z4, z4));
    }
  }
  for (const auto& [chave, somas] : analiticas) {
    if (Zerada(somas)) continue;
    const auto& [unidade, balco, fonte, complemento, isf] = chave;
    arquivo.gravar(LinhaRazao(plano[porCodigo.at(balco)], unidade, somas, isf, fonte, complemento));
  }
  arquivo.fechar();
}

}  // namespace

void BAL_VER(ExecucaoPAD& ex) { GravarBalancete(ex, QStringLiteral("BAL_VER"), 30); }

// The closing entries (IE 31 to 34) enter this one.
void BVER_ENC(ExecucaoPAD& ex) { GravarBalancete(ex, QStringLiteral("BVER_ENC"), 34); }

}  // namespace mavik
