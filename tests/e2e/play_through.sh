#!/usr/bin/env bash
# One run of the real game under Xvfb, played with XTEST key events from the
# title to a level and back: the title, A to the chooser, A to the first
# level, its countdown, right held a few seconds, X to pause, down twice and A
# to the title, Shift+Esc and exit status 0.  F12 takes a screenshot at each
# stop, which the checker judges by what must be on it.
# With a third argument, the game and its folders are copied into that folder
# first and played from there, under a UTF-8 locale as on a player's desktop:
# a folder whose name holds other letters than ASCII, or bytes that are no
# UTF-8 at all (FOLDER may give bytes as octal escapes, "\\377").  The shots
# are judged against the build's own pictures.
# Usage: play_through.sh path/to/kelvoran path/to/check_play_through [FOLDER]
set -u
. "$(dirname "$0")/drive.sh"
game=$1
checker=$2
dir=$(cd "$(dirname "$game")" && pwd)
shots="$dir/play_through_shots"
if [ -n "${3:-}" ]; then
  home=$(printf '%b' "$3")  # octal escapes give bytes that are no UTF-8 ("\\377")
  shots="$dir/play_through_shots_$(printf '%s' "$home" | cksum | cut -d ' ' -f 1)"
  rm -rf "$home"
  copy_game "$dir" "$home"
  export LC_ALL=C.UTF-8
  echo "playing from a copy in $home"
fi
shot="$(dirname "$game")/screenshot.bmp"
# 1: the title menu's and the pause menu's pictures are checked too.
check_menus=1
rm -rf "$shots"
mkdir -p "$shots"

# Without the shipped levels there is nothing to play through.
if [ ! -f "$dir/levels and maps/title_screen_level.lv2" ]; then
  echo "no title level in \"$dir/levels and maps\": skipped"
  exit 77
fi

# The snapshot pictures the chooser may show: those of every level but the title's.
snapshots=()
for level in "$dir/levels and maps"/*.lv2; do
  [ "$(basename "$level")" = title_screen_level.lv2 ] && continue
  name=$(sed -n 's/^levelshot: "\(.*\)"\r\{0,1\}$/\1/p' "$level" | head -n 1)
  [ -n "$name" ] && snapshots+=("$dir/images/levels/$name")
done
if [ ${#snapshots[@]} -eq 0 ]; then echo "no level with a snapshot to choose: skipped"; exit 77; fi


play() {
  wait_for title 40 title @ "$dir" || return 1
  if [ $check_menus = 1 ]; then check title title_menu "$shots/title.bmp" "$dir" || return 1; fi
  press a
  sleep 0.7
  wait_for chooser 10 chooser @ "$dir" "${snapshots[@]}" || return 1
  press a
  # The start sound's second, the level read, then the countdown of 260 ticks.
  sleep 1.6
  wait_for countdown 6 level @ "$dir" || return 1
  sleep 3.5
  # Held long enough to scroll well, short enough that the scene has not
  # moved a whole screen (the check compares the two shots' overlap).
  xdotool keydown Right
  sleep 1.5
  take moved || { xdotool keyup Right; return 1; }
  xdotool keyup Right
  check moved level "$shots/moved.bmp" "$dir" || return 1
  check moved scrolled "$shots/countdown.bmp" "$shots/moved.bmp" || return 1
  press x
  sleep 0.5
  take paused || return 1
  sleep 1
  take paused_later || return 1
  check paused level "$shots/paused.bmp" "$dir" || return 1
  check paused frozen "$shots/paused.bmp" "$shots/paused_later.bmp" || return 1
  if [ $check_menus = 1 ]; then check paused pause_menu "$shots/paused.bmp" "$dir" || return 1; fi
  press Down
  sleep 0.2
  press Down
  sleep 0.2
  press a
  sleep 1
  wait_for title_again 20 title @ "$dir" || return 1
  if [ $check_menus = 1 ]; then check title_again title_menu "$shots/title_again.bmp" "$dir" || return 1; fi
}

. "$(dirname "$0")/own_display.sh"
run_on_own_display play_and_quit
exit $?
