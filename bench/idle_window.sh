#!/usr/bin/env bash
# CPU share of a still screen in a real window under a virtual X display:
# the game plays a scenario to the screen, writes a capture as a marker and
# sits still; the process's CPU time over the next 10 s is read from /proc,
# and its peak resident memory so far.
# usage: bench/idle_window.sh [GAME_BINARY] [making|stage] [game options...]
# Prints "idle_cpu_percent N" and "peak_rss_mb N"; exit 77 when Xvfb is not installed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-"$here/../build/release/src/app/meowdrobe"}
screen=${2:-making}
shift $(( $# < 2 ? $# : 2 ))
for tool in xvfb-run Xvfb; do
  command -v "$tool" >/dev/null || { echo "idle_window: $tool is not installed"; exit 77; }
done
[ -x "$game" ] || { echo "idle_window: no game binary at $game"; exit 1; }
game=$(realpath "$game")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
case "$screen" in
  making)
    { cat "$here/to_making_screen.txt"
      echo 'expect-active Canvas/BottomPanel/CharactorView/Grid/Viewport/Content/ClearButton true'
    } > "$work/script.txt"
    ;;
  stage)
    # A made cat placed on the stage, its tool frame shown.
    grep -v '^quit' "$here/../tests/scenarios/stage_first_cat.txt" > "$work/script.txt"
    ;;
  *) echo "idle_window: screen is making or stage"; exit 1 ;;
esac
printf 'wait 1s\ncapture ready.png\nwait 20s\nquit\n' >> "$work/script.txt"

cat > "$work/inside.sh" <<'INSIDE'
set -u
game=$1; work=$2; shift 2
cd "$work"
"$game" --script "$work/script.txt" --data-dir "$work/data" --fresh "$@" > "$work/game.log" 2>&1 &
pid=$!
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
for _ in $(seq 1 600); do [ -s "$work/ready.png" ] && break; sleep 0.1; done
[ -s "$work/ready.png" ] || { echo "idle_window: the screen was never reached"; tail -5 "$work/game.log"; kill "$pid" 2>/dev/null; exit 1; }
sleep 2
a=$(ticks); ta=$(date +%s.%N)
sleep 10
b=$(ticks); tb=$(date +%s.%N)
hz=$(getconf CLK_TCK)
awk -v a="$a" -v b="$b" -v ta="$ta" -v tb="$tb" -v hz="$hz" \
  'BEGIN { printf "idle_cpu_percent %.1f\n", 100 * (b - a) / hz / (tb - ta) }'
awk '/^VmHWM:/ { printf "peak_rss_mb %.1f\n", $2 / 1024 }' "/proc/$pid/status"
wait "$pid"
echo "game exit $?"
INSIDE
xvfb-run -a -s "-screen 0 720x1280x24" bash "$work/inside.sh" "$game" "$work" "$@"
