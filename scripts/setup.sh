#!/usr/bin/env bash
# Installs every Debian package Meowdrobe needs to build, run and test.
# Safe to run again: only missing packages are installed.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config clang
  libgtest-dev libgmock-dev libbenchmark-dev
  # engine and platform
  libsdl2-dev libsdl2-ttf-dev libpugixml-dev libopenal-dev libsndfile1-dev
  libpng-dev zlib1g-dev libfontconfig-dev libfreetype-dev libharfbuzz-dev
  # fonts covering Latin, Hangul, kana and kanji
  fonts-dejavu-core fonts-noto-cjk
  # content pipeline
  librsvg2-bin python3
  # window tests under a virtual display
  xvfb xauth x11-apps netpbm
  # a real file drop on the window (scripts/window_drop.sh): a GTK drag source driven by xdotool
  xdotool python3-gi gir1.2-gtk-3.0
  # cloud save and sign-in: HTTP(S), hashes and signatures, JSON
  libcurl4-openssl-dev libssl-dev nlohmann-json3-dev
  # the cloud tests' S3-compatible server and OpenID provider (npm)
  nodejs
  # push messages over MQTT, and the tests' own broker
  libmosquitto-dev mosquitto
  # opening web pages (terms, more games) in the desktop's browser
  xdg-utils
  # profiling the benchmarks (perf record, strace -c; where the memory goes: heaptrack, valgrind)
  linux-perf strace heaptrack valgrind
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
else
  echo "setup: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
# Debian's own nodejs package comes without npm.
command -v npm >/dev/null || "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends npm

# Test servers, pinned by the committed lock file.
servers="$(dirname "$0")/../tools/cloudservers"
if [ ! -d "$servers/node_modules" ] || [ "$servers/package-lock.json" -nt "$servers/node_modules/.package-lock.json" ]; then
  echo "setup: installing the test servers (npm ci)"
  (cd "$servers" && npm ci --no-audit --no-fund --loglevel=error)
fi
