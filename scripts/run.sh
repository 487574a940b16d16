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
# The build is current when it went through and nothing it is made from (the sources, the
# build settings, the system's packages) changed since it began: then even the build tool's
# own check, about half a second, is skipped.
built="$build/.run-built"
inputs=(CMakeLists.txt cmake engine game tools data "$build/CMakeCache.txt" /var/lib/dpkg/status)
if [ ! -x "$build/tidehollow" ] || [ ! -f "$built" ] ||
   [ -n "$(find "${inputs[@]}" -newer "$built" -print -quit 2>/dev/null)" ]; then
  # Stamped before it starts: what changes while it runs is seen by the next start.
  touch "$built.next"
  if [ -f "$build/build.ninja" ] && command -v ninja >/dev/null 2>&1; then
    ninja -C "$build" tidehollow
  else
    cmake --build "$build" --parallel "$(nproc)" --target tidehollow
  fi
  mv "$built.next" "$built"
fi
# The game keeps "log.txt" in its working folder: it runs from its own.
cd "$build"
exec ./tidehollow "$@"
