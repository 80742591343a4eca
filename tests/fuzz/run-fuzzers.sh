#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build (TESSEL_BUILD_FUZZERS) for a while:
#
#   tests/fuzz/run-fuzzers.sh BUILD_DIR [SECONDS_PER_TARGET]   (default 15)
#
# Each target starts from its seeds in tests/fuzz/corpus/<target>/ and keeps the inputs it finds
# in BUILD_DIR/fuzz-corpus/<target>/, so that a later run goes on from there. A failed check, a
# sanitizer report, a hang of more than 10 seconds on one input or memory running away fails the
# run, with the input saved as BUILD_DIR/fuzz-artifacts/<target>-crash-... (or -timeout-, -oom-);
# replay one with BUILD_DIR/tests/fuzz/<target> <file>.
set -euo pipefail

build=$(realpath "${1:?usage: run-fuzzers.sh BUILD_DIR [SECONDS_PER_TARGET]}")
seconds=${2:-15}
seeds=$(cd "$(dirname "$0")" && pwd)/corpus

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/fuzz-artifacts"
found=0
for fuzzer in "$build"/tests/fuzz/fuzz_*; do
    [ -x "$fuzzer" ] && [ -f "$fuzzer" ] || continue
    target=$(basename "$fuzzer")
    found=$((found + 1))
    corpus="$build/fuzz-corpus/$target"
    log="$build/fuzz-artifacts/$target.log"
    mkdir -p "$corpus"
    inputs=("$corpus")
    [ -d "$seeds/$target" ] && inputs+=("$seeds/$target")
    if "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/fuzz-artifacts/$target-" "${inputs[@]}" >"$log" 2>&1; then
        echo "$target: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" |
            grep -o '[0-9]*$') inputs in ${seconds}s, no failure"
    else
        tail -n 40 "$log"
        echo "$target FAILED (full output in $log)"
        exit 1
    fi
done
if [ "$found" -eq 0 ]; then
    echo "No fuzz targets in $build/tests/fuzz: build them first." >&2
    exit 1
fi
