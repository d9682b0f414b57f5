#!/usr/bin/env bash
# A file open in Zephlyn and changed by another program: other names of it reach the same
# window; a change in place and a replace by rename (sed -i) are told at once and can be
# reloaded or kept; a deletion is told and the text saved back; a change made while the Save As
# dialog is up is not overwritten without a question; Zephlyn's own saves are never told.
source "$(dirname "$0")/lib.sh"

SRC="$E2E_DIR/w"
mkdir -p "$SRC"
printf 'class A {\n}\n' >"$SRC/A.java"
ln -s A.java "$SRC/Link.java"

preset_settings "[Settings]
FirstRun=False"
cd "$SRC"
zephlyn_start A.java
cd - >/dev/null
FRAME=$(wait_frame)
title_is() { [ "$(xdotool getwindowname "$FRAME")" = "$1" ]; }
wait_for title_is "Zephlyn - [$SRC/A.java]" || fail "A.java did not open"
file_is() { [ "$(cat "$SRC/A.java" 2>/dev/null)" = "$(printf "$1")" ]; }

for name in "$SRC/./A.java" "$SRC//A.java" "$SRC/../w/A.java" "$SRC/Link.java"; do
    "$ZEPHLYN" "$name" >>"$E2E_DIR/zephlyn.log" 2>&1 || fail "the second start with $name failed"
done
sleep 1.5 # the hand-off timer's ticks
title_is "Zephlyn - [$SRC/A.java]" || fail "another name opened a second window: $(xdotool getwindowname "$FRAME")"
pass "four other names of the open file, a link among them, bring up its own window"

# In place, as an editor that rewrites its file does: told at once, Reload is the default.
printf 'class A {\n    int b;\n}\n' >"$SRC/A.java"
box=$(wait_message_box)
keys "$box" Return
wait_for no_message_box || fail "the reload question stayed"
keys "$FRAME" ctrl+Home
type_text "$FRAME" "// x"
keys "$FRAME" Return ctrl+s
wait_for file_is '// x\nclass A {\n    int b;\n}' || fail "after Reload and a save: $(cat "$SRC/A.java")"
sleep 1
no_message_box || fail "Zephlyn's own save was told as a change made elsewhere"
pass "a change in place is told at once and reloads; the program's own save is not told"

# Replaced by a rename (sed -i): told too; Keep my text keeps the window's text, and the save
# that follows replaces the file without asking again.
sed -i 's/int b/int c/' "$SRC/A.java"
box=$(wait_message_box)
keys "$box" alt+k
wait_for no_message_box || fail "the reload question stayed"
keys "$FRAME" ctrl+s
wait_for file_is '// x\nclass A {\n    int b;\n}' || fail "Keep my text then Save: $(cat "$SRC/A.java")"
sleep 1
no_message_box || fail "a question after Keep my text and Save"
pass "a replace by rename is told; the text kept is saved over it"

# Deleted: told, the text stays, and a save writes the file again.
rm "$SRC/A.java"
box=$(wait_message_box)
keys "$box" Return
wait_for no_message_box || fail "the deletion message stayed"
keys "$FRAME" ctrl+s
wait_for file_is '// x\nclass A {\n    int b;\n}' || fail "the deleted file was not written again"
pass "a deletion is told and the window's text saved back"

# Changed while the Save As dialog is up: the save asks before it replaces that change.
keys "$FRAME" ctrl+Home
type_text "$FRAME" "// y"
keys "$FRAME" alt+f a
dialog=$(wait_window '^Save As$')
printf 'class A { /* theirs */ }\n' >"$SRC/A.java"
sleep 1
keys "$dialog" Return
box=$(wait_message_box)
keys "$box" alt+n
wait_for no_message_box || fail "the overwrite question stayed"
file_is 'class A { /* theirs */ }' || fail "No overwrote the other program's change"
# Once the questions are over, the window offers to reload what is on disk; keep its text and
# save it.
box=$(wait_message_box)
keys "$box" alt+k
keys "$FRAME" ctrl+s
wait_for file_is '// y// x\nclass A {\n    int b;\n}' || fail "the kept text was not saved: $(cat "$SRC/A.java")"
pass "a change made during Save As is not overwritten without a question"

keys "$FRAME" alt+f x
wait_exit "$ZEPHLYN_PID"
pass "closes without asking after the save"
