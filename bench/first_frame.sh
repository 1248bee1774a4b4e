#!/usr/bin/env bash
# Process start to the first drawn intro frame, in a real window under a
# virtual X display: the game is started with --first-frame-exit (it prints
# when its first frame was presented and quits) on a data folder that already
# went through one start, as a player's would. One Xvfb serves every run;
# prints each run and the median.
# usage: bench/first_frame.sh [GAME_BINARY] [RUNS] [game options...]
# Prints "first_frame_ms_median N"; exit 77 when Xvfb is not installed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-"$here/../build/release/src/app/meowdrobe"}
runs=${2:-11}
shift $(( $# < 2 ? $# : 2 ))
for tool in xvfb-run Xvfb python3; do
  command -v "$tool" >/dev/null || { echo "first_frame: $tool is not installed"; exit 77; }
done
[ -x "$game" ] || { echo "first_frame: no game binary at $game"; exit 1; }
game=$(realpath "$game")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/inside.py" <<'INSIDE'
import statistics, subprocess, sys, time
game, work, runs, extra = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4:]
command = [game, "--first-frame-exit", "--data-dir", work + "/data"] + extra
# The first start makes the data folder; it is not counted.
subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
times = []
for run in range(runs):
    launched = time.time_ns()
    done = subprocess.run(command, capture_output=True, text=True, timeout=60)
    line = [l for l in done.stdout.splitlines() if l.startswith("first_frame_epoch_ns ")]
    if done.returncode != 0 or not line:
        sys.exit("first_frame: the game did not report its first frame:\n" + done.stdout + done.stderr)
    ms = (int(line[0].split()[1]) - launched) / 1e6
    times.append(ms)
    print(f"run {run + 1}: {ms:.1f} ms")
print(f"first_frame_ms_median {statistics.median(times):.1f}")
print(f"first_frame_ms_min {min(times):.1f}")
INSIDE
xvfb-run -a -s "-screen 0 720x1280x24" python3 "$work/inside.py" "$game" "$work" "$runs" "$@"
