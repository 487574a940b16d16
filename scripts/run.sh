#!/usr/bin/env bash
# Sets up, builds and starts the game. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

build=build
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)" --target tidehollow
# The game keeps "log.txt" in its working folder: it runs from its own.
cd "$build"
exec ./tidehollow "$@"
