#!/bin/sh
# A platform test killed outright while its X server runs must take the server with it: the
# window tests start one Xvfb each, and a run cut short (a timeout, a Ctrl+C, kill -9) must
# not leave servers behind on the machine.
#   x_server_orphan_test.sh VELMORA_PLATFORM_TESTS
set -u
tests=$1
"$tests" --gtest_filter='RunAhead.*' >/dev/null 2>&1 &
pid=$!
server=""
for _ in $(seq 300); do # 30 s at most for the suite to start its server
    server=$(pgrep -P "$pid" -x Xvfb | head -n 1)
    [ -n "$server" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$server" ]; then
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    echo "FAIL: the window tests started no Xvfb"
    exit 1
fi
kill -9 "$pid"
wait "$pid" 2>/dev/null
# Gone, or a zombie its new parent has yet to reap: either way no longer serving.
alive() {
    state=$(awk '{print $3}' "/proc/$server/stat" 2>/dev/null)
    [ -n "$state" ] && [ "$state" != Z ]
}
for _ in $(seq 100); do # 10 s at most
    alive || { echo "x_server_orphan_test: the server ended with its test"; exit 0; }
    sleep 0.1
done
kill "$server" 2>/dev/null
echo "FAIL: Xvfb $server outlived its killed test"
exit 1
