#!/usr/bin/env bash
# Sets up, builds and starts Quorvel under Wine. With no display set, it starts a virtual one,
# saves a screenshot of the window to out/quorvel.png and closes the program again.
set -euo pipefail
given_display=${DISPLAY:-}
if [ -n "$given_display" ]; then
  export QV_USE_DISPLAY=1
fi
# shellcheck source=prepare.sh
source "$(dirname "${BASH_SOURCE[0]}")/prepare.sh"
exe="$build/Quorvel.exe"
if [ -n "$given_display" ]; then
  wine "$exe"
  exit $?
fi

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
