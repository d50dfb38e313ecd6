#!/usr/bin/env bash
# Starts or stops a private Firebird server for the server tests.
#   servidor-firebird.sh iniciar   -> prints "127.0.0.1/PORT" once the server listens
#   servidor-firebird.sh parar     -> stops the server this script started, removes its folder
#   servidor-firebird.sh pid       -> prints the process id of the server this script started
#                                     (the tests freeze it to play a server that stops answering)
# The instance lives in a temporary folder of its own: its configuration (port, loopback
# address, security database), its security database holding the SYSDBA password of
# ISC_PASSWORD, its lock and temporary files. The machine's Firebird configuration and
# security database are never touched. After the start the listener is checked: the
# server must listen on 127.0.0.1 only, or it is stopped and the start fails.
# The port comes from MAVIK_PORTA_FIREBIRD (3050 when unset).
set -euo pipefail

PORTA=${MAVIK_PORTA_FIREBIRD:-3050}
SERVIDOR=/usr/sbin/firebird
TEMP=${TMPDIR:-/tmp}
# Which folder belongs to the server of this port (one server per port).
ESTADO=$TEMP/mavik-firebird-$PORTA.estado
PASTA=""

falha() {
  echo "$*" >&2
  exit 1
}

# The port goes into a configuration file: digits only, in range.
if ! [[ $PORTA =~ ^[0-9]{1,5}$ ]] || [ "$PORTA" -lt 1 ] || [ "$PORTA" -gt 65535 ]; then
  falha "Porta inválida: $PORTA."
fi

# The folder of the server started for this port, when its record is ours.
pasta_registrada() {
  [ -f "$ESTADO" ] && [ ! -L "$ESTADO" ] && [ -O "$ESTADO" ] || return 1
  local pasta
  pasta=$(head -n 1 "$ESTADO")
  case "$pasta" in
    "$TEMP"/mavik-firebird-"$PORTA".*) ;;
    *) return 1 ;;
  esac
  [ -d "$pasta" ] && [ ! -L "$pasta" ] && [ -O "$pasta" ] || return 1
  printf '%s\n' "$pasta"
}

# Whether the process runs (a zombie does not). Read from /proc: no procps needed.
vivo() {
  local linha
  linha=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  linha=${linha##*) }  # the state follows the command name in parentheses
  [[ $linha != Z* ]]
}

# The server's process id, when that process is still the server.
pid_servidor() {
  local pid
  [ -f "$1/pid" ] || return 1
  pid=$(cat "$1/pid")
  [[ $pid =~ ^[0-9]+$ ]] && vivo "$pid" || return 1
  [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = firebird ] || return 1
  printf '%s\n' "$pid"
}

# The local addresses listening on the port, one per line.
escutas() {
  ss -ltnH "sport = :$PORTA" | awk '{print $4}'
}

# Stops the server of the folder and removes the folder.
encerrar() {
  local pasta=$1 pid
  if pid=$(pid_servidor "$pasta"); then
    # The server takes several seconds to end on TERM; past that it is killed (its
    # databases are the tests' temporary ones).
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 50); do
      vivo "$pid" || break
      sleep 0.2
    done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true  # reaps it when this shell started it
    while vivo "$pid"; do sleep 0.1; done
  fi
  rm -rf -- "$pasta"
}

# A start that fails leaves nothing behind.
desfazer_inicio() {
  [ -n "$PASTA" ] || return 0
  if [ "$(pasta_registrada || true)" = "$PASTA" ]; then rm -f -- "$ESTADO"; fi
  encerrar "$PASTA"
}

