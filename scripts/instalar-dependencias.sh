#!/usr/bin/env bash
# Installs every Debian 12 package the project needs to build, run and test.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

PACOTES=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libqt6sql6-ibase libgl-dev qt6-translations-l10n
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils firebird3.0-common
  ghostscript
  libxlsxwriter-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth fonts-dejavu-core
  time bc
)
for opcao in "$@"; do
  case "$opcao" in
    --servidor)
      # ss (iproute2) checks the address the test server listens on.
      PACOTES+=(firebird3.0-server iproute2) ;;
    --fuzz)
      # clang and its libFuzzer runtime, for bench/fuzz/fuzz.sh only (CI does not need them).
      PACOTES+=(clang libclang-rt-14-dev) ;;
  esac
done

faltando=()
for p in "${PACOTES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    faltando+=("$p")
  fi
done
[ ${#faltando[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
echo "Instalando: ${faltando[*]}" >&2
$SUDO apt-get update -qq
# The server package must not start a service of its own during install:
# the test command starts and stops the one it needs.
politica=""
if [ ! -e /usr/sbin/policy-rc.d ]; then
  printf '#!/bin/sh\nexit 101\n' | $SUDO tee /usr/sbin/policy-rc.d >/dev/null
  $SUDO chmod +x /usr/sbin/policy-rc.d
  politica=1
fi
trap '[ -n "$politica" ] && $SUDO rm -f /usr/sbin/policy-rc.d' EXIT
$SUDO apt-get install -y -qq --no-install-recommends "${faltando[@]}" >&2
