#!/usr/bin/env bash
# Hand-offs are never lost: three starts at the same moment open all three files in one frame,
# time after time; a file handed over while the exit question is up opens when the exit is
# cancelled, and in a new instance when it goes ahead.
source "$(dirname "$0")/lib.sh"

SRC=$E2E_DIR/src
mkdir -p "$SRC"
preset_settings "[Settings]
FirstRun=False"

all_open() { local f; for f in "$@"; do recent_has "$f" || return 1; done; }
java_file() { printf 'class %s {}\r\n' "$(basename "$1" .java)" >"$1"; }

for round in $(seq 1 10); do
    # A fresh store each round: no files of the last session come back to crowd the recent list.
    preset_settings "[Settings]
FirstRun=False"
    files=("$SRC/A$round.java" "$SRC/B$round.java" "$SRC/C$round.java")
    pids=()
    for f in "${files[@]}"; do java_file "$f"; done
    for f in "${files[@]}"; do
        "$ZEPHLYN" "$f" >>"$E2E_DIR/zephlyn.log" 2>&1 &
        pids+=($!)
    done
    ZEPHLYN_PIDS+=("${pids[@]}")

    # Two of them end, having handed their files over, each with success.
    ended() { local n=0 p; for p in "${pids[@]}"; do alive "$p" || n=$((n + 1)); done; [ "$n" -ge 2 ]; }
    wait_for ended || fail "round $round: the later starts did not end"
    winner=
    for p in "${pids[@]}"; do
        if alive "$p"; then
            [ -z "$winner" ] || fail "round $round: two instances run"
            winner=$p
            continue
        fi
        status=0
        wait "$p" || status=$?
        [ "$status" -eq 0 ] || fail "round $round: a later start ended with status $status"
    done
    [ -n "$winner" ] || fail "round $round: no instance runs"

    FRAME=$(wait_frame)
    wait_for all_open "${files[@]}" || fail "round $round: not every file opened:
$(cat "$SETTINGS_FILE"; cat "$E2E_DIR/zephlyn.log")"
    [ "$(frames | wc -l)" -eq 1 ] || fail "round $round: $(frames | wc -l) frames"
    pass "round $round: three starts at once, one frame, three files open"

    keys "$FRAME" alt+f x
    wait_exit "$winner"
done

# The exit question is up (for an unsaved new file) when a later start hands a file over.
exit_question_with_handoff() {
    local handed=$1
    keys "$FRAME" alt+f x
    QUESTION=$(wait_message_box)
    java_file "$handed"
    timeout 20 "$ZEPHLYN" "$handed" >>"$E2E_DIR/second.log" 2>&1 \
        || fail "the start during the exit question ended with status $?"
}

zephlyn_start
FRAME=$(wait_frame)
keys "$FRAME" ctrl+n
wizard=$(wait_window '^New File$')
keys "$wizard" Escape
wait_for bash -c "! xdotool search --onlyvisible --name '^New File\$'" || fail "the wizard stayed"
type_text "$FRAME" "unsaved"
exit_question_with_handoff "$SRC/Cancelled.java"
keys "$QUESTION" Escape
wait_for all_open "$SRC/Cancelled.java" || fail "the file handed over under the exit question did not open after Cancel"
alive "$ZEPHLYN_PID" || fail "the instance ended after Cancel"
pass "exit cancelled: the file handed over meanwhile opens"

exit_question_with_handoff "$SRC/GoesAhead.java"
keys "$QUESTION" alt+n
wait_for bash -c "! kill -0 $ZEPHLYN_PID" || fail "the exit did not go ahead"
FRAME=$(wait_frame)
wait_for all_open "$SRC/GoesAhead.java" || fail "the file handed over as the instance ended did not open"
pass "exit goes ahead: a new instance opens the file handed over meanwhile"
new=$(pgrep -n -f "$ZEPHLYN" || true)
[ -n "$new" ] && ZEPHLYN_PIDS+=("$new")
keys "$FRAME" alt+f x
