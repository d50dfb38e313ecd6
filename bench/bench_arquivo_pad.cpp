// Lines per second through the PAD frame (Windows-1252, CR LF, temporary file renamed on
// close); memory stays flat whatever the number of lines.
#include "pad/ArquivoPAD.h"

#include <benchmark/benchmark.h>
#include <QTemporaryDir>

using namespace mavik;
using namespace Qt::StringLiterals;

namespace {

void BM_ArquivoPAD(benchmark::State& s) {
  QTemporaryDir tmp;
  ContextoPAD ctx;
  ctx.definirPeriodo(2025, 12);
  ctx.CNPJ = u"87612345000190"_s;
  ctx.NOMEENTIDADE = u"PREFEITURA MUNICIPAL"_s;
  ctx.CaminhoTXT = tmp.path();
  const QString linha = QString(400, u'A') + u"Ç0000000123450+"_s;
  const auto linhas = s.range(0);
  for (auto _ : s) {
    ArquivoPAD arq(ctx, u"EMPENHO"_s);
    for (int64_t i = 0; i < linhas; ++i) arq.gravar(linha);
    arq.fechar();
  }
  s.SetItemsProcessed(s.iterations() * linhas);
  s.SetBytesProcessed(s.iterations() * linhas * (linha.size() + 2));
}
BENCHMARK(BM_ArquivoPAD)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
