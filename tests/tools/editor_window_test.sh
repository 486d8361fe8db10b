#!/bin/sh
# The editor answering every action, in a real X window driven like a player:
#   - a plain drag turns over only the cell under the press; a drag with Shift held paints;
#   - a board changed after its code was made is warned about in the text line and beside the
#     Make level into code arrow, and a save then says it stored the box's code;
#   - left Ctrl+C copies the board's code: the game owns CLIPBOARD and answers for it as
#     UTF8_STRING, STRING and TEXT until another program takes it;
#   - M and F1 put their marks in the top right corner on every screen, M and F2 take them off;
#   - a refused click (Save's empty place, a digit into the full code box, a locked level
#     button) outlines what it aimed at for a moment, and the picture comes back;
#   editor_window_test.sh GAME FONT_SHEET LEVEL_TOOL
# KEEP_WORK=DIR keeps the screenshots there; SCREEN=WxH runs on another screen (a larger one
# gives a scaled window).
set -u
game=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
font=$(realpath "$2")
tool=$(realpath "$3")
ui=$(dirname "$font")/ui.bmp
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3
helper="$here/window_helper.py"
. "$here/xvfb.sh"
window_test_begin

# start_game DIR [VAR=VALUE...]: the game in DIR; sets window, its place and size, and scale.
start_game() {
    launch_game "$@" || return 1
    scale=$((ww / game_width))
    sleep 0.5
}

# Window pixels at 1x are sent to the middle of the scaled pixel.
move() { xdotool mousemove --window "$window" $(($1 * scale + scale / 2)) $(($2 * scale + scale / 2)); sleep 0.15; }
click() { move "$1" "$2"; xdotool click "${3:-1}"; sleep 0.15; }
# A key held for a few frames, as a player presses it.
press() { xdotool keydown --window "$window" "$1"; sleep 0.08; xdotool keyup --window "$window" "$1"; sleep 0.15; }
shot() { "$python" "$helper" shot "$DISPLAY" "$wx" "$wy" "$ww" "$wh" "$scale" "$1"; }
away() { move 200 40; sleep 0.3; } # over no control and off the grid
# The editor's board after the arrows made it 8 x 8 with the frame: its cells from (31, 99).
ox=31
oy=99
cell_x() { echo $((ox + 23 * $1 + 11)); }
cell_y() { echo $((oy + 23 * $1 + 11)); }
# drag X0 Y0 X1 Y1: the left button pressed on cell (X0, Y0), the mouse moved cell by cell to
# (X1, Y1) along the row and then the column, the button let go there.
drag() {
    move "$(cell_x "$1")" "$(cell_y "$2")"
    xdotool mousedown 1
    sleep 0.15
    x=$1
    y=$2
    while [ "$x" -ne "$3" ] || [ "$y" -ne "$4" ]; do
        if [ "$x" -ne "$3" ]; then x=$((x + ($3 > x ? 1 : -1))); else y=$((y + ($4 > y ? 1 : -1))); fi
        move "$(cell_x "$x")" "$(cell_y "$y")"
    done
    xdotool mouseup 1
    sleep 0.15
}
# The interior cells that differ between two shots, as "x,y " with the frame's column and row
# counted (the frame itself lets the drifting backdrop through).
# says SHOT TEXT: the text line holds TEXT.
says() { "$python" "$here/window_check.py" text "$1" "$font" 10 297 "$2" 2>/dev/null; }
# wait_says DIR NAME TEXT: up to 8 s of shots DIR/NAME.png until the text line holds TEXT.
wait_says() {
    for _ in $(seq 40); do
        shot "$1/$2.png"
        says "$1/$2.png" "$3" && return 0
        sleep 0.2
    done
    return 1
}
# marked DIR: the mark beside the Make level into code arrow is on screen.
marked() {
    shot "$1/mark.png"
    "$python" "$here/window_check.py" text "$1/mark.png" "$font" 107 60 "<" hi 2>/dev/null
}
changed_cells() {
    "$python" "$helper" cells "$1" "$2" $((ox + 23)) $((oy + 23)) 6 6 |
        awk -F, '{printf "%d,%d ", $1 + 1, $2 + 1}'
}
# The Design button, then the arrows: four wider and four taller make the 2 x 2 interior 6 x 6.
enter_editor() {
    click 150 190
    for _ in 1 2 3 4; do click 285 55; click 274 98; done
    away
}

