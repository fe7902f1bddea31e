#!/usr/bin/env bash
# Builds Kelvoran and runs every test: the unit tests, the end-to-end test of
# the real program and the picture and datafile checks under valgrind (ctest
# label "valgrind": the library's readers, drawers and freeing, which the
# sanitizers cannot see into, fed what the checks let through, seeded
# generated files among it, and its sound mixer playing every sound), then
# the unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test
jobs=$(nproc)

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build-test -j "$jobs"
(cd build-test && ctest -j "$jobs" --output-on-failure)

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKELVORAN_SANITIZE=ON -DKELVORAN_BENCH=OFF > /dev/null
cmake --build build-asan -j "$jobs"
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
(cd build-asan && ctest -j "$jobs" --output-on-failure -LE e2e)

# The level files and sources under libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer: a short, bounded run of each reader target (20 s,
# the level source reader among them) and of a fuzzed level played with fuzzed
# buttons (45 s), from the seeds in tests/fuzz/corpus.
tests/fuzz/run.sh 20 45
