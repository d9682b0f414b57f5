# Checks shared by the install and package tests: what an installed tree must hold for menus,
# software centres and man to find Zephlyn. Source it; every check ends the test with FAIL.

fail() { echo "FAIL: $*" >&2; exit 1; }

require_tools() { # tool...
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps --test installs it)"
    done
}

# The man page: compressed, read by man without a warning, with the options in it.
check_man_page() { # page
    local page=$1 warnings
    [ -f "$page" ] || fail "no man page at $page"
    gzip -t "$page" || fail "the man page is not gzip-compressed"
    warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "the man page has warnings: $warnings"
    MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q -- '--version' || fail "the man page has no --version"
}

# The categories a desktop entry lists, one a line.
desktop_categories() { # entry
    sed -n 's/^Categories=//p' "$1" | tr ';' '\n' | sed '/^$/d'
}

# The categories an AppStream file lists, one a line.
metainfo_categories() { # metainfo
    sed -n 's|^ *<category>\(.*\)</category> *$|\1|p' "$1"
}

# The desktop entry is valid, names the installed program by its full path and sits in the
# development menu; the AppStream file is valid and lists the same categories.
check_desktop_files() { # entry, metainfo, installed program
    local entry=$1 metainfo=$2 program=$3
    [ -f "$entry" ] || fail "no desktop entry at $entry"
    desktop-file-validate "$entry" || fail "desktop-file-validate rejects the desktop entry"
    grep -qx "TryExec=$program" "$entry" || fail "TryExec does not name $program"
    grep -qx "Exec=$program %F" "$entry" || fail "Exec does not name $program"
    grep -qx "Categories=Development;IDE;TextEditor;" "$entry" ||
        fail "not in the categories Development;IDE;TextEditor;"

    [ -f "$metainfo" ] || fail "no AppStream metadata at $metainfo"
    appstreamcli validate --no-net --strict "$metainfo" || fail "appstreamcli rejects the metadata"
    [ "$(desktop_categories "$entry")" = "$(metainfo_categories "$metainfo")" ] ||
        fail "the desktop entry's categories ($(desktop_categories "$entry" | paste -sd,)) differ" \
             "from the AppStream file's ($(metainfo_categories "$metainfo" | paste -sd,))"
}
