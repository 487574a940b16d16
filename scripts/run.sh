#!/usr/bin/env bash
# Sets up, builds and starts the game. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
# Packages are looked at again only when dpkg installed or removed something since.
bash scripts/setup.sh "$build/.packages-checked"

generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# Ninja straight away where the build uses it: one process less before the window.
if [ -f "$build/build.ninja" ] && command -v ninja >/dev/null 2>&1; then
  ninja -C "$build" tidehollow
else
  cmake --build "$build" --parallel "$(nproc)" --target tidehollow
fi
# The game keeps "log.txt" in its working folder: it runs from its own.
cd "$build"
exec ./tidehollow "$@"
