#!/usr/bin/env bash
# Start, splash, the frame, a new window, typing, the unsaved-changes question, exit, and the
# placement restored on the next start.
source "$(dirname "$0")/lib.sh"

# First start on a fresh store: the splash, then the frame, maximized, and the welcome question.
zephlyn_start
wait_window '^Zephlyn$' >/dev/null
FRAME=$(wait_frame)
wait_for message_box || fail "welcome question not asked"
[ "$(setting Settings FirstRun)" = "False" ] || fail "FirstRun not stored as False"
keys "$(message_box)" Escape
wait_for no_message_box || fail "welcome question still open"
read -r _ _ w h <<<"$(geometry "$FRAME")"
[ "$w" -ge 1200 ] && [ "$h" -ge 900 ] || fail "a fresh start is not maximized ($w x $h)"
pass "splash, frame mapped as Zephlyn, welcome question asked once"

# File > New: an untitled editor window; typing makes it dirty; closing asks.
keys "$FRAME" ctrl+n
FRAME=$(wait_window '^Zephlyn - \[Untitled:1\]$')
sleep 0.3
keys "$FRAME" Escape  # leaves the New File wizard, when it opens, without generating
type_text "$FRAME" "class Hello"
keys "$FRAME" alt+f x
box=$(wait_message_box)
keys "$box" Escape   # Cancel: the shutdown stops
wait_for no_message_box || fail "question still open after Cancel"
kill -0 "$ZEPHLYN_PID" || fail "the program ended after Cancel"
[ -z "$(setting Settings WindowState)" ] || fail "Cancel stored the placement"
pass "unsaved-changes question; Cancel keeps the program and stores nothing"

keys "$FRAME" alt+f x
box=$(wait_message_box)
keys "$box" alt+n    # No: close without saving
wait_exit "$ZEPHLYN_PID"
[ "$(setting Settings WindowState)" = "True" ] || fail "WindowState not stored as True"
[ "$(setting AppInstance LastHandle)" = "0" ] || fail "LastHandle not cleared"
[ "$(setting AppInstance FlashWindow)" = "False" ] || fail "FlashWindow not cleared"
[ -z "$(setting Settings WindowWidth)" ] || fail "placement stored while maximized"
pass "exit stores WindowState and clears the instance keys"

# A stored normal placement comes back on the next start and is stored again at exit.
preset_settings "[Settings]
FirstRun=False
WindowState=False
WindowWidth=9000
WindowHeight=6000
WindowLeft=1500
WindowTop=1200"
zephlyn_start
FRAME=$(wait_frame)
read -r _ _ w h <<<"$(geometry "$FRAME")"
[ "$w" -eq 600 ] && [ "$h" -eq 400 ] || fail "placement not restored: $w x $h"
keys "$FRAME" alt+f x
wait_exit "$ZEPHLYN_PID"
[ "$(setting Settings WindowState)" = "False" ] || fail "WindowState not stored as False"
[ "$(setting Settings WindowWidth)" = "9000" ] || fail "width stored as $(setting Settings WindowWidth)"
[ "$(setting Settings WindowHeight)" = "6000" ] || fail "height stored as $(setting Settings WindowHeight)"
pass "normal placement restored and stored again"
