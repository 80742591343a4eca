#!/bin/sh
# Runs the screen reader walkthrough against the real executable: a virtual display, a private
# D-Bus session with the accessibility bus, and a store in a temporary folder. The application
# speaks English, whatever the machine's language, as the walkthrough finds controls by name; the
# web pages it opens need Chromium's sandbox off, as tests run as root.
# Usage: run-walkthrough.sh <tessel-notes executable> <walkthrough script>
set -eu
executable=$1
script=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

"$(dirname "$0")/../support/with-virtual-display.sh" dbus-run-session -- sh -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 XDG_DATA_HOME="$2" XDG_CONFIG_HOME="$2" QT_QPA_PLATFORM=xcb \
        LC_ALL=C.UTF-8 LANGUAGE= QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox "$0" &
    app=$!
    /usr/bin/python3 "$1"
    status=$?
    kill $app 2>/dev/null
    wait $app 2>/dev/null
    exit $status
' "$executable" "$script" "$data"
