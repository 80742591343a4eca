#!/usr/bin/env bash
# Installs what is missing, builds Tessel Notes in Release mode in build-release/ and makes the
# Debian package tessel-notes_<version>-1_amd64.deb there, then checks it with lintian.
#
#   ./scripts/package.sh                 build-release/tessel-notes_1.0.0-1_amd64.deb
#   ./scripts/package.sh --build-dir D   package the configured and built folder D instead
#   ./scripts/package.sh --try-install   then install it with apt-get, run it, and purge it
#                                        (refused when a tessel-notes is installed already)
set -euo pipefail
cd "$(dirname "$0")/.."

build=""
try_install=0
while (($#)); do
    case "$1" in
    --build-dir) build="$2"; shift ;;
    --try-install) try_install=1 ;;
    -h | --help) sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "package.sh: unknown option $1" >&2; exit 2 ;;
    esac
    shift
done

./scripts/install-dependencies.sh
if [ -z "$build" ]; then
    build=build-release
    cmake --preset release >/dev/null
    cmake --build --preset release -j "$(nproc)"
fi

rm -f "$build"/tessel-notes_*.deb
(cd "$build" && cpack --config CPackConfig.cmake >/dev/null)
package=$(ls "$build"/tessel-notes_*.deb)
echo "Built $package"
# Errors fail the package; warnings are printed.
lintian --fail-on error --suppress-tags initial-upload-closes-no-bugs "$package"

if ((try_install)); then
    # Never over a copy of the user's: one from a package, or one installed by hand into /usr.
    if dpkg-query -W -f='${Status}' tessel-notes 2>/dev/null | grep -q "install ok installed" ||
        [ -e /usr/bin/tessel-notes ] || [ -e /usr/lib/tessel-notes ]; then
        echo "package.sh: tessel-notes is installed on this machine already: not installing the package over it." >&2
        exit 1
    fi
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
        "$(realpath "$package")" >/dev/null
    trap 'DEBIAN_FRONTEND=noninteractive $sudo apt-get purge -y -qq tessel-notes >/dev/null' EXIT
    /usr/bin/tessel-notes --version
    test -f /usr/share/man/man1/tessel-notes.1.gz
    DEBIAN_FRONTEND=noninteractive $sudo apt-get purge -y -qq tessel-notes >/dev/null
    trap - EXIT
    if dpkg-query -W tessel-notes >/dev/null 2>&1 || [ -e /usr/bin/tessel-notes ] ||
        [ -e /usr/lib/tessel-notes ]; then
        echo "package.sh: tessel-notes was not removed cleanly" >&2
        exit 1
    fi
    echo "Installed, ran and purged $package"
fi
