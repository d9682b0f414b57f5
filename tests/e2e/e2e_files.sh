#!/usr/bin/env bash
# A file given by a relative path on the command line opens, is edited and saved, and is found
# on disk as the program writes files: UTF-8 bytes kept as they were, and an LF file's line
# breaks kept, so the saved file differs from the original only in the edit. Find keeps the
# keyboard: Enter twice finds twice and changes nothing.
source "$(dirname "$0")/lib.sh"

SRC="$E2E_DIR/src dir"
mkdir -p "$SRC"
# LF line ends and two bytes that are not UTF-8 (Windows-1252 e acute, a NUL).
printf 'class Caf\xe9 {\n\0}\n' >"$SRC/Cafe.java"

preset_settings "[Settings]
FirstRun=False"
cd "$SRC"
zephlyn_start Cafe.java
cd - >/dev/null
FRAME=$(wait_frame)
title_is() { [ "$(xdotool getwindowname "$FRAME")" = "$1" ]; }
wait_for title_is "Zephlyn - [$SRC/Cafe.java]" || fail "relative command-line path not opened"
pass "a relative path on the command line opens the file of the start folder"

keys "$FRAME" ctrl+Home
type_text "$FRAME" "// x"
keys "$FRAME" Return ctrl+s
expected=$(printf '// x\nclass Caf\xe9 {\n\0}\n' | od -An -tx1)
saved_as_expected() { [ "$(od -An -tx1 "$SRC/Cafe.java")" = "$expected" ]; }
wait_for saved_as_expected || fail "saved bytes: $(od -An -c "$SRC/Cafe.java")"
[ "$(setting 'Recent Files' RecentFile1)" = "$SRC/Cafe.java" ] || fail "not first in the recent files"
pass "saved with the file's LF line ends, its one final LF, and every other byte as it was"

# From the caret at the start of "class Caf...": the first "a" is in "class", the second in
# "Caf". The two Enters leave the text alone; what is typed after closing the dialog replaces
# the second occurrence.
keys "$FRAME" ctrl+f
find=$(wait_window '^Find$')
type_text "$find" "a"
keys "$find" Return Return
message_box >/dev/null && fail "a message box after two Enters in Find"
keys "$find" Escape
type_text "$FRAME" "Z"
keys "$FRAME" ctrl+s
expected=$(printf '// x\nclass CZf\xe9 {\n\0}\n' | od -An -tx1)
wait_for saved_as_expected || fail "after Find: $(od -An -c "$SRC/Cafe.java")"
pass "Enter twice in Find selects the second occurrence and changes nothing"

keys "$FRAME" alt+f x
wait_exit "$ZEPHLYN_PID"
pass "closes without asking after the save"
