#!/usr/bin/env bash
# Resident memory of the game process itself on the fullest stage in a real
# window under a virtual X display: bench/stage_memory writes the fullest
# stage's data folder, the game starts on it as a player's (intro, the
# making screen left without saving, then the main screen) and sits still;
# VmHWM and VmRSS are read from /proc every 0.2 s.
# usage: bench/game_memory.sh [GAME_BINARY] [LANGUAGE] [OPENS] [game options such as --software]
# LANGUAGE is English (the default), Korean or Japanese; OPENS the starts
# before this one (5 by default: a start that asks no review question). Prints
# "game_peak_rss_mb N" and "game_held_rss_mb N" (2 s before quitting, the
# screen still); exit 77 when Xvfb is not installed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-"$here/../build/release/src/app/meowdrobe"}
language=${2:-English}
opens=${3:-5}
shift $(( $# < 3 ? $# : 3 ))
bench=$(dirname "$(realpath "$game")")/../../bench/stage_memory
for tool in xvfb-run Xvfb; do
  command -v "$tool" >/dev/null || { echo "game_memory: $tool is not installed"; exit 77; }
done
[ -x "$game" ] || { echo "game_memory: no game binary at $game"; exit 1; }
[ -x "$bench" ] || { echo "game_memory: no stage_memory bench at $bench"; exit 1; }
game=$(realpath "$game")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
MEOW_STAGE_DATA_OUT="$work/data" xvfb-run -a "$bench" --benchmark_filter=/software >/dev/null 2>&1
[ -f "$work/data/XML/PomletData.xml" ] || { echo "game_memory: the bench wrote no stage"; exit 1; }
# A returning player's start (OPENS: how many starts came before).
printf '<?xml version="1.0"?>\n<Preferences>\n  <Int key="AppOpenCount" value="%s" />\n  <Int key="IsNew" value="1" />\n  <String key="SettingLanguage" value="%s" />\n</Preferences>\n' \
  "$opens" "$language" > "$work/data/prefs.xml"
cp "$here/to_making_screen.txt" "$work/script.txt"
cat >> "$work/script.txt" <<'SCRIPT'
tap Canvas/SafeArea/SaveButton
wait 30
tap Canvas/AlertView/Window/OkNo/No
wait 40
expect-scene MainScene
wait 30
wait 10s
quit
SCRIPT
cat > "$work/inside.sh" <<'INSIDE'
set -u
game=$1; work=$2; shift 2
"$game" --script "$work/script.txt" --data-dir "$work/data" "$@" > "$work/game.log" 2>&1 &
pid=$!
peak=0; samples=()
while kill -0 "$pid" 2>/dev/null; do
  p=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  r=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  [ -n "$p" ] && peak=$p
  [ -n "$r" ] && samples+=("$r")
  sleep 0.2
done
n=${#samples[@]}
held=${samples[$(( n > 10 ? n - 10 : 0 ))]:-0}
wait "$pid"; status=$?
[ "$status" -eq 0 ] || { echo "game_memory: the game failed ($status)"; tail -5 "$work/game.log"; exit 1; }
awk -v p="$peak" -v h="$held" 'BEGIN { printf "game_peak_rss_mb %.1f\ngame_held_rss_mb %.1f\n", p / 1024, h / 1024 }'
INSIDE
xvfb-run -a -s "-screen 0 720x1280x24" bash "$work/inside.sh" "$game" "$work" "$@"
