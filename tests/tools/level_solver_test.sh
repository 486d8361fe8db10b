#!/bin/sh
# The level tool's solver commands as a designer uses them: solve, rate, list, check and
# generate on known levels, a broken list refused by check, and bad input refused with one line
# and exit status 2. The solver's memory is taken by the commands that solve only.
#   level_solver_test.sh TOOL SANITIZED(0|1)
set -u
tool="$1"
sanitized="${2:-0}"
. "$(dirname "$0")/checks.sh"
code() { # a level drawn as rows, e.g. code 3x1 ABA
    size="$1"
    shift
    printf '%s\n' "$size" "$@" | "$tool" encode
}

single=$(code 1x1 A)
middle=$(code 3x1 ABA)
apart=$(code 4x1 ABAB)
# Every row choice of this one needs a frame cell twice.
stuck=$(code 8x2 BABAABAB AABABABB)

check "one animal" "$single solvable path=1,1" "$("$tool" solve "$single")"
check "the odd one out" "$middle solvable path=2,1" "$("$tool" solve "$middle")"
check "a level that cannot be won" "$stuck unsolvable" "$("$tool" solve "$stuck")"
check "one line per code, in order" \
    "$(printf '%s\n' "$single solvable path=1,1" "$stuck unsolvable")" \
    "$("$tool" solve "$single" "$stuck")"
# Round the frame: one kind's two cells joined over three frame cells, above or below.
path=$("$tool" solve "$apart" | sed "s/^$apart solvable path=//")
echo "$path" | awk -F';' '
    function cell(i, xy) { split($i, xy, ","); x[i] = xy[1]; y[i] = xy[2] }
    {
        for (i = 1; i <= 5; i++) cell(i)
        ends = y[1] == 1 && y[5] == 1 && (x[1] - x[5] == 2 || x[5] - x[1] == 2)
        frame = (y[2] == 0 || y[2] == 2) && y[3] == y[2] && y[4] == y[2]
        exit !(NF == 5 && ends && frame && x[2] == x[1] && x[4] == x[5])
    }' || check "round the frame" "a pair joined over the frame" "$path"

rated=$("$tool" rate "$apart")
check "rate" "$apart 4x1 difficulty=3 wins=2 plausible=2 traps=0 cells=5 frame=3 excursions=1 turns=0 unique=no paths=24" "$rated"
check "rate a level that cannot be won" "$stuck 8x2 unsolvable plausible=4" "$("$tool" rate "$stuck")"

# The built-in list: 100 levels and the default custom level, after the column names. That it
# passes its own check is the builtin_levels_check test's to say, and that its figures are the
# committed catalogue's the level_catalogue test's.
levels=$("$tool" list | grep -v '^#')
check "list" 101 "$(echo "$levels" | wc -l)"
check "list numbers the levels" 1 "$(echo "$levels" | head -1 | awk '{ print $1 }')"
check "list ends with the custom level" custom "$(echo "$levels" | tail -1 | awk '{ print $1 }')"
check "list names its columns" "no size difficulty wins plausible traps cells frame \
excursions turns unique paths code" "$("$tool" list | grep '^#  ' | tr -s ' ' | cut -c3-)"
check "list gives the figures of rate" \
    "$("$tool" rate "$(echo "$levels" | sed -n 6p | awk '{ print $NF }')" | tr -s ' ' |
        sed 's/^[0-9]* //; s/[a-z]*=//g')" \
    "$(echo "$levels" | sed -n 6p | awk '{ $1 = ""; $NF = ""; print }' | sed 's/^ //; s/ $//')"
# The codes alone, in the list's order, for solve and rate to read.
check "list --codes" "$(echo "$levels" | awk '{ print $NF }')" "$("$tool" list --codes)"
check "list --codes into rate" 101 "$("$tool" list --codes | "$tool" rate | grep -c difficulty=)"

# Damaged draft lists in a file fail with their reasons.
draft=$(mktemp)
echo "$levels" | awk '{ print $NF }' >"$draft"
broken=$(mktemp)
{
    echo "# a draft with a repeated level, one that cannot be won and a line that is no code"
    sed -n 1p "$draft"
    sed -n 1p "$draft"
    echo "$stuck"
    echo 12345
    sed -n '4,101p' "$draft"
} >"$broken"
report=$("$tool" check "$broken")
status=$?
check "a broken draft fails" 1 "$status"
echo "$report" | grep -q "^line 5: a level code is exactly 30 digits" ||
    check "names the bad line" "line 5: ..." "$report"
check "and stops there" "velmora-levels: check failed: 1 problem" "$(echo "$report" | tail -1)"
sed -i '/^12345$/d' "$broken"
report=$("$tool" check "$broken")
echo "$report" | grep -q "^level 2 (.*) is the same puzzle as level 1" ||
    check "names the repeated level" "level 2 (...) is the same puzzle as level 1" "$report"
