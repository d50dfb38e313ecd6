#!/usr/bin/env bash
# Starts or stops the Firebird server used by the server tests, on 127.0.0.1 only.
#   servidor-firebird.sh iniciar   -> prints "127.0.0.1/PORT" when the server answers
#   servidor-firebird.sh parar     -> stops the server this script started
# The SYSDBA password comes from ISC_PASSWORD (the caller generates one when unset).
set -euo pipefail
PORTA=${MAVIK_PORTA_FIREBIRD:-3050}
PIDFILE=${TMPDIR:-/tmp}/mavik-firebird-teste.pid
SERVIDOR=/usr/sbin/firebird

escutando() { (exec 3<>/dev/tcp/127.0.0.1/"$PORTA") 2>/dev/null; }

case "${1:-}" in
  iniciar)
    : "${ISC_PASSWORD:?defina ISC_PASSWORD}"
    if [ ! -x "$SERVIDOR" ]; then
      echo "Servidor Firebird não instalado ($SERVIDOR)." >&2
      exit 1
    fi
    # The server must listen on the loopback address only.
    if ! grep -Eq '^[[:space:]]*RemoteBindAddress[[:space:]]*=[[:space:]]*(localhost|127\.0\.0\.1)' /etc/firebird/3.0/firebird.conf; then
      echo "firebird.conf não restringe o servidor a 127.0.0.1 (RemoteBindAddress); servidor não iniciado." >&2
      exit 1
    fi
    if escutando; then
      echo "A porta $PORTA já está em uso; usando o servidor que já responde nela." >&2
    else
      # Set the SYSDBA password in the security database through the embedded engine.
      senha=${ISC_PASSWORD//\'/\'\'}
      printf "CREATE OR ALTER USER SYSDBA PASSWORD '%s' USING PLUGIN Srp;\nCOMMIT;\n" "$senha" |
        isql-fb -q -user SYSDBA security.db >/dev/null
      "$SERVIDOR" -p "$PORTA" >/dev/null 2>&1 &
      echo $! >"$PIDFILE"
      for _ in $(seq 1 50); do
        escutando && break
        sleep 0.2
      done
      escutando || { echo "O servidor Firebird não respondeu na porta $PORTA." >&2; exit 1; }
    fi
    echo "127.0.0.1/$PORTA"
    ;;
  parar)
    if [ -f "$PIDFILE" ]; then
      pid=$(cat "$PIDFILE")
      # The server does not end on TERM by itself while attachments linger: give it a
      # moment, then end it (its databases are the tests' temporary ones).
      kill "$pid" 2>/dev/null || true
      for _ in $(seq 1 25); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
      done
      kill -9 "$pid" 2>/dev/null || true
      rm -f "$PIDFILE"
    fi
    ;;
  *)
    echo "uso: $0 iniciar|parar" >&2
    exit 2
    ;;
esac
