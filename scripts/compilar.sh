#!/usr/bin/env bash
# Configures and builds the project into build/ (programs in build/bin/, tests in
# build/testes/).
#   scripts/compilar.sh                      builds everything (programs, tests, benchmarks)
#   scripts/compilar.sh mavik-cli mavik-demo builds only these targets and what they need
# Arguments that begin with "-D" go to cmake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."

opcoes=()
alvos=()
for argumento in "$@"; do
  case "$argumento" in
    -D*) opcoes+=("$argumento") ;;
    *) alvos+=("$argumento") ;;
  esac
done

cmake -G Ninja -B build -S . -DCMAKE_BUILD_TYPE=RelWithDebInfo "${opcoes[@]}" >/dev/null
if [ ${#alvos[@]} -eq 0 ]; then
  cmake --build build
else
  cmake --build build --target "${alvos[@]}"
fi
