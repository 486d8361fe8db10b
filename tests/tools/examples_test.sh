#!/bin/sh
# Every example of the manual pages, and every command of the game or its tool in the README,
# run as written against the installed programs, does what its text says. Each needs a check
# below: an example without one fails.
#   examples_test.sh README MAN_DIR PROGRAM_DIR
set -u
readme="$1"
mandir="$2"
programs="$3"
. "$(dirname "$0")/checks.sh"
work=$(mktemp -d)
. "$(dirname "$0")/xvfb.sh"
trap 'xvfb_stop; rm -rf "$work"' EXIT
export PATH="$programs:$PATH" HOME="$work/home" SDL_AUDIODRIVER=dummy
unset XDG_DATA_HOME SDL12COMPAT_WINDOW_SCALING
mkdir "$HOME"
# The screen on which the manual page says the window opens at scale 2.
xvfb_start 1280x1024x24 || exit 1

# The commands of a manual page's EXAMPLES, as man shows them.
man_examples() {
    MANWIDTH=250 man -l "$1" 2>/dev/null | sed -n '/^EXAMPLES/,/^[A-Z]/p' |
        sed -n 's/^       \([^ ].*\)$/\1/p'
}
# The game started by an example from the home folder: its window's size, and Esc ends it.
in_window() { # example, expected size
    (cd "$HOME" && exec sh -c "$1") 2>"$work/game.err" &
    pid=$!
    if window=$(game_window); then
        check "$1: the window" "$2" "$(window_size "$window" "$2")"
        wait_screen "$window" drawn
        quit_game "$window" "$pid"
        check "$1: Esc ends the game: status" 0 $?
    else
        check "$1: opens its window" velmora "none: $(cat "$work/game.err")"
        kill "$pid"
    fi
}
code=904622734101462273416543829120 # a level of two cells: A, then B

run() { # one example, then its check
    example="$1"
    case "$example" in
        *velmora-levels*)
            out=$(sh -c "$example" 2>"$work/err")
            check "$example: status" 0 $?
            check "$example: nothing on standard error" "" "$(cat "$work/err")" ;;
    esac
    case "$example" in
        "velmora --data-folder")
            in_window "$example" 600x630
            [ -d "$HOME/.local/share/velmora" ] ||
                check "$example: makes ~/.local/share/velmora" made "$(ls -A "$HOME")" ;;
        "velmora $code") in_window "$example" 600x630 ;;
        "SDL12COMPAT_WINDOW_SCALING=1 velmora") in_window "$example" 300x315 ;;
        "velmora-levels decode $code") check "$example" "$(printf '2x1\nAB')" "$out" ;;
        "printf '2x1\\nAB\\n' | velmora-levels encode") check "$example" "$code" "$out" ;;
        "velmora-levels solve $code")
            case "$out" in
                "$code solvable path="*) ;;
                *) check "$example" "$code solvable path=..." "$out" ;;
            esac ;;
        "velmora-levels list --codes | velmora-levels rate")
            check "$example: a line a level" 101 "$(echo "$out" | grep -c ' difficulty=')"
            check "$example: the custom level last" "$(velmora-levels list --codes | tail -1)" \
                "$(echo "$out" | tail -1 | cut -d' ' -f1)" ;;
        "velmora-levels generate 6x5 --seed 3 --count 2")
            check "$example: two 6x5 candidates" 2 "$(echo "$out" | grep -c '^[0-9]\{30\} 6x5 ')" ;;
        "velmora-levels check")
            echo "$out" | grep -q "^difficulty by row:" ||
                check "$example: the difficulty of each row" "difficulty by row: ..." "$out" ;;
        *) check "an example with a check in examples_test.sh" "$example" none ;;
    esac
}

count=0
for source in "$mandir"/man1/velmora-levels.1* "$mandir"/man6/velmora.6* "$readme"; do
    case "$source" in
        "$readme") examples=$(sed -n 's/^    \(velmora.*\)$/\1/p' "$source") ;;
        *) examples=$(man_examples "$source") ;;
    esac
    [ -n "$examples" ] || check "examples in $source" some none
    while IFS= read -r example; do
        run "$example" </dev/null
        count=$((count + 1))
    done <<EXAMPLES
$examples
EXAMPLES
done

[ "$failures" -eq 0 ] || exit 1
echo "examples: all $count of the manual pages and the README do what they say"
