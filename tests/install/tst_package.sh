#!/usr/bin/env bash
# Builds the Debian package from the build tree ($1) with cpack into a temporary folder, checks
# its metadata (dpkg-deb --info) and contents (dpkg-deb --contents), checks what it installs as
# the install test does, and runs lintian over it.
set -euo pipefail
build=$1

source "$(dirname "$0")/checks.sh"
require_tools cpack dpkg-deb dpkg-shlibdeps dpkg-parsechangelog file readelf lintian \
    desktop-file-validate appstreamcli man gzip

work=$(mktemp -d /tmp/zephlyn-package.XXXXXX)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack could not build the package"; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
deb=$work/out/zephlyn_${version}-1_${arch}.deb
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$work/out")"
echo "ok: built $(basename "$deb")"

# Metadata.
dpkg-deb --info "$deb" >"$work/info" || fail "dpkg-deb cannot read the package"
field() { dpkg-deb --field "$deb" "$1"; }
expect_field() { # name, expected value
    [ "$(field "$1")" = "$2" ] || fail "$1 is '$(field "$1")', not '$2'"
}
expect_field Package zephlyn
expect_field Version "$version-1"
expect_field Architecture "$arch"
expect_field Section editors
expect_field Priority optional
expect_field Homepage https://github.com/zephlyn/zephlyn
field Maintainer | grep -Eq '^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$' || fail "Maintainer '$(field Maintainer)'"
description=$(field Description)
[ "$(printf '%s\n' "$description" | head -n 1)" = "fast editor for Java source files that drives the JDK" ] ||
    fail "the synopsis is '$(printf '%s\n' "$description" | head -n 1)'"
[ "$(printf '%s\n' "$description" | wc -l)" -gt 3 ] || fail "no extended description"
field Recommends | grep -q 'default-jdk | java-sdk' || fail "Recommends '$(field Recommends)' has no JDK"

# The packages the Depends names, one a line, without versions or alternatives.
field Depends | tr ',|' '\n\n' | sed 's/(.*)//; s/[[:space:]]//g; /^$/d' | sort -u >"$work/depends"
dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/bin/zephlyn
[ -x "$program" ] || fail "no /usr/bin/zephlyn"
# Every library the program links comes from a package the Depends names: the Qt ones by their
# Debian names, found through the package that holds the library on this machine.
owner() { # library path
    local path=$1 real
    real=$(readlink -f "$path")
    {
        dpkg -S "$path" || dpkg -S "$real" || dpkg -S "/usr$path" || dpkg -S "${real#/usr}"
    } 2>/dev/null | head -n 1 | cut -d: -f1
}
readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' >"$work/needed"
[ -s "$work/needed" ] || fail "the program needs no library: not a dynamic program?"
grep -q '^libQt6Widgets' "$work/needed" || fail "the program does not link Qt Widgets"
ldd "$program" >"$work/ldd"
while read -r library; do
    path=$(awk -v name="$library" '$1 == name && $2 == "=>" { print $3 }' "$work/ldd")
    # The dynamic loader (needed once the program uses thread-local storage) is listed by its
    # path alone.
    [ -n "$path" ] || path=$(awk -v name="/$library" 'index($1, name) && $1 ~ /^\// { print $1 }' "$work/ldd")
    [ -n "$path" ] || fail "$library is not found on this machine"
    package=$(owner "$path")
    [ -n "$package" ] || fail "no package holds $path"
    grep -qx "$package" "$work/depends" ||
        fail "$library comes from $package, which Depends ($(field Depends)) does not name"
done <"$work/needed"
# The plugins Qt loads for the program (the window system, the SVG icons, the printers) come from
# packages the Depends names too.
for plugin in platforms/libqxcb.so imageformats/libqsvg.so iconengines/libqsvgicon.so \
    printsupport/libcupsprintersupport.so; do
    package=$(dpkg -S "*/qt6/plugins/$plugin" 2>/dev/null | head -n 1 | cut -d: -f1)
    [ -n "$package" ] || fail "no package on this machine holds the Qt plugin $plugin"
    grep -qx "$package" "$work/depends" ||
        fail "the Qt plugin $plugin comes from $package, which Depends ($(field Depends)) does not name"
done
echo "ok: metadata ($(wc -l <"$work/needed") libraries and 4 plugins, each from a package the Depends names)"

# Contents: everything below /usr, owned by root, the program executable.
dpkg-deb --contents "$deb" >"$work/contents"
awk '$2 != "root/root"' "$work/contents" | grep . && fail "files not owned by root"
awk '{ print $NF }' "$work/contents" | grep -v '^\./$' | grep -v '^\./usr/' && fail "files outside /usr"
grep -Eq '^-rwxr-xr-x .* \./usr/bin/zephlyn$' "$work/contents" || fail "/usr/bin/zephlyn is not executable"
for path in usr/share/applications/zephlyn.desktop \
    usr/share/metainfo/io.github.zephlyn.Zephlyn.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/zephlyn.svg \
    usr/share/man/man1/zephlyn.1.gz \
    usr/share/doc/zephlyn/copyright \
    usr/share/doc/zephlyn/changelog.Debian.gz \
    usr/share/lintian/overrides/zephlyn \
    usr/share/zephlyn/zephlyn-appletviewer.jar; do
    grep -q " \./$path\$" "$work/contents" || fail "the package has no /$path"
done
# Every Java helper the build made goes with the program.
while read -r jar; do
    grep -q " \./usr/share/zephlyn/$(basename "$jar")\$" "$work/contents" ||
        fail "the package has no /usr/share/zephlyn/$(basename "$jar")"
done < <(find "$build/src" -name '*.jar')
file "$program" | grep -q ', stripped' || fail "the program is not stripped"
"$program" --version | grep -qx "Zephlyn $version" || fail "the packaged program's --version"
check_man_page "$work/root/usr/share/man/man1/zephlyn.1.gz"
check_desktop_files "$work/root/usr/share/applications/zephlyn.desktop" \
    "$work/root/usr/share/metainfo/io.github.zephlyn.Zephlyn.metainfo.xml" /usr/bin/zephlyn
zcat "$work/root/usr/share/doc/zephlyn/changelog.Debian.gz" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version-1" ] ||
    fail "the changelog's last entry is not $version-1"
head -n 1 "$work/root/usr/share/doc/zephlyn/copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in Debian's format"
echo "ok: contents"

lintian --fail-on error,warning --display-level '>=warning' "$deb" >"$work/lintian" 2>&1 ||
    { cat "$work/lintian" >&2; fail "lintian finds faults"; }
echo "ok: lintian finds no error or warning"
