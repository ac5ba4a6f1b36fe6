#!/usr/bin/env bash
# The real program, started as the run command starts it, driven by real X input (xdotool) and
# looked at from outside: window texts read by another process, screenshots checked by pixel.
# Needs the display and Wine prefix of scripts/test.sh. Args: Quorvel.exe probe.exe shots-dir
set -u
exe=$1 probe=$2 shots=$3
mkdir -p "$shots"
passed=0 failed=0
year=$(date +%Y)

check() {  # check NAME EXPECTED ACTUAL
  if [ "$2" = "$3" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $1: expected [$2], got [$3]"
  fi
}

# The value of a probe command once it shows EXPECTED, or its last value after five seconds:
# input from X takes a moment to arrive, the more so while other tests load the machine.
settled() {  # settled EXPECTED COMMAND...
  local expected=$1 value
  shift
  for _ in $(seq 1 50); do
    value=$("$@")
    [ "$value" = "$expected" ] && break
    sleep 0.1
  done
  printf '%s' "$value"
}

gbk_hex() { printf '%s' "$1" | iconv -f UTF-8 -t GBK | od -An -tx1 | tr -d ' \n' | tr a-f A-F; }

windows() { timeout 20 wine "$probe" windows 2>/dev/null | tr -d '\r'; }

# The text of the unit whose class is $1 and whose left edge is $2 pixels into the client area.
unit_text() {
  local all client_x
  all=$(windows)
  client_x=$(awk '$1 == "client" {print $2}' <<<"$all")
  awk -v cls="$1" -v left=$(( client_x + $2 )) '$1 == "unit" && $2 == cls && $3 == left {print $7}' <<<"$all"
}
focus_class() { windows | awk '$1 == "focus" {print $2}'; }
client_origin() { windows | awk '$1 == "client" {print $2, $3}'; }

shot() { /usr/bin/import -window root "$shots/$1.png"; }
pixel() {  # pixel SHOT X Y -> r,g,b
  /usr/bin/convert "$shots/$1.png" -format '%[fx:int(255*p{'"$2"','"$3"'}.r)],%[fx:int(255*p{'"$2"','"$3"'}.g)],%[fx:int(255*p{'"$2"','"$3"'}.b)]' info:
}
# How many pixels of a client-area rectangle are (nearly) the given colour.
count_colour() {  # count_colour SHOT X Y W H R G B
  /usr/bin/convert "$shots/$1.png" -crop "$4x$5+$2+$3" +repage -fuzz 12% -fill black +opaque "rgb($6,$7,$8)" \
    -fill white -opaque "rgb($6,$7,$8)" -format '%[fx:int(mean*w*h+0.5)]' info:
}

real_prefix=$(gbk_hex '实岁： ') nominal_prefix=$(gbk_hex '虚岁： ')
ages_of() {  # ages_of BIRTHYEAR -> "realhex nominalhex"
  echo "$real_prefix$(gbk_hex $(( year - $1 ))) $nominal_prefix$(gbk_hex $(( year - $1 + 1 )))"
}
labels() { echo "$(unit_text QuorvelTransLabel 24) $(unit_text QuorvelTransLabel 200)"; }

caption=$(timeout 20 wine "$probe" caption 2>/dev/null | tr -d '\r')
wine "$exe" &
program=$!
wid=$(timeout 30 xdotool search --sync --name "$caption" | head -n 1)
if [ -z "$wid" ]; then
  echo "FAILED: the window did not appear"
  echo "0 passed, 1 failed"
  kill "$program" 2>/dev/null
  exit 1
fi
xdotool windowfocus --sync "$wid"
sleep 0.5
read -r cx cy <<<"$(client_origin)"

# Opening: the current year in the clock label, the hints, the caret in the box.
check "clock label" "$(gbk_hex '电脑时间：')$(gbk_hex "$year")" "$(unit_text QuorvelTransLabel 10)"
check "hints" "$(gbk_hex '双击 清空输入') $(gbk_hex 'DEL 清空输入')" "$(settled "$(gbk_hex '双击 清空输入') $(gbk_hex 'DEL 清空输入')" labels)"
check "focus at start" "Edit" "$(settled "Edit" focus_class)"
shot opened
check "box is blue" "0,136,255" "$(pixel opened $((cx + 14)) $((cy + 44)))"
red=$(count_colour opened $((cx + 24)) $((cy + 120)) 150 24 255 0 0)
[ "$red" -gt 20 ] && passed=$((passed + 1)) || { failed=$((failed + 1)); echo "FAILED: no red hint pixels ($red)"; }

# Typing a year of birth.
xdotool type --delay 80 1990
sleep 0.3
check "ages of 1990" "$(ages_of 1990)" "$(settled "$(ages_of 1990)" labels)"
shot typed-1990
# The window alone, as the README shows it.
read -r wl wt wr wb <<<"$(windows | awk '$1 == "window" {print $3, $4, $5, $6}')"
/usr/bin/convert "$shots/typed-1990.png" -crop "$((wr - wl))x$((wb - wt))+$wl+$wt" +repage "$shots/window.png"
white=$(count_colour typed-1990 $((cx + 10)) $((cy + 48)) 264 48 255 255 255)
[ "$white" -gt 100 ] && passed=$((passed + 1)) || { failed=$((failed + 1)); echo "FAILED: no white digits ($white)"; }
red=$(count_colour typed-1990 $((cx + 24)) $((cy + 120)) 330 24 255 0 0)
[ "$red" -gt 40 ] && passed=$((passed + 1)) || { failed=$((failed + 1)); echo "FAILED: no red captions ($red)"; }

# Backspace: three bytes left, the results go.
xdotool key BackSpace
sleep 0.3
check "backspace empties the results" "- -" "$(settled "- -" labels)"

# Enter on 199: the ages of 199 while held, gone on release.
xdotool keydown Return
sleep 0.3
check "enter held on 199" "$(ages_of 199)" "$(settled "$(ages_of 199)" labels)"
xdotool keyup Return
sleep 0.3
check "enter released" "- -" "$(settled "- -" labels)"

# A double-click on the text empties the box.
xdotool mousemove $((cx + 140)) $((cy + 72)) click --repeat 2 --delay 60 1
sleep 0.3
check "double-click empties the box" "-" "$(settled "-" unit_text Edit 10)"

# The button computes (the box has lost and regained the focus). Three bytes, so that no key
# release shows ages and only the click can.
xdotool type --delay 80 199
sleep 0.3
check "three bytes show no results" "- -" "$(settled "- -" labels)"
shot typed-199
red_before=$(count_colour typed-199 $((cx + 24)) $((cy + 120)) 330 24 255 0 0)
xdotool mousemove $((cx + 312)) $((cy + 72)) click 1
sleep 0.3
check "button computes" "$(ages_of 199)" "$(settled "$(ages_of 199)" labels)"
check "focus back in the box" "Edit" "$(settled "Edit" focus_class)"
check "the box keeps its text" "$(gbk_hex 199)" "$(unit_text Edit 10)"
shot clicked
red=$(count_colour clicked $((cx + 24)) $((cy + 120)) 330 24 255 0 0)
[ "$red" -gt $((red_before + 40)) ] && passed=$((passed + 1)) ||
  { failed=$((failed + 1)); echo "FAILED: the click drew no red captions ($red_before, then $red)"; }

# Text pasted from the clipboard, put there by another program, is taken unfiltered.
xdotool key Delete
timeout 20 wine "$probe" clip "19.9" 4000 &
clip=$!
sleep 1
xdotool key ctrl+v
sleep 0.3
check "pasted text in the box" "$(gbk_hex 19.9)" "$(settled "$(gbk_hex 19.9)" unit_text Edit 10)"
check "pasted 19.9 computes as 19" "$(ages_of 19)" "$(settled "$(ages_of 19)" labels)"
wait "$clip" 2>/dev/null

# Esc closes the window and ends the program with exit code 0.
xdotool key Escape
wait "$program"
check "exit code after Esc" "0" "$?"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
