/*
 * Adds up the amount fields of one file's data lines into named totals and renders the result as
 * one line of text. A static table pairs each layout name with its totals; resumirArquivo picks
 * the entry matching layout.arquivo, passes over the lines once for each total, and puts the
 * outcome in totais or, when the sum overflows, the measure's name in semTotal. total() and
 * texto() only read what it left there.
 */
#include "pad/conferencia/ResumoPAD.h"

#include "app/texto/Windows1252.h"

namespace mavik::conferencia {

namespace {

// One total of a file: the sum of `campos` over the lines whose field `filtro` holds
// `valorFiltro` (every line when there is no filter). The balance files carry their
// totals on synthetic lines too: only the analytic lines are summed, once each.
struct DefinicaoTotal {
  // Read as UTF-8, since "débitos" and "créditos" carry accents; the file, field and filter names
  // are read as Latin-1, so keep those plain ASCII.
  const char* medida;
  QStringList campos;
  const char* filtro = nullptr;
  const char* valorFiltro = nullptr;
};

struct DefinicaoResumo {
  const char* arquivo;  // the layout's name
  std::vector<DefinicaoTotal> totais;
};

// Built on the first call and shared afterwards. A layout with no entry here still gets its record
// count, with no totals.
const std::vector<DefinicaoResumo>& definicoes() {
  static const std::vector<DefinicaoResumo> d = {
      {"EMPENHO", {{"empenhado", {QStringLiteral("VALOR")}}}},
      {"LIQUIDAC", {{"liquidado", {QStringLiteral("VALOR")}}}},
      {"PAGAMENT", {{"pago", {QStringLiteral("VALOR")}}}},
      {"BAL_DESP",
       {{"empenhado", {QStringLiteral("EMPENHADO")}},
        {"liquidado", {QStringLiteral("LIQUIDADO")}},
        {"pago", {QStringLiteral("PAGO")}}}},
      {"BAL_REC", {{"arrecadado", {QStringLiteral("REALIZADA")}, "TIPO", "A"}}},
      {"BREC_ANT", {{"arrecadado", {QStringLiteral("REALIZADA")}, "TIPO", "A"}}},
      {"BAL_VER",
       {{"débitos", {QStringLiteral("DEBITO")}, "TIPO", "A"},
        {"créditos", {QStringLiteral("CREDITO")}, "TIPO", "A"}}},
      {"BVER_ENC",
       {{"débitos", {QStringLiteral("DEBITO")}, "TIPO", "A"},
        {"créditos", {QStringLiteral("CREDITO")}, "TIPO", "A"}}},
      {"BVER_ANT",
       {{"débitos", {QStringLiteral("DEBITO")}, "TIPO", "A"},
        {"créditos", {QStringLiteral("CREDITO")}, "TIPO", "A"}}},
      {"TCE_4111",
       {{"débitos", {QStringLiteral("VALOR")}, "LADO", "D"},
        {"créditos", {QStringLiteral("VALOR")}, "LADO", "C"}}},
  };
  return d;
}

// Field positions count from 1, hence the minus one: inicio 5 with largura 3 takes bytes 4 to 6. A
// line too short for the field gives an empty string, which matches none of the filter values.
QString textoDoCampo(QByteArrayView linha, const CampoLayout& c) {
  return linha.size() < c.fim() ? QString() : deWindows1252(linha.sliced(c.inicio - 1, c.largura));
}

}  // namespace

const QStringList& medidasResumo() {
  static const QStringList m = {QStringLiteral("empenhado"), QStringLiteral("liquidado"),
                                QStringLiteral("pago"),      QStringLiteral("arrecadado"),
                                QStringLiteral("débitos"),   QStringLiteral("créditos")};
  return m;
}

// Empty both for a measure the file does not carry and for one that overflowed; semTotal tells the
// two apart.
std::optional<Valor> ResumoArquivo::total(const QString& medida) const {
  for (const TotalResumo& t : totais)
    if (t.medida == medida) return t.valor;
  return std::nullopt;
}

QString ResumoArquivo::texto() const {
  if (registros < 0) return arquivo + QStringLiteral(": não lido (leiaute desconhecido)");
  QString t = QStringLiteral("%1: %2 registro(s)").arg(arquivo).arg(registros);
  for (const TotalResumo& x : totais) t += QStringLiteral("; %1 %2").arg(x.medida, x.valor.texto(2, u','));
  for (const QString& m : semTotal) t += QStringLiteral("; %1 fora do intervalo dos valores").arg(m);
  return t;
}

ResumoArquivo resumirArquivo(const QString& arquivo, const LayoutArquivo& layout, const LinhasPAD& dados) {
  ResumoArquivo r;
  r.arquivo = arquivo;
  r.registros = dados.size();
  for (const DefinicaoResumo& d : definicoes()) {
    if (layout.arquivo != QLatin1String(d.arquivo)) continue;
    for (const DefinicaoTotal& t : d.totais) {
      const CampoLayout* filtro = t.filtro ? layout.campo(QString::fromLatin1(t.filtro)) : nullptr;
      std::vector<const CampoLayout*> campos;
      for (const QString& nome : t.campos)
        if (const CampoLayout* c = layout.campo(nome)) campos.push_back(c);
      Valor soma;
      // The try encloses the whole pass, so an overflow drops this total alone, never leaving a
      // partial sum: a BAL_DESP whose "empenhado" overflows still gets its "liquidado" and "pago".
      try {
        for (qsizetype i = 0; i < dados.size(); ++i) {
          const QByteArrayView linha = dados.bytes(i);
          if (filtro && textoDoCampo(linha, *filtro) != QLatin1String(t.valorFiltro)) continue;
          for (const CampoLayout* c : campos) soma += valorDoCampo(layout, *c, linha).value_or(Valor());
        }
      } catch (const ErroEstouro&) {
        // Only a file made to break it sums beyond the money type's range.
        r.semTotal << QString::fromUtf8(t.medida);
        continue;
      }
      r.totais.push_back({QString::fromUtf8(t.medida), soma});
    }
  }
  return r;
}

}  // namespace mavik::conferencia
