#!/usr/bin/env bash
# The module's main job on the demo municipality: installs what is missing, builds the
# two programs it runs (the test command builds the rest), creates the demo databases
# under demo/ and runs the job on them with the embedded engine, printing where the
# output is.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/instalar-dependencias.sh
scripts/compilar.sh mavik-demo mavik-cli

PASTA=${MAVIK_PASTA_DEMO:-$PWD/demo}
INI=$(build/bin/mavik-demo --pasta "$PASTA")
echo "Demonstrativo criado: $INI"

echo
echo "== Entidades e grupos do demonstrativo =="
build/bin/mavik-cli --config "$INI" entidades

# December's PAD files, for the city hall and for the consolidated group. Exit status
# 1 means the files were written and the run logged data errors (printed above).
echo
echo "== Sequência contábil de janeiro a dezembro (grupo 1) =="
for mes in 01 02 03 04 05 06 07 08 09 10 11 12; do
  build/bin/mavik-cli --config "$INI" sequencia --mes "$mes" --grupo 1
done

# Last year's figures: the previous exercise's December files, as the demo transmitted
# them, imported for the city hall and for the group.
ANO=$(sed -n 's/^Ano=//p' "$INI" | tr -d '\r')
ANTERIOR="$PASTA/saida/PAD/$((ANO - 1))_MES_12"
echo
echo "== Arquivos do ano anterior ($((ANO - 1))) importados =="
build/bin/mavik-cli --config "$INI" anterior --entidade 1 --pasta "$ANTERIOR/UG_1"
build/bin/mavik-cli --config "$INI" anterior --grupo 1 --pasta "$ANTERIOR/GRUPO_1"
# Last year's registers too (done once a year): the commitments carried over keep last
# year's codes, which the register files must list under that year.
build/bin/mavik-cli --config "$INI" auxiliares --entidade 1 --pasta "$ANTERIOR/UG_1"
build/bin/mavik-cli --config "$INI" auxiliares --grupo 1 --pasta "$ANTERIOR/GRUPO_1"

for escolha in "--entidade 1" "--grupo 1"; do
  echo
  echo "== Arquivos PAD de dezembro ($escolha) =="
  status=0
  # shellcheck disable=SC2086
  build/bin/mavik-cli --config "$INI" pad --mes 12 $escolha || status=$?
  [ "$status" -le 1 ] || exit "$status"
done

# The ledger files of December among them (the trial balance and the closing one) and the
# previous-period files.
for pasta in UG_1 GRUPO_1; do
  for arquivo in BAL_VER BVER_ENC BREC_ANT REC_ANT BRUB_ANT BVER_ANT BVMOVANT; do
    if [ ! -f "$PASTA/saida/PAD/${ANO}_MES_12/$pasta/$arquivo.TXT" ]; then
      echo "Arquivo $arquivo.TXT não foi gerado ($pasta)." >&2
      exit 3
    fi
  done
done

echo
echo "Saída em: $PASTA/saida/PAD/${ANO}_MES_12/ (UG_1: prefeitura; GRUPO_1: consolidado)"
find "$PASTA/saida/PAD/${ANO}_MES_12" -name '*.TXT' | sort
echo "Arquivos do ano anterior lidos de: $ANTERIOR/"
echo "Registro de erros da última geração: $PWD/LOG_ERROS_MAVIK.XML"

# The city hall's LicitaCon set up to the end of May: what was reported and finished by
# then is marked as sent (licitacon-liberar releases it). Exit status 1: files written,
# problems listed.
ANO=$(sed -n 's/^Ano=\([0-9]*\).*/\1/p' "$INI" | head -1)
echo
echo "== LicitaCon até 31/05/$ANO (--entidade 1) =="
status=0
build/bin/mavik-cli --config "$INI" licitacon --data "31/05/$ANO" --entidade 1 || status=$?
[ "$status" -le 1 ] || exit "$status"
