#!/bin/sh
# The level tool as a designer uses it: the worked example both ways, and bad input refused
# with one line and exit status 2.
set -u
tool="$1"
. "$(dirname "$0")/checks.sh"

check "decode" "$(printf '2x1\nAB')" "$("$tool" decode 904622734101462273416543829120)"
check "encode" 904622734101462273416543829120 "$(printf '2x1\nAB\n' | "$tool" encode)"
file=$(mktemp)
printf '3x2\nABA\nBBB\n' >"$file"
code=$("$tool" encode "$file")
check "encode a file, decode it back" "$(cat "$file")" "$("$tool" decode "$code")"
rm -f "$file"
"$tool" --help | grep -q decode || check "help names the commands" yes no

input=''
refused "short code" decode 90462273410146227341654382912
refused "letters in a code" decode 90462273410146227341654382912x
refused "size nibble 0" decode 000000000000000000000000000000
refused "two codes" decode 904622734101462273416543829120 904622734101462273416543829120
refused "unknown command" frobnicate
input='9x1\nAAAAAAAAA\n'; refused "width 9" encode
input='0x1\n\n'; refused "width 0" encode
input='2x1\nABA\n'; refused "row too long" encode
input='2x2\nAB\n'; refused "row missing" encode
input='2x1\nAC\n'; refused "other letter" encode
input='2x1\nAB\nAB\n'; refused "extra row" encode
input='twoxone\nAB\n'; refused "size not a size" encode
input='2x1\0junk\nAB\n'; refused "a NUL after the size" encode
input='2x1\nA\0\n'; refused "a NUL in a row" encode
input='2x1\nAB\0\n'; refused "a NUL after a row" encode
input='2x1\nAB\n\0\n'; refused "a NUL line after the rows" encode
input=''; refused "empty input" encode
input='2x1\nAB\n'; refused "missing file" encode /nonexistent/level.txt

[ "$failures" -eq 0 ] || { echo "$failures failures"; exit 1; }
echo "level tool: all checks passed"
