#!/usr/bin/env bash
# The expenditure execution files (EMPENHO, LIQUIDAC, PAGAMENT) of the demo city hall,
# December, at the scale where it has at least 200 000 commitments, 300 000 liquidations
# and 400 000 payments:
#   (a) the three writers through mavik-cli pad (the run's checks before the files
#       included);
#   (b) Firebird alone on the same statements: bench_sql_pad records every statement a
#       run of the three files executes (the application's start and every check before
#       the files included) and replays them through the client library, rows fetched
#       and dropped. bench_sql_despesa then prints, once, the time of each check and of
#       each file's statement.
# One run of each side warms the cache, then --vezes rounds run (a) and (b) one after
# the other, so that a change in the machine's load falls on both sides alike; the
# median of each side counts. Prints every round, the medians, the ratio (a)/(b) of wall
# and of CPU time, and the peak resident memory of (a).
#
#   bench/pad_despesa.sh [--reusar] [--escala N] [--vezes N] [--build DIR] [--antes DIR] PASTA
#
# --reusar keeps a demo already built in PASTA (else it is built again, which takes
# 15 minutes or more at the default scale). --antes DIR adds, in every round, the
# mavik-cli of another build (a version before a change) as side (a0). Needs isql-fb,
# bc and GNU time (/usr/bin/time).
#
# With --antes, the recording and side (b) come from this build: the statements of both
# builds must be the same.
set -euo pipefail

raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$raiz/build"
escala=750
vezes=3
antes=""
reusar=0
pasta=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --reusar) reusar=1 ;;
    --escala) escala="$2"; shift ;;
    --vezes) vezes="$2"; shift ;;
    --build) build="$2"; shift ;;
    --antes) antes="$2"; shift ;;
    -h|--help) sed -n '2,20p' "$0"; exit 0 ;;
    *) pasta="$1" ;;
  esac
  shift
done
[[ -n "$pasta" ]] || { echo "Informe a pasta da demonstração." >&2; exit 2; }
[[ "$vezes" =~ ^[1-9][0-9]*$ ]] || { echo "--vezes: informe um número de rodadas." >&2; exit 2; }
for programa in isql-fb bc /usr/bin/time "$build/bin/mavik-demo" "$build/bin/mavik-cli" "$build/bin/bench_sql_despesa" \
  "$build/bin/bench_sql_pad" \
  ${antes:+"$antes/bin/mavik-cli"}; do
  command -v "$programa" >/dev/null || { echo "Não encontrado: $programa" >&2; exit 2; }
done
mkdir -p "$pasta"
pasta="$(cd "$pasta" && pwd)"
ini="$pasta/KLOV.INI"

# shellcheck source=bench/medicao.sh
source "$raiz/bench/medicao.sh"
if [[ $reusar -eq 0 || ! -f "$ini" ]]; then
  echo "(pode levar mais de 15 minutos)"
  gerar_demo "$pasta" "$escala"
fi

valor_ini() { sed -n "s/^$1=//p" "$ini" | tr -d '\r' | head -n1; }
ano="$(valor_ini Ano)"
banco="$(valor_ini Caminho_Base_Dados)ARQ$ano/KLOV$ano.FDB"
[[ -f "$banco" ]] || { echo "Banco não encontrado: $banco" >&2; exit 3; }
export ISC_USER="${ISC_USER:-SYSDBA}"

echo "Volume da prefeitura (entidade 1):"
isql-fb -q "$banco" <<'SQL' | awk 'NF == 2 { printf "  %-12s %9d\n", $1, $2 }'
SET HEADING OFF;
SELECT 'empenhos', COUNT(*) FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA
 WHERE B.EMPRESA = 1 AND (A.REFORCO <> 'S' OR A.REFORCO IS NULL) AND A.VADEM <> 0;
SELECT 'liquidacoes', COUNT(*) FROM DESSUB S JOIN DESPES A ON A.PKEMP = S.PKEMP
  JOIN DESDIS B ON B.FICHA = A.FICHA WHERE B.EMPRESA = 1;
SELECT 'pagamentos', COUNT(*) FROM RATEIO_PAGAMENTO R JOIN DESPES A ON A.PKEMP = R.PKEMP
  JOIN DESDIS B ON B.FICHA = A.FICHA WHERE B.EMPRESA = 1;
SQL

