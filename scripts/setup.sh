#!/usr/bin/env bash
# Installs every Debian package the build and the tests need, when missing.
# Safe to run again: packages already present are left alone.
# With a file name as argument (a stamp), nothing is checked while that file is newer than
# this script and than dpkg's record of installed packages, and the file is touched after a
# check that passed: a start with nothing installed or removed since costs no query.
set -euo pipefail

stamp=${1:-}
dpkg_status=/var/lib/dpkg/status
if [ -n "$stamp" ] && [ -f "$stamp" ] && [ -f "$dpkg_status" ] &&
   [ "$stamp" -nt "$dpkg_status" ] && [ "$stamp" -nt "${BASH_SOURCE[0]}" ]; then
  exit 0
fi

packages=(
  # compiler and build
  g++ cmake ninja-build ccache pkg-config
  # libraries
  libglfw3-dev libglew-dev liblua5.3-dev libbullet-dev libopenal-dev libstb-dev
  liblodepng-dev zlib1g-dev librapidxml-dev libcpp-httplib-dev libfftw3-dev libvorbis-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # the MD5 benchmark's anchor
  libssl-dev
  # what the tests drive (the start-up tests talk to the window through Xlib)
  libx11-dev xvfb xauth libgl1-mesa-dri xdotool x11-apps x11-utils imagemagick python3 locales
  # fonts copied into the game's data at build time
  fonts-dejavu-core fonts-noto-cjk
)

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  as_root=()
fi

# One query for the whole list: a process per package made every start take seconds.
# A package dpkg has never heard of is left out of the answer (and the exit status is then
# not 0), so what is missing is whatever the answer does not list as installed.
declare -A installed=()
while read -r name state; do
  [ "$state" = "install ok installed" ] && installed["$name"]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ] && [ ${#as_root[@]} -eq 0 ]; then
    echo "setup: these packages are missing and there is neither root nor sudo to install them: ${missing[*]}" >&2
    exit 1
  fi
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -q >/dev/null
  if ! "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null; then
    for p in "${missing[@]}"; do
      if ! "${as_root[@]}" apt-get install -y -q --no-install-recommends "$p" >/dev/null 2>&1; then
        echo "setup: the package '$p' could not be installed" >&2
      fi
    done
    exit 1
  fi
fi

# A comma-decimal locale for the number-format tests.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  if [ -f /etc/locale.gen ]; then
    "${as_root[@]}" sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
    "${as_root[@]}" locale-gen >/dev/null
  fi
fi

if [ -n "$stamp" ]; then
  mkdir -p "$(dirname "$stamp")"
  touch "$stamp"
fi
