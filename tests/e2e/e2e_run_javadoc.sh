#!/usr/bin/env bash
# A textbook file in a package, whose Javadoc says "The {@code Complex} class represents ...":
# F6 proposes the declared class with its package, and Enter runs it from the package root.
source "$(dirname "$0")/lib.sh"
command -v javac >/dev/null && command -v java >/dev/null || fail "javac and java are needed"

SRC="$E2E_DIR/src/edu/example/math"
mkdir -p "$SRC"
printf '%s\n' \
    '/* A comment that mentions the package java.util. before the real one. */' \
    'package edu.example.math;' \
    '' \
    '/**' \
    ' *  The {@code Complex} class represents a complex number.' \
    ' */' \
    'public class Complex<T extends Comparable<T>> {' \
    '    public static void main(String[] args) throws Exception {' \
    '        String text = "class Fake {";' \
    '        java.nio.file.Files.writeString(java.nio.file.Path.of("ran.txt"),' \
    '            "ran " + Complex.class.getName());' \
    '    }' \
    '}' >"$SRC/Complex.java"

preset_settings "[Settings]
FirstRun=False"
zephlyn_start "$SRC/Complex.java"
FRAME=$(wait_frame)
wait_for bash -c "xdotool getwindowname $FRAME | grep -q Complex.java" || fail "the file did not open"
keys "$FRAME" F6
run=$(WAIT=60 wait_window '^Run Application$')
keys "$run" Return
ran() { [ "$(cat "$E2E_DIR/src/ran.txt" 2>/dev/null)" = "ran edu.example.math.Complex" ]; }
WAIT=30 wait_for ran || fail "the class did not run from the package root: $(ls -R "$E2E_DIR/src")"
pass "F6 and Enter run the declared class of a file whose comments name other classes"
keys "$run" Escape
keys "$FRAME" alt+f x
wait_exit "$ZEPHLYN_PID"
