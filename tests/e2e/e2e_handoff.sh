#!/usr/bin/env bash
# A second start while the program runs: it hands its file to the running instance (or asks it
# to flash) and ends without a window; a start after a crash begins on its own.
source "$(dirname "$0")/lib.sh"

SRC="$E2E_DIR/My Sources"
mkdir -p "$SRC"
printf 'public class Hello {\r\n}\r\n' >"$SRC/Hello.java"
printf 'notes\n' >"$SRC/notes.txt"
printf 'class Other {}\r\n' >"$SRC/Other.java"

frame_title() { xdotool getwindowname "$FRAME"; }
title_is() { [ "$(frame_title)" = "$1" ]; }
frame_visible() { xdotool search --onlyvisible --name '^Zephlyn' 2>/dev/null | grep -qx "$FRAME"; }
frame_hidden() { ! frame_visible; }
is_setting() { [ "$(setting "$1" "$2")" = "$3" ]; }

# second_start ARGS...: runs a second start in the foreground; it must end by itself at once.
second_start() {
    local started=$SECONDS status=0
    timeout 20 "$ZEPHLYN" "$@" >>"$E2E_DIR/second.log" 2>&1 || status=$?
    [ "$status" -eq 0 ] || fail "second start $* ended with status $status"
    [ $((SECONDS - started)) -le 10 ] || fail "second start $* took too long to end"
}

preset_settings "[Settings]
FirstRun=False"
zephlyn_start
FRAME=$(wait_frame)
wait_for is_setting AppInstance LastHandle "$ZEPHLYN_PID" \
    || fail "LastHandle is $(setting AppInstance LastHandle), not $ZEPHLYN_PID"
pass "the running instance records its process id as LastHandle"

second_start "$SRC/Hello.java"
wait_for title_is "Zephlyn - [$SRC/Hello.java]" || fail "file not opened: $(frame_title)"
[ -z "$(setting AppInstance FileToOpen)" ] || fail "FileToOpen not emptied"
[ "$(window_named '^Zephlyn' | wc -l)" -eq 1 ] || fail "a second window appeared"
pass "second start with a path with blanks: the running frame opens it"

( cd "$SRC" && second_start notes.txt )
wait_for title_is "Zephlyn - [$SRC/notes.txt]" || fail "non-Java file not opened: $(frame_title)"
no_message_box || fail "a message box for a handed-over non-Java file"
pass "second start with a relative, non-.java path: opened without a type check"

second_start "$SRC/Hello.java"
wait_for title_is "Zephlyn - [$SRC/Hello.java]" || fail "open file not activated: $(frame_title)"
keys "$FRAME" ctrl+F4
wait_for title_is "Zephlyn - [$SRC/notes.txt]" || fail "a second window of Hello.java: $(frame_title)"
pass "second start with an open file activates its window, no second one"

xdotool windowminimize --sync "$FRAME" 2>/dev/null || xdotool windowminimize "$FRAME"
wait_for frame_hidden || fail "the frame did not minimize"
second_start "$SRC/Other.java"
wait_for frame_visible || fail "the minimized frame was not restored"
wait_for title_is "Zephlyn - [$SRC/Other.java]" || fail "file not opened after restore: $(frame_title)"
pass "second start while the frame is minimized restores it and opens the file"

second_start
[ "$(setting AppInstance FlashWindow)" = "True" ] || fail "FlashWindow not set"
WAIT=10 wait_for is_setting AppInstance FlashWindow False \
    || fail "FlashWindow still $(setting AppInstance FlashWindow)"
kill -0 "$ZEPHLYN_PID" || fail "the running instance ended"
pass "second start without a file: the frame flashes and FlashWindow goes back to False"

# A crash leaves LastHandle behind; the next start finds nobody there and runs on its own.
kill -9 "$ZEPHLYN_PID"
wait_exit "$ZEPHLYN_PID"
stale=$(setting AppInstance LastHandle)
[ "$stale" = "$ZEPHLYN_PID" ] || fail "LastHandle after the crash is $stale"
zephlyn_start "$SRC/Hello.java"
FRAME=$(wait_frame)
wait_for title_is "Zephlyn - [$SRC/Hello.java]" || fail "start after a crash: $(frame_title)"
wait_for is_setting AppInstance LastHandle "$ZEPHLYN_PID" || fail "LastHandle not taken over"
keys "$FRAME" alt+f x
wait_exit "$ZEPHLYN_PID"
[ "$(setting AppInstance LastHandle)" = "0" ] || fail "LastHandle not cleared at exit"
pass "a stale LastHandle of a dead instance: the next start runs normally"
