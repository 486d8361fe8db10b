#!/bin/bash
# The level tool in a pipeline: solve and rate take hundreds of codes, read them from standard
# input (given none or '-'), answer one line per code in order, and write each line as soon as
# its level is done.
set -u
tool="$1"
. "$(dirname "$0")/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

code() { # a level drawn as rows, e.g. code 3x1 ABA
    size="$1"
    shift
    printf '%s\n' "$size" "$@" | "$tool" encode
}

check "version" "velmora-levels" "$("$tool" --version | cut -d' ' -f1)"

# Ten levels of several sizes, two of them unsolvable, each answered alone first.
kinds=(
    "$(code 1x1 A)" "$(code 3x1 ABA)" "$(code 4x1 ABAB)" "$(code 8x2 BABAABAB AABABABB)"
    "$(code 2x2 AB BA)" "$(code 3x3 ABA BBB AAB)" "$(code 4x3 AABB ABAB BBAA)"
    "$(code 5x2 AAAAA BBBBB)" "$(code 2x3 AB AB BA)" "$(code 6x1 ABBABA)"
)
for c in "${kinds[@]}"; do
    "$tool" solve "$c" >>"$work/alone.solve"
    "$tool" rate "$c" >>"$work/alone.rate"
done
grep -q unsolvable "$work/alone.solve" || check "the set holds an unsolvable level" yes no
grep -q " solvable" "$work/alone.solve" || check "the set holds a solvable level" yes no

# 300 codes: the ten, each time in another order, so a line out of place shows.
codes=()
: >"$work/expected.solve"
: >"$work/expected.rate"
for round in $(seq 0 29); do
    for i in $(seq 0 9); do
        k=$(((i * 3 + round) % 10))
        codes+=("${kinds[$k]}")
        sed -n "$((k + 1))p" "$work/alone.solve" >>"$work/expected.solve"
        sed -n "$((k + 1))p" "$work/alone.rate" >>"$work/expected.rate"
    done
done
check "300 codes" 300 "${#codes[@]}"
printf '%s\n' "${codes[@]}" >"$work/codes"

"$tool" solve "${codes[@]}" >"$work/args.solve"
check "solve 300 codes as arguments: status" 0 $?
cmp -s "$work/expected.solve" "$work/args.solve" ||
    check "solve 300 codes as arguments" "$(head -c 300 "$work/expected.solve")" \
        "$(head -c 300 "$work/args.solve")"
"$tool" solve <"$work/codes" >"$work/stdin.solve"
check "solve 300 codes from standard input: status" 0 $?
cmp -s "$work/expected.solve" "$work/stdin.solve" ||
    check "solve from standard input" "$(wc -l <"$work/expected.solve") lines" \
        "$(wc -l <"$work/stdin.solve") lines"
"$tool" rate - <"$work/codes" >"$work/stdin.rate"
check "rate - from standard input: status" 0 $?
cmp -s "$work/expected.rate" "$work/stdin.rate" ||
    check "rate - from standard input" "$(wc -l <"$work/expected.rate") lines" \
        "$(wc -l <"$work/stdin.rate") lines"

# '-' stands for standard input where it is given; blank lines, spaces around a code and
# Windows line ends are no codes and no part of one.
first="${kinds[1]}"
last="${kinds[2]}"
expected=$(printf '%s\n' "$("$tool" solve "$first")" "$(sed -n 1p "$work/alone.solve")" \
    "$(sed -n 6p "$work/alone.solve")" "$("$tool" solve "$last")")
actual=$(printf '\n %s\t\r\n\n%s\r\n' "${kinds[0]}" "${kinds[5]}" | "$tool" solve "$first" - "$last")
check "codes around -, with the input's lines in between" "$expected" "$actual"

# A bad line ends the run with one message naming it, after the lines of the codes before it.
printf '%s\n%s\n12345\n%s\n' "${kinds[0]}" "${kinds[1]}" "${kinds[2]}" >"$work/bad"
"$tool" solve <"$work/bad" >"$work/bad.out" 2>"$work/bad.err"
check "a bad line: status" 2 $?
check "a bad line: the lines before it" "$(sed -n 1,2p "$work/alone.solve")" "$(cat "$work/bad.out")"
check "a bad line: its message" \
    "velmora-levels: line 3 of standard input: a level code is exactly 30 digits" \
    "$(cat "$work/bad.err")"
# A byte that cannot be part of a code makes its line bad wherever it stands, a NUL too: at
# the start (no blank line), after a whole code or after its first digits. In each case @ is
# a NUL, ^ the byte 1 and ~ the byte 255.
for bad in '@' '@CODE' 'CODE@junk' 'CODE@' ' CODE @' '9046@22734' 'CODE^' '~CODE'; do
    printf '%s\n%s\n%s\n' "${kinds[0]}" "$bad" "${kinds[2]}" | sed "s/CODE/${kinds[1]}/" |
        tr '@^~' '\000\001\377' | "$tool" solve - >"$work/nul.out" 2>"$work/nul.err"
    check "a line $bad: status" 2 $?
    check "a line $bad: the code before it" "$(sed -n 1p "$work/alone.solve")" "$(cat "$work/nul.out")"
    check "a line $bad: its message" \
        "velmora-levels: line 2 of standard input: a level code is exactly 30 digits" \
        "$(cat "$work/nul.err")"
done
printf '%s\n' "$(printf '1%.0s' $(seq 200))" | "$tool" rate >/dev/null 2>"$work/long.err"
check "an overlong line: status" 2 $?
check "an overlong line: one line" 1 "$(wc -l <"$work/long.err")"
# Codes on the command line are checked before anything is printed, stdin or not.
input="${kinds[0]}\n"
refused "a bad argument after -" solve - 12345
check "a bad argument prints no line" "" "$(printf '%b' "$input" | "$tool" solve - 12345 2>/dev/null)"
refused "a bad argument among good ones" rate "${kinds[0]}" "${kinds[1]}x"
check "an empty input answers nothing" "" "$("$tool" solve </dev/null)"

# Each line is written as soon as its level is done: a reader gets the answer to the first
# code while the writer still holds the input open.
mkfifo "$work/in" "$work/out"
"$tool" solve <"$work/in" >"$work/out" &
solver=$!
exec 3>"$work/in" 4<"$work/out"
printf '%s\n' "${kinds[1]}" >&3
if read -r -t 10 line <&4; then
    check "the first answer before the input ends" "$(sed -n 2p "$work/alone.solve")" "$line"
else
    check "the first answer before the input ends" "a line" "nothing within 10 s"
fi
printf '%s\n' "${kinds[3]}" >&3
read -r -t 10 line <&4
check "the second answer" "$(sed -n 4p "$work/alone.solve")" "$line"
exec 3>&-
wait "$solver"
check "the writer closed the input: status" 0 $?
exec 4<&-

[ "$failures" -eq 0 ] || exit 1
echo "level pipeline: 300 codes as arguments and from standard input, in order, line by line"
