# Shared by the level tool's test scripts: compare, count failures, and check that a command is
# refused the way the tool refuses bad input. Sourced with $tool set to the tool to run.
failures=0
input=''
check() { # description, expected, actual
    if [ "$2" != "$3" ]; then
        printf 'FAIL %s\n  expected: %s\n  actual:   %s\n' "$1" "$2" "$3"
        failures=$((failures + 1))
    fi
}
refused() { # description, then the command's arguments; standard input from $input
    what="$1"
    shift
    err=$(printf '%b' "$input" | "$tool" "$@" 2>&1 >/dev/null)
    status=$?
    check "$what: status" 2 "$status"
    case "$err" in
        "velmora-levels: "*) ;;
        *) check "$what: message" "velmora-levels: ..." "$err" ;;
    esac
    check "$what: one line" 1 "$(printf '%s\n' "$err" | wc -l)"
}