xvfb_start "${SCREEN:-640x480}x24"

echo "== a plain drag turns over the pressed cell only; a drag with Shift held paints"
dir="$work/drag" && mkdir "$dir"
if start_game "$dir"; then
    enter_editor
    shot "$dir/before.png"
    drag 1 1 4 3
    away
    shot "$dir/plain.png"
    cells=$(changed_cells "$dir/before.png" "$dir/plain.png")
    [ "$cells" = "1,1 " ] || fail "a plain drag from (1, 1) changed the cells $cells"
    xdotool keydown Shift_L
    drag 1 3 4 5
    xdotool keyup Shift_L
    away
    shot "$dir/shift.png"
    cells=$(changed_cells "$dir/plain.png" "$dir/shift.png")
    [ "$cells" = "1,3 2,3 3,3 4,3 4,4 4,5 " ] ||
        fail "a Shift drag from (1, 3) to (4, 5) changed the cells $cells"
    stop_game
fi

echo "== a board changed after its code was made is warned about, and so is a save of it"
dir="$work/differs" && mkdir "$dir"
warning="BOARD DIFFERS FROM THE CODE IN THE BOX"
if start_game "$dir"; then
    enter_editor
    click 92 65 # Make level into code
    away
    marked "$dir" && fail "the arrow is marked while the board is its code"
    click "$(cell_x 2)" "$(cell_y 2)"
    away
    wait_says "$dir" warned "$warning" || fail "no warning that the board differs from the code"
    marked "$dir" || fail "no mark beside the Make level into code arrow"
    click 142 20 # Save
    sleep 0.6
    click 69 35 # custom slot 3
    away
    wait_says "$dir" saved "SAVED IN SLOT 3 - BOX CODE, NOT THE BOARD" ||
        fail "the save did not say the box's code was saved, not the board"
    [ "$("$python" "$helper" level "$dir/velmora.cfg" 1 2)" = 2 ] || fail "slot 3 was not saved"
    click 92 65 # the board's code into the box: nothing differs any more
    away
    sleep 3
    shot "$dir/made.png"
    says "$dir/made.png" "$warning" && fail "the warning stayed after the board's code was made"
    marked "$dir" && fail "the mark stayed after the board's code was made"
    stop_game
fi

echo "== left Ctrl+C copies the board's code until another program takes the clipboard"
dir="$work/copy" && mkdir "$dir"
# The board below: 6 x 6 animals of the first kind but one, the second cell of the second row.
board=$(printf '6x6\nAAAAAA\nABAAAA\nAAAAAA\nAAAAAA\nAAAAAA\nAAAAAA\n' | "$tool" encode)
clipboard() { timeout 5 xclip -o -selection clipboard "$@" 2>/dev/null; }
if start_game "$dir"; then
    enter_editor
    click "$(cell_x 2)" "$(cell_y 2)"
    away
    xdotool keydown Control_L
    press c
    xdotool keyup Control_L
    wait_says "$dir" copied "CODE COPIED" || fail "the text line did not say CODE COPIED"
    [ "$(clipboard)" = "$board" ] || fail "the clipboard holds '$(clipboard)', not $board"
    for target in UTF8_STRING STRING TEXT; do
        [ "$(clipboard -t "$target")" = "$board" ] || fail "no code as $target"
    done
    targets=$(clipboard -t TARGETS | tr '\n' ' ')
    for target in TARGETS UTF8_STRING STRING TEXT; do
        echo " $targets" | grep -q " $target " || fail "TARGETS ($targets) lacks $target"
    done
    [ -z "$(clipboard -t image/png)" ] || fail "a code given as a picture"
    # The game's own paste takes what it copied.
    click 36 8 # Clear
    away
    xdotool keydown Control_L
    press v
    xdotool keyup Control_L
    wait_says "$dir" pasted "PASTED 30 DIGITS" || fail "the copied code did not paste back"
    # Another program takes the clipboard: the game lets it go, and pastes that program's text.
    printf '12 34' | xclip -selection clipboard 2>/dev/null
    sleep 0.5
    [ "$(clipboard)" = "12 34" ] || fail "the game still answers for the clipboard"
    click 36 8
    away
    xdotool keydown Control_L
    press v
    xdotool keyup Control_L
    wait_says "$dir" other "PASTED 4 DIGITS" || fail "the other program's text did not paste"
    stop_game
