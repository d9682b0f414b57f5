#!/usr/bin/env bash
# Installs the build tree ($1) into a temporary prefix with `cmake --install`, checks what
# landed there (the program, the man page, a desktop entry that desktop-file-validate accepts
# and that names the installed program, AppStream metadata that appstreamcli accepts, both in
# the same categories), then uninstalls it with the uninstall script ($2) and checks that
# nothing is left.
set -euo pipefail
build=$1
uninstall_script=$2

source "$(dirname "$0")/checks.sh"
require_tools desktop-file-validate appstreamcli man gzip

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

check_man_page "$share/man/man1/zephlyn.1.gz"
check_desktop_files "$share/applications/zephlyn.desktop" \
    "$share/metainfo/io.github.zephlyn.Zephlyn.metainfo.xml" "$prefix/bin/zephlyn"
[ -f "$share/icons/hicolor/scalable/apps/zephlyn.svg" ] || fail "no icon"
[ -f "$share/zephlyn/zephlyn-appletviewer.jar" ] || fail "no applet viewer"
echo "ok: installed and valid"

cmake -DMANIFEST="$manifest" -P "$uninstall_script" >/dev/null
left=$(find "$prefix" -type f)
[ -z "$left" ] || fail "left after uninstalling: $left"
echo "ok: uninstalled, no file left"
