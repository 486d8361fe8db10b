#!/bin/sh
# Instructions per frame, counted by callgrind, through the costliest scenes of the game:
# logic and drawing ("step"), the median and the largest frame of each scene, and presenting,
# the mean over the scene's frames (a frame that came out like the one before is not handed on).
# Only the game's own thread is counted: the solver's workers (the hint's plan, the editor's
# verdict) run beside the frames, on threads of their own.
# Given several builds of velmora_frame_cost, it runs each and prints them side by side.
# VELMORA_BENCH_WINDOW=1 presents into a real window (an Xvfb of its own, the software renderer
# the game asks for) instead of the dummy driver, so the present column counts what a window costs.
#   bench/frame_cost.sh build/bench/velmora_frame_cost [other/build/bench/velmora_frame_cost]
set -eu
[ $# -ge 1 ] || { echo "usage: bench/frame_cost.sh VELMORA_FRAME_COST..." >&2; exit 2; }
work=$(mktemp -d)
xvfb=""
trap 'if [ -n "$xvfb" ]; then kill "$xvfb"; fi; rm -rf "$work"' EXIT
video=dummy
if [ "${VELMORA_BENCH_WINDOW:-0}" = 1 ]; then
    Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
    xvfb=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(head -n 1 "$work/display")" SDL_RENDER_DRIVER=software \
        SDL_FRAMEBUFFER_ACCELERATION=0
    video=x11
fi
n=0
for program in "$@"; do
    n=$((n + 1))
    mkdir "$work/$n"
    SDL_VIDEODRIVER=$video SDL_AUDIODRIVER=dummy valgrind --tool=callgrind \
        --callgrind-out-file="$work/$n/dump" --separate-threads=yes --dump-instr=no \
        --compress-strings=no \
        "$program" >"$work/$n/log" 2>&1 || { cat "$work/$n/log" >&2; exit 1; }
    # One dump a measured part of a frame: its trigger names the scene and the part. Thread 1
    # is the game's.
    for dump in "$work/$n"/dump.*-01; do
        awk '/^desc: Trigger: Client Request: / { sub(/^desc: Trigger: Client Request: /, ""); name = $0 }
             /^summary: / { print name "\t" $2 }' "$dump"
    done >"$work/$n/frames"
done
# Scenes in the order they ran (from the first program), then one column pair per program.
awk -F '\t' -v programs="$*" '
    FNR == 1 { file++ }
    {
        part = $1; sub(/.* /, "", part); scene = $1; sub(/ [^ ]*$/, "", scene)
        if (file == 1 && !(scene in seen)) { seen[scene] = 1; order[++scenes] = scene }
        key = file SUBSEP scene SUBSEP part
        values[key, ++count[key]] = $2
    }
    function median(key,   n, i, j, t, v) {
        n = count[key]; for (i = 1; i <= n; i++) v[i] = values[key, i] + 0
        for (i = 2; i <= n; i++) { t = v[i]; for (j = i - 1; j >= 1 && v[j] > t; j--) v[j + 1] = v[j]; v[j + 1] = t }
        return n ? v[int((n + 1) / 2)] : 0
    }
    function mean(key,   n, i, t) {
        n = count[key]; t = 0; for (i = 1; i <= n; i++) t += values[key, i]
        return n ? t / n : 0
    }
    function largest(key,   n, i, m) {
        n = count[key]; m = 0; for (i = 1; i <= n; i++) if (values[key, i] + 0 > m) m = values[key, i] + 0
        return m
    }
    END {
        split(programs, name, " ")
        for (f = 1; f <= file; f++) printf "%s: %s\n", f, name[f]
        printf "\n%-16s %6s", "scene", "frames"
        for (f = 1; f <= file; f++) printf " | %2d: step median      max  present mean", f
        printf "\n"
        for (s = 1; s <= scenes; s++) {
            printf "%-16s %6d", order[s], count[1, order[s], "step"]
            for (f = 1; f <= file; f++) {
                printf " | %15.3f M %8.3f M %11.3f M", median(f SUBSEP order[s] SUBSEP "step") / 1e6,
                    largest(f SUBSEP order[s] SUBSEP "step") / 1e6,
                    mean(f SUBSEP order[s] SUBSEP "present") / 1e6
                if (largest(f SUBSEP order[s] SUBSEP "step") > worst[f]) { worst[f] = largest(f SUBSEP order[s] SUBSEP "step"); where[f] = order[s] }
            }
            printf "\n"
        }
        for (f = 1; f <= file; f++) printf "%d: costliest frame of logic and drawing %.3f M instructions (%s)\n", f, worst[f] / 1e6, where[f]
    }' $(i=1; while [ $i -le $n ]; do printf '%s ' "$work/$i/frames"; i=$((i + 1)); done)
