#!/usr/bin/env bash
# Installs what is missing, builds Tessel Notes with its tests and runs every test: once in a
# normal build with warnings as errors (and every benchmark once, on small data), the store's
# tests again with checked standard containers, everything once more under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the text and colour rules under libFuzzer for a short while.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-dependencies.sh
jobs=$(nproc)

echo "== Build and test =="
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSEL_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== Run every benchmark once on small data, so that they keep working (times not judged) =="
./scripts/bench.sh --smoke --build-dir build

echo "== Install into a temporary prefix and check what was installed =="
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install build --prefix "$prefix" >/dev/null
desktop-file-validate "$prefix"/share/applications/app.tesselnotes.TesselNotes.desktop
appstreamcli validate --no-net "$prefix"/share/metainfo/app.tesselnotes.TesselNotes.metainfo.xml
test -x "$prefix/bin/tessel-notes"
test -f "$prefix/share/icons/hicolor/scalable/apps/app.tesselnotes.TesselNotes.svg"

echo "== The store's tests with checked standard containers =="
cmake -S . -B build-checked -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS="-D_GLIBCXX_DEBUG -D_GLIBCXX_DEBUG_PEDANTIC" \
    -DTESSEL_BUILD_BENCHMARKS=OFF -DTESSEL_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build-checked -j "$jobs" --target model_tests
ctest --test-dir build-checked --output-on-failure -j "$jobs" -L model

echo "== Build and test under AddressSanitizer and UndefinedBehaviorSanitizer =="
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSEL_SANITIZE=ON \
    -DTESSEL_BUILD_BENCHMARKS=OFF -DTESSEL_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp":print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

echo "== Fuzz the text, time, colour and contact address rules (clang, libFuzzer) =="
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTESSEL_BUILD_FUZZERS=ON -DTESSEL_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build-fuzz -j "$jobs"
tests/fuzz/run-fuzzers.sh build-fuzz 15
