#!/usr/bin/env bash
# Two starts at the same moment, several times over: one of them runs, the other hands its file
# over and ends; one frame, both files open in it.
source "$(dirname "$0")/lib.sh"

SRC=$E2E_DIR/src
mkdir -p "$SRC"
preset_settings "[Settings]
FirstRun=False"

both_open() { recent_has "$1" && recent_has "$2"; }

for round in 1 2 3 4 5; do
    # A fresh store each round: no files of the last session come back to crowd the recent list.
    preset_settings "[Settings]
FirstRun=False"
    first=$SRC/First$round.java second=$SRC/Second$round.java
    printf 'class First%s {}\r\n' "$round" >"$first"
    printf 'class Second%s {}\r\n' "$round" >"$second"

    "$ZEPHLYN" "$first" >>"$E2E_DIR/zephlyn.log" 2>&1 &
    a=$!
    "$ZEPHLYN" "$second" >>"$E2E_DIR/zephlyn.log" 2>&1 &
    b=$!
    ZEPHLYN_PIDS+=("$a" "$b")

    # One of them ends at once, having handed its file over.
    wait_for bash -c "! kill -0 $a || ! kill -0 $b" || fail "round $round: both starts still run"
    if alive "$a"; then winner=$a loser=$b; else winner=$b loser=$a; fi
    status=0
    wait "$loser" || status=$?
    [ "$status" -eq 0 ] || fail "round $round: the second start ended with status $status"

    FRAME=$(wait_frame)
    wait_for both_open "$first" "$second" \
        || fail "round $round: not both files opened: $(setting 'Recent Files' RecentFile1), $(setting 'Recent Files' RecentFile2)"
    sleep 1 # a second frame, had there been one, has shown by now
    [ "$(frames | wc -l)" -eq 1 ] || fail "round $round: $(frames | wc -l) frames"
    alive "$winner" || fail "round $round: the running instance ended"
    pass "round $round: one frame, both files open"

    keys "$FRAME" alt+f x
    wait_exit "$winner"
done