fi

echo "== M and F1 show their marks in the top right corner on every screen"
dir="$work/marks" && mkdir "$dir"
# mark SHOT mute|slow: the mark stands in its place.
mark() {
    case $2 in
    mute) set -- "$1" 0 0 287 ;;
    slow) set -- "$1" 12 0 274 ;;
    esac
    "$python" "$here/window_check.py" picture "$1" "$ui" "$2" "$3" 12 10 "$4" 0 2>/dev/null
}
# marks_on NAME WANTED: a shot named NAME shows the marks in WANTED ("mute slow", ...) only.
marks_on() {
    shot "$dir/$1.png"
    for which in mute slow; do
        if echo " $2 " | grep -q " $which "; then
            mark "$dir/$1.png" "$which" || fail "no $which mark on $1"
        else
            mark "$dir/$1.png" "$which" && fail "a $which mark on $1"
        fi
    done
}
if start_game "$dir"; then
    marks_on menu ""
    press m
    marks_on menu-muted "mute"
    press F1
    marks_on menu-both "mute slow"
    click 150 156 # Puzzle: level 1 and its intro
    sleep 0.5
    marks_on intro "mute slow"
    press space
    click 222 20 # Levels
    sleep 1
    marks_on panel "mute slow"
    click 274 20 # Quit
    click 150 190 # Design
    away
    marks_on editor "mute slow"
    press F2
    marks_on editor-fast "mute"
    press m
    marks_on editor-sound ""
    stop_game
fi

echo "== a refused click outlines what it aimed at for a moment; the picture comes back"
dir="$work/refused" && mkdir "$dir"
# refused NAME X Y W H ACTION...: ACTION refused while shots are taken, the mouse where it is;
# the rectangle must change in one of them and look as before 0.6 s later.
refused() {
    name=$1 rx=$2 ry=$3 rw=$4 rh=$5
    shift 5
    shot "$dir/$name-before.png"
    "$python" "$helper" burst "$DISPLAY" "$wx" "$wy" "$ww" "$wh" "$scale" "$dir/$name" 80 &
    grabbing=$!
    sleep 0.05
    "$@"
    wait "$grabbing"
    sleep 0.6
    shot "$dir/$name-after.png"
    seen=""
    for k in $(seq 0 79); do
        [ "$("$python" "$helper" differ "$dir/$name-before.png" "$dir/$name-$k.png" \
            "$rx" "$ry" "$rw" "$rh")" -gt 20 ] && seen=yes
    done
    [ -n "$seen" ] || fail "$name: the picture did not change"
    [ "$("$python" "$helper" differ "$dir/$name-before.png" "$dir/$name-after.png" \
        "$rx" "$ry" "$rw" "$rh")" -eq 0 ] || fail "$name: the picture did not come back"
}
held_key() { xdotool keydown "$1"; sleep 0.1; xdotool keyup "$1"; }
if start_game "$dir"; then
    click 150 190 # Design
    away
    move 142 20
    refused save 120 10 45 21 xdotool click 1
    click 92 65 # Make level into code: a full box
    away
    # The top of the box below its buttons, above the digits and the blinking caret.
    refused digit 12 16 102 4 held_key 7
    click 274 20 # Quit
    click 150 156 # Puzzle
    press space
    click 222 20 # Levels
    sleep 1
    click 42 18 # the game page
    move 25 49 # level 11, locked
    refused locked 15 44 20 10 xdotool click 1
    stop_game
fi

xvfb_stop
[ "$failures" -eq 0 ] || exit 1
echo "editor window: every check passed"
