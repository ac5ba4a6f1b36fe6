#!/usr/bin/env bash
# Runs one Windows program under Wine on a display and prefix of its own, so that a long GUI
# test can run beside the others without sharing their desktop. Usage: isolated_wine.sh PROG ARGS
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
unset QV_USE_DISPLAY QV_XVFB_PID QV_SESSION_DIR DISPLAY WINEPREFIX
# shellcheck source=wine_session.sh
source "$root/scripts/wine_session.sh"
trap wine_session_stop EXIT
wine_session_start
cd "$(dirname "$1")" && timeout 3000 wine "$@"
