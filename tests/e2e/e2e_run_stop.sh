#!/usr/bin/env bash
# The run loop on real programs with the real JDK: a program that never ends is stopped with
# Alt+T and leaves no java behind; a Scanner program gets a line typed into the input line;
# Zephlyn ended with SIGTERM during a run leaves no java behind either.
source "$(dirname "$0")/lib.sh"
command -v javac >/dev/null && command -v java >/dev/null || fail "javac and java are needed"

SRC="$E2E_DIR/src"
mkdir -p "$SRC"
# Reads a name and greets it, on the screen and in a file; with an argument it never ends.
printf '%s\r\n' \
    'import java.util.Scanner;' \
    '' \
    'public class Greet {' \
    '    public static void main(String[] args) throws Exception {' \
    '        if (args.length > 0) {' \
    '            System.out.println("running for ever");' \
    '            while (true) { Thread.sleep(10); }' \
    '        }' \
    '        Scanner in = new Scanner(System.in);' \
    '        System.out.println("Name?");' \
    '        String name = in.nextLine();' \
    '        System.out.println("Hello " + name);' \
    '        java.nio.file.Files.writeString(java.nio.file.Path.of("greeting.txt"), "Hello " + name);' \
    '    }' \
    '}' >"$SRC/Greet.java"

# java processes started for this test's class.
our_java() { pgrep -f "java.* Greet( |$)"; }
no_java() { ! our_java >/dev/null; }
java_runs() { our_java >/dev/null; }

preset_settings "[Settings]
FirstRun=False"
zephlyn_start "$SRC/Greet.java"
FRAME=$(wait_frame)
wait_for bash -c "xdotool getwindowname $FRAME | grep -q Greet.java" || fail "the file did not open"

# F6, then Enter runs the program, which waits for its input; the typed line goes to it.
keys "$FRAME" F6
run=$(WAIT=60 wait_window '^Run Application$')
keys "$run" Return
WAIT=30 wait_for java_runs || fail "the program did not start"
sleep 1
type_text "$run" "Ada Lovelace"
keys "$run" Return
greeted() { [ "$(cat "$SRC/greeting.txt" 2>/dev/null)" = "Hello Ada Lovelace" ]; }
WAIT=30 wait_for greeted || fail "the program did not get the typed line"
WAIT=10 wait_for no_java || fail "the program did not end after its input"
pass "a Scanner program gets the line typed into the input line"

# A program that never ends: Alt+T stops it, and no java is left.
# The focus stays in the output when a program ends; the arguments box comes before it.
keys "$run" shift+Tab
type_text "$run" "forever"
keys "$run" Return
WAIT=30 wait_for java_runs || fail "the never-ending program did not start"
sleep 1
keys "$run" alt+t
WAIT=10 wait_for no_java || fail "java still runs after Stop: $(our_java)"
window_named '^Run Application$' >/dev/null || fail "the window closed on Stop"
pass "Alt+T stops a program that never ends; no java is left"

# Zephlyn ended with SIGTERM in the middle of a run leaves no java behind.
keys "$run" alt+r
WAIT=30 wait_for java_runs || fail "the program did not start again"
kill -TERM "$ZEPHLYN_PID"
wait_exit "$ZEPHLYN_PID"
WAIT=10 wait_for no_java || fail "java outlived Zephlyn: $(our_java)"
pass "SIGTERM to Zephlyn during a run leaves no java"
