#!/usr/bin/env bash
# A level file that holds nothing, first in the chooser, played in the real
# game under Xvfb: the title, A to the chooser, A on the empty level, whose
# "map: map not found in lv2 file" message must show in the game's own box
# (photographed from the X server, since every key answers a box); F12
# answers it as any key does, the round goes on (its countdown, then X
# pauses it), and Shift+Esc ends the game with status 0.
# The game runs from a copy of its folder, so the shared build folder's
# "levels and maps" stays as the other tests expect it.
# Usage: empty_level_message.sh path/to/kelvoran path/to/check_play_through
set -u
. "$(dirname "$0")/drive.sh"
run_from_a_copy empty_level "$1" "$2"
: >"$dir/levels and maps/00_empty.lv2"

play() {
  wait_for title 40 title @ "$dir" || return 1
  press a
  sleep 0.7
  press a
  # The start sound's second, then the level is read and its message shows.
  sleep 1.2
  capture=grab wait_for message 10 message_box @ 2 || return 1
  press F12
  sleep 0.5
  capture=grab wait_for answered 10 no_message_box @ || return 1
  # The countdown of 260 ticks, then play: X pauses the round.
  sleep 4
  press x
  sleep 0.5
  wait_for paused 6 pause_menu @ "$dir" || return 1
}

. "$(dirname "$0")/own_display.sh"
run_on_own_display play_and_quit
exit $?
