#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the launcher need,
# and the source checks' tools (clang-format, shellcheck).
# The desktop lane's window manager (openbox), taskbar with its tray (tint2) and
# other program (xterm) are among them.
# Quick when everything is there: apt is only touched when something is missing.
set -euo pipefail

packages=(
    g++-mingw-w64-x86-64 g++-mingw-w64-i686 mingw-w64-tools cmake
    wine wine64 xvfb xauth xdotool x11-utils imagemagick xcompmgr
    googletest python3 python3-pil fonts-noto-cjk clang-format shellcheck
    openbox tint2 xterm
)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null || true)
    [[ $status == ii* ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "deps: installing ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q)
"${apt[@]}" update
"${apt[@]}" install -y "${missing[@]}"
