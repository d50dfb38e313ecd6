#!/usr/bin/env bash
# The whole test suite from a fresh Debian 12 machine: installs what is missing,
# builds, starts a Firebird server on 127.0.0.1 for the server tests, runs every
# test, then runs the unit tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/instalar-dependencias.sh --servidor
scripts/compilar.sh

# The SYSDBA password of the test server: taken from the environment, generated when unset.
if [ -z "${ISC_PASSWORD:-}" ]; then
  ISC_PASSWORD=$(head -c 32 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 16)
fi
export ISC_USER=SYSDBA ISC_PASSWORD
# Not Firebird's default port: a local database that the embedded engine cannot open
# would otherwise be reached through a server on localhost:3050 (the client library's
# loopback provider), and the tests of a file held by the server could not see it busy.
export MAVIK_PORTA_FIREBIRD=${MAVIK_PORTA_FIREBIRD:-3059}
MAVIK_TESTE_SERVIDOR=$(scripts/servidor-firebird.sh iniciar)
export MAVIK_TESTE_SERVIDOR
trap 'scripts/servidor-firebird.sh parar' EXIT
# The tests of a server that stops answering freeze this process for a moment.
MAVIK_TESTE_SERVIDOR_PID=$(scripts/servidor-firebird.sh pid)
export MAVIK_TESTE_SERVIDOR_PID

status=0
(cd build && ctest --output-on-failure --timeout 600 -j2) || status=1

echo
echo "== Testes de unidade com AddressSanitizer e UndefinedBehaviorSanitizer =="
cmake -G Ninja -B build-asan -S . -DCMAKE_BUILD_TYPE=Debug -DMAVIK_SANITIZERS=ON \
  -DMAVIK_UI=OFF -DMAVIK_BENCH=OFF >/dev/null
# Only the unit-test programs are needed here; their names are the test names.
alvos=$(cd build-asan && ctest -N -L unit | sed -n 's/^ *Test *#[0-9]*: *//p')
cmake --build build-asan --target $alvos
(cd build-asan && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --output-on-failure -L unit -j2) || status=1

exit $status
