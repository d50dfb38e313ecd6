# Shared by the PAD benchmarks: each measured command runs twice under GNU time, the
# second (warm cache) run counts. Sourced, not run.

# Runs the command twice under GNU time; keeps the second run's report in $2.
medir() {
  local rotulo="$1" relatorio="$2"
  shift 2
  for vez in 1 2; do
    echo "$rotulo, execução $vez..."
    /usr/bin/time -v -o "$relatorio" "$@" >"$relatorio.saida" 2>&1 || {
      cat "$relatorio.saida" >&2
      exit 3
    }
  done
}
segundos() {  # "Elapsed (wall clock) time (h:mm:ss or m:ss): 1:02.5" -> 62.5
  sed -n 's/.*Elapsed (wall clock).*: //p' "$1" | awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }'
}
cpu() { awk -F': ' '/User time|System time/ { s += $2 } END { print s }' "$1"; }
rss() { sed -n 's/.*Maximum resident set size (kbytes): //p' "$1"; }

# Builds the demo at scale $2 into folder $1 (with KLOV.INI $1/KLOV.INI), printing progress.
gerar_demo() {
  local pasta="$1" escala="$2" inicio=$SECONDS pid
  echo "Gerando a demonstração na escala $escala..."
  /usr/bin/time -v -o "$pasta/demo.tempo" "$build/bin/mavik-demo" --pasta "$pasta" --escala "$escala" \
    >"$pasta/demo.log" 2>&1 &
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    sleep 30
    echo "  ... $((SECONDS - inicio)) s"
  done
  wait "$pid" || { cat "$pasta/demo.log" >&2; exit 3; }
}
