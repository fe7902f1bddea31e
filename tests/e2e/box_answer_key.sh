#!/usr/bin/env bash
# A box at start-up answered as a player answers it, played in the real game
# under Xvfb: with a kill sound that holds no sample (a 44-byte WAV, its data
# chunk empty), the game shows "No Sample: sounds/splat1.wav" in its own box
# before the title; Enter, held as a hand holds it (90 ms), answers it.  The
# key must not act again behind the box: the title menu shows (not the level
# chooser, which NEW GAME would open), and no screenshot was written (Enter is
# button A, which writes one while held).  Shift+Esc then ends the game with
# status 0.
# The game runs from a copy of its folder, so the shared build folder's
# sounds stay as the other tests expect them.
# Usage: box_answer_key.sh path/to/kelvoran path/to/check_play_through
set -u
. "$(dirname "$0")/drive.sh"
run_from_a_copy box_answer "$1" "$2"
# RIFF, WAVE, a PCM fmt chunk (mono, 22050 Hz, 16 bits) and an empty data chunk.
printf 'RIFF\044\000\000\000WAVEfmt \020\000\000\000\001\000\001\000\042\126\000\000\104\254\000\000\002\000\020\000data\000\000\000\000' \
  >"$dir/sounds/splat1.wav"

play() {
  capture=grab wait_for message 40 message_box @ 1 || return 1
  press Return 0.09
  sleep 1
  local wrote=0
  if [ -e "$shot" ]; then echo "the key that answered the box wrote a screenshot"; wrote=1; fi
  wait_for title 20 title @ "$dir" || return 1
  check title_menu title_menu "$shots/title.bmp" "$dir" || return 1
  [ $wrote = 0 ]
}

. "$(dirname "$0")/own_display.sh"
run_on_own_display play_and_quit
exit $?
