#!/usr/bin/env bash
# Sets up, builds and starts Quorvel under Wine. With no display set, it starts a virtual one,
# saves a screenshot of the window to out/quorvel.png and closes the program again.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
exe="${QV_BUILD_DIR:-$root/build}/Quorvel.exe"

# shellcheck source=wine_session.sh
source "$root/scripts/wine_session.sh"
if [ -n "${DISPLAY:-}" ]; then
  export QV_USE_DISPLAY=1
  trap wine_session_stop EXIT
  wine_session_start
  wine "$exe"
  exit $?
fi

trap wine_session_stop EXIT
wine_session_start
mkdir -p "$root/out"
wine "$exe" &
program=$!
xdotool search --sync --name 'Quorvel Version 1.0 beta' >/dev/null
sleep 1
/usr/bin/import -window root "$root/out/quorvel.png"
echo "Quorvel ran on a virtual display; its window is in out/quorvel.png"
wid=$(xdotool search --name 'Quorvel Version 1.0 beta' | head -n 1)
xdotool windowfocus --sync "$wid" key Escape
wait "$program"