medicoes="$pasta/medicoes"
mkdir -p "$medicoes"
lado_a=("$build/bin/mavik-cli" --config "$ini" pad --mes 12 --entidade 1 --arquivos EMPENHO,LIQUIDAC,PAGAMENT)
lado_b=("$build/bin/bench_sql_pad" --config "$ini" --reproduzir "$medicoes/comandos.jsonl")
echo "Gravando os comandos de uma geração dos três arquivos..."
"$build/bin/bench_sql_pad" --config "$ini" --mes 12 --entidade 1 --arquivos EMPENHO,LIQUIDAC,PAGAMENT \
  --gravar "$medicoes/comandos.jsonl" >"$medicoes/gravacao.txt"
echo "  $(wc -l <"$medicoes/comandos.jsonl") comandos"
lados=(a b)
[[ -n "$antes" ]] && lados=(a0 a b)

# One run of side $1 under GNU time, its report in $medicoes/$1.$2.txt.
rodar() {
  local lado="$1" vez="$2" relatorio="$medicoes/$1.$2.txt"
  local comando
  case "$lado" in
    a) comando=("${lado_a[@]}") ;;
    a0) comando=("$antes/bin/mavik-cli" "${lado_a[@]:1}") ;;
    b) comando=("${lado_b[@]}") ;;
  esac
  /usr/bin/time -v -o "$relatorio" "${comando[@]}" >"$relatorio.saida" 2>&1 || {
    cat "$relatorio.saida" >&2
    exit 3
  }
  printf "  %-3s rodada %-2s %8.2f s de relógio, %8.2f s de CPU, carga %s\n" "$lado" "$vez" \
    "$(segundos "$relatorio")" "$(cpu "$relatorio")" "$(cut -d' ' -f1 /proc/loadavg)"
}
mediana() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The Conferência after the run reads every file of the month's folder: files of another
# run there (the whole set of bench/pad_completo.sh on the same demo) would be measured
# with (a).
saida_pad="$pasta/saida/PAD/${ano}_MES_12/UG_1"
rm -f "$saida_pad"/*.TXT
echo "Aquecimento:"
for lado in "${lados[@]}"; do rodar "$lado" 0; done
echo "Rodadas:"
for ((vez = 1; vez <= vezes; vez++)); do
  for lado in "${lados[@]}"; do rodar "$lado" "$vez"; done
done

echo
echo "(b) por arquivo (última rodada):"
sed 's/^/  /' "$medicoes/b.$vezes.txt.saida"
echo "Cada verificação e a consulta de cada arquivo (bench_sql_despesa, uma execução):"
"$build/bin/bench_sql_despesa" --config "$ini" --mes 12 --entidade 1 --sql "$medicoes/sql" | sed 's/^/  /'
if [[ -d "$saida_pad" ]]; then
  echo "Linhas gravadas (cabeçalho e finalizador incluídos):"
  for arquivo in EMPENHO LIQUIDAC PAGAMENT; do
    [[ -f "$saida_pad/$arquivo.TXT" ]] && printf "  %-9s %9d\n" "$arquivo" "$(($(wc -l <"$saida_pad/$arquivo.TXT") + 1))"
  done
fi
declare -A relogio processador
echo
for lado in "${lados[@]}"; do
  relogio[$lado]="$(for ((v = 1; v <= vezes; v++)); do segundos "$medicoes/$lado.$v.txt"; done | mediana)"
  processador[$lado]="$(for ((v = 1; v <= vezes; v++)); do cpu "$medicoes/$lado.$v.txt"; done | mediana)"
  memoria="$(for ((v = 1; v <= vezes; v++)); do rss "$medicoes/$lado.$v.txt"; done | sort -n | tail -n1)"
  printf "(%s) mediana: %8.2f s de relógio, %8.2f s de CPU, pico de memória %d KB\n" "$lado" \
    "${relogio[$lado]}" "${processador[$lado]}" "$memoria"
done
for lado in "${lados[@]}"; do
  [[ "$lado" == b ]] && continue
  printf "razão (%s)/(b):  %8.2f (relógio), %.2f (CPU)\n" "$lado" \
    "$(echo "${relogio[$lado]} / ${relogio[b]}" | bc -l)" "$(echo "${processador[$lado]} / ${processador[b]}" | bc -l)"
done
echo "carga média: $(cut -d' ' -f1-3 /proc/loadavg)   núcleos: $(nproc)"
