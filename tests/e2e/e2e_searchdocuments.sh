#!/usr/bin/env bash
# Find with "Regular expression" and "In all open documents": Enter in the Find dialog goes
# from match to match, on into the next window's document, and says when the cycle is done,
# while the keyboard stays in the dialog (no Enter ever reaches an editor and replaces its
# selection).
source "$(dirname "$0")/lib.sh"

SRC=$E2E_DIR/src
mkdir -p "$SRC"
printf 'class A {\n    void first(int a) {}\n}\n' >"$SRC/A.java"
printf 'class B {\n    void second(int b) {}\n    void third(int c) {}\n}\n' >"$SRC/B.java"
cp "$SRC/A.java" "$SRC/B.java" "$E2E_DIR"

preset_settings "[Settings]
FirstRun=False"
zephlyn_start "$SRC/A.java" "$SRC/B.java"
FRAME=$(wait_frame)
title_is() { [ "$(xdotool getwindowname "$FRAME")" = "$1" ]; }
wait_for title_is "Zephlyn - [$SRC/B.java]" || fail "B.java did not open"

keys "$FRAME" ctrl+f
FIND=$(wait_window '^Find$')
type_text "$FIND" 'void (\w+)\(int'
# An access key clicks its box a moment later.
keys "$FIND" alt+x
sleep 0.3
keys "$FIND" alt+d
sleep 0.3

# From here on the keys go wherever the keyboard is, as the user's would.
enter() { xdotool key --clearmodifiers Return; sleep 0.3; }
enter
enter
wait_for title_is "Zephlyn - [$SRC/B.java]" || fail "the second match is not in B.java"
enter
wait_for title_is "Zephlyn - [$SRC/A.java]" || fail "Find Next did not go on into A.java"
no_message_box || fail "a message before the cycle ended"
enter
BOX=$(wait_message_box)
keys "$BOX" Return
wait_for bash -c "! xdotool getwindowname $BOX" || fail "the message did not close"

title_is "Zephlyn - [$SRC/A.java]" || fail "a document changed: $(xdotool getwindowname "$FRAME")"
keys "$FRAME" ctrl+s
cmp -s "$SRC/A.java" "$E2E_DIR/A.java" || fail "A.java changed"
cmp -s "$SRC/B.java" "$E2E_DIR/B.java" || fail "B.java changed"
pass "Find with an expression went through both documents and changed neither"
