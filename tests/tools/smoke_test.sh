#!/bin/sh
# The real game in a real X window: it opens as "velmora" at 300 x 315, Esc ends it with
# status 0, and no progress file appears.
set -u
game="$1"
work=$(mktemp -d)
# The server picks a free display itself and writes its number once it is ready.
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
cleanup() { kill "$xvfb" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

cd "$work" && SDL_AUDIODRIVER=dummy "$game" 2>"$work/stderr.log" &
pid=$!
window=""
# A loaded machine can take a while to bring the window up; 30 s is generous.
for _ in $(seq 300); do
    window=$(xdotool search --name '^velmora$' 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "FAIL: no window named velmora"; cat "$work/stderr.log"; kill "$pid"; exit 1; }
geometry=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$geometry" = "300x315" ] || { echo "FAIL: window is $geometry, not 300x315"; kill "$pid"; exit 1; }
sleep 0.5
xdotool key --window "$window" Escape
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: Esc did not end the game"
    kill "$pid"
    exit 1
fi
wait "$pid"
status=$?
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status"; cat "$work/stderr.log"; exit 1; }
[ ! -e "$work/velmora.cfg" ] || { echo "FAIL: a progress file was written"; exit 1; }
echo "smoke: window velmora 300x315, Esc exits 0, nothing saved"
