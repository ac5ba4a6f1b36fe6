#!/usr/bin/env bash
# Sets up, builds and runs every test under Wine on a private virtual display.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
build="${QV_BUILD_DIR:-$root/build}"

# shellcheck source=wine_session.sh
source "$root/scripts/wine_session.sh"
trap wine_session_stop EXIT
wine_session_start

ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$(nproc)" "$@"