echo "$report" | grep -q "^level 3 ($stuck) cannot be won" ||
    check "names the level that cannot be won" "level 3 ($stuck) cannot be won" "$report"
# Levels 14 and 15 swapped: the breather of row 2 is no longer its easiest.
sed -e '14{h;d}' -e '15G' "$draft" >"$broken"
"$tool" check "$broken" | grep -q "^level 15 (difficulty 7) is a breather of row 2, yet not easier" ||
    check "names a breather that is not easier" "level 15 (difficulty 7) is a breather ..." \
        "$("$tool" check "$broken")"
# Levels 99 and 100 swapped: the last level is no longer essentially unique, and nothing else
# changes.
sed -e '99{h;d}' -e '100G' "$draft" >"$broken"
report=$("$tool" check "$broken")
check "the last level not unique" "level 100's winning path is not essentially unique; the \
last row ends on one that is
velmora-levels: check failed: 1 problem" "$report"
# A NUL (@ here) makes a line of a draft bad: it is no blank line, and no part of the code
# before it.
for nul in '@' 'CODE@junk'; do
    sed "5s/.*/$nul/; s/CODE/$(sed -n 5p "$draft")/" "$draft" | tr '@' '\000' >"$broken"
    report=$("$tool" check "$broken")
    check "a line $nul in a draft: status" 1 $?
    check "a line $nul in a draft: named" "line 5: a level code is exactly 30 digits" \
        "$(echo "$report" | head -1)"
done
rm -f "$draft" "$broken"

# Candidates: the same seed gives the same ones, another seed others, all of the size asked.
first=$("$tool" generate 5x4 --seed 7 --count 3 --difficulty 10-20)
check "generate is repeatable" "$first" "$("$tool" generate 5x4 --seed 7 --count 3 --difficulty 10-20)"
check "three candidates" 3 "$(echo "$first" | wc -l)"
[ "$first" != "$("$tool" generate 5x4 --seed 8 --count 3 --difficulty 10-20)" ] ||
    check "another seed, other candidates" different same
for size in $(echo "$first" | cut -d' ' -f2); do
    check "a candidate's size" 5x4 "$size"
done
for candidate in $(echo "$first" | cut -d' ' -f1); do
    case "$("$tool" solve "$candidate")" in
        "$candidate solvable path="*) ;;
        *) check "a candidate can be won" solvable "$candidate" ;;
    esac
done

refused "solve a short code" solve 90462273410146227341654382912
refused "solve a code with a zero size" solve 000000000000000000000000000000
refused "one bad code among good ones" solve "$single" 12x "$middle"
refused "rate a bad code" rate 9046227341014622734165438291x
refused "check with two files" check a b
refused "check a missing file" check /nonexistent/levels.txt
refused "list --codes twice" list --codes --codes
refused "list --codes with two files" list --codes a b
refused "--help with more" --help solve
refused "--version twice" --version --version
# Sizes that hold fewer distinct levels than asked for: generate ends, prints what it found
# and says on standard error how many were asked for and found.
generated=$(mktemp)
for wish in "1x1:5:1" "2x1:5:2" "1x2:5:2" "3x1:5:3" "1x3:5:3" "2x2:20:5" "3x3:100:"; do
    size=${wish%%:*}
    rest=${wish#*:}
    count=${rest%%:*}
    want=${rest#*:}
    err=$(timeout 60 "$tool" generate "$size" --count "$count" 2>&1 >"$generated")
    status=$?
    found=$(wc -l <"$generated")
    check "generate $size --count $count ends with status 0" 0 "$status"
    [ -z "$want" ] || check "generate $size --count $count: levels found" "$want" "$found"
    check "generate $size --count $count: what it says" \
        "velmora-levels: $count levels asked for, $found found" "$err"
done
rm -f "$generated"

refused "generate without a size" generate
refused "generate a size beyond 8" generate 9x2
refused "generate with an unknown option" generate 4x4 --colour red
refused "generate with a bad range" generate 4x4 --difficulty 20-10
refused "generate with a bad seed" generate 4x4 --seed minus
refused "generate with a missing value" generate 4x4 --count
refused "generate with a seed twice" generate 4x4 --seed 1 --seed 2
refused "generate with --unique twice" generate 4x4 --unique --unique

# In a 24 MB address space, too small for the solver: decoding goes on, solving says why not.
if [ "$sanitized" = 1 ]; then
    echo "skipped the address-space limit: the sanitizers' shadow memory does not fit in it"
else
    limited="prlimit --as=$((24 << 20)) --"
    check "decode in 24 MB" "$(printf '4x1\nABAB')" "$($limited "$tool" decode "$apart")"
    err=$($limited "$tool" solve "$apart" 2>&1 >/dev/null)
    check "solve in 24 MB: status" 1 "$?"
    check "solve in 24 MB: message" "velmora-levels: no memory for the solver" "$err"
fi

[ "$failures" -eq 0 ] || { echo "$failures failures"; exit 1; }
echo "level solver tool: all checks passed"
