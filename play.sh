#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it; the arguments go to the game.
#   ./play.sh [game arguments]
set -euo pipefail
cd "$(dirname "$0")"

./test.sh --packages
cmake --preset release >/dev/null
cmake --build --preset release --target sablecrest -j"$(( $(nproc) < 6 ? $(nproc) : 6 ))"
exec build/release/bin/sablecrest "$@"
