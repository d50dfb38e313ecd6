#!/usr/bin/env bash
# The expenditure execution files (EMPENHO, LIQUIDAC, PAGAMENT) of the demo city hall,
# December, at the scale where it has at least 200 000 commitments, 300 000 liquidations
# and 400 000 payments:
#   (a) the three writers through mavik-cli pad;
#   (b) Firebird alone on the same three SELECT statements (bench_sql_despesa), rows
#       fetched and dropped.
# Each runs twice; the second (warm cache) counts. Prints the ratio (a)/(b) of wall and
# of CPU time, and the peak resident memory of (a).
#
#   bench/pad_despesa.sh [--reusar] [--escala N] [--build DIR] PASTA
#
# --reusar keeps a demo already built in PASTA (else it is built again, which takes
# 15 minutes or more at the default scale). Needs isql-fb and GNU time (/usr/bin/time).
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
    -h|--help) sed -n '2,15p' "$0"; exit 0 ;;
    *) pasta="$1" ;;
  esac
  shift
done
[[ -n "$pasta" ]] || { echo "Informe a pasta da demonstração." >&2; exit 2; }
for programa in isql-fb /usr/bin/time "$build/bin/mavik-demo" "$build/bin/mavik-cli" "$build/bin/bench_sql_despesa"; do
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
medir "(a) mavik-cli pad" "$medicoes/a.txt" \
  "$build/bin/mavik-cli" --config "$ini" pad --mes 12 --entidade 1 --arquivos EMPENHO,LIQUIDAC,PAGAMENT
medir "(b) bench_sql_despesa" "$medicoes/b.txt" \
  "$build/bin/bench_sql_despesa" --config "$ini" --mes 12 --entidade 1 --sql "$medicoes/sql"

echo
echo "(b) por consulta:"
sed 's/^/  /' "$medicoes/b.txt.saida"
saida_pad="$(find "$pasta/saida/PAD" -type d -name UG_1 -path "*_MES_12*" | head -n1)"
if [[ -n "$saida_pad" ]]; then
  echo "Linhas gravadas (cabeçalho e finalizador incluídos):"
  for arquivo in EMPENHO LIQUIDAC PAGAMENT; do
    [[ -f "$saida_pad/$arquivo.TXT" ]] && printf "  %-9s %9d\n" "$arquivo" "$(($(wc -l <"$saida_pad/$arquivo.TXT") + 1))"
  done
fi
wa="$(segundos "$medicoes/a.txt")"
wb="$(segundos "$medicoes/b.txt")"
ca="$(cpu "$medicoes/a.txt")"
cb="$(cpu "$medicoes/b.txt")"
echo
printf "(a) escritores:  %8.2f s de relógio, %8.2f s de CPU, pico de memória %d KB\n" "$wa" "$ca" "$(rss "$medicoes/a.txt")"
printf "(b) só Firebird: %8.2f s de relógio, %8.2f s de CPU, pico de memória %d KB\n" "$wb" "$cb" "$(rss "$medicoes/b.txt")"
printf "razão (a)/(b):   %8.2f (relógio), %.2f (CPU)\n" "$(echo "$wa / $wb" | bc -l)" "$(echo "$ca / $cb" | bc -l)"
echo "carga média: $(cut -d' ' -f1-3 /proc/loadavg)   núcleos: $(nproc)"
