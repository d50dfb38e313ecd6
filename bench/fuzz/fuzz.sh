#!/usr/bin/env bash
# The file readers under libFuzzer (clang), a few minutes each: the Conferência's reading
# of a PAD folder and the previous-year importer's reading of a transmitted file. Not part
# of the tests (nor of CI's time budget): run it by hand after changing a reader.
#
#   bench/fuzz/fuzz.sh [--segundos N] [--trabalho DIR] [PASTA_PAD ...]
#
# The corpus is cut from real PAD folders: the first data lines of every file (header and
# trailer kept). Without a folder, the council's 2018 set shared beside the clone is used
# (MAVIK_DADOS_COMPARTILHADOS names that shared data folder elsewhere, as for the tests).
# Inputs that crash are kept in DIR/achados; the exit status is 1 when there is one.
set -euo pipefail

raiz=$(cd "$(dirname "$0")/../.." && pwd)
segundos=150
trabalho="$raiz/build-fuzz"
pastas=()
while [ $# -gt 0 ]; do
  case "$1" in
    --segundos) segundos="$2"; shift 2 ;;
    --trabalho) trabalho="$2"; shift 2 ;;
    -h|--help) sed -n '2,11p' "$0"; exit 0 ;;
    *) pastas+=("$1"); shift ;;
  esac
done
if [ ${#pastas[@]} -eq 0 ]; then
  pastas=("${MAVIK_DADOS_COMPARTILHADOS:-$raiz/../shared/dados}/pad-camara-2018")
fi

"$raiz/scripts/instalar-dependencias.sh" --fuzz

cmake -G Ninja -S "$raiz/bench/fuzz" -B "$trabalho/build" -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$trabalho/build"

# The corpus: per file, its header, its first five data lines and its trailer. The
# Conferência's inputs are "NAME<0x1F>bytes", one file each, and one of every folder.
semente_conf="$trabalho/semente/conferencia"
semente_ant="$trabalho/semente/anterior"
rm -rf "$trabalho/semente"
mkdir -p "$semente_conf" "$semente_ant" "$trabalho/corpus/conferencia" "$trabalho/corpus/anterior" \
  "$trabalho/achados"
n=0
for pasta in "${pastas[@]}"; do
  [ -d "$pasta" ] || { echo "Pasta não encontrada: $pasta" >&2; exit 2; }
  n=$((n + 1))
  pasta_toda="$semente_conf/pasta_$n"
  : >"$pasta_toda"
  for arquivo in "$pasta"/*.TXT "$pasta"/*.txt; do
    [ -f "$arquivo" ] || continue
    nome=$(basename "$arquivo")
    recorte="$semente_ant/${n}_$nome"
    { head -n 6 "$arquivo"; tail -n 1 "$arquivo"; } >"$recorte"
    { printf '%s\037' "$nome"; cat "$recorte"; } >"$semente_conf/${n}_$nome"
    { printf '%s\037' "$nome"; cat "$recorte"; printf '\036'; } >>"$pasta_toda"
  done
done
echo "Corpus inicial: $(ls "$semente_ant" | wc -l) arquivo(s) de ${#pastas[@]} pasta(s)."

saida=0
for alvo in conferencia anterior; do
  programa="$trabalho/build/fuzz_conferencia"
  [ "$alvo" = anterior ] && programa="$trabalho/build/fuzz_leitura_anterior"
  echo "== $alvo: $segundos s"
  if ! "$programa" "$trabalho/corpus/$alvo" "$trabalho/semente/$alvo" -max_total_time="$segundos" \
    -max_len=65536 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$trabalho/achados/${alvo}_" \
    2>"$trabalho/$alvo.log"; then
    saida=1
    echo "Falha em $alvo: veja $trabalho/$alvo.log e $trabalho/achados" >&2
  fi
  grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ *DONE)" "$trabalho/$alvo.log" || true
done
exit $saida
