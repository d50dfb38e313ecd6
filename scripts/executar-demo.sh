#!/usr/bin/env bash
# The module's main job on the demo municipality: installs what is missing, builds,
# creates the demo databases under demo/ and runs the job on them with the embedded
# engine, printing where the output is.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/instalar-dependencias.sh
scripts/compilar.sh

PASTA=${MAVIK_PASTA_DEMO:-$PWD/demo}
INI=$(build/bin/mavik-demo --pasta "$PASTA")
echo "Demonstrativo criado: $INI"

echo
echo "== Entidades e grupos do demonstrativo =="
build/bin/mavik-cli --config "$INI" entidades

# December's PAD files, for the city hall and for the consolidated group: every file
# available, the trial balance (BAL_VER) and the closing one (BVER_ENC, December only)
# among them. Exit status 1 means the files were written and the run logged data errors
# (printed above).
for escolha in "--entidade 1:UG_1" "--grupo 1:GRUPO_1"; do
  opcao=${escolha%%:*}
  pasta=${escolha##*:}
  echo
  echo "== Arquivos PAD de dezembro ($opcao) =="
  status=0
  # shellcheck disable=SC2086
  build/bin/mavik-cli --config "$INI" pad --mes 12 $opcao || status=$?
  [ "$status" -le 1 ] || exit "$status"
  for arquivo in EMPENHO LIQUIDAC PAGAMENT BAL_VER BVER_ENC; do
    if ! compgen -G "$PASTA/saida/PAD/*_MES_12/$pasta/$arquivo.TXT" >/dev/null; then
      echo "Arquivo $arquivo.TXT não foi gerado ($opcao)." >&2
      exit 3
    fi
  done
done

echo
echo "Saída em: $PASTA/saida/PAD/"
find "$PASTA/saida/PAD" -name '*.TXT' | sort
echo "Registro de erros da última geração: $PWD/LOG_ERROS_MAVIK.XML"
