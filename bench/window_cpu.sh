#!/bin/sh
# CPU share of the real game in a real X window (Xvfb), idling in each scene: the title screen,
# the play screen after the level intro, the level panel open, each at window scale 1 and 2
# (SDL12COMPAT_WINDOW_SCALING). Reported per scene: percent of one core taken by the game's
# process (all its threads) and by the X server beside it. Several builds of the game are run
# one after the other in the same server, so their figures compare.
#   bench/window_cpu.sh build/velmora [other/build/velmora]
# VELMORA_BENCH_SECONDS sets how long each scene is measured (20 by default).
set -eu
[ $# -ge 1 ] || { echo "usage: bench/window_cpu.sh VELMORA..." >&2; exit 2; }
seconds=${VELMORA_BENCH_SECONDS:-20}
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
game=""
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
ticks=$(getconf CLK_TCK)

# Processor time of a process and all its threads so far, in clock ticks.
cputicks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
now() { date +%s.%N; }

# Measures the game and the server for the set time; prints "game% server%".
measure() {
    g0=$(cputicks "$game"); x0=$(cputicks "$xvfb"); t0=$(now)
    sleep "$seconds"
    g1=$(cputicks "$game"); x1=$(cputicks "$xvfb"); t1=$(now)
    awk -v g="$((g1 - g0))" -v x="$((x1 - x0))" -v t0="$t0" -v t1="$t1" -v hz="$ticks" \
        'BEGIN { w = (t1 - t0) * hz; printf "%6.2f %6.2f\n", 100 * g / w, 100 * x / w }'
}

printf '%-44s %-8s %6s %6s\n' "build" "scene" "game%" "Xvfb%"
for program in "$@"; do
    for scale in 1 2; do
        (cd "$work" && SDL_AUDIODRIVER=dummy SDL12COMPAT_WINDOW_SCALING=$scale \
            exec "$program" 2>/dev/null) &
        game=$!
        window=""
        for _ in $(seq 300); do
            window=$(xdotool search --onlyvisible --name '^velmora$' 2>/dev/null | head -n 1)
            [ -n "$window" ] && break
            sleep 0.1
        done
        [ -n "$window" ] || { echo "no window from $program" >&2; exit 1; }
        # Points of the 300 x 315 picture, in window pixels at this scale.
        at() { echo "$(($1 * scale)) $(($2 * scale))"; }
        # shellcheck disable=SC2046
        xdotool mousemove --window "$window" $(at 290 200)
        sleep 2
        printf '%-44s %-8s %s\n' "$program x$scale" title "$(measure)"
        # shellcheck disable=SC2046
        xdotool mousemove --window "$window" $(at 150 156) click 1
        sleep 3 # the intro takes 120 frames
        # shellcheck disable=SC2046
        xdotool mousemove --window "$window" $(at 290 200)
        sleep 1
        printf '%-44s %-8s %s\n' "$program x$scale" play "$(measure)"
        # shellcheck disable=SC2046
        xdotool mousemove --window "$window" $(at 220 20) click 1
        # shellcheck disable=SC2046
        xdotool mousemove --window "$window" $(at 290 300)
        sleep 2
        printf '%-44s %-8s %s\n' "$program x$scale" panel "$(measure)"
        xdotool key --window "$window" Escape
        wait "$game" || true
        game=""
    done
done
