#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one for a while,
# seeded from the packaged files it reads. Usage: scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=build/fuzz
flags="-fsanitize=fuzzer-no-link,address,undefined"
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DMEOW_BUILD_FUZZ=ON -DMEOW_BUILD_TESTS=OFF -DMEOW_BUILD_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS=$flags" "-DCMAKE_C_FLAGS=$flags" >/dev/null
targets=$(find fuzz -name '*.cpp' -exec basename {} .cpp \; | sort)
cmake --build "$build" --target $targets

seed() {  # seed folder of a target: files of the kind it reads
  case "$1" in
    engine_layout_file_fuzz) echo assets/scenes assets/prefabs ;;
    engine_localization_sheet_fuzz) echo assets/localization ;;
    data_*) echo assets/xml ;;
  esac
}
for target in $targets; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  for dir in $(seed "$target"); do
    [ -d "$dir" ] && cp -n "$dir"/* "$corpus"/ 2>/dev/null || true
  done
  echo "== $target ($seconds s)"
  "$build/fuzz/$target" -max_total_time="$seconds" -max_len=16384 "$corpus" 2>&1 | tail -n 2
done
