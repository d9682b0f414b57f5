#!/usr/bin/env bash
# Prints through a real print service: starts a private CUPS daemon (its own socket, spool and
# configuration in a temporary folder) with a PDF printer from cups-pdf as its default
# destination, runs the print test program given as $1 against it, and stops the daemon.
# Exits 77 (skipped) where that cannot be set up: not root (the PDF backend only runs under a
# daemon started by root), or cups / printer-driver-cups-pdf not installed.
set -euo pipefail
program=$1

skip() {
    echo "SKIP: $*"
    exit 77
}

find_tool() {
    command -v "$1" 2>/dev/null || { [ -x "/usr/sbin/$1" ] && echo "/usr/sbin/$1"; } || true
}

[ "$(id -u)" -eq 0 ] || skip "needs root to run the cups-pdf backend"
cupsd=$(find_tool cupsd)
lpadmin=$(find_tool lpadmin)
[ -n "$cupsd" ] && [ -n "$lpadmin" ] && command -v lpstat >/dev/null || skip "cups is not installed"
backend=/usr/lib/cups/backend/cups-pdf
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -x "$backend" ] && [ -f "$ppd" ] || skip "printer-driver-cups-pdf is not installed"

work=$(mktemp -d /tmp/zephlyn-print.XXXXXX)
# cups-pdf reads its settings from a fixed folder: one file named after this run's instance.
instance="zephlyn-test-$$"
instance_conf="/etc/cups/cups-pdf-$instance.conf"
daemon=""
cleanup() {
    if [ -n "$daemon" ]; then
        kill "$daemon" 2>/dev/null || true
        wait "$daemon" 2>/dev/null || true
    fi
    rm -f "$instance_conf"
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work"/{etc/ppd,etc/ssl,spool/tmp,cache,state,log,out,pdf-spool,home}
chmod -R 755 "$work"
chmod 1777 "$work/spool/tmp"
socket="$work/cups.sock"

cat >"$work/cups-files.conf" <<EOF
ServerRoot $work/etc
RequestRoot $work/spool
TempDir $work/spool/tmp
CacheDir $work/cache
StateDir $work/state
ErrorLog $work/log/error_log
AccessLog $work/log/access_log
PageLog $work/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
User lp
Group lp
SystemGroup root
EOF
cat >"$work/cupsd.conf" <<EOF
Listen $socket
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
cat >"$instance_conf" <<EOF
Out $work/out
AnonDirName $work/out
Spool $work/pdf-spool
Log $work/log
Label 0
EOF

"$cupsd" -f -c "$work/cupsd.conf" -s "$work/cups-files.conf" &
daemon=$!
export CUPS_SERVER="$socket"
for _ in $(seq 1 100); do
    lpstat -r >/dev/null 2>&1 && break
    sleep 0.1
done
lpstat -r >/dev/null 2>&1 || { cat "$work/log/error_log" 2>/dev/null; echo "the print daemon did not start" >&2; exit 1; }

queue=ZephlynPDF
# Through pdftocairo the PDF printer keeps the text readable for the checks.
"$lpadmin" -p "$queue" -E -v "cups-pdf:/$instance" -P "$ppd" \
    -o pdftops-renderer-default=pdftocairo 2>/dev/null
"$lpadmin" -d "$queue"

status=0
# A home of its own, so that no personal lpoptions pick another default printer.
env -u PRINTER -u LPDEST HOME="$work/home" ZEPHLYN_PRINT_QUEUE="$queue" \
    ZEPHLYN_PRINT_OUTPUT="$work/out" "$program" || status=$?
if [ "$status" -ne 0 ]; then
    echo "--- print daemon log" >&2
    tail -n 40 "$work/log/error_log" >&2 2>/dev/null || true
    tail -n 20 "$work/log/cups-pdf-${queue}_log" >&2 2>/dev/null || true
fi
exit "$status"
