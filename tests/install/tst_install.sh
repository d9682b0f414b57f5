#!/usr/bin/env bash
# Installs the build tree ($1) into a temporary prefix with `cmake --install`, checks what
# landed there (the program, the man page, a desktop entry that desktop-file-validate accepts
# and that names the installed program, AppStream metadata that appstreamcli accepts), then
# uninstalls it with the uninstall script ($2) and checks that nothing is left.
set -euo pipefail
build=$1
uninstall_script=$2

fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in desktop-file-validate appstreamcli man; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps --test installs it)"
done

prefix=$(mktemp -d /tmp/zephlyn-install.XXXXXX)
manifest=$build/install_manifest.txt
# The manifest of an install the user made from this tree stays as it was.
saved=""
if [ -f "$manifest" ]; then
    saved=$(mktemp)
    cp "$manifest" "$saved"
fi
cleanup() {
    rm -rf "$prefix"
    if [ -n "$saved" ]; then mv "$saved" "$manifest"; else rm -f "$manifest"; fi
}
trap cleanup EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
share=$prefix/share

[ -x "$prefix/bin/zephlyn" ] || fail "the program is not installed"
"$prefix/bin/zephlyn" --version | grep -q '^Zephlyn 2\.53$' || fail "the installed program's --version"

page=$share/man/man1/zephlyn.1
[ -f "$page" ] || fail "no man page"
warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the man page has warnings: $warnings"
MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q -- '--version' || fail "the man page has no --version"

entry=$share/applications/zephlyn.desktop
[ -f "$entry" ] || fail "no desktop entry"
desktop-file-validate "$entry" || fail "desktop-file-validate rejects the desktop entry"
grep -qx "TryExec=$prefix/bin/zephlyn" "$entry" || fail "TryExec does not name the installed program"
grep -qx "Exec=$prefix/bin/zephlyn %F" "$entry" || fail "Exec does not name the installed program"
grep -qx "Categories=Utility;TextEditor;" "$entry" || fail "not in the Utility category"

metainfo=$share/metainfo/io.github.zephlyn.Zephlyn.metainfo.xml
[ -f "$metainfo" ] || fail "no AppStream metadata"
appstreamcli validate --no-net --strict "$metainfo" || fail "appstreamcli rejects the metadata"

[ -f "$share/icons/hicolor/scalable/apps/zephlyn.svg" ] || fail "no icon"
[ -f "$share/zephlyn/zephlyn-appletviewer.jar" ] || fail "no applet viewer"
echo "ok: installed and valid"

cmake -DMANIFEST="$manifest" -P "$uninstall_script" >/dev/null
left=$(find "$prefix" -type f)
[ -z "$left" ] || fail "left after uninstalling: $left"
echo "ok: uninstalled, no file left"
