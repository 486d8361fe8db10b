# Shared by the tests that run the real game: an X server of their own and the game's window.
# Sourced with $work set to the test's temporary directory, or window_test_begin called after
# sourcing to set it; exports DISPLAY.

# What every window test starts with: $work, a folder of its own (KEEP_WORK=DIR keeps the
# screenshots and files there for a look instead), no failures yet, and the game and the X
# server stopped and the folder removed on exit. fail MESSAGE counts a failure.
window_test_begin() {
    work=${KEEP_WORK:-$(mktemp -d)}
    failures=0
    xvfb=""
    pid=""
    trap window_test_end EXIT
}
window_test_end() { stop_game; xvfb_stop; [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"; }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
xvfb_start() { # [screen size, 640x480x24 unless given]
    # The server picks a free display itself and writes its number once it is ready.
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 "${1:-640x480x24}" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; return 1; }
    DISPLAY=":$(head -n 1 "$work/display")"
    export DISPLAY
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
}
xvfb_stop() {
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
    xvfb=""
}
# The game started in the background as $pid, ended: a game that never got its window may not
# be reading the events that end it, so after 3 s it is killed outright and a failed run cannot
# hang on it.
stop_game() {
    if [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; then
        for _ in $(seq 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    fi
    pid=""
}
# The id of the window named velmora, once it is there (30 s at most, for a loaded machine).
game_window() {
    for _ in $(seq 300); do
        window=$(xdotool search --name '^velmora$' 2>/dev/null | head -n 1)
        [ -n "$window" ] && { echo "$window"; return 0; }
        sleep 0.1
    done
    return 1
}
# launch_game DIR [VAR=VALUE...]: $game run in DIR with those variables and no sound, its
# standard error appended to DIR/stderr.log, as $pid; once its window shows (30 s at most),
# sets $window and the window's place and size, $wx $wy $ww $wh. Without a window it counts a
# failure, shows the log and returns 1.
launch_game() {
    dir="$1"
    shift
    (cd "$dir" && exec env SDL_AUDIODRIVER=dummy "$@" "$game" 2>>"$dir/stderr.log") &
    pid=$!
    window=""
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --name '^velmora$' 2>/dev/null | head -n 1)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { fail "no window"; cat "$dir/stderr.log"; return 1; }
    info=$(xwininfo -id "$window")
    wx=$(echo "$info" | awk '/Absolute upper-left X/ {print $4}')
    wy=$(echo "$info" | awk '/Absolute upper-left Y/ {print $4}')
    ww=$(echo "$info" | awk '/Width:/ {print $2}')
    wh=$(echo "$info" | awk '/Height:/ {print $2}')
}
# window_size WINDOW [WANTED]: the window's size, WxH; given the size it should have, once it
# has it (10 s at most: the library may scale a window after it is mapped).
window_size() {
    for _ in $(seq 100); do
        size=$(xwininfo -id "$1" 2>/dev/null | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
        { [ -z "${2:-}" ] || [ "$size" = "$2" ]; } && break
        sleep 0.1
    done
    echo "$size"
}
# The window's places by name, as tests/support/screen_places.txt lists them: place COMMAND
# ARGUMENTS prints what screen_places.py does ("place centre QuitButton" is "274 20").
places_py=$(cd "$(dirname "$0")" && pwd)/screen_places.py
place() { /usr/bin/python3 "$places_py" "$@"; }
# The window's width and height at scale 1, as two words: W H.
game_size=$(place window)
game_width=${game_size% *}
game_height=${game_size#* }
# at_scale N: the window's size at scale N, WxH.
at_scale() { echo "$((game_width * $1))x$((game_height * $1))"; }
# wait_screen WINDOW SCREEN: until the window shows SCREEN (drawn, menu, play, intro, panel,
# editor: see window_helper.py), 30 s at most on a busy machine.
window_helper=$(cd "$(dirname "$0")" && pwd)/window_helper.py
wait_screen() {
    # shellcheck disable=SC2046
    set -- "$1" "$2" $(xwininfo -id "$1" | awk -v width="$game_width" '
        /Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4}
        /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h, int(w / width)}')
    /usr/bin/python3 "$window_helper" wait "$DISPLAY" "$3" "$4" "$5" "$6" "$7" "$2" 30
}
# A left click at window pixel (x, y): the pointer moves there first, in a frame of its own.
click() {
    xdotool mousemove --window "$1" "$2" "$3"
    sleep 0.15
    xdotool click 1
    sleep 0.15
}
# click_place WINDOW NAME: a left click in the middle of the control NAME.
click_place() {
    # shellcheck disable=SC2046
    click "$1" $(place centre "$2")
}
# click_grid_cell WINDOW W H X Y: a left click in the middle of cell (X, Y) of a W x H grid.
click_grid_cell() {
    # shellcheck disable=SC2046
    click "$1" $(place grid-cell "$2" "$3" "$4" "$5")
}
# rest_pointer WINDOW: the pointer moved where it is over no control.
rest_pointer() {
    # shellcheck disable=SC2046
    xdotool mousemove --window "$1" $(place point Away)
}
# Esc, then the game's exit status (or 124 when it does not end within 5 s).
# The window goes too, before the next game starts: a busy server can show an ended game's
# window for a while, which game_window would find.
quit_game() { # window, pid
    xdotool key --window "$1" Escape
    for _ in $(seq 50); do kill -0 "$2" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$2" 2>/dev/null; then
        kill "$2"
        wait "$2"
        no_game_window
        return 124
    fi
    wait "$2"
    status=$?
    no_game_window
    return "$status"
}
# Until no window named velmora is left (5 s at most).
no_game_window() {
    for _ in $(seq 50); do
        [ -z "$(xdotool search --name '^velmora$' 2>/dev/null)" ] && return 0
        sleep 0.1
    done
}
