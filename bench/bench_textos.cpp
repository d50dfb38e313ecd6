// Calls per second of the field helpers that run for every field of every record.
#include "app/texto/FuncoesNumero.h"
#include "app/texto/FuncoesTexto.h"
#include "app/texto/Valor.h"

#include <benchmark/benchmark.h>

using namespace mavik;
using namespace Qt::StringLiterals;

namespace {

// Each benchmark calls one helper on a fixed input, and the last chains three of them. Inputs are
// built before the timed loop, so their construction is not counted, and DoNotOptimize keeps the
// unused results from being discarded. One iteration is one call, so items per second reads as
// calls per second.
const QString kHistorico =
    u"Pagamento ref. à NF 1234/2025 - Serviços de manutenção d'água, \"Praça São João\" - 2º trimestre."_s;
const QString kCodigo = u"3.3.90.39.05-01"_s;
const QString kNome = u"CONSTRUTORA E PAVIMENTADORA CAÇAPAVA LTDA"_s;

void BM_TIRACARACTERTCE(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(TIRACARACTERTCE(kHistorico));
  s.SetItemsProcessed(s.iterations());
}
BENCHMARK(BM_TIRACARACTERTCE);

void BM_NUMERICOTCE(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(NUMERICOTCE(kCodigo, 20));
  s.SetItemsProcessed(s.iterations());
}
BENCHMARK(BM_NUMERICOTCE);

void BM_EspacoDireita(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(EspacoDireita(120, kNome));
  s.SetItemsProcessed(s.iterations());
}
BENCHMARK(BM_EspacoDireita);

void BM_ValorNumerico(benchmark::State& s) {
  const QString texto = u"-1234567,89"_s;
  for (auto _ : s) benchmark::DoNotOptimize(ValorNumerico(texto, 13));
  s.SetItemsProcessed(s.iterations());
}
BENCHMARK(BM_ValorNumerico);

void BM_FormataDecimal(benchmark::State& s) {
  // Parsed once outside the loop, so only the formatting is timed.
  const Valor v = Valor::deTexto(u"-1234567.8950"_s);
  for (auto _ : s) benchmark::DoNotOptimize(FormataDecimal(2, v));
  s.SetItemsProcessed(s.iterations());
}
BENCHMARK(BM_FormataDecimal);

// The whole amount field as the writers build it: database text -> cents, 13 digits.
void BM_CampoQuantia(benchmark::State& s) {
  const QString doBanco = u"-1234567.8950"_s;
  // Here the parsing is inside the loop, unlike in BM_FormataDecimal, so the figure covers
  // parsing, formatting to two decimals and building the field.
  for (auto _ : s) benchmark::DoNotOptimize(ValorNumerico(FormataDecimal(2, Valor::deTexto(doBanco)), 13));
  s.SetItemsProcessed(s.iterations());
}
BENCHMARK(BM_CampoQuantia);

}  // namespace

BENCHMARK_MAIN();
