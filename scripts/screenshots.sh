#!/usr/bin/env bash
# Remakes the README's screenshots of every screen, light and dark, on the offscreen platform:
#   ./scripts/screenshots.sh [folder]      (default: docs/screenshots)
# QT_SCALE_FACTOR=2 ./scripts/screenshots.sh /tmp/shots   shows them as on a high-density screen.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-docs/screenshots}

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target tessel-screenshots
QT_QPA_PLATFORM=offscreen ./build/tools/screenshots/tessel-screenshots "$folder/light" >/dev/null
QT_QPA_PLATFORM=offscreen ./build/tools/screenshots/tessel-screenshots "$folder/dark" --dark >/dev/null
echo "Screenshots written to $folder/light and $folder/dark"
