#!/usr/bin/env bash
# Starts the real game in a window under Xvfb, presses F12 through XTEST keys
# until "screenshot.bmp" appears, checks that it shows the title picture over
# the title-screen level, measures the game's CPU time over five seconds of
# the title demo, then presses Shift+Esc and expects exit status 0 within a
# few seconds.  Before that, a start without a display must fail with a
# non-zero status.
# Usage: start_screenshot_quit.sh path/to/kelvoran path/to/check_screenshot
set -u
. "$(dirname "$0")/drive.sh"
game=$1
checker=$2
dir=$(dirname "$game")
shot="$dir/screenshot.bmp"
rm -f "$shot"

# The title level comes from the level sources; without it the screenshot
# can only show the title picture.
level_check=--level
if [ ! -s "$dir/levels and maps/title_screen_level.lv2" ]; then
  echo "note: no title level built; the screenshot is checked for the title picture only"
  level_check=
fi

no_display() {
  env -u DISPLAY timeout 20 "$game" >/dev/null 2>&1
  status=$?
  echo "start without a display: exit status $status"
  [ $status -ne 0 ] && [ $status -ne 124 ]
}

# Seconds of CPU (user + system) the process has used, from /proc.
cpu_seconds() {
  local ticks
  ticks=$(awk '{print $14 + $15}' "/proc/$1/stat")
  echo "$ticks $(getconf CLK_TCK)" | awk '{printf "%.3f", $1 / $2}'
}

run() {
  start_game || return 1
  # The game may still be loading: press F12 until the screenshot appears.
  for _ in $(seq 30); do
    xdotool keydown F12; sleep 0.3; xdotool keyup F12
    [ -s "$shot" ] && break
    sleep 0.2
  done
  sleep 0.3
  "$checker" "$shot" "$dir/images/ops/title.bmp" $level_check || { kill $pid; return 1; }
  # Five seconds of the title demo: a small share of one core.
  before=$(cpu_seconds $pid)
  sleep 5
  after=$(cpu_seconds $pid)
  share=$(echo "$before $after" | awk '{printf "%.1f", ($2 - $1) / 5 * 100}')
  echo "CPU over 5 s of the title demo: $share% of one core"
  if ! echo "$share" | awk '{exit !($1 < 25)}'; then
    echo "the game uses more than a quarter of one core"; kill $pid; return 1
  fi
  quit_game
}

no_display || { echo "a start without a display did not fail"; exit 1; }

. "$(dirname "$0")/own_display.sh"
run_on_own_display run
exit $?
