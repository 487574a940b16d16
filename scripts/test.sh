#!/usr/bin/env bash
# Sets up, builds and runs every test: the whole suite under AddressSanitizer and
# UndefinedBehaviorSanitizer (build-test/), then the tests that run threads once more under
# ThreadSanitizer (build-tsan/, label "threads"). Exits non-zero on any failure.
# "--threads" as the first argument runs only the ThreadSanitizer part; other arguments go
# to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."

parts=(main threads)
if [ "${1:-}" = "--threads" ]; then
  parts=(threads)
  shift
fi

bash scripts/setup.sh

generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
build_folder() {
  local build=$1
  shift
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug "$@" >/dev/null
  fi
  cmake --build "$build" --parallel "$(nproc)"
}
for part in "${parts[@]}"; do
  case $part in
    main) build_folder build-test -DTIDEHOLLOW_TESTS=ON -DTIDEHOLLOW_SANITIZE=ON ;;
    threads) build_folder build-tsan -DTIDEHOLLOW_TSAN=ON ;;
  esac
done

# OpenGL tests need a display: without one, a private Xvfb serves this run.
xvfb_pid=
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 120); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
      Xvfb ":$n" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
      xvfb_pid=$!
      export DISPLAY=":$n"
      for _ in $(seq 50); do
        [ -e "/tmp/.X11-unix/X$n" ] && break
        sleep 0.1
      done
      break
    fi
  done
fi
export ALSOFT_DRIVERS=null

failed=0
for part in "${parts[@]}"; do
  case $part in
    main) ctest --test-dir build-test --output-on-failure --parallel "$(nproc)" "$@" || failed=1 ;;
    threads) ctest --test-dir build-tsan --output-on-failure --parallel "$(nproc)" -L threads "$@" || failed=1 ;;
  esac
done
exit $failed
