#!/usr/bin/env bash
# A class in a package, opened from the command line and compiled with the real JDK: the success
# line and the class file; Run Application with arguments twice, each run's output on a line of
# its own in the class root; then an error: the compiler's message shown and nothing run.
source "$(dirname "$0")/lib.sh"
command -v javac >/dev/null && command -v java >/dev/null || fail "javac and java are needed"
command -v xsel >/dev/null || fail "xsel is needed to read the output boxes (scripts/install-deps)"

SRC="$E2E_DIR/work space/src"
mkdir -p "$SRC/com/acme"
# The program prints its arguments and writes them to a file in its current directory.
printf '%s\r\n' \
    'package com.acme;' \
    '' \
    'public class Hello {' \
    '    public static void main(String[] args) throws Exception {' \
    '        String line = String.join(" ", args);' \
    '        System.out.println("Hello " + line);' \
    '        java.nio.file.Files.writeString(java.nio.file.Path.of("args.txt"), line);' \
    '    }' \
    '}' >"$SRC/com/acme/Hello.java"

preset_settings "[Settings]
FirstRun=False"
zephlyn_start "$SRC/com/acme/Hello.java"
FRAME=$(wait_frame)
title_is() { [ "$(xdotool getwindowname "$FRAME")" = "$1" ]; }
wait_for title_is "Zephlyn - [$SRC/com/acme/Hello.java]" || fail "the file did not open"

# box_text WINDOW KEY...: the keys move the focus to the window's output box; its whole text
# is then copied with the box's own keys and printed as the clipboard holds it.
box_text() {
    local id=$1; shift
    xsel -b -c 2>/dev/null || true
    keys "$id" "$@" ctrl+a ctrl+c
    wait_for bash -c '[ -n "$(xsel -b -o)" ]' || fail "nothing copied from the output box"
    xsel -b -o
}

# F5: javac in the class root, the success line in the compile window.
keys "$FRAME" F5
debug=$(WAIT=30 wait_window '^Debug Window$')
settle "$debug"
[ -f "$SRC/com/acme/Hello.class" ] || fail "no class file after the compile"
text=$(box_text "$debug" shift+Tab)
# The first line says which javac ran with which class path.
expected=$(printf 'javac %s, class path %s\nFile [%s] compiled successfully.' \
    "$(javac -version 2>&1 | sed -n 's/^javac //p')" "$SRC" "$SRC/com/acme/Hello.java")
[ "$text" = "$expected" ] || fail "compile window shows: $text"
keys "$debug" Escape
wait_for gone '^Debug Window$' || fail "the compile window did not close"
pass "F5 compiles the package's class: the success line and the class file"

# F6: compiled again, then Run Application with the qualified name; two runs with arguments.
rm "$SRC/com/acme/Hello.class"
keys "$FRAME" F6
run=$(WAIT=30 wait_window '^Run Application$')
settle "$run"
[ -f "$SRC/com/acme/Hello.class" ] || fail "F6 did not compile before running"
window_named '^Debug Window$' && fail "the compile window opened after a clean compile"
text=$(box_text "$run")
[ "$text" = "com.acme.Hello" ] || fail "class name box shows: $text"
args_are() { [ "$(cat "$SRC/args.txt" 2>/dev/null)" = "$1" ]; }
keys "$run" Tab
type_text "$run" "one two"
keys "$run" Return
WAIT=30 wait_for args_are "one two" || fail "first run did not happen in the class root"
# The keyboard stays in the output once a run has ended; the arguments box comes before it.
keys "$run" shift+Tab ctrl+a
type_text "$run" "three"
keys "$run" Return
WAIT=30 wait_for args_are "three" || fail "second run did not happen"
text=$(box_text "$run" | grep -v '^Ended with exit code 0 after [0-9.]* s$')
expected=$(printf 'Hello one two\n\nHello three')
[ "$text" = "$expected" ] || fail "Run Application output: $(printf '%s' "$text" | od -c)"
pass "F6 runs com.acme.Hello with arguments twice, each run's output on a new line"

keys "$run" alt+c
wait_for gone '^Run Application$' || fail "Run Application did not close"

# An error: the document is changed, F6 asks to save, the compiler's message is shown, and
# Run Application does not open.
rm "$SRC/args.txt"
keys "$FRAME" ctrl+End
type_text "$FRAME" "oops"
keys "$FRAME" F6
box=$(wait_message_box)
keys "$box" alt+y
debug=$(WAIT=30 wait_window '^Debug Window$')
settle "$debug"
grep -q oops "$SRC/com/acme/Hello.java" || fail "the changed document was not saved"
text=$(box_text "$debug" shift+Tab)
case $text in
    *"com/acme/Hello.java:"*"error:"*) ;;
    *) fail "compile window shows: $text" ;;
esac
window_named '^Run Application$' && fail "Run Application opened after a failed compile"
keys "$debug" Escape
wait_for gone '^Debug Window$' || fail "the compile window did not close"
sleep 0.3
window_named '^Run Application$' && fail "Run Application opened after a failed compile"
[ -f "$SRC/args.txt" ] && fail "the program ran after a failed compile"
pass "a compile error is shown in the compile window and nothing runs"

keys "$FRAME" alt+f x
wait_exit "$ZEPHLYN_PID"
