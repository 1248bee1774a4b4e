#!/usr/bin/env bash
# Drops a picture on the game's real window under a virtual X display: a
# small GTK window offers the file (text/uri-list) and xdotool drags it onto
# the game, which must then ask to load the picture's stage.
# usage: scripts/window_drop.sh PICTURE.png OUT.png [GAME_BINARY]
# OUT.png is the screen just after the drop. Exit 0 when the game asked,
# 77 when a tool is not installed, 1 otherwise.
set -euo pipefail
picture=$(realpath "$1")
out=$2
here=$(cd "$(dirname "$0")" && pwd)
game=$(realpath "${3:-$here/../build/debug/src/app/meowdrobe}")
for tool in xvfb-run xdotool xwd xwdtopnm pamdepth pnmtopng; do
  command -v "$tool" >/dev/null || { echo "window_drop: $tool is not installed"; exit 77; }
done
/usr/bin/python3 -c 'import gi; gi.require_version("Gtk", "3.0")' 2>/dev/null ||
  { echo "window_drop: python3-gi with GTK 3 is not installed"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# To the stage as a new player, then wait there for the drop and ask.
grep -v '^#' "$here/../tests/scenarios/picture/to_stage.txt" > "$work/script.txt"
cat >> "$work/script.txt" <<'SCRIPT'
capture stage_reached.png
wait 15s
expect-text Canvas/AlertView/Window/Message Load the stage of this picture? The current stage will be replaced by it.
SCRIPT

cat > "$work/source.py" <<'PY'
import sys, gi
gi.require_version("Gtk", "3.0")
from gi.repository import Gtk, Gdk
window = Gtk.Window(title="drag source")
window.set_default_size(200, 200)
button = Gtk.Button(label="picture")
button.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [], Gdk.DragAction.COPY)
button.drag_source_add_uri_targets()
button.connect("drag-data-get", lambda w, c, selection, i, t: selection.set_uris(["file://" + sys.argv[1]]))
window.add(button)
window.connect("destroy", Gtk.main_quit)
window.show_all()
Gtk.main()
PY

cat > "$work/inside.sh" <<'INSIDE'
set -u
game=$1; work=$2; picture=$3
cd "$work"
HOME="$work/home" "$game" --script script.txt --data-dir "$work/data" --fresh > game.log 2>&1 &
pid=$!
for _ in $(seq 1 300); do [ -f stage_reached.png ] && break; sleep 0.2; done
/usr/bin/python3 source.py "$picture" > source.log 2>&1 &
source_pid=$!
sleep 2
eval "$(xdotool getwindowgeometry --shell "$(xdotool search --pid "$pid" | head -1)")"
to_x=$((X + WIDTH / 2)); to_y=$((Y + HEIGHT / 2))
eval "$(xdotool getwindowgeometry --shell "$(xdotool search --name 'drag source' | head -1)")"
from_x=$((X + WIDTH / 2)); from_y=$((Y + HEIGHT / 2))
xdotool mousemove "$from_x" "$from_y"; sleep 0.3
xdotool mousedown 1; sleep 0.3
for i in $(seq 1 20); do
  xdotool mousemove $((from_x + (to_x - from_x) * i / 20)) $((from_y + (to_y - from_y) * i / 20)); sleep 0.05
done
sleep 0.5
xdotool mousemove $((to_x + 3)) $((to_y + 3)); sleep 0.5
xdotool mouseup 1
sleep 1
xwd -root -silent > screen.xwd
kill "$source_pid" 2>/dev/null
wait "$pid"
INSIDE

status=0
xvfb-run -a -s "-screen 0 1280x1280x24" bash "$work/inside.sh" "$game" "$work" "$picture" || status=1
[ -f "$work/screen.xwd" ] && xwdtopnm "$work/screen.xwd" 2>/dev/null | pamdepth 255 | pnmtopng > "$out"
if [ "$status" -ne 0 ]; then
  echo "window_drop: the game did not ask to load the dropped picture"
  grep -v '^ALSA\|^AL lib' "$work/game.log" || true
fi
exit "$status"
