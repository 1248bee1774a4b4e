#!/usr/bin/env bash
# Screenshot of the game's real window under a virtual X display (Xvfb).
# usage: scripts/window_screenshot.sh OUT.png [GAME_BINARY]
# Exit 0 with OUT.png written, 77 when Xvfb or xwd is not installed, 1 on failure.
set -euo pipefail
out=$1
game=${2:-"$(dirname "$0")/../build/debug/src/app/meowdrobe"}
for tool in xvfb-run Xvfb xwd xwdtopnm pamdepth pnmtopng python3; do
  command -v "$tool" >/dev/null || { echo "window_screenshot: $tool is not installed"; exit 77; }
done
[ -x "$game" ] || { echo "window_screenshot: no game binary at $game"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'scene DemoScene\nwait 60s\n' > "$work/script.txt"

# Inside the virtual display: start the game, grab the screen until the
# window shows the scene's background colour, then end the game.
cat > "$work/inside.sh" <<'INSIDE'
set -u
game=$1; work=$2
"$game" --script "$work/script.txt" --data-dir "$work/data" --fresh > "$work/game.log" 2>&1 &
pid=$!
for _ in $(seq 1 150); do
  sleep 0.2
  kill -0 "$pid" 2>/dev/null || break
  xwd -root -silent > "$work/screen.xwd" 2>/dev/null || continue
  { xwdtopnm "$work/screen.xwd" | pamdepth 255 > "$work/screen.ppm"; } 2>/dev/null || continue
  if python3 - "$work/screen.ppm" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
# P6 header: magic, width, height, maxval, then RGB bytes.
parts = data.split(maxsplit=4)
pixels = parts[4]
# Ready once the background, the bottom panel and the cats are all drawn.
wanted = {bytes([245, 227, 199]): 2000, bytes([77, 140, 204]): 1000, bytes([240, 128, 32]): 300}
counts = dict.fromkeys(wanted, 0)
for i in range(0, len(pixels) - 2, 3 * 7):
    key = pixels[i:i + 3]
    if key in counts:
        counts[key] += 1
sys.exit(0 if all(counts[k] > n for k, n in wanted.items()) else 1)
PY
  then
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    exit 0
  fi
done
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit 1
INSIDE

if ! xvfb-run -a -s "-screen 0 720x1280x24" bash "$work/inside.sh" "$game" "$work"; then
  echo "window_screenshot: the window never showed the scene"
  cat "$work/game.log" 2>/dev/null || true
  exit 1
fi
pnmtopng "$work/screen.ppm" > "$out"
echo "window_screenshot: wrote $out"
