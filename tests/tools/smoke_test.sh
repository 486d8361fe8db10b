#!/bin/sh
# The real game in a real X window: it opens as "velmora" at scale 1, Esc ends it with
# status 0, and no progress file appears.
set -u
game="$1"
work=$(mktemp -d)
. "$(dirname "$0")/xvfb.sh"
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    xvfb_stop
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
xvfb_start || exit 1

cd "$work" && SDL_AUDIODRIVER=dummy "$game" 2>"$work/stderr.log" &
pid=$!
window=$(game_window) || fail "no window named velmora: $(cat "$work/stderr.log")"
geometry=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$geometry" = "$(at_scale 1)" ] || fail "window is $geometry, not $(at_scale 1)"
wait_screen "$window" drawn || fail "nothing drawn"
quit_game "$window" "$pid"
status=$?
pid=""
[ "$status" -ne 124 ] || fail "Esc did not end the game"
[ "$status" -eq 0 ] || fail "exit status $status: $(cat "$work/stderr.log")"
[ ! -e "$work/velmora.cfg" ] || fail "a progress file was written"
echo "smoke: window velmora $geometry, Esc exits 0, nothing saved"
