#!/bin/sh
# The game's command line through the real binary: --help and --version answer and exit 0
# without a window, a bad argument gets one line and status 2, and a level code opens the
# editor with that board. The board is read back through the game itself: Make level into
# code puts the board's code into the box, Save stores it in a custom slot, and the progress
# file then holds it. With --data-folder that file is in $XDG_DATA_HOME/velmora.
set -u
game="$1"
case "$game" in /*) ;; *) game="$PWD/$game" ;; esac
. "$(dirname "$0")/checks.sh"
work=$(mktemp -d)
. "$(dirname "$0")/xvfb.sh"
trap 'xvfb_stop; rm -rf "$work"' EXIT
xvfb_start || exit 1
export SDL_AUDIODRIVER=dummy

# With a display at hand a game that opened its window would not end: timeout tells.
for option in --help --version; do
    out=$(cd "$work" && timeout 10 "$game" "$option" 2>"$work/err")
    check "$option: status" 0 $?
    check "$option: nothing on standard error" "" "$(cat "$work/err")"
    case "$option" in
        --help) check "--help: usage" "usage: velmora [--data-folder] [CODE]" "$(echo "$out" | head -n 1)" ;;
        --version) check "--version" "velmora" "$(echo "$out" | cut -d' ' -f1)" ;;
    esac
done
[ -z "$(xdotool search --name '^velmora$' 2>/dev/null)" ] || check "no window" none "a window"

# Three interior rows: ABA, BBB, AAB; and one row of AB.
code=966092734101462273412724905770
other=904622734101462273416543829120
for arguments in --bogus 12345 "$code $other" "-" "$code$code" "--help --bogus" \
    "--data-folder --data-folder" "--help --version" "--version $code"; do
    # shellcheck disable=SC2086
    out=$(cd "$work" && timeout 10 "$game" $arguments 2>"$work/err")
    status=$?
    check "$arguments: status" 2 "$status"
    check "$arguments: nothing on standard output" "" "$out"
    check "$arguments: one line on standard error" 1 "$(wc -l <"$work/err")"
    case "$(cat "$work/err")" in
        "velmora: "*) ;;
        *) check "$arguments: message" "velmora: ..." "$(cat "$work/err")" ;;
    esac
done
[ ! -e "$work/velmora.cfg" ] || check "no progress file from a refused start" none "velmora.cfg"

# A data folder that cannot be made: one line, status 1, no window, nothing written.
: >"$work/blocker"
out=$(cd "$work" && XDG_DATA_HOME="$work/blocker" timeout 10 "$game" --data-folder 2>"$work/err")
check "--data-folder blocked by a file: status" 1 $?
check "--data-folder blocked: one line on standard error" 1 "$(wc -l <"$work/err")"
case "$(cat "$work/err")" in
    "velmora: cannot use the data folder "*) ;;
    *) check "--data-folder blocked: message" "velmora: cannot use the data folder ..." \
        "$(cat "$work/err")" ;;
esac

# Starts the game in $1 with the arguments after it, reads its board back through Make level
# into code and Save into custom slot 6, and ends it; the game's exit status.
save_board() {
    folder="$1"
    shift
    (cd "$folder" && exec "$game" "$@") 2>"$work/game.err" &
    pid=$!
    window=$(game_window) || {
        echo "FAIL: no window named velmora"
        cat "$work/game.err"
        kill "$pid"
        return 1
    }
    wait_screen "$window" editor
    click_place "$window" LevelToCodeArrow
    click_place "$window" SaveCodeButton # the panel opens on the custom page
    wait_screen "$window" panel
    click_place "$window" PanelLevel6 # custom slot 6
    wait_screen "$window" editor # the panel closes on the saved slot
    quit_game "$window" "$pid"
}

mkdir "$work/here" "$work/xdg"
save_board "$work/here" "$code"
check "a code: exit status" 0 $?
grep -qx "$code" "$work/here/velmora.cfg" 2>/dev/null ||
    check "a code opens the editor with that board" "$code in velmora.cfg" \
        "$(grep -Ex '[0-9]{30}' "$work/here/velmora.cfg" 2>/dev/null | tr '\n' ' ')"

XDG_DATA_HOME="$work/xdg" save_board "$work/here" --data-folder "$other"
check "--data-folder with a code: exit status" 0 $?
grep -qx "$other" "$work/xdg/velmora/velmora.cfg" 2>/dev/null ||
    check "--data-folder keeps progress in XDG_DATA_HOME/velmora" "$other there" \
        "$(ls "$work/xdg/velmora" 2>&1)"
if grep -qx "$other" "$work/here/velmora.cfg"; then
    check "--data-folder leaves the working directory alone" "no $other in it" "$other"
fi

[ "$failures" -eq 0 ] || exit 1
echo "command line: --help, --version, refusals, a code opens the editor with its board"
