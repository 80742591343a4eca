#!/bin/sh
# Runs a test executable where Qt's accessibility is switched on, as under a screen reader: a
# virtual display, a private D-Bus session and the accessibility bus. The offscreen platform the
# other tests use has no accessibility at all, so announcements can be observed only here.
# Usage: run-with-accessibility-bus.sh <test executable> [test arguments...]
set -eu
exec "$(dirname "$0")/../support/with-virtual-display.sh" dbus-run-session -- sh -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    bus=$!
    status=0
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$@" || status=$?
    kill $bus 2>/dev/null || true
    wait $bus 2>/dev/null || true
    exit $status
' run-with-accessibility-bus "$@"