iniciar() {
  : "${ISC_PASSWORD:?defina ISC_PASSWORD}"
  [ -x "$SERVIDOR" ] || falha "Servidor Firebird não instalado ($SERVIDOR)."
  command -v isql-fb >/dev/null || falha "isql-fb não instalado (pacote firebird3.0-utils)."
  command -v ss >/dev/null ||
    falha "ss não instalado (pacote iproute2): sem ele não há como conferir o endereço do servidor."
  local anterior
  if anterior=$(pasta_registrada) && pid_servidor "$anterior" >/dev/null; then
    echo "127.0.0.1/$PORTA"  # already started by this script
    return
  fi
  [ -z "$(escutas)" ] || falha "A porta $PORTA já está em uso por outro programa; servidor não iniciado."

  local raiz
  raiz=$(ls -d /usr/lib/*/firebird/3.0 2>/dev/null | head -n 1)
  [ -n "$raiz" ] && [ -f "$raiz/firebird.msg" ] && [ -f "$raiz/intl/libfbintl.so" ] ||
    falha "Arquivos do Firebird 3 não encontrados."

  trap desfazer_inicio EXIT
  PASTA=$(mktemp -d "$TEMP/mavik-firebird-$PORTA.XXXXXX")
  mkdir "$PASTA/lock" "$PASTA/tmp"
  printf '%s\n' "RemoteServicePort = $PORTA" "RemoteBindAddress = 127.0.0.1" \
    "SecurityDatabase = $PASTA/security3.fdb" "ServerMode = Super" "UdfAccess = None" \
    >"$PASTA/firebird.conf"
  : >"$PASTA/databases.conf"
  ln -s "$raiz/firebird.msg" "$PASTA/firebird.msg"
  ln -s "$raiz/plugins.conf" "$PASTA/plugins.conf"
  # The character sets module is looked up under the root folder and recognised by its
  # real path: a copy, not a link (WIN1252 is "not installed" otherwise).
  mkdir "$PASTA/intl"
  cp "$raiz/intl/libfbintl.so" "$PASTA/intl/"

  # Everything below reads the private configuration, the server included.
  export FIREBIRD=$PASTA FIREBIRD_LOCK=$PASTA/lock FIREBIRD_TMP=$PASTA/tmp

  # The security database, and the SYSDBA password in it, through the embedded engine.
  # The password goes on the standard input, never on a command line.
  local seguranca="$PASTA/security3.fdb"
  local aspas="'" duas="''"
  printf "CREATE DATABASE '%s';\nCOMMIT;\n" "${seguranca//$aspas/$duas}" | isql-fb -q >/dev/null ||
    falha "Não foi possível criar a base de segurança do servidor."
  printf "CREATE OR ALTER USER SYSDBA PASSWORD '%s' USING PLUGIN Srp;\nCOMMIT;\n" \
    "${ISC_PASSWORD//$aspas/$duas}" | isql-fb -q -user SYSDBA "$seguranca" >/dev/null ||
    falha "Não foi possível definir a senha do SYSDBA do servidor."

  "$SERVIDOR" >"$PASTA/servidor.log" 2>&1 &
  local pid=$!
  echo "$pid" >"$PASTA/pid"
  # Recorded at once, so that "parar" finds it whatever happens next.
  local registro
  registro=$(mktemp "$TEMP/mavik-firebird-$PORTA.registro.XXXXXX")
  printf '%s\n' "$PASTA" >"$registro"
  mv -fT "$registro" "$ESTADO"

  local enderecos=""
  for _ in $(seq 1 50); do
    vivo "$pid" || falha "O servidor Firebird terminou ao iniciar: $(tail -n 5 "$PASTA/servidor.log")"
    enderecos=$(escutas)
    [ -n "$enderecos" ] && break
    sleep 0.2
  done
  [ -n "$enderecos" ] || falha "O servidor Firebird não respondeu na porta $PORTA."
  # Loopback only: any other listening address of the port refuses the server.
  if [ "$(printf '%s\n' "$enderecos" | sort -u)" != "127.0.0.1:$PORTA" ]; then
    falha "O servidor Firebird escuta em $(echo "$enderecos" | tr '\n' ' ')e não só em 127.0.0.1; servidor parado."
  fi
  trap - EXIT
  echo "127.0.0.1/$PORTA"
}

parar() {
  local pasta
  if pasta=$(pasta_registrada); then
    encerrar "$pasta"
  fi
  if [ -f "$ESTADO" ] && [ ! -L "$ESTADO" ] && [ -O "$ESTADO" ]; then rm -f -- "$ESTADO"; fi
}

pid() {
  local pasta
  pasta=$(pasta_registrada) || falha "Nenhum servidor iniciado por este script na porta $PORTA."
  pid_servidor "$pasta" || falha "O servidor da porta $PORTA não está em execução."
}

case "${1:-}" in
  iniciar) iniciar ;;
  parar) parar ;;
  pid) pid ;;
  *)
    echo "uso: $0 iniciar|parar|pid" >&2
    exit 2
    ;;
esac
