#!/bin/sh
# Runs a command on a virtual display (Xvfb) of its own, and ends the display with it. Xvfb picks
# a free display number itself (-displayfd), so runs started at once never share a display, and
# it does not reset when its last client leaves (-noreset): a reset refuses connections for a
# moment, and the command's first window could start in it.
# Usage: with-virtual-display.sh <command> [arguments...]
set -eu
numberFile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$numberFile" 2>/dev/null &
server=$!
trap 'kill $server 2>/dev/null || true; wait $server 2>/dev/null || true; rm -f "$numberFile"' EXIT

# Xvfb writes its display number, then a line break, once it takes connections.
waited=0
until grep -q '^[0-9][0-9]*$' "$numberFile" 2>/dev/null; do
    if ! kill -0 $server 2>/dev/null || [ $waited -ge 200 ]; then
        echo "with-virtual-display.sh: Xvfb did not start" >&2
        exit 1
    fi
    sleep 0.05
    waited=$((waited + 1))
done
DISPLAY=:$(head -n 1 "$numberFile")
export DISPLAY

status=0
"$@" || status=$?
exit $status
