#!/bin/sh
# The whole game from the keyboard, in a real X window that gets no pointer event at all (the
# pointer waits in the screen's far corner, away from the window, before the game starts):
#   - on the title the arrows show the focus on Puzzle and Enter chooses it;
#   - levels 1 and 2 are won with the grid cursor, Space and F, N going on between them;
#   - L opens the level panel, Tab shows its custom tab, and a level of it is chosen and won;
#   - Q goes back to the title, Design is chosen; in the editor a design is made with the
#     cursor, its code made and saved into a slot with Tab and Enter, and the progress file
#     holds that code in that slot.
set -u
game=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
tool=$2
levels=$3
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3
helper="$here/window_helper.py"
. "$here/xvfb.sh"
window_test_begin

xvfb_start || exit 1
xdotool mousemove 639 479

launch_game "$work" || exit 1
sleep 0.5

# A key held for a few frames, as a player presses it.
press() { xdotool keydown --window "$window" "$1"; sleep 0.08; xdotool keyup --window "$window" "$1"; sleep 0.15; }
shift_tab() { xdotool keydown --window "$window" Shift_L; sleep 0.05; press Tab; xdotool keyup --window "$window" Shift_L; sleep 0.1; }
# The cursor, where this script has moved it: shown on (1, 1) by the first arrow of a screen.
show_cursor() { press Up; cx=1; cy=1; }
cursor_to() {
    while [ "$cx" -lt "$1" ]; do press Right; cx=$((cx + 1)); done
    while [ "$cx" -gt "$1" ]; do press Left; cx=$((cx - 1)); done
    while [ "$cy" -lt "$2" ]; do press Down; cy=$((cy + 1)); done
    while [ "$cy" -gt "$2" ]; do press Up; cy=$((cy - 1)); done
}
# play_path CODE: the level tool's winning path, a Space on each of its cells, then F.
play_path() {
    path=$("$tool" solve "$1" | sed -n 's/.*path=\([0-9,;]*\).*/\1/p' | tr ';' ' ')
    [ -n "$path" ] || fail "the level tool found no path for $1"
    for cell in $path; do
        cursor_to "${cell%,*}" "${cell#*,}"
        press space
    done
    press f
}
level_state() { "$python" "$helper" level "$work/velmora.cfg" "$1" "$2" 2>/dev/null || echo none; }
# wait_solved PAGE INDEX: up to 5 s for the level to be saved as solved.
wait_solved() {
    for _ in $(seq 50); do [ "$(level_state "$1" "$2")" = 3 ] && return 0; sleep 0.1; done
    return 1
}
code_of() { grep -v '^#' "$levels" | sed -n "$1p"; }

echo "== the title: the focus on Puzzle, Enter chooses it"
press Down
press Return
press space # the intro ends
echo "== levels 1 and 2 won with the cursor, Space and F"
show_cursor
play_path "$(code_of 1)"
wait_solved 0 0 || fail "level 1 was not won by keys"
press n
press space
play_path "$(code_of 2)"
wait_solved 0 1 || fail "level 2 was not won by keys"

echo "== the panel: L, Tab to the custom tab, its first level chosen and won"
press l
sleep 0.5
press Tab
press Down # the focus shows on the button of level 2
press Left
press Return
press space
show_cursor
play_path "$(code_of 101)"
wait_solved 1 0 || fail "the custom tab's first level was not chosen and won by keys"

echo "== the editor: a design by the cursor, its code made and saved into slot 2"
press q
press Down
press Down
press Return
sleep 0.3
show_cursor # the blank 2 x 2 board, every cell the first kind
press space
cursor_to 2 2
press space
press Tab # Clear
press Tab # Paste
press Tab # Make level into code
press Return
shift_tab # Make code into level, there now
shift_tab # Save
press Return
sleep 0.5
press Down # the focus shows on slot 1
press Right
press Return
sleep 0.5
expected=$(printf '2x2\nBA\nAB\n' | "$tool" encode)
saved=$("$python" "$helper" code "$work/velmora.cfg" 1 2>/dev/null)
[ -n "$expected" ] && [ "$saved" = "$expected" ] ||
    fail "slot 2 holds '$saved', not the design's code $expected"
[ "$(level_state 1 1)" = 2 ] || fail "slot 2 is not open after the save"
kill -0 "$pid" 2>/dev/null || fail "the game ended on the way"

[ "$failures" -eq 0 ] || { cat "$work/stderr.log"; exit 1; }
echo "keyboard: the title, three levels, the panel and a save from the editor, by keys alone"
