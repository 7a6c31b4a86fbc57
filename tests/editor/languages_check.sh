#!/usr/bin/env bash
# The real editor's languages in the selection list: its newest built-in language and no end
# marker, a preinstalled user-defined language applied by OK, favourites of both kinds kept in
# their order across a restart, and the settings file they leave.
# Usage (by tests/editor/run_checks.sh): languages_check.sh RIG_DIR DLL, with RIG set.
set -euo pipefail
dir=$1 dll=$2
rig=${RIG:?RIG must name the rig command}
title="Select Language"
ini=$dir/npp/plugins/Config/Glyphora.ini
out=$dir/languages-check
mkdir -p "$out"

fail() { echo "languages_check: $*" >&2; exit 1; }
ctl() { "$rig" "$dir" ctl "$@" | tr -d '\r'; }
. "$(dirname "$0")/editor_steps.sh"

# The list's rows ("index<TAB>data<TAB>text"), once the dialog is there and its list filled.
rows() {
    wait_for "a \"$title\" dialog with a filled list" rows_listed && printf '%s\n' "$seen"
}
rows_listed() {
    seen=$(ctl dlgrows "$title" 1001 2>&1) && [[ -n $seen ]]
}
# Whether the list has a row whose text is exactly TEXT.
row_listed() { # TEXT
    rows_listed && cut -f3 <<<"$seen" | grep -qxF "$1"
}
open_dialog() {
    ctl menu "Plugins>Glyphora>Select Language" >/dev/null
    rows >/dev/null
}
pick() { ctl dlgpick "$title" 1001 "$1" >/dev/null || fail "no row \"$1\""; }
# Ticks Favorite for the selected row NAME and waits for the list to show it pinned.
pin() { # NAME
    ctl dlgcmd "$title" 1003
    wait_for "the row \"★ $1\" after Favorite was ticked" row_listed "★ $1"
}
ok_and_wait() {
    ctl dlgcmd "$title" 1
    wait_until_gone "title=$title"
}

"$rig" "$dir" install "$dll" >/dev/null
rm -f "$ini"
# The checks share one editor folder: the favourites pinned here must not reach the next one.
trap '"$rig" "$dir" stop >/dev/null 2>&1 || true; rm -f "$ini"' EXIT
start_editor

# 1. The built-in languages as this editor names them.
open_dialog
rows > "$out/rows.txt"
count=$(wc -l < "$out/rows.txt")
echo "the list has $count rows"
grep -qP '^\d+\t95\tEscapeSequence \(ANSI\)$' "$out/rows.txt" || fail "no row 95 \"EscapeSequence (ANSI)\""
! grep -qP '\tExternal(\t|$)' "$out/rows.txt" || fail "the end marker \"External\" is listed"
grep -qP '\tMarkdown \(preinstalled\)$' "$out/rows.txt" || fail "no row \"Markdown (preinstalled)\""
grep -qP '\tMarkdown \(preinstalled dark mode\)$' "$out/rows.txt" ||
    fail "no row \"Markdown (preinstalled dark mode)\""
pick "EscapeSequence (ANSI)"
ok_and_wait
expect_lang "Escape Sequence (ANSI) file"

# 2. Pin Markdown, then C++; OK applies Markdown through the editor's menu.
ctl cmd 41001 >/dev/null # File > New; the dialog pops up by itself on the new tab
open_dialog
pick "Markdown (preinstalled)"
pin "Markdown (preinstalled)"
pick "C++"
pin "C++"
pick "★ Markdown (preinstalled)"
ok_and_wait
expect_lang "User Defined language file - Markdown (preinstalled)"

# 3. The settings file: the newest first, the user-defined one in its own line.
expected=$'MaxFavorites=5\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=3\r\nFavoriteUserLanguages=1:Markdown (preinstalled)\r\n'
wait_for "the settings file to hold $(printf '%q' "$expected")" file_holds "$ini" "$expected"

# 4. After a restart both favourites are on top, in the order they were pinned.
"$rig" "$dir" stop >/dev/null
start_editor
open_dialog
rows > "$out/rows-after-restart.txt"
first=$(head -n 3 "$out/rows-after-restart.txt" | cut -f3 | paste -sd '|')
[[ "$first" == "★ C++|★ Markdown (preinstalled)|────────────" ]] ||
    fail "after the restart the list begins \"$first\""
ctl dlgcmd "$title" 2
wait_until_gone "title=$title"
"$rig" "$dir" stop >/dev/null
echo "languages_check: passed"
