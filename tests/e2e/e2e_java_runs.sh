#!/usr/bin/env bash
# Today's Java through F6 with the real JDK: a record with main runs by its name; a file that
# imports a class from a jar in lib/ compiles and runs; Ctrl+D sends the line typed without
# Enter before the end of input; a compact source file runs with JDK 25 where there is one.
# Each program writes what it got to a file, which the test reads.
source "$(dirname "$0")/lib.sh"
command -v javac >/dev/null && command -v java >/dev/null && command -v jar >/dev/null ||
    fail "javac, java and jar are needed"

SRC="$E2E_DIR/src"
mkdir -p "$SRC"
crlf() { printf '%s\r\n' "$@"; }

crlf 'import java.nio.file.*;' \
     'record Point(int x, int y) {' \
     '    public static void main(String[] args) throws Exception {' \
     '        Files.writeString(Path.of("record.txt"), "ran " + new Point(1, 2));' \
     '    }' \
     '}' >"$SRC/Point.java"

# A library of our own, built into lib/greet.jar next to the package root.
mkdir -p "$E2E_DIR/libsrc/greet" "$SRC/lib"
printf '%s\n' 'package greet;' \
    'public class Greeter { public static String greet(String n) { return "Hello " + n; } }' \
    >"$E2E_DIR/libsrc/greet/Greeter.java"
(cd "$E2E_DIR/libsrc" && javac greet/Greeter.java && jar cf "$SRC/lib/greet.jar" greet/Greeter.class) ||
    fail "could not build the jar"
crlf 'import greet.Greeter;' \
     'import java.nio.file.*;' \
     'public class UsesLib {' \
     '    public static void main(String[] args) throws Exception {' \
     '        Files.writeString(Path.of("lib.txt"), Greeter.greet("jar"));' \
     '    }' \
     '}' >"$SRC/UsesLib.java"

# Adds the numbers of its input until the input ends.
crlf 'import java.nio.file.*;' \
     'import java.util.Scanner;' \
     'public class Average {' \
     '    public static void main(String[] args) throws Exception {' \
     '        Scanner in = new Scanner(System.in);' \
     '        int sum = 0;' \
     '        while (in.hasNextInt()) sum += in.nextInt();' \
     '        Files.writeString(Path.of("sum.txt"), "sum " + sum);' \
     '    }' \
     '}' >"$SRC/Average.java"

crlf 'void main() throws Exception {' \
     '    IO.println("Hi");' \
     '    java.nio.file.Files.writeString(java.nio.file.Path.of("compact.txt"), "compact ran");' \
     '}' >"$SRC/Hi.java"

has() { [ "$(cat "$SRC/$1" 2>/dev/null)" = "$2" ]; }

# open_and_run FILE: opens the file (handed to the running Zephlyn), presses F6 and Enter in
# the Run Application window; prints the window's id.
open_and_run() {
    zephlyn_start "$SRC/$1"
    wait_for bash -c "xdotool getwindowname $FRAME | grep -q '$1'" || fail "$1 did not open"
    keys "$FRAME" F6
    local run
    run=$(WAIT=90 wait_window '^Run Application$')
    keys "$run" Return
    echo "$run"
}

close_run() {
    keys "$1" Escape
    wait_for bash -c '! xdotool search --onlyvisible --name "^Run Application$"' ||
        fail "the Run Application window did not close"
}

preset_settings "[Settings]
FirstRun=False"
zephlyn_start "$SRC/Point.java"
FRAME=$(wait_frame)
wait_for bash -c "xdotool getwindowname $FRAME | grep -q Point.java" || fail "Point.java did not open"
keys "$FRAME" F6
run=$(WAIT=90 wait_window '^Run Application$')
keys "$run" Return
WAIT=60 wait_for has record.txt "ran Point[x=1, y=2]" || fail "the record did not run"
no_message_box || fail "a message box showed"
close_run "$run"
pass "a record with main runs by its name"

run=$(open_and_run UsesLib.java)
WAIT=60 wait_for has lib.txt "Hello jar" || fail "the class from lib/greet.jar was not found"
close_run "$run"
pass "a jar in lib/ is on the class path of javac and java"

run=$(open_and_run Average.java)
our_java() { pgrep -f "java.* Average( |$)"; }
WAIT=60 wait_for our_java || fail "Average did not start"
sleep 1
type_text "$run" "10 20"
keys "$run" Return
type_text "$run" "30"
keys "$run" ctrl+d
WAIT=30 wait_for has sum.txt "sum 60" || fail "the pending line was lost: $(cat "$SRC/sum.txt" 2>/dev/null)"
# The keyboard stays in the output: Enter there starts no new run.
sleep 0.5
keys "$run" Return
sleep 2
our_java >/dev/null && fail "Enter after the end started another run"
close_run "$run"
pass "Ctrl+D sends the line typed without Enter; Enter after the end starts nothing"

JDK25=/usr/lib/jvm/temurin-25-jdk-amd64
if [ ! -x "$JDK25/bin/javac" ]; then
    echo "skip: no JDK 25 in $JDK25 for the compact source file"
    exit 0
fi
kill -TERM "$ZEPHLYN_PID"
wait_exit "$ZEPHLYN_PID"
preset_settings "[Settings]
FirstRun=False
JdkHome=$JDK25"
zephlyn_start "$SRC/Hi.java"
FRAME=$(wait_frame)
wait_for bash -c "xdotool getwindowname $FRAME | grep -q Hi.java" || fail "Hi.java did not open"
keys "$FRAME" F6
run=$(WAIT=90 wait_window '^Run Application$')
keys "$run" Return
WAIT=60 wait_for has compact.txt "compact ran" || fail "the compact source file did not run"
close_run "$run"
pass "a compact source file runs with JDK 25"
