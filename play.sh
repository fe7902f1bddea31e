#!/usr/bin/env bash
# Builds Kelvoran (installing what it needs) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh play
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DKELVORAN_TESTS=OFF -DKELVORAN_BENCH=OFF > /dev/null
cmake --build build -j "$(nproc)"
exec build/kelvoran
