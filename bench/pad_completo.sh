#!/usr/bin/env bash
# The whole PAD set of the demo city hall for December (the 29 files of the run, the
# previous-period ones included), at the expenditure benchmark's scale:
#   (a) the full run through mavik-cli pad (checks before the files, the files, the
#       Conferência of the folder);
#   (b) Firebird alone on every statement that run executes (bench_sql_pad records them
#       from a run of its own, then runs them again through the client library with
#       every row fetched and dropped).
# (a) and (b) alternate, twice each; the second run of each counts. Prints wall and CPU
# time, their ratios, the peak resident memory and the slowest files of both sides.
#
#   bench/pad_completo.sh [--reusar] [--escala N] [--build DIR] PASTA
#
# --reusar keeps a demo already built in PASTA (for instance by bench/pad_despesa.sh).
# Before measuring, once per demo: last year's files imported for the city hall and the
# accounting sequence of its twelve months (TCE_4111 needs it). Needs GNU time and bc.
set -euo pipefail

raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$raiz/build"
escala=750
reusar=0
pasta=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --reusar) reusar=1 ;;
    --escala) escala="$2"; shift ;;
    --build) build="$2"; shift ;;
    -h|--help) sed -n '2,16p' "$0"; exit 0 ;;
    *) pasta="$1" ;;
  esac
  shift
done
[[ -n "$pasta" ]] || { echo "Informe a pasta da demonstração." >&2; exit 2; }
for programa in bc /usr/bin/time "$build/bin/mavik-demo" "$build/bin/mavik-cli" "$build/bin/bench_sql_pad"; do
  command -v "$programa" >/dev/null || { echo "Não encontrado: $programa" >&2; exit 2; }
done
mkdir -p "$pasta"
pasta="$(cd "$pasta" && pwd)"
ini="$pasta/KLOV.INI"
cli=("$build/bin/mavik-cli" --config "$ini")

# shellcheck source=bench/medicao.sh
source "$raiz/bench/medicao.sh"
if [[ $reusar -eq 0 || ! -f "$ini" ]]; then
  echo "(pode levar mais de 15 minutos)"
  gerar_demo "$pasta" "$escala"
fi
ano="$(sed -n 's/^Ano=//p' "$ini" | tr -d '\r' | head -n1)"
medicoes="$pasta/medicoes-completo"
mkdir -p "$medicoes"

if [[ ! -f "$medicoes/preparado" ]]; then
  echo "Importando o ano anterior e numerando a sequência contábil (uma vez por demonstração)..."
  "${cli[@]}" anterior --entidade 1 --pasta "$pasta/saida/PAD/$((ano - 1))_MES_12/UG_1" >"$medicoes/preparo.log" 2>&1
  inicio=$SECONDS
  # As the main job: the group's sequence, all entities at once. A month already locked
  # is reported and left as it is.
  for mes in 01 02 03 04 05 06 07 08 09 10 11 12; do
    "${cli[@]}" sequencia --mes "$mes" --grupo 1 >>"$medicoes/preparo.log" 2>&1 ||
      echo "  sequência de $mes não numerada (ver $medicoes/preparo.log)"
  done
  echo "  sequência contábil: $((SECONDS - inicio)) s"
  touch "$medicoes/preparado"
fi

echo "Gravando os comandos de uma geração (tempo de cada arquivo nesta execução)..."
"$build/bin/bench_sql_pad" --config "$ini" --mes 12 --entidade 1 --gravar "$medicoes/comandos.jsonl" \
  >"$medicoes/arquivos.txt"
echo "carga média antes: $(cut -d' ' -f1-3 /proc/loadavg)" >"$medicoes/carga.txt"

# (a) and (b) alternate, so that a change of load touches both alike.
medir_uma() {
  local rotulo="$1" relatorio="$2"
  shift 2
  echo "$rotulo..."
  /usr/bin/time -v -o "$relatorio" "$@" >"$relatorio.saida" 2>&1 || {
    local status=$?
    # mavik-cli exits 1 when the files were written with data errors in the log.
    [[ $status -eq 1 && "$rotulo" == "(a)"* ]] || { cat "$relatorio.saida" >&2; exit 3; }
  }
  # Every run's figures, the first one's too: on a machine whose speed wanders, the
  # reader sees how far the two runs of a side lie apart.
  printf "  %8.2f s de relógio, %8.2f s de CPU, pico de memória %d KB, carga %s\n" \
    "$(segundos "$relatorio")" "$(cpu "$relatorio")" "$(rss "$relatorio")" "$(cut -d' ' -f1 /proc/loadavg)"
}
for vez in 1 2; do
  medir_uma "(a) mavik-cli pad, execução $vez" "$medicoes/a.txt" "${cli[@]}" pad --mes 12 --entidade 1
  medir_uma "(b) bench_sql_pad, execução $vez" "$medicoes/b.txt" \
    "$build/bin/bench_sql_pad" --config "$ini" --reproduzir "$medicoes/comandos.jsonl"
done
echo "carga média depois: $(cut -d' ' -f1-3 /proc/loadavg)" >>"$medicoes/carga.txt"

saida_pad="$pasta/saida/PAD/${ano}_MES_12/UG_1"
echo
echo "Arquivos gravados por (a): $(find "$saida_pad" -name '*.TXT' | wc -l), $(du -sm "$saida_pad" | cut -f1) MB"
echo "Mais lentos em (a) (tempo de cada arquivo na execução que gravou os comandos):"
head -n 8 "$medicoes/arquivos.txt" | sed 's/^/  /'
echo "Mais lentos em (b):"
head -n 8 "$medicoes/b.txt.saida" | sed 's/^/  /'
tail -n 3 "$medicoes/b.txt.saida" | sed 's/^/  /'
wa="$(segundos "$medicoes/a.txt")"
wb="$(segundos "$medicoes/b.txt")"
ca="$(cpu "$medicoes/a.txt")"
cb="$(cpu "$medicoes/b.txt")"
echo
printf "(a) geração inteira: %8.2f s de relógio, %8.2f s de CPU, pico de memória %d KB\n" "$wa" "$ca" "$(rss "$medicoes/a.txt")"
printf "(b) só Firebird:     %8.2f s de relógio, %8.2f s de CPU, pico de memória %d KB\n" "$wb" "$cb" "$(rss "$medicoes/b.txt")"
printf "razão (a)/(b):       %8.2f (relógio), %.2f (CPU)\n" "$(echo "$wa / $wb" | bc -l)" "$(echo "$ca / $cb" | bc -l)"
cat "$medicoes/carga.txt"
echo "núcleos: $(nproc)"
