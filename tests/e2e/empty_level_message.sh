#!/usr/bin/env bash
# A level file that holds nothing, first in the chooser, played in the real
# game under Xvfb: the title, A to the chooser, A on the empty level, whose
# "map: map not found in lv2 file" message must show in the game's own box
# (F12 still takes its screenshot); a key answers it, the round goes on (its
# countdown, then X pauses it), and Shift+Esc ends the game with status 0.
# The game runs from a copy of its folder, so the shared build folder's
# "levels and maps" stays as the other tests expect it.
# Usage: empty_level_message.sh path/to/kelvoran path/to/check_play_through
set -u
game=$1
checker=$2
built=$(cd "$(dirname "$game")" && pwd)

if [ ! -f "$built/levels and maps/title_screen_level.lv2" ]; then
  echo "no title level in \"$built/levels and maps\": skipped"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dir="$work/game"
mkdir "$dir"
cp "$game" "$dir/kelvoran"
for folder in dat images sounds fonts "levels and maps"; do cp -r "$built/$folder" "$dir/"; done
: >"$dir/levels and maps/00_empty.lv2"
shot="$dir/screenshot.bmp"
shots="$built/empty_level_shots"
rm -rf "$shots"
mkdir -p "$shots"

press() {  # press KEY [seconds held]
  xdotool keydown "$1"; sleep "${2:-0.15}"; xdotool keyup "$1"
}

# Takes a screenshot into $shots/NAME.bmp; 1 when none came.
take() {
  rm -f "$shot"
  xdotool keydown F12
  for _ in $(seq 20); do [ -s "$shot" ] && break; sleep 0.05; done
  xdotool keyup F12
  sleep 0.3  # the last write ends
  [ -s "$shot" ] || { echo "no screenshot for $1"; return 1; }
  cp "$shot" "$shots/$1.bmp"
}

# Screenshots until the check holds: wait_for NAME TRIES CHECK-ARGS... (@ is the shot)
wait_for() {
  local name=$1 tries=$2
  shift 2
  for _ in $(seq "$tries"); do
    take "$name" || return 1
    local args=()
    for a in "$@"; do [ "$a" = @ ] && args+=("$shots/$name.bmp") || args+=("$a"); done
    if "$checker" "${args[@]}"; then echo "stop $name: passed"; return 0; fi
    sleep 0.5
  done
  echo "stop $name: failed (pictures in $shots)"
  return 1
}

play() {
  wait_for title 40 title @ "$dir" || return 1
  press a
  sleep 0.7
  press a
  # The start sound's second, then the level is read and its message shows.
  sleep 1.2
  wait_for message 10 message_box @ 2 || return 1
  press space
  sleep 0.5
  wait_for answered 10 no_message_box @ || return 1
  # The countdown of 260 ticks, then play: X pauses the round.
  sleep 4
  press x
  sleep 0.5
  wait_for paused 6 pause_menu @ "$dir" || return 1
}

run() {
  "$dir/kelvoran" &
  pid=$!
  wid=$(timeout 20 xdotool search --sync --name '^Kelvoran$' | head -n 1)
  if [ -z "$wid" ]; then echo "no Kelvoran window appeared"; kill $pid; return 1; fi
  sleep 1
  xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
  sleep 0.5
  play || { kill $pid; wait $pid 2>/dev/null; return 1; }
  xdotool keydown shift keydown Escape; sleep 0.3; xdotool keyup Escape keyup shift
  for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 $pid 2>/dev/null; then echo "the game did not end on Shift+Esc"; kill -9 $pid; return 1; fi
  wait $pid
  status=$?
  echo "exit status $status"
  [ $status -eq 0 ]
}

. "$(dirname "$0")/own_display.sh"
run_on_own_display run
exit $?
