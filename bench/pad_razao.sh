#!/usr/bin/env bash
# The trial balances (BAL_VER and BVER_ENC) of the demo city hall, December, at the scale
# where its ledger has at least 1 000 000 postings:
#   (a) the two writers through mavik-cli pad (one aggregation of the postings, the
#       synthetic levels rolled up in memory);
#   (b) Firebird alone on the literal statements (bench_sql_razao): per file, ten
#       statements with three correlated sub-queries per synthetic account, and the two
#       statements of the analytic lines; rows fetched and dropped.
# Each runs twice; the second (warm cache) counts. (b) grows with the postings times the
# synthetic accounts: --limite stops each of its runs after that many seconds (and says
# so), --sem-literal leaves it out.
#
#   bench/pad_razao.sh [--reusar] [--escala N] [--limite S] [--sem-literal] [--build DIR] PASTA
#
# --reusar keeps a demo already built in PASTA. Needs isql-fb, bc and GNU time.
set -euo pipefail

raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$raiz/build"
escala=165
limite=3600
literal=1
reusar=0
pasta=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --reusar) reusar=1 ;;
    --escala) escala="$2"; shift ;;
    --limite) limite="$2"; shift ;;
    --sem-literal) literal=0 ;;
    --build) build="$2"; shift ;;
    -h|--help) sed -n '2,16p' "$0"; exit 0 ;;
    *) pasta="$1" ;;
  esac
  shift
done
[[ -n "$pasta" ]] || { echo "Informe a pasta da demonstração." >&2; exit 2; }
for programa in isql-fb bc timeout /usr/bin/time "$build/bin/mavik-demo" "$build/bin/mavik-cli" "$build/bin/bench_sql_razao"; do
  command -v "$programa" >/dev/null || { echo "Não encontrado: $programa" >&2; exit 2; }
done
mkdir -p "$pasta"
pasta="$(cd "$pasta" && pwd)"
ini="$pasta/KLOV.INI"

# shellcheck source=bench/medicao.sh
source "$raiz/bench/medicao.sh"
if [[ $reusar -eq 0 || ! -f "$ini" ]]; then
  gerar_demo "$pasta" "$escala"
  printf "Demonstração gerada em %.1f s, pico de memória %d KB\n" "$(segundos "$pasta/demo.tempo")" "$(rss "$pasta/demo.tempo")"
fi

valor_ini() { sed -n "s/^$1=//p" "$ini" | tr -d '\r' | head -n1; }
ano="$(valor_ini Ano)"
banco="$(valor_ini Caminho_Base_Dados)ARQ$ano/KLOV$ano.FDB"
[[ -f "$banco" ]] || { echo "Banco não encontrado: $banco" >&2; exit 3; }
export ISC_USER="${ISC_USER:-SYSDBA}"

echo "Razão da prefeitura (entidade 1):"
isql-fb -q "$banco" <<'SQL' | awk 'NF == 2 { printf "  %-22s %9d\n", $1, $2 }'
SET HEADING OFF;
SELECT 'lancamentos', COUNT(*) FROM CONDIA_TCE WHERE UG = 1;
SELECT 'contas_sinteticas', COUNT(*) FROM CONPLA_TCE WHERE TIPO = 'S';
SELECT 'contas_analiticas', COUNT(*) FROM CONPLA_TCE WHERE TIPO = 'A';
SQL

medicoes="$pasta/medicoes_razao"
mkdir -p "$medicoes"
medir "(a) mavik-cli pad" "$medicoes/a.txt" \
  "$build/bin/mavik-cli" --config "$ini" pad --mes 12 --entidade 1 --arquivos BAL_VER,BVER_ENC
saida_pad="$(find "$pasta/saida/PAD" -type d -name UG_1 -path "*_MES_12*" | head -n1)"
echo "Linhas gravadas (cabeçalho e finalizador incluídos):"
for arquivo in BAL_VER BVER_ENC; do
  [[ -f "$saida_pad/$arquivo.TXT" ]] && printf "  %-9s %9d\n" "$arquivo" "$(($(wc -l <"$saida_pad/$arquivo.TXT") + 1))"
done
wa="$(segundos "$medicoes/a.txt")"
ca="$(cpu "$medicoes/a.txt")"
echo
printf "(a) escritores:  %8.2f s de relógio, %8.2f s de CPU, pico de memória %d KB\n" "$wa" "$ca" "$(rss "$medicoes/a.txt")"

if [[ $literal -eq 1 ]]; then
  terminou=1
  for vez in 1 2; do
    echo "(b) bench_sql_razao, execução $vez (limite $limite s)..."
    status=0
    /usr/bin/time -v -o "$medicoes/b.txt" timeout "$limite" \
      "$build/bin/bench_sql_razao" --config "$ini" --mes 12 --entidade 1 --sql "$medicoes/sql" \
      >"$medicoes/b.txt.saida" 2>&1 || status=$?
    if [[ $status -eq 124 ]]; then
      terminou=0
      echo "(b) não terminou em $limite s; consultas concluídas até a parada:"
      sed 's/^/  /' "$medicoes/b.txt.saida"
      break
    fi
    [[ $status -eq 0 ]] || { cat "$medicoes/b.txt.saida" >&2; exit 3; }
  done
  if [[ $terminou -eq 1 ]]; then
    echo "(b) por consulta:"
    sed 's/^/  /' "$medicoes/b.txt.saida"
    wb="$(segundos "$medicoes/b.txt")"
    cb="$(cpu "$medicoes/b.txt")"
    printf "(b) só Firebird: %8.2f s de relógio, %8.2f s de CPU, pico de memória %d KB\n" "$wb" "$cb" "$(rss "$medicoes/b.txt")"
    printf "razão (a)/(b):   %8.4f (relógio), %.4f (CPU)\n" "$(echo "$wa / $wb" | bc -l)" "$(echo "$ca / $cb" | bc -l)"
  fi
fi
echo "carga média: $(cut -d' ' -f1-3 /proc/loadavg)   núcleos: $(nproc)"
