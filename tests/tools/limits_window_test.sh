#!/bin/sh
# The real game in a real X window with no thread to spare or little memory, played like a
# player. Each run must keep going, complete level 1, save it in the progress file and end on
# Esc with status 0:
#   - no thread can start (a thread limit of 1, as an unprivileged user when run as root, since
#     the limit does not bind root): H on level 1 still shows a hint, worked out in the frames,
#     and the editor opened with a code shows the same verdict as with threads; standard error
#     says once for each which had no thread;
#   - a 64 MB address space: the game plays and saves, with or without a solver; not under the
#     sanitizers, whose shadow memory alone takes terabytes of address space.
#   limits_window_test.sh VELMORA SANITIZED(0|1)
set -u
here=$(cd "$(dirname "$0")" && pwd)
sanitized=$2
python=/usr/bin/python3
. "$here/xvfb.sh"
window_test_begin
# A copy the unprivileged user can run, wherever the build is.
chmod 755 "$work"
cp "$1" "$work/velmora"
game="$work/velmora"
fail() { echo "FAIL $run: $*"; failures=$((failures + 1)); }
xvfb_start || exit 1

if [ "$(id -u)" -eq 0 ]; then
    unprivileged="setpriv --reuid=65534 --regid=65534 --clear-groups"
    $unprivileged true || { echo "FAIL: cannot run as an unprivileged user"; exit 1; }
else
    unprivileged=""
fi
no_threads="$unprivileged prlimit --nproc=1 --"
little_memory="prlimit --as=$((64 << 20)) --"

# start CASE COMMAND... [ARGUMENT]: the game in a folder of its own, under COMMAND; sets dir,
# pid, window and the window's place.
start() {
    run=$1
    shift
    dir="$work/$run"
    mkdir "$dir"
    chmod 777 "$dir"
    (cd "$dir" && exec env SDL_AUDIODRIVER=dummy "$@" 2>"$dir/stderr.log") &
    pid=$!
    window=$(game_window) || { fail "no window"; cat "$dir/stderr.log"; stop_game; return 1; }
    left=$(xwininfo -id "$window" | awk '/Absolute upper-left X:/ {print $4}')
    top=$(xwininfo -id "$window" | awk '/Absolute upper-left Y:/ {print $4}')
    wait_screen "$window" drawn || { fail "nothing drawn"; stop_game; return 1; }
}
# A key held for a few frames, as a player presses it.
press() { xdotool keydown --window "$window" "$1"; sleep 0.15; xdotool keyup --window "$window" "$1"; sleep 0.3; }
shot() { "$python" "$here/window_check.py" shot "$left" "$top" "$dir/$1.png"; }
solved() { "$python" "$here/window_helper.py" level "$dir/velmora.cfg" 0 0 2>/dev/null; }
# Esc, and the exit status must be 0.
finish() {
    quit_game "$window" "$pid"
    status=$?
    pid=""
    [ "$status" -eq 0 ] || { fail "exit status $status"; cat "$dir/stderr.log"; }
}
# Level 1, a 3 x 1 board: the intro skipped, H pressed if asked for (its cells must change
# when hint is "shown"), then the middle cell flipped; it must be saved as solved.
play_level_one() { # hint: shown or any
    click_place "$window" PuzzleHit
    press space
    wait_screen "$window" play || fail "no play screen"
    shot before
    press h
    if [ "$1" = shown ]; then
        # shellcheck disable=SC2046,SC2086
        "$python" "$window_helper" wait-cells "$DISPLAY" "$left" "$top" $game_size 1 \
            "$dir/before.png" $(place board 1) 0 30 "$dir/hint.png" >/dev/null ||
            fail "H showed no hint"
    fi
    # shellcheck disable=SC2046
    click "$window" $(place cell 1 2 1)
    xdotool click 3
    for _ in $(seq 300); do [ "$(solved)" = 3 ] && break; sleep 0.1; done
    [ "$(solved)" = 3 ] || fail "level 1 was not saved as solved"
}
# Says COUNT times on standard error that WHAT had no thread.
said_no_thread() { # count, what
    said=$(grep -c "^velmora: no thread for $2 (" "$dir/stderr.log")
    [ "$said" -eq "$1" ] || { fail "said $said times that $2 had no thread"; cat "$dir/stderr.log"; }
}

# A level of 4 x 4 whose rating takes a few milliseconds.
code=504622734101462273416900685810
# editor_line SECONDS [REFERENCE]: the text line once the verdict has settled, or shows the
# text of REFERENCE, within SECONDS.
editor_line() {
    rest_pointer "$window" # over no control: the line shows the verdict
    seconds=$1
    shift
    # shellcheck disable=SC2086
    "$python" "$window_helper" wait-line "$DISPLAY" "$left" "$top" $game_size 1 "$seconds" \
        "$dir/line.png" "$@" 2>"$dir/line.why"
}
# In little memory the solver may not fit: the game then says so and offers no verdict.
verdict_or_word() {
    for _ in $(seq 30); do
        grep -q "^velmora: no memory for the solver of the editor's verdict" "$dir/stderr.log" &&
            return 0
        editor_line 1 && return 0
    done
    return 1
}

echo "== no thread can start"
if start threads $no_threads "$game"; then
    play_level_one shown
    finish
    said_no_thread 1 hints
    said_no_thread 0 "the editor's verdict"
fi
if start verdict-threads env "$game" "$code"; then
    editor_line 30 || fail "no verdict: $(cat "$dir/line.why")"
    reference="$dir/line.png"
    finish
fi
if start verdict-no-threads $no_threads "$game" "$code"; then
    editor_line 30 "$reference" || fail "the verdict differs from the one worked out on a thread"
    finish
    said_no_thread 1 "the editor's verdict"
fi

echo "== a 64 MB address space"
if [ "$sanitized" = 1 ]; then
    echo "skipped: the sanitizers' shadow memory does not fit in 64 MB of address space"
else
    if start memory $little_memory "$game"; then
        play_level_one any
        finish
    fi
    if start verdict-memory $little_memory "$game" "$code"; then
        verdict_or_word || fail "neither a verdict nor word that the solver did not fit"
        finish
    fi
fi

[ "$failures" -eq 0 ] || exit 1
echo "limits: with no thread to spare (and in 64 MB unless sanitized) the game plays and saves"
