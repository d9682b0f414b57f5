#!/usr/bin/env bash
# An applet from the New File wizard, saved into a folder, compiled with the real JDK (whose
# deprecation warning stops nothing) and taken through View Applet to its page on disk, shown
# in the browser; a second time the page is read back and shown in the appletviewer.
source "$(dirname "$0")/lib.sh"
command -v javac >/dev/null || fail "javac is needed"
command -v xsel >/dev/null || fail "xsel is needed to read the output boxes (scripts/install-deps)"

# Stand-ins for the desktop's browser and the JDK's appletviewer (gone from today's JDKs): each
# records what it was given and where it ran.
BIN=$E2E_DIR/bin
mkdir -p "$BIN"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >"%s/browser.txt"\n' "$E2E_DIR" >"$BIN/xdg-open"
printf '#!/bin/sh\necho "viewer of $*"\nprintf "%%s|%%s\\n" "$PWD" "$*" >"%s/viewer.txt"\n' \
    "$E2E_DIR" >"$BIN/appletviewer"
chmod +x "$BIN/xdg-open" "$BIN/appletviewer"
export PATH=$BIN:$PATH

APPLETS="$HOME/my applets"
mkdir -p "$APPLETS"
preset_settings "[Settings]
FirstRun=False"
zephlyn_start
FRAME=$(wait_frame)

# The wizard: the class name, Tab to the type choice, Down to Applet, Enter.
keys "$FRAME" ctrl+n
wizard=$(wait_window '^New File$')
settle "$wizard"
type_text "$wizard" "Greeter"
keys "$wizard" Tab Tab Tab Tab Down Return
wait_for gone '^New File$' || fail "the wizard did not close on Enter"
[ "$(setting Settings LastNew)" = "1" ] || fail "LastNew is $(setting Settings LastNew), not the applet's 1"

FRAME=$(wait_frame)
keys "$FRAME" ctrl+s
dialog=$(wait_window '^Save As$')
keys "$dialog" ctrl+a
type_text "$dialog" "$APPLETS/Greeter.java"
keys "$dialog" Return
wait_for test -f "$APPLETS/Greeter.java" || fail "the applet was not saved"
wait_for gone '^Save As$' || fail "the Save As dialog did not close"
grep -q 'class Greeter extends' "$APPLETS/Greeter.java" || fail "not an applet: $(cat "$APPLETS/Greeter.java")"
pass "an applet from the wizard, saved into a folder"

# F7: compiled; the compiler's warning stops nothing (it goes to the applet viewer's
# console), View Applet follows at once.
keys "$FRAME" F7
view=$(WAIT=30 wait_window '^View Applet$')
[ -f "$APPLETS/Greeter.class" ] || fail "no class file after the compile"
no_message_box || fail "a message box showed the compiler's warning"
settle "$view"
# The width box, Tab from the class name past the archive; Enter is OK.
keys "$view" Tab Tab ctrl+a
type_text "$view" "420"
keys "$view" Return
page="$APPLETS/Greeter.html"
wait_for test -f "$page" || fail "no page written"
wait_for gone '^View Applet$' || fail "View Applet did not close"
same_page() { # PARAM-LINES: the printf format of the lines between the APPLET tags
    printf '<HTML>\r\n<TITLE> Greeter</TITLE>\r\n<BODY>\r\n<APPLET CODE="Greeter.class" WIDTH="420" HEIGHT="300">\r\n'"$1"'</APPLET>\r\n</BODY>\r\n</HTML>\r\n' >"$E2E_DIR/expected.html"
    cmp -s "$page" "$E2E_DIR/expected.html" || fail "page differs: $(od -c "$page")"
}
same_page ''
wait_for test -f "$E2E_DIR/browser.txt" || fail "the browser was not started"
grep -q "Greeter.html" "$E2E_DIR/browser.txt" || fail "browser given: $(cat "$E2E_DIR/browser.txt")"
[ "$(setting Settings LastViewer)" = "True" ] || fail "LastViewer is $(setting Settings LastViewer)"
pass "F7 through View Applet: the page next to the class, opened in the browser"

# Again: the page is read back (the width typed before stays), a parameter is added, and the
# appletviewer is chosen: it runs in the page's folder, its output in the console window.
keys "$FRAME" F7
view=$(WAIT=30 wait_window '^View Applet$')
settle "$view"
# Tab past the class name, archive, width and height to the viewer choice, Down to the
# appletviewer, Tab to the parameter's name; Enter in the value box adds the parameter, and
# Enter back on the viewer choice is OK.
keys "$view" Tab Tab Tab Tab Down Tab
type_text "$view" "greeting"
keys "$view" Tab
type_text "$view" "Hi there"
keys "$view" Return shift+Tab Return
console=$(wait_window '^JDK appletviewer - Console Window$')
wait_for test -f "$E2E_DIR/viewer.txt" || fail "the appletviewer was not started"
# The viewer's JVM is asked to write UTF-8; the page is the last argument.
utf8="-J-Dfile.encoding=UTF-8 -J-Dstdout.encoding=UTF-8 -J-Dstderr.encoding=UTF-8"
[ "$(cat "$E2E_DIR/viewer.txt")" = "$APPLETS|$utf8 Greeter.html" ] \
    || fail "appletviewer ran as: $(cat "$E2E_DIR/viewer.txt")"
same_page '<PARAM NAME="greeting" VALUE="Hi there">\r\n'
xsel -b -c 2>/dev/null || true
keys "$console" ctrl+a ctrl+c
wait_for bash -c '[ -n "$(xsel -b -o)" ]' || fail "nothing copied from the console"
# javac's warning about the applet API comes first, then what the viewer printed.
xsel -b -o | head -n 1 | grep -q 'warning: \[removal\]' || fail "console shows: $(xsel -b -o)"
[ "$(xsel -b -o | tail -n 1)" = "viewer of $utf8 Greeter.html" ] || fail "console shows: $(xsel -b -o)"
keys "$console" Escape
wait_for gone '^JDK appletviewer' || fail "the console window did not close"
[ "$(setting Settings LastViewer)" = "False" ] || fail "LastViewer is $(setting Settings LastViewer)"
pass "the page read back, a parameter added, the appletviewer run with its console"

keys "$FRAME" alt+f x
wait_exit "$ZEPHLYN_PID"
