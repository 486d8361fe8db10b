#!/bin/sh
# The game's own keys and the automatic window scale, in a real X window driven like a player:
#   - H on level 1 shows a hint; three presses on level 6, whose winning path has three runs,
#     show a whole path, and drawing that path wins;
#   - Space ends an intro at once, Enter after a Complete (once the panel has opened) and N
#     (before it does) play the next level;
#   - M silences every sound, is kept across runs in the settings file and leaves the
#     progress file alone;
#   - a 640 x 480 screen gets the 300 x 315 window, a 2560 x 1440 one a window three times as
#     large whose clicks land where they would at 1x; the player's own scale wins.
set -u
game=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3
helper="$here/window_helper.py"
places="$here/screen_places.py"
window_width=$("$python" "$places" window | cut -d' ' -f1)
window_height=$("$python" "$places" window | cut -d' ' -f2)
. "$here/xvfb.sh"
window_test_begin

# start_game DIR [VAR=VALUE...]: the game in DIR; sets window, its place and size, and scale.
start_game() {
    launch_game "$@" || return 1
    scale=$((ww / window_width))
    wait_for drawn
}

# Window pixels at 1x are sent to the middle of the scaled pixel.
click() { xdotool mousemove --window "$window" $(($1 * scale + scale / 2)) $(($2 * scale + scale / 2)) click "${3:-1}"; sleep 0.15; }
move() { xdotool mousemove --window "$window" $(($1 * scale + scale / 2)) $(($2 * scale + scale / 2)); sleep 0.15; }
# A key held for a few frames, as a player presses it.
press() { xdotool keydown --window "$window" "$1"; sleep 0.08; xdotool keyup --window "$window" "$1"; sleep 0.15; }
shot() { "$python" "$helper" shot "$DISPLAY" "$wx" "$wy" "$ww" "$wh" "$scale" "$1"; }
# wait_for SCREEN: until the window shows it (see window_helper.py), 30 s at most.
wait_for() {
    "$python" "$helper" wait "$DISPLAY" "$wx" "$wy" "$ww" "$wh" "$scale" "$1" 30 ||
        { fail "waiting for $1"; return 1; }
}
# changed_cells BEFORE OX OY COLS ROWS MORE FILE: until more than MORE cells of the grid differ
# from the shot BEFORE (the same ones twice in a row, 30 s at most); the cells, and the shot.
changed_cells() {
    "$python" "$helper" wait-cells "$DISPLAY" "$wx" "$wy" "$ww" "$wh" "$scale" \
        "$1" "$2" "$3" "$4" "$5" "$6" 30 "$7"
}
# Places by name (tests/support/screen_places.txt): click_on NAME [BUTTON] and move_on NAME in
# the middle of a control, move_to NAME onto a picture's corner, click_cell LEVEL X Y on the
# centre of cell (X, Y) of built-in level LEVEL, board LEVEL its grid's corner and size in cells.
click_on() { set -- $("$python" "$places" centre "$1") "${2:-1}"; click "$1" "$2" "$3"; }
move_on() { set -- $("$python" "$places" centre "$1"); move "$1" "$2"; }
move_to() { set -- $("$python" "$places" point "$1"); move "$1" "$2"; }
click_cell() { set -- $("$python" "$places" cell "$1" "$2" "$3"); click "$1" "$2"; }
board() { "$python" "$places" board "$1"; }
level_state() { "$python" "$helper" level "$1/velmora.cfg" 0 "$2" 2>/dev/null || echo none; }
# wait_solved DIR INDEX: up to 30 s for built-in level INDEX to be saved as solved.
wait_solved() {
    for _ in $(seq 300); do [ "$(level_state "$1" "$2")" = 3 ] && return 0; sleep 0.1; done
    return 1
}

xvfb_start "640x480x24"

echo "== H shows a hint, and three presses on a three-run level a path that wins"
dir="$work/hint" && mkdir "$dir"
if start_game "$dir"; then
    click_on PuzzleHit # level 1, a 3 x 1 board
    press space
    wait_for play
    shot "$dir/before.png"
    press h
    changed_cells "$dir/before.png" $(board 1) 0 "$dir/after.png" >/dev/null ||
        fail "H on level 1 changed no cell of the grid"
    click_on LevelsButton
    wait_for panel
    click_on PanelLevel6 # a 4 x 1 board
    press space
    wait_for play
    shot "$dir/level6.png"
    press h
    press h
    two=$(changed_cells "$dir/level6.png" $(board 6) 0 "$dir/two.png" | wc -l)
    press h
    cells=$(changed_cells "$dir/level6.png" $(board 6) "$two" "$dir/three.png")
    path=$("$python" "$helper" chain $cells)
    [ "$two" -gt 0 ] && [ "$two" -lt "$(echo "$cells" | wc -l)" ] ||
        fail "the second press showed $two cells, the third $(echo "$cells" | wc -l)"
    [ -n "$path" ] || fail "three presses showed no single path: $(echo $cells)"
    for cell in $path; do
        click_cell 6 "${cell%,*}" "${cell#*,}"
    done
    click_on TooltipStrip 3 # a right click flips
    wait_solved "$dir" 5 || fail "the hinted path $(echo $path) did not win level 6"
    stop_game
