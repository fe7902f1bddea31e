# Sourced by the end-to-end scripts: driving the real game with XTEST keys.
# The script sets game (the executable), shot (where F12 writes its
# screenshot), and, for take, grab, wait_for and check, shots (a folder for
# the kept pictures) and checker (the program that judges them) before
# calling these.  wait_for photographs with take (the game's F12) unless
# capture=grab is set.  play_and_quit runs the script's own play.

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
  taken="$shots/$1.bmp"
}

# Photographs the game's 320x240 picture from the X server into
# $shots/NAME.xwd, pressing nothing: for what must stay as it is, such as a
# box waiting for a key.  The library shows the picture in a window of that
# size of its own (centred in a black one where the screen is larger).
grab() {
  local id
  id=$(xwininfo -root -tree | awk '/ 320x240\+/ { print $1; exit }')
  [ -n "$id" ] && xwd -silent -id "$id" -out "$shots/$1.xwd" || { echo "no window picture for $1"; return 1; }
  taken="$shots/$1.xwd"
}

# Screenshots until the check holds (the game may still be loading or easing):
# wait_for NAME TRIES CHECK-ARGS...  (the shot's path is put in for @)
wait_for() {
  local name=$1 tries=$2
  shift 2
  for _ in $(seq "$tries"); do
    "${capture:-take}" "$name" || return 1
    local args=()
    for a in "$@"; do [ "$a" = @ ] && args+=("$taken") || args+=("$a"); done
    if "$checker" "${args[@]}"; then echo "stop $name: passed"; return 0; fi
    sleep 0.5
  done
  echo "stop $name: failed (pictures in $shots)"
  return 1
}

# One judgement of shots already taken: check NAME CHECK-ARGS...
check() {
  local name=$1
  shift
  if "$checker" "$@"; then echo "stop $name: passed"; return 0; fi
  echo "stop $name: failed (pictures in $shots)"
  return 1
}

# Copies the game built in BUILT (the executable $game and its folders) into
# the new folder DIR and points game at the copy: copy_game BUILT DIR
copy_game() {
  mkdir -p "$2"
  cp "$game" "$2/"
  game="$2/$(basename "$game")"
  local folder
  for folder in dat images sounds fonts "levels and maps"; do cp -r "$1/$folder" "$2/"; done
}

# For a run from a copy of the built game (the arguments GAME CHECKER), in a
# temporary folder removed at the end: sets game (the copy), checker, built
# (the build's folder), dir (the copy's), shot and shots ($built/NAME_shots,
# emptied); without a title level in the build there is nothing to play, and
# the script ends as skipped (77).  run_from_a_copy NAME GAME CHECKER
run_from_a_copy() {
  game=$2
  checker=$3
  built=$(cd "$(dirname "$game")" && pwd)
  if [ ! -f "$built/levels and maps/title_screen_level.lv2" ]; then
    echo "no title level in \"$built/levels and maps\": skipped"
    exit 77
  fi
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  dir="$work/game"
  copy_game "$built" "$dir"
  shot="$dir/screenshot.bmp"
  shots="$built/$1_shots"
  rm -rf "$shots"
  mkdir -p "$shots"
}

# Starts $game in the background (its pid in pid) and focuses its window; 1
# when no window appeared.
start_game() {
  "$game" &
  pid=$!
  local wid
  wid=$(timeout 20 xdotool search --sync --name '^Kelvoran$' | head -n 1)
  if [ -z "$wid" ]; then echo "no Kelvoran window appeared"; kill $pid; return 1; fi
  sleep 1
  xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
  sleep 0.5
}

# Shift+Esc; 0 when the game then ends by itself with exit status 0.
quit_game() {
  xdotool keydown shift keydown Escape; sleep 0.3; xdotool keyup Escape keyup shift
  for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 $pid 2>/dev/null; then echo "the game did not end on Shift+Esc"; kill -9 $pid; return 1; fi
  wait $pid
  local status=$?
  echo "exit status $status"
  [ $status -eq 0 ]
}

# The game started, the script's play() run, and Shift+Esc; 0 when all went
# well and the game ended with status 0.
play_and_quit() {
  start_game || return 1
  play || { kill $pid; wait $pid 2>/dev/null; return 1; }
  quit_game
}
