#!/usr/bin/env bash
# Installs what is missing, builds Tessel Notes with its tests and runs every test: once in a
# normal build with warnings as errors (and every benchmark once, on small data), the store's
# tests again with checked standard containers, everything once more under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the text and colour rules under libFuzzer for a short while.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-dependencies.sh
jobs=$(nproc)

# Each build tree is a preset of CMakePresets.json: `cmake --preset sanitize && cmake --build
# --preset sanitize` builds that one alone.
echo "== Build and test =="
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"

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

echo "== Make the Debian package and check it with lintian =="
# Installing it into /usr, running it and purging it again is for a machine of its own, as CI's
# (run as root there); on yours, `./scripts/package.sh --try-install` does it when you ask.
if [ "$(id -u)" -eq 0 ]; then
    ./scripts/package.sh --build-dir build --try-install
else
    ./scripts/package.sh --build-dir build
fi

echo "== The store's tests with checked standard containers =="
cmake --preset checked >/dev/null
cmake --build --preset checked -j "$jobs"
ctest --preset checked -j "$jobs"

echo "== Build and test under AddressSanitizer and UndefinedBehaviorSanitizer =="
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp":print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --preset sanitize -j "$jobs"

echo "== Fuzz the text, time, colour and contact address rules (clang, libFuzzer) =="
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
tests/fuzz/run-fuzzers.sh build-fuzz 15
