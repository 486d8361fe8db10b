#!/bin/sh
# The editor as a designer uses it, in the real game in a real X window: type a level code,
# make it into the level, play it with P, draw a winning path, flip it with the right button,
# see the Complete banner, Quit, and find the editor with the same board and code. Nothing is
# saved on the way.
#   designer_window_test.sh GAME LEVEL_TOOL UI_SHEET
set -u
game=$(realpath "$1")
tool=$(realpath "$2")
sheet=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
python=${PYTHON:-python3}
if ! "$python" -c 'import PIL' 2>/dev/null; then
    python=/usr/bin/python3 # a python3 earlier on PATH may lack Debian's PIL
fi
work=$(mktemp -d)
. "$here/xvfb.sh"
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    xvfb_stop
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; cat "$work/stderr.log" 2>/dev/null; exit 1; }
xvfb_start || exit 1

# A 3 x 3 level and a winning path of it, from the level tool.
code=$(printf '3x3\nAAB\nABA\nBAA\n' | "$tool" encode) || fail "no code from the level tool"
path=$("$tool" solve "$code" | sed -n 's/.* solvable path=//p')
[ -n "$path" ] || fail "the level tool found no winning path for $code"

cd "$work" && SDL_AUDIODRIVER=dummy "$game" 2>"$work/stderr.log" &
pid=$!
window=$(game_window) || fail "no window named velmora"
left=$(xwininfo -id "$window" | awk '/Absolute upper-left X:/ {print $4}')
top=$(xwininfo -id "$window" | awk '/Absolute upper-left Y:/ {print $4}')
wait_for() { wait_screen "$window" "$1" || fail "waiting for $1"; }
wait_for drawn

# Each key is held for several frames, more on a busy machine: a key pressed and let go within
# one frame is not seen.
key() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; sleep 0.15; }
away() { rest_pointer "$window"; sleep 0.15; }
shot() { "$python" "$here/window_check.py" shot "$left" "$top" "$work/$1.png"; }
# The board is 5 x 5 cells with the frame.
origin=$(place grid 5 5)
origin_x=${origin% *}
origin_y=${origin#* }
side=$(($(place cell-size) * 5))

click_place "$window" DesignHit
for digit in $(echo "$code" | fold -w 1); do
    key "$digit"
done
shot typed
click_place "$window" CodeToLevelArrow
away
# The new board drawn, and drawn alike in two shots in a row.
# shellcheck disable=SC2086
/usr/bin/python3 "$window_helper" wait-cells "$DISPLAY" "$left" "$top" $game_size 1 "$work/typed.png" "$origin_x" "$origin_y" \
    5 5 0 30 "$work/editor.png" >/dev/null || fail "the level made of the code is not drawn"

key p
wait_for play # the level intro: 120 frames, 2 s when no frame is late
for point in $(echo "$path" | tr ';' ' '); do
    click_grid_cell "$window" 5 5 "${point%,*}" "${point#*,}"
done
xdotool click 3
# The flips, the clears and the banner's fade-in take about 100 frames.
complete=""
for _ in $(seq 30); do
    sleep 0.5
    shot played
    if "$python" "$here/window_check.py" complete "$work/played.png" "$sheet" 2>"$work/why"; then
        complete=yes
        break
    fi
done
[ -n "$complete" ] || fail "not complete: $(cat "$work/why")"

click_place "$window" QuitButton
away
wait_for editor
shot back
"$python" "$here/window_check.py" same "$work/editor.png" "$work/back.png" \
    "$origin_x" "$origin_y" "$side" "$side" || fail "the editor came back changed"

quit_game "$window" "$pid"
status=$?
pid=""
[ "$status" -eq 0 ] || fail "exit status $status"
[ ! -e "$work/velmora.cfg" ] || fail "playing the design wrote a progress file"
echo "designer: code typed, level made, played with P and complete, Quit gave the same board"
