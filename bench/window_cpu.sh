#!/bin/sh
# CPU share of the real game in a real X window (Xvfb), idling in each scene: the title screen,
# the play screen after the level intro, the level panel open, each at window scale 1 and 2
# (SDL12COMPAT_WINDOW_SCALING). Reported per scene: percent of one core taken by the game's
# process (all its threads) and by the X server beside it, from the kernel's count of the
# nanoseconds each thread ran (the clock-tick count moves in steps of a twentieth of the figure).
# Several builds of the game run side by side, each in an X server of its own, and are measured
# over the same seconds, so the machine's drift from minute to minute is the same for each.
#   bench/window_cpu.sh build/velmora [other/build/velmora]
# VELMORA_BENCH_SECONDS sets how long each scene is measured (20 by default). Where each game
# runs sways its figure by a fifth, more than two builds differ by: VELMORA_BENCH_CPUS="5 6"
# keeps the first on CPU 5 and the second on CPU 6, and a second run with the list swapped
# shows what is the build and what the place.
set -eu
[ $# -ge 1 ] || { echo "usage: bench/window_cpu.sh VELMORA..." >&2; exit 2; }
seconds=${VELMORA_BENCH_SECONDS:-20}
work=$(mktemp -d)
servers=""
games=""
cleanup() {
    for pid in $games $servers; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# Nanoseconds a process and all its threads have run so far.
runtime() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%d\n", s }'; }
now() { date +%s.%N; }

# One X server a build: display of build N in $work/N/display, its pid in $work/N/xvfb.
n=0
for program in "$@"; do
    n=$((n + 1))
    mkdir "$work/$n"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/$n/display" >/dev/null 2>&1 &
    echo $! >"$work/$n/xvfb"
    servers="$servers $!"
done
for i in $(seq "$n"); do
    for _ in $(seq 100); do [ -s "$work/$i/display" ] && break; sleep 0.1; done
    [ -s "$work/$i/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
done
display() { echo ":$(head -n 1 "$work/$1/display")"; }

# Every build's window is sent the same pointer move and click, at a point of the 300 x 315
# picture in window pixels at this scale.
everywhere() { # everywhere ACTION X Y
    for i in $(seq "$n"); do
        # shellcheck disable=SC2046
        DISPLAY=$(display "$i") xdotool $1 --window "$(cat "$work/$i/window")" \
            $(($2 * scale)) $(($3 * scale)) ${4:-}
    done
}

# Measures every build and its server over the same seconds; prints a line a build.
measure() {
    scene=$1
    shift
    for i in $(seq "$n"); do
        echo "$(runtime "$(cat "$work/$i/game")") $(runtime "$(cat "$work/$i/xvfb")")" >"$work/$i/before"
    done
    t0=$(now)
    sleep "$seconds"
    t1=$(now)
    i=0
    for program in "$@"; do
        i=$((i + 1))
        after="$(runtime "$(cat "$work/$i/game")") $(runtime "$(cat "$work/$i/xvfb")")"
        echo "$(cat "$work/$i/before") $after" | awk -v t0="$t0" -v t1="$t1" \
            -v name="$program x$scale" -v scene="$scene" \
            '{ w = (t1 - t0) * 1e9; printf "%-44s %-8s %6.2f %6.2f\n", name, scene, 100 * ($3 - $1) / w, 100 * ($4 - $2) / w }'
    done
}

printf '%-44s %-8s %6s %6s\n' "build" "scene" "game%" "Xvfb%"
for scale in 1 2; do
    games=""
    i=0
    for program in "$@"; do
        i=$((i + 1))
        path=$(realpath "$program")
        pin=""
        if [ -n "${VELMORA_BENCH_CPUS:-}" ]; then
            pin="taskset -c $(echo "$VELMORA_BENCH_CPUS" | cut -d ' ' -f "$i")"
        fi
        # shellcheck disable=SC2086
        (cd "$work/$i" && DISPLAY=$(display "$i") SDL_AUDIODRIVER=dummy \
            SDL12COMPAT_WINDOW_SCALING=$scale exec $pin "$path" 2>/dev/null) &
        echo $! >"$work/$i/game"
        games="$games $!"
    done
    for i in $(seq "$n"); do
        window=""
        for _ in $(seq 300); do
            window=$(DISPLAY=$(display "$i") xdotool search --onlyvisible --name '^velmora$' \
                2>/dev/null | head -n 1)
            [ -n "$window" ] && break
            sleep 0.1
        done
        [ -n "$window" ] || { echo "no window from build $i" >&2; exit 1; }
        echo "$window" >"$work/$i/window"
    done
    everywhere mousemove 290 200
    sleep 2
    measure title "$@"
    everywhere mousemove 150 156 "click 1"
    sleep 3 # the intro takes 120 frames
    everywhere mousemove 290 200
    sleep 1
    measure play "$@"
    everywhere mousemove 220 20 "click 1"
    everywhere mousemove 290 300
    sleep 2
    measure panel "$@"
    for i in $(seq "$n"); do
        DISPLAY=$(display "$i") xdotool key --window "$(cat "$work/$i/window")" Escape
    done
    for pid in $games; do wait "$pid" || true; done
    games=""
done
