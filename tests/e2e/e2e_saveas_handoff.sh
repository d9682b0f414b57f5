#!/usr/bin/env bash
# A second start hands over a file while the Save As dialog is up: the dialog's save still
# writes the window it started from, and the handed-over file opens once the dialog closes.
source "$(dirname "$0")/lib.sh"

SRC="$E2E_DIR/src"
mkdir -p "$SRC"
printf 'class Untouched {}\n' >"$SRC/Other.java"

preset_settings "[Settings]
FirstRun=False"
zephlyn_start
FRAME=$(wait_frame)
keys "$FRAME" ctrl+n
wizard=$(wait_window '^New File')
keys "$wizard" Escape
title_is() { [ "$(xdotool getwindowname "$FRAME")" = "$1" ]; }
wait_for title_is "Zephlyn - [Untitled:1]" || fail "no untitled window"
type_text "$FRAME" "class Started {}"
keys "$FRAME" ctrl+s
dialog=$(wait_window '^Save As$')

"$ZEPHLYN" "$SRC/Other.java" >>"$E2E_DIR/zephlyn.log" 2>&1 || fail "the second start failed"
sleep 1.5 # three ticks of the hand-off timer
window_named '^Save As$' >/dev/null || fail "the hand-off closed the Save As dialog"

keys "$dialog" ctrl+a
type_text "$dialog" "$SRC/Started.java"
keys "$dialog" Return
wait_for test -f "$SRC/Started.java" || fail "nothing was written"
[ "$(cat "$SRC/Started.java")" = "class Started {}" ] ||
    fail "Save As wrote another window's text: $(cat "$SRC/Started.java")"
[ "$(cat "$SRC/Other.java")" = "class Untouched {}" ] || fail "the handed-over file was written"
pass "Save As writes the window it started from while a file is handed over"

wait_for title_is "Zephlyn - [$SRC/Other.java]" || fail "the handed-over file did not open after the dialog"
keys "$FRAME" alt+f x
wait_exit "$ZEPHLYN_PID"
pass "the handed-over file opens once the dialog has closed, and nothing was left unsaved"
