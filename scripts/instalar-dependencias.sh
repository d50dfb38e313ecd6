#!/usr/bin/env bash
# Installs every Debian 12 package the project needs to build, run and test.
# Idempotent: when everything is present it only checks and returns.
# When another package manager holds the package system (an automatic update just after
# boot, a software centre), it waits for it up to MAVIK_ESPERA_APT seconds (300), then
# fails saying so.
set -euo pipefail

ESPERA=${MAVIK_ESPERA_APT:-300}
[[ $ESPERA =~ ^[0-9]+$ ]] || ESPERA=300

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

# apt-get with the wait for the package system's locks: dpkg's own wait
# (DPkg::Lock::Timeout), and a retry for the lock of the package lists, which
# "apt-get update" does not wait for.
registro=$(mktemp)
trap 'rm -f "$registro"' EXIT
apt_com_espera() {
  local inicio=$SECONDS restante status
  while :; do
    restante=$((ESPERA - (SECONDS - inicio)))
    [ "$restante" -gt 0 ] || restante=0
    status=0
    $SUDO env LC_ALL=C apt-get -o "DPkg::Lock::Timeout=$restante" "$@" 2>&1 | tee "$registro" >&2 ||
      status=${PIPESTATUS[0]}
    [ "$status" -eq 0 ] && return 0
    if ! grep -Eq "Could not get lock|Unable to acquire the dpkg frontend lock|Unable to lock" "$registro"; then
      return "$status"
    fi
    if [ $((SECONDS - inicio)) -ge "$ESPERA" ]; then
      echo "Outro programa de instalação de pacotes (apt, a central de programas ou uma atualização" \
        "automática) está usando o sistema de pacotes há mais de $ESPERA segundos. Espere ele" \
        "terminar e execute o comando de novo." >&2
      return "$status"
    fi
    echo "Aguardando outro programa de instalação de pacotes terminar..." >&2
    sleep 5
  done
}

echo "Instalando: ${faltando[*]}" >&2
apt_com_espera update -qq
# The server package must not start a service of its own during install:
# the test command starts and stops the one it needs.
politica=""
if [ ! -e /usr/sbin/policy-rc.d ]; then
  printf '#!/bin/sh\nexit 101\n' | $SUDO tee /usr/sbin/policy-rc.d >/dev/null
  $SUDO chmod +x /usr/sbin/policy-rc.d
  politica=1
fi
trap 'rm -f "$registro"; [ -n "$politica" ] && $SUDO rm -f /usr/sbin/policy-rc.d' EXIT
apt_com_espera install -y -qq --no-install-recommends "${faltando[@]}"
