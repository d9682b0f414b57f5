#!/usr/bin/env bash
# Nothing lost in storage. A start on a full disk leaves the settings file as it was (one line
# on standard error says the settings could not be written); a save killed in the middle of
# rewriting a file with two names leaves a whole copy of the old text, and the next open of
# the file offers it back.
source "$(dirname "$0")/lib.sh"
: "${ZEPHLYN_FULL_DISK_LIBRARY:?ZEPHLYN_FULL_DISK_LIBRARY must name the full-disk shim}"

# zephlyn_start_with VAR=VALUE... [-- args...]: zephlyn_start with those in its environment.
zephlyn_start_with() {
    local vars=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do vars+=("$1"); shift; done
    [ "${1:-}" = -- ] && shift
    env "${vars[@]}" "$ZEPHLYN" "$@" >>"$E2E_DIR/zephlyn.log" 2>&1 &
    ZEPHLYN_PID=$!
    ZEPHLYN_PIDS+=("$ZEPHLYN_PID")
}

SRC="$E2E_DIR/src"
mkdir -p "$SRC"

preset_settings "[Settings]
FirstRun=False
Indent=4
WindowState=True

[Recent Files]
RecentFile1=$SRC/Old.java"
before=$(od -An -tx1 "$SETTINGS_FILE")
zephlyn_start_with LD_PRELOAD="$ZEPHLYN_FULL_DISK_LIBRARY" ZEPHLYN_FULL_DISK="$XDG_CONFIG_HOME/"
FRAME=$(wait_frame)
sleep 1
keys "$FRAME" alt+f x
wait_exit "$ZEPHLYN_PID"
[ "$(od -An -tx1 "$SETTINGS_FILE")" = "$before" ] ||
    fail "the settings file changed on a full disk: $(od -c "$SETTINGS_FILE" | head)"
[ "$(ls -A "$(dirname "$SETTINGS_FILE")")" = "$(printf 'Zephlyn.ini\nZephlyn.ini.lock')" ] ||
    fail "left beside the settings: $(ls -A "$(dirname "$SETTINGS_FILE")")"
said=$(grep -c 'The settings could not be written to .*No space left on device' "$E2E_DIR/zephlyn.log" || true)
[ "$said" = 1 ] || fail "said $said times: $(cat "$E2E_DIR/zephlyn.log")"
pass "a start and an exit on a full disk keep the settings file, and say so once"

# A file with two names is rewritten in place; the save stops half-way through its write and
# is killed there.
printf 'class Linked {\n    // the old text\n}\n' >"$SRC/Linked.java"
ln "$SRC/Linked.java" "$SRC/Other.java"
old=$(od -An -tx1 "$SRC/Linked.java")
zephlyn_start_with ZEPHLYN_STOP_AT="write:$SRC/Linked.java" LD_PRELOAD="$ZEPHLYN_FULL_DISK_LIBRARY" \
    -- "$SRC/Linked.java"
FRAME=$(wait_frame)
title_is() { [ "$(xdotool getwindowname "$FRAME")" = "$1" ]; }
wait_for title_is "Zephlyn - [$SRC/Linked.java]" || fail "the file did not open"
keys "$FRAME" ctrl+End
type_text "$FRAME" "// a new line that makes the text longer than it was"
recovery_files() { find "$HOME/.local/state/Zephlyn" -name '*.recovery' 2>/dev/null; }
has_recovery_file() { [ -n "$(recovery_files)" ]; }
wait_for has_recovery_file || fail "no recovery file after typing"
keys "$FRAME" ctrl+s
stopped() { [ "$(ps -o stat= -p "$ZEPHLYN_PID" | cut -c1)" = T ]; }
wait_for stopped || fail "the save did not reach its write"
kill -9 "$ZEPHLYN_PID"
wait_exit "$ZEPHLYN_PID"
[ "$(od -An -tx1 "$SRC/Linked.java")" != "$old" ] || fail "the kill came before the rewrite"
copies() { find "$SRC" -name 'Linked.java.*' -type f; }
[ "$(copies | wc -l)" = 1 ] || fail "no copy of the old text: $(ls -A "$SRC")"
pass "a save killed while it rewrites a file in place leaves a whole copy of the old text"

zephlyn_start "$SRC/Linked.java"
FRAME=$(wait_frame)
# First the unsaved text of the killed run (not wanted here), then the copy.
box=$(wait_message_box)
keys "$box" Escape
wait_for bash -c "! xdotool getwindowname $box" || fail "the recovery question stayed"
box=$(wait_message_box)
keys "$box" Return
wait_for title_is "Zephlyn - [$SRC/Linked.java]" || fail "the file did not open after the question"
[ "$(copies | wc -l)" = 1 ] || fail "the copy went before the save"
keys "$FRAME" ctrl+s
restored() { [ "$(od -An -tx1 "$SRC/Linked.java")" = "$old" ] && [ -z "$(copies)" ]; }
wait_for restored || fail "after the save: $(od -c "$SRC/Linked.java"); $(ls -A "$SRC")"
[ "$(od -An -tx1 "$SRC/Other.java")" = "$old" ] || fail "the other name lost the file"
pass "the next open offers the copy; taken and saved, the file holds the old text whole again"

keys "$FRAME" alt+f x
wait_exit "$ZEPHLYN_PID"
