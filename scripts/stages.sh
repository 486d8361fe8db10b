# Stages of a check run side by side, each as soon as the stages it needs have passed; sourced
# by scripts/test.
#   stages_begin LOG_DIR       a fresh folder for the stages' logs
#   stage NAME NEEDS ROUTINE   runs the shell routine ROUTINE in the background, with `set -e`
#                              and its output in LOG_DIR/NAME.log, once every stage named in
#                              NEEDS (space-separated, declared earlier) has passed; skipped
#                              when one of them did not
#   stages_end                 waits for every stage, prints the log of each that failed and
#                              a table of results and times; fails unless every stage passed
# Each stage leaves LOG_DIR/NAME.result (passed, failed or skipped) and LOG_DIR/NAME.seconds.

stages_begin() {
    stage_logs=$1
    rm -rf "$stage_logs"
    mkdir -p "$stage_logs"
    stage_names=""
    stage_pids=""
    stage_epoch=$(date +%s)
    trap stages_interrupted INT TERM
}

stage_note() { # name, what happened
    printf '%5ss  %-10s %s\n' "$(($(date +%s) - stage_epoch))" "$1" "$2"
}

stage_finish() { # name, result, seconds
    echo "$3" >"$stage_logs/$1.seconds"
    echo "$2" >"$stage_logs/$1.tmp" && mv "$stage_logs/$1.tmp" "$stage_logs/$1.result"
}

stage() { # name, needs, routine
    stage_names="$stage_names $1"
    (
        set +e
        for need in $2; do
            while [ ! -e "$stage_logs/$need.result" ]; do sleep 0.5; done
            if [ "$(cat "$stage_logs/$need.result")" != passed ]; then
                stage_note "$1" "skipped: $need did not pass"
                stage_finish "$1" skipped 0
                exit 0
            fi
        done
        stage_note "$1" started
        started=$(date +%s)
        (
            set -e
            "$3"
        ) >"$stage_logs/$1.log" 2>&1 </dev/null
        status=$?
        seconds=$(($(date +%s) - started))
        if [ "$status" -eq 0 ]; then
            stage_note "$1" "passed in ${seconds}s"
            stage_finish "$1" passed "$seconds"
        else
            stage_note "$1" "FAILED in ${seconds}s (status $status): $stage_logs/$1.log"
            stage_finish "$1" failed "$seconds"
        fi
    ) &
    stage_pids="$stage_pids $!"
}

stage_result() { # name
    cat "$stage_logs/$1.result" 2>/dev/null || echo lost
}

stages_end() {
    # A signal ends the wait early (its trap then stops the stages): not a failure of its own.
    wait || true
    failed=""
    for name in $stage_names; do
        case "$(stage_result "$name")" in
            passed) continue ;;
            skipped | lost) failed="$failed $name" && continue ;;
        esac
        failed="$failed $name"
        printf '\n==== %s failed; its log, %s:\n' "$name" "$stage_logs/$name.log"
        cat "$stage_logs/$name.log"
    done
    printf '\n%-10s %-8s %8s\n' stage result seconds
    for name in $stage_names; do
        printf '%-10s %-8s %8s\n' "$name" "$(stage_result "$name")" \
            "$(cat "$stage_logs/$name.seconds" 2>/dev/null || echo -)"
    done
    printf '%-10s %-8s %8s\n' "the run" "" "$(($(date +%s) - stage_epoch))"
    trap - INT TERM
    if [ -n "$failed" ]; then
        echo "did not pass:$failed" >&2
        return 1
    fi
}

# A run stopped half-way stops its stages and everything they started.
stage_descendants() {
    for child in $(ps -o pid= --ppid "$1"); do
        echo "$child"
        stage_descendants "$child"
    done
}
stage_tree() {
    for pid in $stage_pids; do
        echo "$pid"
        stage_descendants "$pid"
    done
}
stages_interrupted() {
    trap - INT TERM
    # Stopped first, so that none starts another process while they are ended.
    # Some of those listed may have ended since: kill fails for them, not the run.
    # shellcheck disable=SC2046
    kill -STOP $(stage_tree) 2>/dev/null || true
    pids=$(stage_tree)
    # shellcheck disable=SC2086
    kill -TERM $pids 2>/dev/null || true
    # shellcheck disable=SC2086
    kill -CONT $pids 2>/dev/null || true
    sleep 2 # what does not end on TERM by then is killed
    # shellcheck disable=SC2086
    kill -KILL $pids 2>/dev/null || true
    echo "interrupted: the stages are stopped" >&2
    exit 130
}
