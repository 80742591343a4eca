#!/bin/sh
# Runs a test executable in a network namespace of its own, where the loopback interface is the
# only one: what the test's servers and Syncthing processes talk to stays inside it, and nothing
# outside is ever reached. Needs root (as in CI) or unprivileged user namespaces; without either
# the test is told so and skips.
# Usage: in-private-network.sh <test executable> [test arguments...]
set -eu
if unshare -n true 2>/dev/null; then
    exec unshare -n -- sh -c 'ip link set lo up && exec "$@"' in-private-network "$@"
fi
if unshare -r -n true 2>/dev/null; then
    exec unshare -r -n -- sh -c 'ip link set lo up && exec "$@"' in-private-network "$@"
fi
echo "in-private-network.sh: no network namespace can be made here (run as root)" >&2
TESSEL_NO_PRIVATE_NETWORK=1 exec "$@"
