#!/usr/bin/env bash
# An applet from the New File wizard, compiled with F7 and shown through our own applet viewer,
# since today's JDKs have no appletviewer: its window is mapped at the applet's size, the applet
# sees its parameter, and what it prints reaches the console window.
# With $SCREENSHOT set, a picture of the screen showing the applet is written there.
source "$(dirname "$0")/lib.sh"
command -v javac >/dev/null || fail "javac is needed"
command -v xsel >/dev/null || fail "xsel is needed to read the output boxes (scripts/install-deps)"
command -v appletviewer >/dev/null && fail "an appletviewer is on the search path: this test is for JDKs without one"

APPLETS="$HOME/my applets"
mkdir -p "$APPLETS"
preset_settings "[Settings]
FirstRun=False
LastViewer=False"
zephlyn_start
FRAME=$(wait_frame)

# The wizard's applet (init() only), given a start() that prints and sets the status line and
# a paint() that shows the parameter.
keys "$FRAME" ctrl+n
wizard=$(wait_window '^New File$')
settle "$wizard"
type_text "$wizard" "Greeter"
keys "$wizard" Tab Tab Tab Tab Down Return
wait_for gone '^New File$' || fail "the wizard did not close on Enter"
FRAME=$(wait_frame)
keys "$FRAME" ctrl+End BackSpace
type_text "$FRAME" 'public void start() { System.out.println("Greeter says " + getParameter("greeting") + " from " + getCodeBase()); showStatus("Greeter is running"); }
public void paint(java.awt.Graphics g) { g.drawString("Greeter: " + getParameter("greeting"), 20, 30); g.drawRect(0, 0, getWidth() - 1, getHeight() - 1); }
}'
keys "$FRAME" ctrl+s
dialog=$(wait_window '^Save As$')
keys "$dialog" ctrl+a
type_text "$dialog" "$APPLETS/Greeter.java"
keys "$dialog" Return
wait_for test -f "$APPLETS/Greeter.java" || fail "the applet was not saved"
wait_for gone '^Save As$' || fail "the Save As dialog did not close"

# F7: compiled (the JDK's warning about the applet API goes to the console, in no box), then
# View Applet with the JDK appletviewer chosen: width 420, height 240 and one parameter.
keys "$FRAME" F7
view=$(WAIT=60 wait_window '^View Applet$')
[ -f "$APPLETS/Greeter.class" ] || fail "no class file after the compile"
no_message_box || fail "a message box showed the compiler's warning"
settle "$view"
keys "$view" Tab Tab ctrl+a
type_text "$view" "420"
keys "$view" Tab ctrl+a
type_text "$view" "240"
keys "$view" Tab Tab
type_text "$view" "greeting"
keys "$view" Tab
type_text "$view" "Hi there"
keys "$view" Return shift+Tab Return
console=$(wait_window '^JDK appletviewer - Console Window$')

viewer=$(WAIT=60 wait_window '^Applet Viewer: Greeter$')
pass "F7 with no appletviewer on the search path shows the applet in our viewer"
read -r _ _ w h <<<"$(geometry "$viewer")"
# The applet's area, with the viewer's status line below it.
[ "$w" -eq 420 ] || fail "the viewer is $w pixels wide, not the applet's 420"
[ "$h" -ge 240 ] && [ "$h" -le 280 ] || fail "the viewer is $h pixels high for an applet of 240"
pass "the viewer's window is mapped at the applet's size ($w x $h)"
if [ -n "${SCREENSHOT:-}" ]; then
    sleep 1
    java "$(dirname "$0")/Screenshot.java" "$SCREENSHOT" || fail "no screenshot"
fi

# Closing the viewer ends the run: the console shows what the applet printed.
# Through the window manager, as a user closes it (xdotool's windowclose would destroy the
# window behind the viewer's back).
keys "$viewer" alt+F4
wait_for gone '^Applet Viewer' || fail "the viewer did not close"
xsel -b -c 2>/dev/null || true
expected="Greeter says Hi there from file:${APPLETS// /%20}/"
# javac's warning about the applet API comes first.
copied() { keys "$console" ctrl+a ctrl+c; [ "$(xsel -b -o | tail -n 1)" = "$expected" ]; }
wait_for copied || fail "console shows: $(xsel -b -o)"
# Esc closes the console once the viewer's run has ended.
console_closed() { keys "$console" Escape; sleep 0.3; gone '^JDK appletviewer'; }
wait_for console_closed || fail "the console window did not close"
[ "$(setting Settings LastViewer)" = "False" ] || fail "LastViewer is $(setting Settings LastViewer)"
pass "the applet's parameter, code base and output reach the console"

keys "$FRAME" alt+f x
wait_exit "$ZEPHLYN_PID"
