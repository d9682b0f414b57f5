# Helpers for the end-to-end tests: the real zephlyn under Xvfb with openbox, driven with
# xdotool, with a fresh home and configuration folder per test. Source it from a test script
# that runs under xvfb-run (the CMake rules do that); $ZEPHLYN names the binary.
set -euo pipefail
: "${ZEPHLYN:?ZEPHLYN must name the zephlyn binary}"

E2E_DIR=$(mktemp -d /tmp/zephlyn-e2e.XXXXXX)
export HOME=$E2E_DIR/home XDG_CONFIG_HOME=$E2E_DIR/config XDG_RUNTIME_DIR=$E2E_DIR/run
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
SETTINGS_FILE=$XDG_CONFIG_HOME/Zephlyn/Zephlyn.ini
ZEPHLYN_PIDS=()

cleanup() {
    local pid
    for pid in "${ZEPHLYN_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    [ -n "${WM_PID:-}" ] && kill "$WM_PID" 2>/dev/null || true
    rm -rf "$E2E_DIR"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; [ -n "${DISPLAY:-}" ] && xdotool search --onlyvisible --name . getwindowname %@ >&2 2>/dev/null || true; exit 1; }
pass() { echo "ok: $*"; }

openbox --sm-disable >/dev/null 2>&1 & WM_PID=$!
sleep 0.3

# wait_for CMD...: retries a command for up to $WAIT seconds (default 15).
wait_for() {
    local deadline=$((SECONDS + ${WAIT:-15}))
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

# zephlyn_start [args...]: starts the program in the background; ZEPHLYN_PID is its pid.
zephlyn_start() {
    "$ZEPHLYN" "$@" >>"$E2E_DIR/zephlyn.log" 2>&1 &
    ZEPHLYN_PID=$!
    ZEPHLYN_PIDS+=("$ZEPHLYN_PID")
}

# window_named REGEX: prints the ids of visible windows whose title matches.
window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null; }

# frames: the ids of the visible Zephlyn frames (windows of frame size, not the splash).
frames() {
    local id w h
    for id in $(window_named '^Zephlyn'); do
        read -r _ _ w h <<<"$(geometry "$id")"
        [ "$w" -ge 500 ] && [ "$h" -ge 300 ] && echo "$id"
    done
    return 0
}

# recent_has PATH: the settings' recent files list PATH.
recent_has() { grep -qxF "$1" <(for k in 1 2 3 4 5; do setting "Recent Files" "RecentFile$k"; done); }

# alive PID: the process still runs.
alive() { kill -0 "$1" 2>/dev/null; }

# gone REGEX: no visible window's title matches.
gone() { ! window_named "$1" >/dev/null; }

# settle WINDOW: waits until the window has the keyboard focus, so that keys counted from its
# first control reach it.
focused() { [ "$(xdotool getwindowfocus)" = "$1" ]; }
settle() {
    xdotool windowactivate --sync "$1" 2>/dev/null || true
    wait_for focused "$1" || fail "window $1 never got the focus"
}

# wait_window REGEX: waits for a visible window whose title matches, prints its id.
wait_window() {
    wait_for window_named "$1" || fail "no window titled /$1/"
    window_named "$1" | tail -n 1
}

# frame_window: the id of the frame: a visible window titled "Zephlyn..." of at least 500 x 300
# pixels (the splash and the message boxes are smaller).
frame_window() {
    local id w h
    for id in $(window_named '^Zephlyn'); do
        read -r _ _ w h <<<"$(geometry "$id")"
        [ "$w" -ge 500 ] && [ "$h" -ge 300 ] && { echo "$id"; return 0; }
    done
    return 1
}
wait_frame() { wait_for frame_window || fail "the frame did not show"; frame_window; }

# message_box: the id of a visible window titled exactly "Zephlyn" that is not the frame.
message_box() {
    local id
    for id in $(window_named '^Zephlyn$'); do
        [ "$id" != "${FRAME:-}" ] && { echo "$id"; return 0; }
    done
    return 1
}
wait_message_box() { wait_for message_box || fail "no message box"; message_box; }
no_message_box() { ! message_box >/dev/null; }

# keys ID KEY...: focuses the window and presses the keys.
keys() {
    local id=$1; shift
    xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id"
    xdotool key --clearmodifiers --delay 40 "$@"
}
type_text() {
    local id=$1; shift
    xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id"
    xdotool type --clearmodifiers --delay 20 "$*"
}

# setting SECTION KEY: the stored value, or nothing when absent (names ignore case).
setting() {
    [ -f "$SETTINGS_FILE" ] || return 0
    awk -v s="$1" -v k="$2" '
        /^\[.*\]$/ { in_s = tolower(substr($0, 2, length($0) - 2)) == tolower(s); next }
        in_s { i = index($0, "="); if (i && tolower(substr($0, 1, i - 1)) == tolower(k)) print substr($0, i + 1) }
    ' "$SETTINGS_FILE"
}

# preset_settings TEXT: writes a settings file before the program starts.
preset_settings() { mkdir -p "$(dirname "$SETTINGS_FILE")"; printf '%s\n' "$1" >"$SETTINGS_FILE"; }

# wait_exit PID: waits for the process to end.
wait_exit() { wait_for bash -c "! kill -0 $1" || fail "process $1 did not end"; }

# geometry ID: prints "X Y W H" of the window.
geometry() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$X $Y $WIDTH $HEIGHT"
}
