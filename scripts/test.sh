#!/usr/bin/env bash
# Sets up, builds and runs every test: the whole suite under AddressSanitizer and
# UndefinedBehaviorSanitizer (build-test/), then the tests that run threads once more under
# ThreadSanitizer (build-tsan/, label "threads", only those programs and what they link); a
# Release build of the game, its tools and the benchmarks (build-release/) proves that it
# builds and links optimised, and runs the math reference there (label "golden"); the test
# programs are not compiled a second time there. The sanitizer build runs each test program
# in shards of a few files' worth of tests rather than one process per test (the OpenGL
# programs excepted), since starting a sanitized program costs more than most tests take; the
# window tests there run side by side, each on one of a few private Xvfb displays. Every
# build fails on a compiler warning. Exits non-zero on any failure. "--threads" as the first
# argument runs only the ThreadSanitizer part; other arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."

parts=(main threads release)
if [ "${1:-}" = "--threads" ]; then
  parts=(threads)
  shift
fi

bash scripts/setup.sh

# Window tests run on private Xvfb displays, up to four at once (ctest hands each test one).
displays=$(( $(nproc) / 2 ))
[ "$displays" -gt 4 ] && displays=4
[ "$displays" -lt 1 ] && displays=1

generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
# The settings are given at every run, so that a folder made by hand with others (say,
# with the benchmarks in the sanitizer build) is brought back to the test command's.
# build_folder folder target settings...: an empty target builds everything.
build_folder() {
  local build=$1 target=$2
  shift 2
  local new_folder=() targets=()
  [ -f "$build/CMakeCache.txt" ] || new_folder=("${generator[@]}")
  [ -n "$target" ] && targets=(--target "$target")
  cmake -S . -B "$build" "${new_folder[@]}" -DTIDEHOLLOW_WERROR=ON "$@" >/dev/null
  cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
}
for part in "${parts[@]}"; do
  case $part in
    main) build_folder build-test "" -DCMAKE_BUILD_TYPE=Debug -DTIDEHOLLOW_TESTS=ON -DTIDEHOLLOW_SANITIZE=ON \
            -DTIDEHOLLOW_BENCHMARKS=OFF -DTIDEHOLLOW_TEST_SHARDS=ON -DTIDEHOLLOW_TEST_DISPLAYS=$displays ;;
    threads) build_folder build-tsan thread_tests -DCMAKE_BUILD_TYPE=Debug -DTIDEHOLLOW_TSAN=ON ;;
    release) build_folder build-release "" -DCMAKE_BUILD_TYPE=Release -DTIDEHOLLOW_TESTS=ON \
               -DTIDEHOLLOW_TEST_PROGRAMS=OFF -DTIDEHOLLOW_BENCHMARKS=ON ;;
  esac
done

# The window tests' displays: private Xvfb servers on free numbers, named in ctest's
# resource file; the first is also $DISPLAY for the tests that take none from ctest.
xvfb_pids=()
cleanup() { [ ${#xvfb_pids[@]} -gt 0 ] && kill "${xvfb_pids[@]}" 2>/dev/null || true; }
trap cleanup EXIT
display_ids=()
for n in $(seq 90 130); do
  [ ${#display_ids[@]} -ge "$displays" ] && break
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  Xvfb ":$n" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pids+=($!)
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    sleep 0.1
  done
  [ -e "/tmp/.X11-unix/X$n" ] && display_ids+=("$n")
done
if [ ${#display_ids[@]} -eq 0 ]; then
  echo "no Xvfb display could be started" >&2
  exit 1
fi
export DISPLAY=":${display_ids[0]}"
resource_file=$(mktemp)
trap 'cleanup; rm -f "$resource_file"' EXIT
{
  printf '{"version": {"major": 1, "minor": 0}, "local": [{"displays": ['
  sep=
  for n in "${display_ids[@]}"; do
    printf '%s{"id": "%s", "slots": 1}' "$sep" "$n"
    sep=", "
  done
  printf ']}]}\n'
} >"$resource_file"
export ALSOFT_DRIVERS=null

failed=0
passed_on_rerun=
for part in "${parts[@]}"; do
  case $part in
    main)
      if ! ctest --test-dir build-test --output-on-failure --parallel "$(nproc)" --resource-spec-file "$resource_file" "$@"; then
        # The window tests draw through Mesa's software renderer while the game's loading
        # threads and the other tests share the cores; the journeys run whole games as
        # separate processes. The machine's load decides how their frames, loads and ticks
        # interleave: when window tests alone failed, they run once more, by themselves, and
        # the run fails only if one fails again.
        failed_list=build-test/Testing/Temporary/LastTestsFailed.log
        window_tests=$(ctest --test-dir build-test -N -L '^gl$' | sed -n 's/^ *Test *#\([0-9]*\): .*/\1/p')
        if [ -s "$failed_list" ] && [ -z "$(cut -d: -f1 "$failed_list" | grep -vxF "$window_tests")" ]; then
          echo "Failed window tests, run once more:"
          sed 's/^[0-9]*:/  /' "$failed_list"
          first_failed=$(cut -d: -f2- "$failed_list")
          # A rerun that passes whole leaves the list as it was; one that fails writes its own.
          failed_again=
          if ! ctest --test-dir build-test --output-on-failure --rerun-failed --resource-spec-file "$resource_file"; then
            failed=1
            failed_again=$(cut -d: -f2- "$failed_list")
          fi
          passed_on_rerun=$(grep -vxF -e "$failed_again" <<<"$first_failed" || true)
        else
          failed=1
        fi
      fi ;;
    threads) ctest --test-dir build-tsan --output-on-failure --parallel "$(nproc)" -L threads "$@" || failed=1 ;;
    release) ctest --test-dir build-release --output-on-failure -L golden || failed=1 ;;
  esac
done
# A test that needed its rerun failed once: named last, so that no log hides it.
if [ -n "$passed_on_rerun" ]; then
  echo
  echo "==== Passed only on their rerun (each failed its first run): ===="
  sed 's/^/  /' <<<"$passed_on_rerun"
  echo "================================================================="
fi
exit $failed
