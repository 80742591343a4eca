#!/usr/bin/env bash
# Installs what is missing, builds Tessel Notes and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-dependencies.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target tessel-notes

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: starting Tessel Notes on a virtual display (Xvfb)."
    exec xvfb-run -a ./build/src/app/tessel-notes "$@"
fi
exec ./build/src/app/tessel-notes "$@"
