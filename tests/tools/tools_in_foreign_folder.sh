#!/usr/bin/env bash
# The build's asset tool and level tool run as a build runs them, writing
# into a folder whose name holds "é" and the byte 0xFF (no UTF-8), under the
# locales a machine without one gives (C, POSIX) and under C.UTF-8.  Each
# run must succeed and write the very files the build wrote (the datafile,
# the pictures, the level files and their snapshots).  Then a run whose
# datafile cannot be written (a folder stands where it goes) must fail and
# name that file.
# Usage: tools_in_foreign_folder.sh ASSET_TOOL LEVEL_TOOL DAT_PROGRAM SOURCE_DIR BUILD_DIR
set -u
assets=$1 levels=$2 dat=$3 src=$4 built=$5

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
home="$work/$(printf 'T\303\251l\303\251chargements_\377')"
failed=0

fail() { echo "FAILED: $*"; failed=1; }

# in_locale LOCALE COMMAND...: the command with no other locale setting left
in_locale() {
  local locale=$1
  shift
  env -u LANG -u LANGUAGE -u LC_CTYPE -u LC_MESSAGES LC_ALL="$locale" "$@"
}

# Every file the tools wrote under OUT, but their stamps and the font put there for them.
written_files() {
  (cd "$1" && find . -type f ! -path './art_work/*' ! -path './level_work/*' ! -path './fonts/*' | sort)
}

for locale in C POSIX C.UTF-8; do
  out="$home/$locale"
  mkdir -p "$out/fonts"
  cp "$built/fonts/arialbd.ttf" "$out/fonts/"  # the level tool measures titles in the game's font
  in_locale "$locale" "$assets" "$src/tools/art" "$out" "$dat" || { fail "$locale: the asset tool"; continue; }
  in_locale "$locale" "$levels" build "$src/tools/levels" "$out" >/dev/null || { fail "$locale: the level tool"; continue; }
  for must in dat/data_001.dat images/bears/bad_bear2-1.bmp "levels and maps/01_first_steps.lv2"; do
    [ -s "$out/$must" ] || fail "$locale: no $must"
  done
  count=0
  while IFS= read -r f; do
    count=$((count + 1))
    cmp -s "$out/$f" "$built/$f" || fail "$locale: $f is not the file the build wrote"
  done < <(written_files "$out")
  echo "$locale: $count files written, each as the build wrote it"
done

# A folder in the datafile's place: the copy out of the scratch folder fails.
out="$home/unwritable"
mkdir -p "$out/dat/data_001.dat/in_the_way"
if in_locale C "$assets" "$src/tools/art" "$out" "$dat" 2>"$work/said"; then
  fail "the asset tool said it succeeded with no datafile written"
elif ! LC_ALL=C grep -a -q "cannot write .*dat/data_001.dat" "$work/said"; then
  fail "the asset tool did not name the datafile it could not write; it said: $(cat "$work/said")"
else
  echo "unwritable datafile told: $(cat "$work/said")"
fi

exit $failed
