#!/usr/bin/env bash
# Typing Java in an editor window indents as it goes: Enter after "class A {" starts the next
# line with a tab, and a "}" typed first on a line steps back to the margin. Saved, the file
# holds exactly what was typed plus that indentation.
source "$(dirname "$0")/lib.sh"

SRC=$E2E_DIR/src
mkdir -p "$SRC"
: >"$SRC/A.java"

preset_settings "[Settings]
FirstRun=False"
zephlyn_start "$SRC/A.java"
FRAME=$(wait_frame)
title_is() { [ "$(xdotool getwindowname "$FRAME")" = "$1" ]; }
wait_for title_is "Zephlyn - [$SRC/A.java]" || fail "A.java did not open"

type_text "$FRAME" "class A {"
keys "$FRAME" Return
type_text "$FRAME" "x"
keys "$FRAME" Return
type_text "$FRAME" "}"
keys "$FRAME" ctrl+s
# The line breaks are the saving rules' business: compare the lines.
lines_as_typed() { [ "$(tr -d '\r' <"$SRC/A.java")" = "$(printf 'class A {\n\tx\n}')" ]; }
wait_for lines_as_typed || fail "saved: $(od -An -c "$SRC/A.java")"
pass "a tab before x after the opening brace, the closing brace back at the margin"

keys "$FRAME" alt+f x
wait_exit "$ZEPHLYN_PID"
