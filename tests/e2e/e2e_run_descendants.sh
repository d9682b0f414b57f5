#!/usr/bin/env bash
# Every process of a run ends: a Java program starts one child that leaves for a session of its
# own (setsid) and one that is orphaned (a shell that ends at once leaves it behind); Stop ends
# both, and so does kill -9 of Zephlyn.
source "$(dirname "$0")/lib.sh"
command -v javac >/dev/null && command -v java >/dev/null || fail "javac and java are needed"
command -v setsid >/dev/null || fail "setsid is needed"

SRC="$E2E_DIR/src"
mkdir -p "$SRC"
# A copy of sleep under a name no other process on this machine has.
LINGERER="$SRC/lingerer-$$"
cp "$(command -v sleep)" "$LINGERER"
printf '%s\r\n' \
    'public class Spawner {' \
    '    public static void main(String[] args) throws Exception {' \
    '        new ProcessBuilder("setsid", args[0], "1000").start();' \
    '        new ProcessBuilder("sh", "-c", "\"$0\" 1000 &", args[0]).start().waitFor();' \
    '        System.out.println("spawned");' \
    '        while (true) { Thread.sleep(10); }' \
    '    }' \
    '}' >"$SRC/Spawner.java"

lingerers() { pgrep -f "^$LINGERER " | wc -l; }
both_run() { [ "$(lingerers)" -eq 2 ]; }
none_left() { [ "$(lingerers)" -eq 0 ]; }

preset_settings "[Settings]
FirstRun=False"
zephlyn_start "$SRC/Spawner.java"
FRAME=$(wait_frame)
wait_for bash -c "xdotool getwindowname $FRAME | grep -q Spawner.java" || fail "the file did not open"

keys "$FRAME" F6
run=$(WAIT=60 wait_window '^Run Application$')
keys "$run" Tab
type_text "$run" "$LINGERER"
keys "$run" Return
WAIT=30 wait_for both_run || fail "the program's children did not start: $(lingerers)"
keys "$run" alt+t
WAIT=10 wait_for none_left || fail "after Stop $(lingerers) children are left"
pass "Stop ends a child in a session of its own and an orphaned grandchild"

keys "$run" alt+r
WAIT=30 wait_for both_run || fail "the program's children did not start again: $(lingerers)"
kill -9 "$ZEPHLYN_PID"
wait_exit "$ZEPHLYN_PID"
WAIT=10 wait_for none_left || fail "after kill -9 of Zephlyn $(lingerers) children are left"
pass "kill -9 of Zephlyn ends them too"
