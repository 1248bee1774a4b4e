#!/usr/bin/env bash
# CPU share of a still making screen in a real window under a virtual X
# display: the game opens the making screen, then sits still; the process's
# CPU time over a 10 s window is read from /proc.
# usage: bench/idle_window.sh [GAME_BINARY] [--software]
# Prints "idle_cpu_percent N"; exit 77 when Xvfb is not installed.
set -euo pipefail
game=${1:-"$(dirname "$0")/../build/release/src/app/meowdrobe"}
shift || true
for tool in xvfb-run Xvfb; do
  command -v "$tool" >/dev/null || { echo "idle_window: $tool is not installed"; exit 77; }
done
[ -x "$game" ] || { echo "idle_window: no game binary at $game"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/script.txt" <<'SCRIPT'
scene IntroScene
wait 2
wait 1.2s
tap Canvas/StartButton
wait 12
wait 1s
wait 4s
tap DesktopAdCard/CloseButton
wait 10
expect-active Canvas/BottomPanel/CharactorView/Grid/Viewport/Content/ClearButton true
wait 30s
quit
SCRIPT

cat > "$work/inside.sh" <<'INSIDE'
set -u
game=$1; work=$2; shift 2
"$game" --script "$work/script.txt" --data-dir "$work/data" --fresh "$@" > "$work/game.log" 2>&1 &
pid=$!
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
# The making screen is up well before 14 s; measure from 15 s to 25 s.
sleep 15
a=$(ticks); ta=$(date +%s.%N)
sleep 10
b=$(ticks); tb=$(date +%s.%N)
hz=$(getconf CLK_TCK)
awk -v a="$a" -v b="$b" -v ta="$ta" -v tb="$tb" -v hz="$hz" \
  'BEGIN { printf "idle_cpu_percent %.1f\n", 100 * (b - a) / hz / (tb - ta) }'
wait "$pid"
echo "game exit $?"
INSIDE
xvfb-run -a -s "-screen 0 720x1280x24" bash "$work/inside.sh" "$game" "$work" "$@"
grep -i "error" "$work/game.log" | head -5 || true
