#!/usr/bin/env bash
# Installs the Debian packages Tessel Notes needs to build, run and test, skipping those present.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    clang libclang-rt-14-dev
    qt6-base-dev qt6-base-private-dev qt6-svg-dev qt6-webengine-dev libgl-dev
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    libsqlite3-dev sqlite3
    libbenchmark-dev
    xvfb xauth fonts-dejavu-core xdg-utils
    desktop-file-utils appstream lintian
    at-spi2-core dbus python3-pyatspi
    syncthing syncthing-discosrv syncthing-relaysrv iproute2 util-linux
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
