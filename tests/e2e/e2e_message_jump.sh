#!/usr/bin/env bash
# From a compiler message to its place: javac's error line chosen with Enter in the compile
# window closes it and puts the caret on that line and column of the source, where the
# missing ";" typed then makes the file compile.
source "$(dirname "$0")/lib.sh"
command -v javac >/dev/null || fail "javac is needed"

SRC="$E2E_DIR/src"
mkdir -p "$SRC"
printf '%s\r\n' \
    'public class Broken {' \
    '    public static void main(String[] args) {' \
    '        int x = 1' \
    '        System.out.println(x);' \
    '    }' \
    '}' >"$SRC/Broken.java"

preset_settings "[Settings]
FirstRun=False"
zephlyn_start "$SRC/Broken.java"
FRAME=$(wait_frame)
wait_for bash -c "xdotool getwindowname $FRAME | grep -q Broken.java" || fail "the file did not open"

keys "$FRAME" F5
debug=$(WAIT=60 wait_window '^Debug Window$')
xdotool windowactivate --sync "$debug" 2>/dev/null || true
sleep 0.5
# The second line of the output box, after the one naming javac, is javac's
# "Broken.java:3: error: ';' expected"; Enter on it leads there.
keys "$debug" shift+Tab ctrl+Home Down Return
wait_for gone '^Debug Window$' || fail "the compile window did not close for the message"
keys "$FRAME" semicolon ctrl+s
fixed() { grep -q '^        int x = 1;' "$SRC/Broken.java"; }
wait_for fixed || fail "the caret was not after 'int x = 1': $(sed -n 3p "$SRC/Broken.java")"
keys "$FRAME" F5
debug=$(WAIT=60 wait_window '^Debug Window$')
[ -f "$SRC/Broken.class" ] || fail "the mended file did not compile"
pass "a compiler message chosen leads to its line and column"