fi

echo "== Space ends the intro; Enter after the panel opened and N before it play the next level"
dir="$work/next" && mkdir "$dir"
if start_game "$dir"; then
    click_on PuzzleHit
    press space
    click_cell 1 2 1
    click_on TooltipStrip 3
    wait_solved "$dir" 0 || fail "level 1 was not solved"
    wait_for panel # 126 frames after the verdict
    press Return
    press space
    wait_for play
    click_cell 2 2 1 # level 2, 2 x 3: down the middle column
    click_cell 2 2 3
    click_on TooltipStrip 3
    wait_solved "$dir" 1 || fail "Enter after the panel opened did not play level 2 at once"
    press n
    wait_for intro # level 2's play screen stays until N is seen
    press space
    wait_for play
    for cell in 1,1 0,1 0,3 3,3 3,2; do # level 3, 3 x 2
        click_cell 3 "${cell%,*}" "${cell#*,}"
    done
    click_on TooltipStrip 3
    wait_solved "$dir" 2 || fail "N after a Complete did not play level 3 at once"
    stop_game
fi

echo "== M silences every sound and is kept in the settings file"
dir="$work/mute" && mkdir "$dir"
audio="$dir/audio.raw"
# Sound on the menu: the Select sound of a button coming under the mouse, which the frame that
# lights the button asks for.
written() { stat -c %s "$audio"; }
hover() {
    move_to MenuLogo
    wait_for menu
    from=$(written)
    move_on PuzzleHit
    wait_for puzzle-lit
}
loud() { "$python" "$helper" loud "$audio" "$from"; }
heard() { # any sound within 10 s of the hover
    for _ in $(seq 100); do [ "$(loud)" -gt 0 ] && return 0; sleep 0.1; done
    return 1
}
silent() { # none in the 0.6 s after it: a sound that does not come can only be waited for
    sleep 0.6
    [ "$(loud)" -eq 0 ]
}
saved() { # the settings file holds the line within 10 s
    for _ in $(seq 100); do grep -qx "$1" "$dir/velmora-settings.cfg" 2>/dev/null && return 0; sleep 0.1; done
    return 1
}
if start_game "$dir" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio"; then
    hover && heard || fail "no sound before M (the test hears nothing)"
    press m
    saved "mute 1" || fail "M was not saved"
    hover && silent || fail "sound after M"
    xdotool key --window "$window" Escape 2>/dev/null
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fail "Esc did not end the game"
    stop_game
fi
if start_game "$dir" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio"; then
    hover && silent || fail "sound after a restart muted"
    press m
    saved "mute 0" || fail "M again was not saved"
    hover && heard || fail "no sound after M again"
    stop_game
fi
[ ! -e "$dir/velmora.cfg" ] || fail "M wrote the progress file"
xvfb_stop

echo "== the window scale follows the screen; the player's own setting wins"
# Each case: the screen, the window's scale on it, the player's setting.
for case in "640x480 1" "2560x1440 3" "2560x1440 2 SDL12COMPAT_WINDOW_SCALING=2"; do
    set -- $case
    xvfb_start "$1x24"
    wanted="$((window_width * $2))x$((window_height * $2))"
    dir="$work/scale-$1-$wanted" && mkdir "$dir"
    shift 2
    if start_game "$dir" "$@"; then
        [ "${ww}x${wh}" = "$wanted" ] ||
            fail "on $(echo "$case" | cut -d' ' -f1) the window is ${ww}x${wh}"
        click_on PuzzleHit
        press space
        wait_for play
        click_cell 1 2 1
        click_on TooltipStrip 3
        wait_solved "$dir" 0 || fail "clicks at ${ww}x${wh} did not land on their cells"
        shot "$dir/play.png"
        stop_game
    fi
    xvfb_stop
done

[ "$failures" -eq 0 ] || exit 1
echo "keys and window: hint, next level, intro skip, mute and window scale as a player sees them"
