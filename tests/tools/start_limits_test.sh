#!/bin/sh
# The real game under a file size limit of 16 KB, starting on a damaged progress file of
# 20 KB: copying it aside passes the limit, which must be a failed copy, not the end of the
# game. Then start-up on a FIFO, which must not block. Each start must reach its frames.
#   start_limits_test.sh VELMORA
set -u
game=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
runs_on() { # description, then the command to start the game with
    what=$1
    shift
    (cd "$dir" && exec "$@" "$game" >/dev/null 2>"$dir/stderr") &
    pid=$!
    sleep 3
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
        wait "$pid" 2>/dev/null
    else
        wait "$pid"
        echo "FAIL $what: the game ended with status $? within 3 s"
        cat "$dir/stderr"
        failures=$((failures + 1))
    fi
}
awk 'BEGIN { for (i = 0; i < 5000; i++) print "3 x" }' >"$dir/velmora.cfg"
runs_on "a file size limit" prlimit --fsize=16384
[ ! -e "$dir/velmora.cfg.damaged" ] || { echo "FAIL a cut copy was left"; failures=$((failures + 1)); }
rm -f "$dir/velmora.cfg"
mkfifo "$dir/velmora.cfg"
runs_on "a FIFO as the progress file" env
[ -p "$dir/velmora.cfg" ] || { echo "FAIL the FIFO was replaced"; failures=$((failures + 1)); }
# A game blocked opening the FIFO would still run; one that passed it by has said so.
grep -q "not a regular file" "$dir/stderr" ||
    { echo "FAIL no word of the FIFO on standard error"; failures=$((failures + 1)); }
[ "$failures" -eq 0 ] || exit 1
echo "start under limits: all checks passed"
