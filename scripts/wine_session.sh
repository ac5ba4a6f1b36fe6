# Sourced by the run and test scripts: a private X display and Wine prefix for one run,
# ended by process id (never by name), so that parallel runs and a user's own Wine are left alone.
# Usage: wine_session_start; ...; wine_session_stop

wine_session_start() {
  local fd_file
  export LANG=zh_CN.UTF-8
  unset LC_ALL
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win32
  QV_SESSION_DIR=$(mktemp -d /tmp/quorvel-session.XXXXXX)
  export WINEPREFIX="$QV_SESSION_DIR/prefix"
  if [ -z "${QV_USE_DISPLAY:-}" ]; then
    fd_file="$QV_SESSION_DIR/display"
    Xvfb -displayfd 3 -screen 0 "${QV_SCREEN:-1024x768x24}" -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
    QV_XVFB_PID=$!
    for _ in $(seq 1 100); do
      [ -s "$fd_file" ] && break
      sleep 0.05
    done
    [ -s "$fd_file" ] || { echo "wine_session: Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$(head -n 1 "$fd_file")"
  fi
  timeout 120 wineboot --init </dev/null >/dev/null 2>&1 || true
  # Without a window manager, Wine otherwise waits for one on every top-level DestroyWindow.
  timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f </dev/null >/dev/null 2>&1 || true
  local subst='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
  timeout 60 wine reg add "$subst" /v SimHei /t REG_SZ /d 'WenQuanYi Zen Hei' /f </dev/null >/dev/null 2>&1 || true
  timeout 60 wine reg add "$subst" /v '黑体' /t REG_SZ /d 'WenQuanYi Zen Hei' /f </dev/null >/dev/null 2>&1 || true
  cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  # A persistent server and the services, started with no inherited output, so that a test
  # runner does not wait on Wine's background processes holding its pipes.
  wineserver -p </dev/null >/dev/null 2>&1 || true
  timeout 60 wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}

wine_session_stop() {
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
    wineserver -k </dev/null >/dev/null 2>&1 || true
  fi
  if [ -n "${QV_XVFB_PID:-}" ]; then
    kill "$QV_XVFB_PID" 2>/dev/null || true
    wait "$QV_XVFB_PID" 2>/dev/null || true
  fi
  [ -n "${QV_SESSION_DIR:-}" ] && rm -rf "$QV_SESSION_DIR"
  QV_XVFB_PID= QV_SESSION_DIR=
}
