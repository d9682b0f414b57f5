#!/usr/bin/env bash
# What stands in place of the program's own files never stops it: a settings file that is a
# fifo, recovery files that are links to a fifo and to /dev/zero, a settings lock another
# program keeps. File names full of markup are shown as the text they are.
source "$(dirname "$0")/lib.sh"

SRC="$E2E_DIR/src"
mkdir -p "$SRC"
STATE="$HOME/.local/state/Zephlyn"
mkdir -p "$STATE" "$(dirname "$SETTINGS_FILE")"
chmod 700 "$STATE"
mkfifo "$SETTINGS_FILE"
mkfifo "$E2E_DIR/fifo"
ln -s "$E2E_DIR/fifo" "$STATE/999999-1.recovery"
ln -s /dev/zero "$STATE/999999-2.recovery"

zephlyn_start
FRAME=$(wait_frame)
box=$(wait_message_box)
keys "$box" Return
wait_for bash -c "! xdotool getwindowname $box" || fail "the message stayed"
# The settings set aside, this is a first run: its welcome question.
box=$(wait_message_box)
keys "$box" Escape
wait_for bash -c "! xdotool getwindowname $box" || fail "the welcome question stayed"
[ -f "$SETTINGS_FILE" ] || [ ! -e "$SETTINGS_FILE" ] || fail "the fifo is still the settings file"
ls "$(dirname "$SETTINGS_FILE")"/Zephlyn.ini.damaged-* >/dev/null || fail "the fifo was not set aside"
[ -z "$(find "$STATE" -name '*.recovery')" ] || fail "recovery links left: $(ls -A "$STATE")"
[ "$(find "$STATE" -name '*.recovery.damaged-*' | wc -l)" = 2 ] || fail "not set aside: $(ls -A "$STATE")"
[ -p "$E2E_DIR/fifo" ] || fail "the fifo a link led to went"
grep -q 'The settings file .* is damaged (a fifo)' "$E2E_DIR/zephlyn.log" || fail "not said: $(cat "$E2E_DIR/zephlyn.log")"
pass "a fifo as settings file and links to a fifo and /dev/zero as recovery files are set aside"

# A name that reads as markup, in the "Error opening file" message: shown as text (as markup it
# would read /dev/zero for its picture and never show).
keys "$FRAME" alt+f x
wait_exit "$ZEPHLYN_PID"
zephlyn_start "$SRC/<img src=/dev/zero>.java"
FRAME=$(wait_frame)
box=$(wait_message_box)
keys "$box" Return
wait_for bash -c "! xdotool getwindowname $box" || fail "the message did not close"
keys "$FRAME" alt+f x
wait_exit "$ZEPHLYN_PID"
pass "a file name with markup is shown as text"

# Another program keeps the settings lock: the frame still shows, and a second start ends.
printf 'class B {}\n' >"$SRC/B.java"
# The holder is the process that keeps the lock (no child of it outlives a kill), and keeps no
# output of the test open.
(exec 9>"$SETTINGS_FILE.lock" && flock 9 && exec sleep 600) >/dev/null 2>&1 &
HOLDER=$!
ZEPHLYN_PIDS+=("$HOLDER")
wait_for bash -c "! flock -n \"$SETTINGS_FILE.lock\" true" || fail "the holder did not take the lock"
zephlyn_start
FIRST=$ZEPHLYN_PID
FRAME=$(wait_frame)
zephlyn_start "$SRC/B.java"
wait_exit "$ZEPHLYN_PID"
kill -0 "$HOLDER" || fail "the holder ended before the second start did"
grep -q 'The settings cannot be changed: another program holds the lock' "$E2E_DIR/zephlyn.log" ||
    fail "not said: $(cat "$E2E_DIR/zephlyn.log")"
pass "with the settings lock kept elsewhere the frame shows and a second start ends"
kill "$HOLDER"
keys "$FRAME" alt+f x
wait_exit "$FIRST"
