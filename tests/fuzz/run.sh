#!/usr/bin/env bash
# Builds the level-file fuzz targets with clang and runs each for a bounded
# time under AddressSanitizer, starting from the seed levels in corpus/.
# Usage: tests/fuzz/run.sh [seconds per target, default 20]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-20}
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
      -DKELVORAN_FUZZ=ON -DKELVORAN_TESTS=OFF -DKELVORAN_BENCH=OFF > /dev/null
cmake --build build-fuzz -j "$(nproc)" --target map_block_fuzz level_part_fuzz level_list_fuzz
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export LSAN_OPTIONS=suppressions=$PWD/tests/support/lsan.supp
for name in map_block level_part level_list; do
  work=build-fuzz/corpus/$name
  mkdir -p "$work"
  echo "fuzzing $name for ${seconds}s"
  log=build-fuzz/$name.log
  if ! (cd build-fuzz && "./tests/fuzz/${name}_fuzz" -max_total_time="$seconds" -max_len=8192 \
        -timeout=10 -artifact_prefix="$name-" "corpus/$name" "../tests/fuzz/corpus/$name" > "$name.log" 2>&1); then
    cat "$log"
    echo "fuzz target $name failed; the input is in build-fuzz/$name-*" >&2
    exit 1
  fi
  tail -n 2 "$log"
done
