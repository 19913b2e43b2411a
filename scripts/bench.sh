#!/usr/bin/env bash
# Installs what is missing, builds the suite and runs every benchmark: the
# models, a click-to-result of each window, the start of each window against
# a bare Qt window of the same size (with peak memory), and each window's
# time to be mapped on an X server of our own. Prints one table row per
# benchmark, then the table of the windows mapped.
#   scripts/bench.sh [--write]
# With --write, what it printed also replaces the run between the marker
# lines of docs/benchmarks.md, with the date and the machine.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
case ${1:-} in
  --write) write=true ;;
  "") write=false ;;
  *) echo "usage: $0 [--write]" >&2; exit 2 ;;
esac
"$top/scripts/setup.sh"
"$top/scripts/build.sh" >/dev/null
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
cd "$top/build/bench"

run_benchmarks() {
  printf '%-58s %14s %s\n' "benchmark" "time" "counters"
  for program in bench_transfit bench_boilmix bench_freevol bench_freevol_fit bench_filmdry_curve_fit bench_phimix bench_filmdry bench_filmdry_line bench_solventsuite bench_window_clicks bench_document_session bench_plot_window bench_window_startup; do
    "./$program" --benchmark_min_time=0.5 --benchmark_filter='-BM_MappedOnXvfb' 2>/dev/null |
      awk '/^(BM_|[a-z]+_click|[a-z]+_open_plot|[a-z]+_key|[a-z]+_(open|save)_document)/ { name = $1; time = $2 " " $3; $1 = $2 = $3 = $4 = $5 = $6 = ""
                                   printf "%-58s %14s %s\n", name, time, $0 }'
  done
  # The Python module on a million rows, against numpy code of the same formulas.
  PYTHONPATH="$top/build/python" /usr/bin/python3 "$top/bench/bench_python.py"

  echo
  echo "From process start to the window mapped on Xvfb, medians of 15 runs, each"
  echo "program in turn with the bare window of its size showing one label:"
  echo
  echo "| Program | Mapped in | Bare window with one label | Ratio | Target |"
  echo "|---|---|---|---|---|"
  ./bench_window_startup --benchmark_filter=BM_MappedOnXvfb 2>/dev/null |
    awk '/^BM_MappedOnXvfb/ {
           for (i = 1; i <= NF; ++i) if (split($i, pair, "=") == 2) value[pair[1]] = pair[2]
           program = $NF
           printf "| %s | %.1f ms | %.1f ms | %.2f | %s |\n", program, value["mapped_ms"], value["label_ms"],
                  value["ratio"], program == "transfit" ? "1.40" : program == "filmdry" ? "1.20" : "1.25" }'
}

# Replaces the lines between the markers of `doc` with the run in `run`.
write_run() {
  local doc=$1 run=$2 begin='<!-- bench.sh --write: begin -->' end='<!-- bench.sh --write: end -->'
  grep -qxF "$begin" "$doc" && grep -qxF "$end" "$doc" || { echo "$doc: no marker lines" >&2; return 1; }
  local stamp
  stamp="Run on $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg):"
  awk -v begin="$begin" -v end="$end" -v run="$run" -v stamp="$stamp" '
    $0 == begin { print; print stamp; print ""; print "```text"
                  while ((getline line < run) > 0) print line
                  print "```"; skip = 1; next }
    $0 == end   { skip = 0 }
    !skip' "$doc" > "$doc.new"
  mv "$doc.new" "$doc"
}

if $write; then
  run=$(mktemp)
  run_benchmarks | tee "$run"
  write_run "$top/docs/benchmarks.md" "$run"
  rm -f "$run"
else
  run_benchmarks
fi
