#!/usr/bin/env bash
# File > New with the wizard: a class name and Enter give the class skeleton with the caret in
# main's body; saved, the file on disk is that text plus one CR-LF. Again after the Options have
# been set, with the keyboard, to the next-line layout and four spaces.
source "$(dirname "$0")/lib.sh"

preset_settings "[Settings]
FirstRun=False"
zephlyn_start
FRAME=$(wait_frame)

# new_class NAME: Ctrl+N, the class name and Enter in the wizard, then a statement typed where
# the caret was left.
new_class() {
    keys "$FRAME" ctrl+n
    local wizard
    wizard=$(wait_window '^New File$')
    type_text "$wizard" "$1"
    keys "$wizard" Return
    wait_for gone '^New File$' || fail "the wizard did not close on Enter"
    FRAME=$(wait_frame)
    type_text "$FRAME" "run();"
}

# save_as PATH: Ctrl+S on the untitled window, the path typed into the Save As dialog.
save_as() {
    keys "$FRAME" ctrl+s
    local dialog
    dialog=$(wait_window '^Save As$')
    keys "$dialog" ctrl+a
    type_text "$dialog" "$1"
    keys "$dialog" Return
    wait_for test -f "$1" || fail "$1 was not written"
    wait_for gone '^Save As$' || fail "the Save As dialog did not close"
}

# same_file PATH EXPECTED: the file's bytes equal the printf format EXPECTED.
same_file() {
    printf "$2" >"$E2E_DIR/expected"
    cmp -s "$1" "$E2E_DIR/expected" || {
        od -c "$1" | head -20 >&2
        fail "$1 differs from the wizard's text"
    }
}

new_class Hello
save_as "$HOME/Hello.java"
same_file "$HOME/Hello.java" 'class Hello{\r\n\t\r\n\tpublic static void main(String[] args){\r\n\t\trun();\r\n\t}\r\n\t\r\n}\r\n'
[ "$(setting Settings LastNew)" = "0" ] || fail "LastNew not stored as 0"
pass "application skeleton, caret in main, saved with one more CR-LF"

# Options with the keyboard: Tab to the brace layout, Down to "Next Line", Tab to the
# indentation, Down to "Spaces:" (the focus goes on to the slider), Right twice to 4, Enter.
keys "$FRAME" alt+t o
options=$(wait_window '^Options$')
sleep 0.3
keys "$options" Tab Down Tab Down
sleep 0.3
keys "$options" Right Right Return
wait_for gone '^Options$' || fail "the Options dialog did not close on Enter"
[ "$(setting Settings BraceFormat)" = "False" ] || fail "BraceFormat is $(setting Settings BraceFormat)"
[ "$(setting Settings Indent)" = "4" ] || fail "Indent is $(setting Settings Indent)"
pass "Options stored the next-line layout and four spaces"

FRAME=$(wait_frame)
new_class World
save_as "$HOME/World.java"
same_file "$HOME/World.java" 'class World\r\n{\r\n    \r\n    public static void main(String[] args)\r\n    {\r\n        run();\r\n    }\r\n    \r\n}\r\n'
pass "the next skeleton follows the new options at once"

keys "$FRAME" alt+f x
wait_exit "$ZEPHLYN_PID"
