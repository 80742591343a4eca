#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks in Release mode in build-release/, runs them
# and prints each performance figure with the baseline measured in the same run, their ratio and
# the target, as a table, or as JSON with --json. Every figure is the median of repeated runs
# (Google Benchmark repetitions); the stores are real SQLite files in temporary folders.
#
#   ./scripts/bench.sh                 the figures, as a table
#   ./scripts/bench.sh --json          the same as JSON
#   ./scripts/bench.sh --smoke         every benchmark once on small data, times not judged
#   ./scripts/bench.sh --build-dir D   use the configured build folder D instead of build-release/
#   ./scripts/bench.sh --filter REGEX  only the benchmarks whose names match
set -euo pipefail
cd "$(dirname "$0")/.."

json=0
smoke=0
build=""
filter=""
while (($#)); do
    case "$1" in
    --json) json=1 ;;
    --smoke) smoke=1 ;;
    --build-dir) build="$2"; shift ;;
    --filter) filter="$2"; shift ;;
    -h | --help) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "bench.sh: unknown option $1" >&2; exit 2 ;;
    esac
    shift
done

programs=(bench_Sweep bench_Editing bench_MainScreen bench_Startup bench_Sync)
jobs=${TESSEL_BENCH_JOBS:-$(nproc)}
if [[ -z "$build" ]]; then
    ./scripts/install-dependencies.sh >&2
    build=build-release
    cmake --preset release >&2
fi
cmake --build "$build" -j "$jobs" --target "${programs[@]}" >&2

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
for program in "${programs[@]}"; do
    echo "== $program" >&2
    arguments=(--benchmark_out="$results/$program.json" --benchmark_out_format=json)
    [[ -n "$filter" ]] && arguments+=(--benchmark_filter="$filter")
    # Synchronisation runs two Syncthing processes: in a network namespace of their own.
    wrapper=()
    [[ "$program" == bench_Sync ]] && wrapper=(tests/support/in-private-network.sh)
    if ! TESSEL_BENCH_SMOKE=$smoke QT_QPA_PLATFORM=offscreen "${wrapper[@]}" "$build/bench/$program" \
        "${arguments[@]}" >"$results/$program.log" 2>&1; then
        cat "$results/$program.log" >&2
        echo "bench.sh: $program failed" >&2
        exit 1
    fi
    grep -E '_median |manual_time ' "$results/$program.log" >&2 || true
done

report=(python3 bench/report.py)
((json)) && report+=(--json)
((smoke)) && report+=(--smoke)
"${report[@]}" "$results"/*.json
