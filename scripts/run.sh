#!/usr/bin/env bash
# Sets up the machine, builds the game and runs it: in a window when a display
# exists, otherwise the built-in demo scenario headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release
# The game and its content only; scripts/test.sh builds the tests and benchmarks.
cmake --build --preset release --target meowdrobe
game=build/release/src/app/meowdrobe
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi
exec "$game" --headless --demo "$@"
