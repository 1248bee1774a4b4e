#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one for a while,
# seeded with inputs of the format it reads. Any sanitizer report stops the
# target. Usage: scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=build/fuzz
# clang 14 cannot emit the function sanitizer's checks for some inline lambdas
# ("Cannot represent a difference across sections"): that one check is left out.
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=all"
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DMEOW_BUILD_FUZZ=ON -DMEOW_BUILD_TESTS=OFF -DMEOW_BUILD_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS=$flags" "-DCMAKE_C_FLAGS=$flags" >/dev/null
targets=$(find fuzz -name '*.cpp' -exec basename {} .cpp \; | sort)
# The packaged catalogs generated from the art (the part manifest, the part
# catalog) come from the content build.
cmake --build "$build" --target $targets meow_assets
assets="$build/assets"
content="$build/content"

# One seed file: a leading byte (when the target picks by it) and a file's bytes.
put() {  # put CORPUS NAME LEADING_BYTE_OR_EMPTY FILE
  local out="$1/$2"
  { [ -n "$3" ] && printf "\\$(printf '%03o' "$3")"; cat "$4"; } > "$out"
}

seed() {  # seed TARGET CORPUS
  local i name
  case "$1" in
    engine_layout_file_fuzz)
      cp assets/scenes/*.xml assets/prefabs/*.xml "$2"/ ;;
    engine_localization_sheet_fuzz)
      cp assets/localization/*.csv "$2"/ ;;
    data_files_fuzz)
      # The first byte picks the file, in the target's order.
      i=0
      for name in User UserHave PomletData PartItemPosition PartItemData BGItemData Object1ItemData \
                  Object2ItemData AnimalItemData TextItemData BubbleItemData ItemSeedData StoreItemData \
                  OrderButtonData MissionData CollectionData; do
        put "$2" "$name.xml" "$i" "$assets/xml/$name.xml"
        i=$((i + 1))
      done ;;
    data_cloud_download_fuzz)
      # Even first byte: the manifest; odd: save file (byte / 2) % 3 of PomletData, User, UserHave.
      local manifest files="" sep=""
      for name in PomletData User UserHave; do
        files+="$sep{\"name\":\"$name\",\"size\":$(stat -c %s "$assets/xml/$name.xml"),"
        files+="\"sha256\":\"$(sha256sum "$assets/xml/$name.xml" | cut -d' ' -f1)\"}"
        sep=","
      done
      manifest=$(mktemp)
      printf '{"version":1,"files":[%s]}' "$files" > "$manifest"
      put "$2" manifest.json 0 "$manifest"
      rm -f "$manifest"
      i=1
      for name in PomletData User UserHave; do
        put "$2" "$name.xml" "$i" "$assets/xml/$name.xml"
        i=$((i + 2))
      done ;;
    data_partgen_fuzz)
      cp "$content/parts.csv" "$2"/ ;;
    data_stage_picture_fuzz)
      # The stage of the starting save, which the target also seals in a picture.
      sed -n '/<MAIN>/,/<\/MAIN>/p' "$assets/xml/PomletData.xml" > "$2/stage.xml" ;;
    services_id_token_fuzz)
      # A token (header.payload.signature) and, after a NUL, the issuer's key set.
      local header payload
      header=$(printf '{"alg":"RS256","kid":"k","typ":"JWT"}' | base64 -w0 | tr '+/' '-_' | tr -d '=')
      payload=$(printf '{"iss":"https://issuer.test","aud":"client","nonce":"nonce","exp":1800000100,"iat":1800000000}' |
                base64 -w0 | tr '+/' '-_' | tr -d '=')
      printf '%s.%s.c2lnbmF0dXJl\0{"keys":[{"kty":"RSA","kid":"k","n":"sXch","e":"AQAB"}]}' "$header" "$payload" \
        > "$2/token" ;;
    *)
      echo "fuzz: no seeds for $1" >&2; return 1 ;;
  esac
}

for target in $targets; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  seed "$target" "$corpus"
  echo "== $target ($seconds s)"
  "$build/fuzz/$target" -max_total_time="$seconds" -max_len=16384 "$corpus" 2>&1 | tail -n 2
done
