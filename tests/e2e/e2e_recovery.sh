#!/usr/bin/env bash
# Unsaved text survives a kill: typing pauses, the text goes to a private recovery file, the
# program is killed with SIGKILL, and the next start offers it back into a window of its file;
# saved from there, the file holds the edit. A normal exit leaves nothing to offer.
source "$(dirname "$0")/lib.sh"

SRC="$E2E_DIR/src"
mkdir -p "$SRC"
printf 'class Lost {}\n' >"$SRC/Lost.java"
RECOVERY="$HOME/.local/state/Zephlyn"
recovery_files() { find "$RECOVERY" -name '*.recovery' 2>/dev/null; }
has_recovery_file() { [ -n "$(recovery_files)" ]; }

preset_settings "[Settings]
FirstRun=False"
zephlyn_start "$SRC/Lost.java"
FRAME=$(wait_frame)
title_is() { [ "$(xdotool getwindowname "$FRAME")" = "$1" ]; }
wait_for title_is "Zephlyn - [$SRC/Lost.java]" || fail "the file did not open"
keys "$FRAME" ctrl+Home
type_text "$FRAME" "// unsaved"
keys "$FRAME" Return
wait_for has_recovery_file || fail "no recovery file after typing paused"
[ "$(stat -c %a "$(recovery_files | head -n 1)")" = 600 ] || fail "the recovery file is readable by others"
[ "$(stat -c %a "$RECOVERY")" = 700 ] || fail "the recovery folder is open to others"
pass "the unsaved text is kept in a private recovery file once typing pauses"

kill -9 "$ZEPHLYN_PID"
wait_exit "$ZEPHLYN_PID"
zephlyn_start
FRAME=$(wait_frame)
box=$(wait_message_box)
keys "$box" Return
wait_for title_is "Zephlyn - [$SRC/Lost.java]" || fail "the restored window is not the file's"
keys "$FRAME" ctrl+s
saved() { [ "$(cat "$SRC/Lost.java")" = "$(printf '// unsaved\nclass Lost {}')" ]; }
wait_for saved || fail "saved after restoring: $(od -c "$SRC/Lost.java")"
has_recovery_file && fail "a recovery file is left after the save"
pass "after a kill, the next start restores the text into its file's window"

keys "$FRAME" alt+f x
wait_exit "$ZEPHLYN_PID"
zephlyn_start
FRAME=$(wait_frame)
sleep 2
no_message_box || fail "something was offered after a normal exit"
keys "$FRAME" alt+f x
wait_exit "$ZEPHLYN_PID"
pass "nothing is offered after a normal exit"
