#!/usr/bin/env bash
# Rebuilds assets/background.jpg, assets/button.jpg and assets/quorvel.ico from
# tools/make_assets/make_assets.cpp. Run from anywhere: bash tools/make_assets/make_assets.sh
# Needs what scripts/setup.sh installs (MinGW, Wine, .deps/libjpeg). The normal build does not
# run this: the pictures are committed, and are exactly what this writes.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d /tmp/quorvel-assets.XXXXXX)
trap 'rm -rf "$work"' EXIT
i686-w64-mingw32-g++-posix -std=c++17 -O2 -Wall -Wextra -static \
  -I "$root/.deps/libjpeg/include" "$root/tools/make_assets/make_assets.cpp" \
  -L "$root/.deps/libjpeg/lib" -ljpeg -o "$work/make_assets.exe"
# shellcheck source=../../scripts/wine_session.sh
source "$root/scripts/wine_session.sh"
trap 'wine_session_stop; rm -rf "$work"' EXIT
wine_session_start
mkdir -p "$work/out"
(cd "$work" && timeout 120 wine make_assets.exe out </dev/null)
cp "$work/out/background.jpg" "$work/out/button.jpg" "$work/out/quorvel.ico" "$root/assets/"
ls -l "$root/assets"
