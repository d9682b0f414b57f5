#!/usr/bin/env bash
# Errors at the code: after F5 each of javac's errors is marked in the window (a red icon in
# the gutter, a red wavy line under the span); while typing, without saving, the checker marks
# a new error a moment after the pause, and takes the mark away once it is fixed.
# With $SCREENSHOT_DIR set, pictures of the marks go there.
source "$(dirname "$0")/lib.sh"
command -v javac >/dev/null || fail "javac is needed"
command -v java >/dev/null || fail "java is needed"
[ -f "$(dirname "$ZEPHLYN")/zephlyn-checker.jar" ] || fail "the checker was not built"
shot() { [ -z "${SCREENSHOT_DIR:-}" ] || java "$(dirname "$0")/Screenshot.java" "$SCREENSHOT_DIR/$1.png"; }
# The red pixels in the frame, and whether there are more than $base and $1.
red() { java "$(dirname "$0")/MarkPixels.java" $(geometry "$FRAME"); }
more_red() { [ "$(red)" -gt $((base + $1)) ]; }
no_more_red() { [ "$(red)" -le "$base" ]; }

SRC="$E2E_DIR/src"
mkdir -p "$SRC"
printf '%s\r\n' \
    'public class Two {' \
    '    public static void main(String[] args) {' \
    '        int x = true;' \
    '        System.out.println(x);' \
    '        y = 2;' \
    '    }' \
    '}' >"$SRC/Two.java"

preset_settings "[Settings]
FirstRun=False"
zephlyn_start "$SRC/Two.java"
FRAME=$(wait_frame)
wait_for bash -c "xdotool getwindowname $FRAME | grep -q Two.java" || fail "the file did not open"
sleep 0.5
# The toolbar's icons have some red of their own: the marks add to it.
base=$(red)

keys "$FRAME" F5
debug=$(WAIT=60 wait_window '^Debug Window$')
keys "$debug" Escape
wait_for gone '^Debug Window$' || fail "the compile window did not close"
sleep 0.5
shot marks-after-compile
# Two icons and two wavy lines: more than one mark draws.
more_red 12 || fail "too few red pixels after F5: $(red), $base before"
pass "both of javac's errors are marked after F5"

# Fixing both lines (without saving) takes their marks at once.
keys "$FRAME" ctrl+Home Down Down End BackSpace BackSpace BackSpace BackSpace BackSpace
type_text "$FRAME" "1;"
keys "$FRAME" Down Down Home
type_text "$FRAME" "int "
sleep 0.3
wait_for no_more_red || fail "the marks of the edited lines stayed"
pass "editing a marked line takes its mark"

# A new error typed, not saved: the checker marks it a moment after typing pauses.
keys "$FRAME" End Return
type_text "$FRAME" "z = 3;"
WAIT=60 wait_for more_red 5 || fail "the error typed was not marked"
shot marks-while-typing
pass "an error typed without saving is marked as you type"

keys "$FRAME" Home
type_text "$FRAME" "int "
WAIT=60 wait_for no_more_red || fail "the fixed error kept its mark"
pass "fixing the error takes its mark away after the pause"
