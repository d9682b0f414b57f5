#!/usr/bin/env bash
# At home on a desktop: --version and --help with no display, several files on the command
# line (first start and hand-off), F1 and F2 opening the API documentation, File > Print
# writing a PDF through the print dialog when there is no printer.
# With $SCREENSHOT_DIR set, pictures of the print dialog and of the two windows go there.
source "$(dirname "$0")/lib.sh"
command -v pdftotext >/dev/null || fail "pdftotext is needed (poppler-utils)"
shot() { [ -z "${SCREENSHOT_DIR:-}" ] || java "$(dirname "$0")/Screenshot.java" "$SCREENSHOT_DIR/$1.png"; }

out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$ZEPHLYN" --version) || fail "--version ended with $?"
[ "$out" = "Zephlyn 2.53" ] || fail "--version printed: $out"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$ZEPHLYN" --help) || fail "--help ended with $?"
grep -q '^Usage: zephlyn' <<<"$out" || fail "--help printed: $out"
grep -q 'Zephlyn.ini' <<<"$out" || fail "--help does not say where the settings live"
status=0
"$ZEPHLYN" --bogus 2>"$E2E_DIR/bogus.txt" || status=$?
[ "$status" -eq 2 ] && grep -q "unknown option '--bogus'" "$E2E_DIR/bogus.txt" \
    || fail "--bogus: status $status, $(cat "$E2E_DIR/bogus.txt")"
pass "--version, --help without a display; an unknown option refused"

# Stand-in for the desktop's opener: records the addresses it is given.
BIN=$E2E_DIR/bin
mkdir -p "$BIN"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s/opened.txt"\n' "$E2E_DIR" >"$BIN/xdg-open"
chmod +x "$BIN/xdg-open"
export PATH=$BIN:$PATH
# No print system within reach: File > Print can only write a PDF.
export CUPS_SERVER=$E2E_DIR/no-print-system.sock

SRC="$E2E_DIR/src dir"
mkdir -p "$SRC"
for name in A B C D; do printf 'public class %s {\r\n    // %s\r\n}\r\n' "$name" "$name" >"$SRC/$name.java"; done
frame_title() { xdotool getwindowname "$FRAME"; }
title_is() { [ "$(frame_title)" = "$1" ]; }

preset_settings "[Settings]
FirstRun=False"
zephlyn_start "$SRC/A.java" "$SRC/B.java"
FRAME=$(wait_frame)
wait_for title_is "Zephlyn - [$SRC/B.java]" || fail "B.java is not the active window: $(frame_title)"
shot two-files
keys "$FRAME" ctrl+F4
wait_for title_is "Zephlyn - [$SRC/A.java]" || fail "no window of A.java behind B.java: $(frame_title)"
pass "two files on the command line open two windows"

timeout 60 "$ZEPHLYN" "$SRC/C.java" "$SRC/D.java" || fail "the second start ended with $?"
wait_for title_is "Zephlyn - [$SRC/D.java]" || fail "D.java not handed over: $(frame_title)"
# Each file opened goes to the top of the recent files: C first, then D.
[ "$(setting 'Recent Files' RecentFile1)" = "$SRC/D.java" ] && [ "$(setting 'Recent Files' RecentFile2)" = "$SRC/C.java" ] \
    || fail "recent files: $(setting 'Recent Files' RecentFile1), $(setting 'Recent Files' RecentFile2)"
[ "$(window_named '^Zephlyn' | wc -l)" -eq 1 ] || fail "the second start showed a window"
pass "a second start hands both its files to the running instance"

# F1: the documentation of the JDK that javac belongs to; F2: Jakarta Servlet.
jdk=$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")
if [ -f "$jdk/docs/api/index.html" ]; then
    java_docs="file://$jdk/docs/api/index.html"
else
    major=$(sed -n 's/^JAVA_VERSION="\([0-9]*\).*/\1/p' "$jdk/release")
    java_docs="https://docs.oracle.com/en/java/javase/$major/docs/api/index.html"
fi
opened() { [ "$(tail -n 1 "$E2E_DIR/opened.txt" 2>/dev/null)" = "$1" ]; }
keys "$FRAME" F1
wait_for opened "$java_docs" || fail "F1 opened: $(cat "$E2E_DIR/opened.txt" 2>/dev/null)"
keys "$FRAME" F2
wait_for opened "https://jakarta.ee/specifications/servlet/6.0/apidocs/" \
    || fail "F2 opened: $(cat "$E2E_DIR/opened.txt" 2>/dev/null)"
no_message_box || fail "a message box after F1 or F2"
pass "F1 opens $java_docs, F2 the Jakarta Servlet API"

# File > Print: the print dialog, on PDF output beside the file; Print writes it.
keys "$FRAME" alt+f
keys "$FRAME" p
dialog=$(wait_window '^Print')
sleep 1
shot print-dialog
keys "$dialog" Return
pdf="$SRC/D.pdf"
wait_for test -s "$pdf" || fail "no PDF written at $pdf"
print_gone() { ! window_named "^Print"; }
wait_for print_gone || fail "the print dialog did not close"
text=$(pdftotext -layout "$pdf" -)
grep -q "Zephlyn - $SRC/D.java" <<<"$text" || fail "no header in the PDF: $text"
grep -q "public class D {" <<<"$text" || fail "no text in the PDF: $text"
grep -q "Page 1" <<<"$text" || fail "no page number in the PDF: $text"
no_message_box || fail "a message box after printing"
pass "File > Print without a printer writes a PDF with header, text and page number"

keys "$FRAME" alt+f x
wait_exit "$ZEPHLYN_PID"
