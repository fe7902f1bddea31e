#!/usr/bin/env bash
# Builds the level-file fuzz targets with clang and runs each for a bounded
# time under AddressSanitizer and UndefinedBehaviorSanitizer, starting from
# the seed levels in corpus/ (and, for the played level, the shipped levels
# of the build; for the level sources, the shipped sources).
# Usage: tests/fuzz/run.sh [seconds per reader target, default 20] [seconds of the played level, default 45]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-20}
play_seconds=${2:-45}
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
      -DKELVORAN_FUZZ=ON -DKELVORAN_TESTS=OFF -DKELVORAN_BENCH=OFF > /dev/null
cmake --build build-fuzz -j "$(nproc)" --target map_block_fuzz level_part_fuzz level_list_fuzz level_play_fuzz \
      level_source_fuzz datafile_fuzz picture_fuzz
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# fuzz NAME SECONDS MAX_LEN [DICTIONARY]: one target from its work corpus and its seeds.
fuzz() {
  local name=$1 time=$2 max_len=$3 dict=${4:-level.dict}
  local work=build-fuzz/corpus/$name
  mkdir -p "$work"
  echo "fuzzing $name for ${time}s"
  local log=build-fuzz/$name.log
  if ! (cd build-fuzz && "./tests/fuzz/${name}_fuzz" -max_total_time="$time" -max_len="$max_len" \
        -timeout=10 -dict="../tests/fuzz/$dict" -artifact_prefix="$name-" "corpus/$name" "../tests/fuzz/corpus/$name" > "$name.log" 2>&1); then
    cat "$log"
    echo "fuzz target $name failed; the input is in build-fuzz/$name-*" >&2
    exit 1
  fi
  grep -E '^Done [0-9]+ runs' "$log" | tail -n 1 || true
}

for name in map_block level_part level_list; do
  fuzz "$name" "$seconds" 8192
done

# The level sources start also from every source the game ships.
mkdir -p build-fuzz/corpus/level_source
cp tools/levels/*.level build-fuzz/corpus/level_source/
fuzz level_source "$seconds" 16384 source.dict

# The datafile and the pictures also start from the build's own.
mkdir -p build-fuzz/corpus/datafile build-fuzz/corpus/picture
cp build-fuzz/dat/data_001.dat build-fuzz/corpus/datafile/
cp build-fuzz/images/bears/*.bmp build-fuzz/corpus/picture/
fuzz datafile "$seconds" 16384
fuzz picture "$seconds" 16384

# The played level also starts from every level the build ships.
mkdir -p build-fuzz/corpus/level_play
cp "build-fuzz/levels and maps/"*.lv2 build-fuzz/corpus/level_play/
fuzz level_play "$play_seconds" 131072
