#!/bin/sh
# CPU share of the real game in a real X window (Xvfb), idling in each scene (the title screen,
# the play screen after the level intro, the level panel open, the editor) at each window scale
# from 1 to 5 (SDL12COMPAT_WINDOW_SCALING), held to a floor measured over the same seconds: a
# program built here (bench/window_floor.cpp) that wakes every 16 ms and puts a shared-memory image
# of the window's size 31 times a second, all a window showing 31 pictures a second must do.
#
# Per scene and build: percent of one core taken by the game's process (all its threads) and by
# its X server, its wake-ups a second (the kernel's count of context switches, all threads),
# the floor's process and server beside it, and the game's cost as a ratio to the floor's:
# the process alone, and the process with its server. CPU is the kernel's count of nanoseconds
# each thread ran, summed as fractions (never as 32-bit integers, which stop at 2.1 s); a reading
# that did not move, or a process that ended, fails the bench.
#
# Every build runs in an X server of its own, side by side with the floor in another, and all
# are measured over the same seconds, so the machine's drift from minute to minute is the same
# for each; each figure is the median of VELMORA_BENCH_ROUNDS rounds (3) of
# VELMORA_BENCH_SECONDS (20) seconds.
#   bench/window_cpu.sh build/velmora [other/build/velmora ...]
# VELMORA_BENCH_SCALES picks the scales ("1 2 3 4 5"), VELMORA_BENCH_SCENES the scenes
# ("title play panel editor"). Where each game runs sways its figure; VELMORA_BENCH_CPUS="5 6 7"
# keeps the first build on CPU 5, the second on 6, ..., and the floor on the CPU after the last.
set -eu
[ $# -ge 1 ] || { echo "usage: bench/window_cpu.sh VELMORA..." >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
# The window's places by name (tests/support/screen_places.txt).
place() { /usr/bin/python3 "$here/../tests/tools/screen_places.py" "$@"; }
game_width=$(place window | cut -d ' ' -f 1)
seconds=${VELMORA_BENCH_SECONDS:-20}
rounds=${VELMORA_BENCH_ROUNDS:-3}
scales=${VELMORA_BENCH_SCALES:-1 2 3 4 5}
scenes=${VELMORA_BENCH_SCENES:-title play panel editor}
work=$(mktemp -d)
servers=""
games=""
cleanup() {
    for pid in $games $servers; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "window_cpu: $*" >&2
    exit 1
}

c++ -O2 -o "$work/window_floor" "$here/window_floor.cpp" -lxcb -lxcb-shm ||
    fail "the floor program did not build"

# Nanoseconds a process and all its threads have run so far, and their context switches (each
# a wake-up or a preemption); empty when the process is gone.
runtime() {
    [ -d /proc/"$1" ] || return 0
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'
}
switches() {
    [ -d /proc/"$1" ] || return 0
    cat /proc/"$1"/task/*/status 2>/dev/null |
        awk '/^(voluntary|nonvoluntary)_ctxt_switches/ { s += $2 } END { printf "%.0f\n", s }'
}
now() { date +%s.%N; }

# Slot 0 is the floor, slots 1..n the builds: each an X server of its own, its display in
# $work/N/display, its pid in $work/N/xvfb. The screen holds a window of scale 5.
n=$#
for i in $(seq 0 "$n"); do
    mkdir "$work/$i"
    Xvfb -displayfd 3 -screen 0 1600x1700x24 -nolisten tcp 3>"$work/$i/display" >/dev/null 2>&1 &
    echo $! >"$work/$i/xvfb"
    servers="$servers $!"
done
for i in $(seq 0 "$n"); do
    for _ in $(seq 100); do [ -s "$work/$i/display" ] && break; sleep 0.1; done
    [ -s "$work/$i/display" ] || fail "Xvfb did not start"
done
display() { echo ":$(head -n 1 "$work/$1/display")"; }
pin() { # pin SLOT: the taskset prefix for that slot, if CPUs were given
    [ -n "${VELMORA_BENCH_CPUS:-}" ] || return 0
    slot=$1
    [ "$slot" -eq 0 ] && slot=$((n + 1))
    echo "taskset -c $(echo "$VELMORA_BENCH_CPUS" | cut -d ' ' -f "$slot")"
}

# Every build's window is sent the same pointer move and click, at a point of the game's
# picture at scale 1 in window pixels at this scale.
everywhere() { # everywhere ACTION X Y [click 1]
    for i in $(seq "$n"); do
        # shellcheck disable=SC2046,SC2086
        DISPLAY=$(display "$i") xdotool $1 --window "$(cat "$work/$i/window")" \
            $(($2 * scale)) $(($3 * scale)) ${4:-}
    done
}

# One reading of every slot: "game-ns server-ns game-switches" into $work/N/$1.
readAll() {
    for i in $(seq 0 "$n"); do
        pid=$(cat "$work/$i/game")
        echo "$(runtime "$pid") $(runtime "$(cat "$work/$i/xvfb")") $(switches "$pid")" \
            >"$work/$i/$1"
    done
}

# Measures every slot over the same seconds, rounds times; each round appends a line
# "game% server% wakeups/s" to $work/N/rounds, and the median of each column is printed.
measure() {
    scene=$1
    for i in $(seq 0 "$n"); do : >"$work/$i/rounds"; done
    for _ in $(seq "$rounds"); do
        readAll before
        t0=$(now)
        sleep "$seconds"
        t1=$(now)
        readAll after
        for i in $(seq 0 "$n"); do
            # shellcheck disable=SC2046
            set -- $(cat "$work/$i/before") $(cat "$work/$i/after")
            [ $# -eq 6 ] || fail "slot $i ($scene, x$scale): a process ended"
            echo "$@" | awk -v t0="$t0" -v t1="$t1" '{
                if ($4 <= $1 || $5 <= $2 || $6 <= $3) exit 1
                w = (t1 - t0) * 1e9
                printf "%.4f %.4f %.2f\n", 100 * ($4 - $1) / w, 100 * ($5 - $2) / w, ($6 - $3) * 1e9 / w
            }' >>"$work/$i/rounds" ||
                fail "slot $i ($scene, x$scale): a CPU reading did not move over $seconds s"
        done
    done
    median() { sort -n | awk '{ v[NR] = $1 } END { printf "%s", v[int((NR + 1) / 2)] }'; }
    for i in $(seq 0 "$n"); do
        for column in 1 2 3; do
            awk -v c="$column" '{ print $c }' "$work/$i/rounds" | median
            echo
        done | paste -s -d ' ' >"$work/$i/median"
    done
    # shellcheck disable=SC2046
    set -- $(cat "$work/0/median")
    floor=$1 floorServer=$2
    i=0
    for program in $programs; do
        i=$((i + 1))
        # shellcheck disable=SC2046
        set -- $(cat "$work/$i/median")
        awk -v name="$program" -v scale="x$scale" -v scene="$scene" -v g="$1" -v x="$2" -v w="$3" \
            -v f="$floor" -v fx="$floorServer" 'BEGIN {
                printf "%-36s %-3s %-7s %7.3f %7.3f %7.1f %7.3f %7.3f %6.2f %6.2f\n",
                    name, scale, scene, g, x, w, f, fx, g / f, (g + x) / (f + fx)
            }'
    done
}

programs="$*"
printf '%-36s %-3s %-7s %7s %7s %7s %7s %7s %6s %6s\n' "build" "" "scene" "game%" "Xvfb%" \
    "wake/s" "floor%" "fXvfb%" "ratio" "+X"
for scale in $scales; do
    games=""
    # shellcheck disable=SC2046
    (DISPLAY=$(display 0) exec $(pin 0) "$work/window_floor" "$scale") &
    echo $! >"$work/0/game"
    games="$!"
    i=0
    for program in $programs; do
        i=$((i + 1))
        path=$(realpath "$program")
        # shellcheck disable=SC2046
        (cd "$work/$i" && DISPLAY=$(display "$i") SDL_AUDIODRIVER=dummy \
            SDL12COMPAT_WINDOW_SCALING=$scale exec $(pin "$i") "$path" 2>/dev/null) &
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
        [ -n "$window" ] || fail "no window from build $i"
        width=$(DISPLAY=$(display "$i") xdotool getwindowgeometry "$window" |
            awk '/Geometry/ { split($2, s, "x"); print s[1] }')
        [ "$width" = $((game_width * scale)) ] || fail "build $i opened a window $width wide at x$scale"
        echo "$window" >"$work/$i/window"
    done
    # The scenes in order, each reached from the one before.
    for scene in title play panel editor; do
        # shellcheck disable=SC2046
        case $scene in
        title)
            everywhere mousemove $(place point Away)
            sleep 2
            ;;
        play)
            everywhere mousemove $(place centre PuzzleHit) "click 1"
            sleep 3 # the intro takes 120 frames
            everywhere mousemove $(place point Away)
            sleep 1
            ;;
        panel)
            everywhere mousemove $(place centre LevelsButton) "click 1"
            everywhere mousemove $(place point Away)
            sleep 2
            ;;
        editor) # the panel closed, Quit to the title, then Design
            everywhere mousemove $(place centre PanelClose) "click 1"
            sleep 1
            everywhere mousemove $(place centre QuitButton) "click 1"
            sleep 1
            everywhere mousemove $(place centre DesignHit) "click 1"
            everywhere mousemove $(place point Away)
            sleep 2
            ;;
        esac
        case " $scenes " in *" $scene "*) measure "$scene" ;; esac
    done
    for pid in $games; do kill "$pid" 2>/dev/null || true; done
    for pid in $games; do wait "$pid" 2>/dev/null || true; done
    games=""
done
