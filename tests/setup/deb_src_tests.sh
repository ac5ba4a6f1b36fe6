#!/usr/bin/env bash
# The set-up's deb-src entries, derived from apt sources written as fixtures: apt itself reads
# them (with fixture lists whose Release files name each origin), and the entries that come out
# are compared with what apt-get source needs. Usage: deb_src_tests.sh
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=../../scripts/apt_sources.sh
source "$root/scripts/apt_sources.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# release URI SUITE ORIGIN: the lists apt would have fetched for one suite of a repository.
release() {
  local base
  local path=${1#*:}
  base="$QV_APT_LISTS/$(printf '%s' "${path#//}" | tr / _)_dists_$2"
  printf 'Origin: %s\nSuite: %s\nCodename: %s\n' "$3" "$2" "$2" >"${base}_InRelease"
  for arch in amd64 "$(dpkg --print-architecture)"; do
    : >"${base}_main_binary-${arch}_Packages"
  done
}

# The lists of a Debian mirror (with a suite that the sources may leave out) and of a vendor.
mirror_lists() {
  local suite
  for suite in bookworm bookworm-updates bookworm-proposed-updates; do
    release file:/srv/mirror/debian "$suite" Debian
  done
  release file:/srv/mirror/debian-security bookworm-security Debian
  release file:/srv/vendor/apt bookworm Vendor
}

# check NAME: derives the entries from the fixture in $QV_APT_ETC and compares them with stdin.
check() {
  local expected actual
  expected=$(cat)
  local own="$QV_APT_ETC/sources.list.d/quorvel-deb-src.sources"
  actual=$(deb_src_entries "$own" "$(debian_targets "$own")")
  if [ "$actual" = "$expected" ]; then
    echo "ok: $1"
  else
    echo "FAILED: $1"
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") || true
    failures=$((failures + 1))
  fi
}

fixture() {
  export QV_APT_ETC="$work/$1/etc" QV_APT_LISTS="$work/$1/lists"
  mkdir -p "$QV_APT_ETC/sources.list.d" "$QV_APT_LISTS/partial"
}

fixture deb822
cat >"$QV_APT_ETC/sources.list.d/debian.sources" <<'SRC'
Types: deb
# the archive, from a mirror
URIs: file:/srv/mirror/debian
Suites: bookworm bookworm-updates
Components: main contrib
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: file:/srv/mirror/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
Enabled: no
URIs: file:/srv/mirror/debian
Suites: bookworm-proposed-updates
Components: main
SRC
cat >"$QV_APT_ETC/sources.list.d/vendor.sources" <<'SRC'
Types: deb
URIs: file:/srv/vendor/apt
Suites: bookworm
Components: main
SRC
# What an earlier set-up wrote is not read: it is no deb-src entry of the machine's own, and its
# key no longer agrees with the entry's.
cat >"$QV_APT_ETC/sources.list.d/quorvel-deb-src.sources" <<'SRC'
Types: deb-src
URIs: file:/srv/mirror/debian
Suites: bookworm
Components: main
SRC
mirror_lists
check "deb822 stanzas: Debian's suites by URI, components and key; no vendor, no disabled stanza" <<'SRC'
Types: deb-src
URIs: file:/srv/mirror/debian
Suites: bookworm bookworm-updates
Components: main contrib
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: file:/srv/mirror/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC

fixture one-line
cat >"$QV_APT_ETC/sources.list" <<'SRC'
# deb file:/srv/mirror/debian bookworm-proposed-updates main
deb file:/srv/mirror/debian bookworm main non-free-firmware # the archive
deb [arch=amd64 signed-by=/etc/apt/keyrings/debian.gpg] file:/srv/mirror/debian bookworm-updates main
deb file:/srv/mirror/debian-security/ bookworm-security main
deb-src file:/srv/mirror/debian-security bookworm-security main
deb file:/srv/vendor/apt bookworm main
SRC
mirror_lists
check "one-line entries: options kept, comments and covered suites left out" <<'SRC'
Types: deb-src
URIs: file:/srv/mirror/debian
Suites: bookworm
Components: main non-free-firmware

Types: deb-src
URIs: file:/srv/mirror/debian
Suites: bookworm-updates
Components: main
Signed-By: /etc/apt/keyrings/debian.gpg
SRC

fixture inline-key
inline_key='Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mQINBGPL0BUBEADmW5NdOOHwPIJlgPu6JDcKw/NZJPR8lsD9K7UgrF6ic7YfIYYi
 -----END PGP PUBLIC KEY BLOCK-----'
cat >"$QV_APT_ETC/sources.list.d/debian.sources" <<SRC
Types: deb
URIs: file:/srv/mirror/debian
Suites: bookworm bookworm-backports
Components: main
$inline_key

Types: deb deb-src
URIs: file:/srv/mirror/debian
Suites: bookworm-updates
Components: main
SRC
release file:/srv/mirror/debian bookworm Debian
release file:/srv/mirror/debian bookworm-backports 'Debian Backports'
release file:/srv/mirror/debian bookworm-updates Debian
check "a key written inline keeps its lines; backports count; deb-src of the same stanza covers" <<SRC
Types: deb-src
URIs: file:/srv/mirror/debian
Suites: bookworm bookworm-backports
Components: main
$inline_key
SRC

fixture no-lists
cat >"$QV_APT_ETC/sources.list" <<'SRC'
deb file:/srv/mirror/debian bookworm main
SRC
[ -z "$(debian_targets none)" ] && echo "ok: no fetched lists, no target" || {
  echo "FAILED: a target without fetched lists"
  failures=$((failures + 1))
}

[ "$failures" -eq 0 ]
