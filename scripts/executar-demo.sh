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
