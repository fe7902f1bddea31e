#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, when missing.
# Usage: scripts/deps.sh play|test
set -euo pipefail

play_packages=(cmake g++ make pkg-config liballegro4-dev libfreetype-dev fonts-liberation sox)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool x11-utils x11-apps clang libclang-rt-14-dev valgrind)

wanted=("${play_packages[@]}")
[ "${1:-play}" = test ] && wanted+=("${test_packages[@]}")

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
