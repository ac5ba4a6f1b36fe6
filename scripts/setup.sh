#!/usr/bin/env bash
# Installs everything Quorvel needs to build and test on Debian 12, from nothing.
# Safe to run again: what is already there is left alone, so a second run takes seconds.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
deps="$root/.deps"

log() { printf '[setup] %s\n' "$*"; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

packages=(
  g++-mingw-w64-i686 cmake ninja-build make dpkg-dev
  wine wine32:i386 fonts-wine
  xvfb xdotool x11-utils imagemagick
  fonts-wqy-zenhei locales
  googletest python3 clang-14 libclang-rt-14-dev clang-format
  libpng-dev zlib1g-dev libjpeg62-turbo-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

need_update=0
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  log "adding the i386 architecture"
  as_root dpkg --add-architecture i386
  need_update=1
fi

src_list=/etc/apt/sources.list.d/quorvel-deb-src.sources
if [ ! -f "$src_list" ]; then
  log "adding deb-src entries"
  as_root tee "$src_list" >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  need_update=1
fi

if [ ${#missing[@]} -gt 0 ] || [ $need_update -eq 1 ]; then
  log "apt-get update"
  as_root apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  log "installing: ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Wine picks code page 936 as the ANSI code page only when the zh_CN.UTF-8 locale exists.
if ! locale -a 2>/dev/null | grep -qi '^zh_CN.utf8$'; then
  log "generating the zh_CN.UTF-8 locale"
  as_root sed -i 's/^# *zh_CN.UTF-8 UTF-8/zh_CN.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  as_root locale-gen >/dev/null
fi

# libjpeg-turbo (jpeg62 interface), cross-built from Debian's source package: Debian ships no MinGW build.
jpeg_prefix="$deps/libjpeg"
if [ ! -f "$jpeg_prefix/lib/libjpeg.a" ]; then
  log "cross-building libjpeg-turbo from Debian's source package"
  rm -rf "$deps/libjpeg-src" "$deps/libjpeg-build"
  mkdir -p "$deps/libjpeg-src"
  (cd "$deps/libjpeg-src" && apt-get source -qq libjpeg-turbo >/dev/null 2>&1)
  src_dir=$(find "$deps/libjpeg-src" -maxdepth 1 -mindepth 1 -type d -name 'libjpeg-turbo-*' | head -n 1)
  [ -n "$src_dir" ] || { echo "setup: apt-get source libjpeg-turbo gave no source tree" >&2; exit 1; }
  cmake -S "$src_dir" -B "$deps/libjpeg-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$jpeg_prefix" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
    -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF -DWITH_JPEG8=OFF \
    -DCMAKE_CROSSCOMPILING_EMULATOR= -Wno-dev >/dev/null
  cmake --build "$deps/libjpeg-build" >/dev/null
  cmake --install "$deps/libjpeg-build" >/dev/null
  rm -rf "$deps/libjpeg-src" "$deps/libjpeg-build"
fi

# zlib and libpng, cross-built from Debian's source packages like libjpeg-turbo (static only).
# The native sanitizer builds use Debian's own libpng-dev and zlib1g-dev instead.
zlib_prefix="$deps/zlib"
png_prefix="$deps/libpng"
if [ ! -f "$zlib_prefix/lib/libz.a" ] || [ ! -f "$png_prefix/lib/libpng16.a" ]; then
  log "cross-building zlib and libpng from Debian's source packages"
  rm -rf "$deps/png-src" "$deps/png-build" "$zlib_prefix" "$png_prefix"
  mkdir -p "$deps/png-src"
  (cd "$deps/png-src" && apt-get source -qq zlib libpng1.6 >/dev/null 2>&1)
  zlib_src=$(find "$deps/png-src" -maxdepth 1 -mindepth 1 -type d -name 'zlib-*' | head -n 1)
  png_src=$(find "$deps/png-src" -maxdepth 1 -mindepth 1 -type d -name 'libpng1.6-*' | head -n 1)
  [ -n "$zlib_src" ] && [ -n "$png_src" ] || {
    echo "setup: apt-get source zlib libpng1.6 gave no source trees" >&2; exit 1; }
  cross=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_CROSSCOMPILING_EMULATOR= -Wno-dev --no-warn-unused-cli)
  cmake -S "$zlib_src" -B "$deps/png-build/zlib" "${cross[@]}" \
    -DCMAKE_INSTALL_PREFIX="$zlib_prefix" >/dev/null
  # Only the static library: Debian's zlib source has no win32/ folder for the DLL's resources.
  cmake --build "$deps/png-build/zlib" --target zlibstatic >/dev/null
  mkdir -p "$zlib_prefix/lib" "$zlib_prefix/include"
  cp "$deps/png-build/zlib/libzlibstatic.a" "$zlib_prefix/lib/libz.a"
  cp "$zlib_src/zlib.h" "$deps/png-build/zlib/zconf.h" "$zlib_prefix/include/"
  cmake -S "$png_src" -B "$deps/png-build/libpng" "${cross[@]}" \
    -DCMAKE_INSTALL_PREFIX="$png_prefix" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
    -DZLIB_INCLUDE_DIR="$zlib_prefix/include" -DZLIB_LIBRARY="$zlib_prefix/lib/libz.a" \
    >/dev/null
  cmake --build "$deps/png-build/libpng" >/dev/null
  cmake --install "$deps/png-build/libpng" >/dev/null
  rm -rf "$deps/png-src" "$deps/png-build"
fi

log "ready"
