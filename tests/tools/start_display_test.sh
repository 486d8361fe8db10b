#!/bin/sh
# The real game starting without a window to open, and with a window scale of the player's:
#   - no DISPLAY (or an empty one): a line saying so and status 1 within a second, whatever
#     video driver the library would fall back to; a driver the player names is still used;
#   - a DISPLAY where no server answers: a line naming it and status 1, promptly;
#   - SDL12COMPAT_WINDOW_SCALING that is not a whole number from 1 to the largest scale the
#     screen holds: one line, and the window at the automatic scale.
#   start_display_test.sh VELMORA
set -u
game=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
. "$(dirname "$0")/checks.sh"
. "$(dirname "$0")/xvfb.sh"
work=$(mktemp -d)
pid=""
xvfb=""
trap 'stop_game; [ -n "$xvfb" ] && kill "$xvfb"; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# ends_at_once NAME LIMIT_MS MESSAGE [VAR=VALUE...]: the game, started with the environment
# changed so, must end with status 1 within LIMIT_MS and say MESSAGE in one line.
ends_at_once() {
    name=$1 limit=$2 message=$3
    shift 3
    start=$(now_ms)
    (cd "$work" && exec env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY "$@" timeout 10 "$game" \
        >/dev/null 2>"$work/err")
    status=$?
    took=$(($(now_ms) - start))
    check "$name: exit status" 1 "$status"
    [ "$took" -le "$limit" ] || check "$name: ends within $limit ms" "<= $limit" "$took ms"
    check "$name: one line on standard error" 1 "$(wc -l <"$work/err")"
    grep -q "^velmora: $message" "$work/err" ||
        check "$name: message" "velmora: $message..." "$(cat "$work/err")"
    echo "$name: status $status after $took ms: $(cat "$work/err")"
}
ends_at_once "DISPLAY unset" 1000 "no display" -u DISPLAY
ends_at_once "DISPLAY empty" 1000 "no display" DISPLAY=
ends_at_once "DISPLAY unset, SDL_VIDEODRIVER empty" 1000 "no display" -u DISPLAY SDL_VIDEODRIVER=

# A driver the player names is used: the game runs on, windowless, until it is ended.
(cd "$work" && exec env -u DISPLAY SDL_VIDEODRIVER=dummy timeout 3 "$game" 2>"$work/err")
check "no DISPLAY, SDL_VIDEODRIVER=dummy: runs until ended" 124 $?
check "no DISPLAY, SDL_VIDEODRIVER=dummy: nothing on standard error" "" "$(cat "$work/err")"

# A display number with no server: none listens on it, none holds its lock.
n=700
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
ends_at_once "DISPLAY :$n with no server" 1500 "cannot open the display ':$n'" DISPLAY=":$n"
ends_at_once "DISPLAY on an unknown host" 1500 "cannot open the display 'nohost.invalid:0'" \
    DISPLAY=nohost.invalid:0

# On a 1920 x 1080 screen the automatic scale is 2 (600 x 630) and the largest that fits is 3.
xvfb_start 1920x1080x24 || exit 1

# opens_at SCALING SIZE LINES: the game with that scale (UNSET: none) has a SIZE window and
# LINES lines on standard error, the one of a refusal naming the variable.
opens_at() {
    if [ "$1" = UNSET ]; then
        (cd "$work" && exec env -u SDL12COMPAT_WINDOW_SCALING "$game" 2>"$work/err") &
    else
        (cd "$work" && exec env SDL12COMPAT_WINDOW_SCALING="$1" "$game" 2>"$work/err") &
    fi
    pid=$!
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name '^velmora$' 2>/dev/null | head -n 1)
        [ -n "$window" ] || ! kill -0 "$pid" 2>/dev/null && break
        sleep 0.1
    done
    size="no window"
    if [ -n "$window" ]; then
        size=$(window_size "$window" "$2")
    fi
    stop_game
    check "scale '$1': window" "$2" "$size"
    check "scale '$1': lines on standard error" "$3" "$(wc -l <"$work/err")"
    if [ "$3" -eq 1 ] && ! grep -q "^velmora: SDL12COMPAT_WINDOW_SCALING" "$work/err"; then
        check "scale '$1': message" "velmora: SDL12COMPAT_WINDOW_SCALING ..." "$(cat "$work/err")"
    fi
    echo "scale '$1': $size: $(cat "$work/err")"
}
opens_at UNSET "$(at_scale 2)" 0
opens_at "" "$(at_scale 2)" 0
opens_at 1 "$(at_scale 1)" 0
opens_at 3 "$(at_scale 3)" 0
opens_at 03 "$(at_scale 3)" 0
for bad in 99999999999999999999 1000 4 0 00 -1 2.5 " 3" "3 " 3x +3 x; do
    opens_at "$bad" "$(at_scale 2)" 1
done

[ "$failures" -eq 0 ] || exit 1
echo "start without a display, and at a scale the screen cannot hold: all checks passed"
