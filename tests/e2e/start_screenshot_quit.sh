#!/usr/bin/env bash
# Starts the real game in a window under Xvfb, presses F12 through XTEST keys,
# checks that "screenshot.bmp" is a 320x240 picture of the sky, then presses
# Shift+Esc and expects exit status 0 within a few seconds.
# Usage: start_screenshot_quit.sh path/to/kelvoran path/to/check_screenshot
set -u
game=$1
checker=$2
dir=$(dirname "$game")
shot="$dir/screenshot.bmp"
rm -f "$shot"

run() {
  "$game" &
  pid=$!
  wid=$(timeout 20 xdotool search --sync --name '^Kelvoran$' | head -n 1)
  if [ -z "$wid" ]; then echo "no Kelvoran window appeared"; kill $pid; return 1; fi
  sleep 1
  xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
  sleep 0.5
  # The game may still be loading: press F12 until the screenshot appears.
  for _ in $(seq 30); do
    xdotool keydown F12; sleep 0.3; xdotool keyup F12
    [ -s "$shot" ] && break
    sleep 0.2
  done
  sleep 0.3
  "$checker" "$shot" || { kill $pid; return 1; }
  xdotool keydown shift keydown Escape; sleep 0.3; xdotool keyup Escape keyup shift
  for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 $pid 2>/dev/null; then echo "the game did not end on Shift+Esc"; kill -9 $pid; return 1; fi
  wait $pid
  status=$?
  echo "exit status $status"
  [ $status -eq 0 ]
}

# A display of our own, numbered by Xvfb itself so parallel runs never clash.
fifo=$(mktemp -u); mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
read -r -t 15 display <"$fifo"
rm -f "$fifo"
if [ -z "${display:-}" ]; then echo "Xvfb did not start"; kill $xvfb 2>/dev/null; exit 1; fi
export DISPLAY=":$display"
run
result=$?
kill $xvfb 2>/dev/null
wait $xvfb 2>/dev/null
exit $result
