#!/usr/bin/env bash
# In the real editor, with "New tabs take the language of the tab they are opened from" on: File >
# New from a Python tab gives "new 2" in Python, and the pop-up on it opens with Python selected;
# a tab set to C++ meanwhile hands on C++; with the setting off a new tab stays Normal text.
# Usage (by tests/editor/run_checks.sh): new_tab_language_check.sh RIG_DIR DLL, with RIG set.
set -euo pipefail
dir=$1 dll=$2
rig=${RIG:?RIG must name the rig command}
ini=$dir/npp/plugins/Config/Glyphora.ini

fail() { echo "new_tab_language_check: $*" >&2; exit 1; }
ctl() { "$rig" "$dir" ctl "$@" | tr -d '\r'; }
. "$(dirname "$0")/editor_steps.sh"

trap '"$rig" "$dir" stop >/dev/null 2>&1 || true; rm -f "$ini"' EXIT
mkdir -p "$(dirname "$ini")"
# The pop-up stays on: it has to open on the language the new tab took.
printf 'MaxFavorites=5\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=\r\nNewTabsTakeSourceLanguage=1\r\n' >"$ini"

"$rig" "$dir" install "$dll" >/dev/null
start_editor

# "new 1" pops the dialog up at start; Python is picked in it and applied.
wait_for_window "title=Select Language" || fail "no pop-up on new 1 at start"
ctl dlgpick "Select Language" 1001 Python >/dev/null
ctl dlgcmd "Select Language" 1 >/dev/null
wait_until_gone "title=Select Language" || fail "the dialog stayed open after OK"
expect_lang "Python file"

# New tabs wait for their title: the editor names the tab before it tells the plug-in.
wait_for_title() {
    local title
    for _ in $(seq 50); do
        title=$(ctl title)
        [[ "$title" == "$1"* ]] && return 0
        sleep 0.2
    done
    fail "the editor's title is \"$title\", not \"$1 ...\""
}

ctl cmd 41001 >/dev/null
wait_for_title "new 2"
expect_lang "Python file"
wait_for_window "title=Select Language" || fail "no pop-up on new 2"
got=$(selected_row)
[[ "$got" == "Python" ]] || fail "the pop-up on new 2 selects \"$got\", not Python"
echo "new 2 from a Python tab: Python file, and the pop-up selects Python"
ctl dlgcmd "Select Language" 2 >/dev/null
wait_until_gone "title=Select Language" || fail "the dialog stayed open after Cancel"

# The source's language as it is now: new 2 set to C++ from the editor's own Language menu.
ctl menu "Language>C>C++" >/dev/null
expect_lang "C++ source file"
ctl cmd 41001 >/dev/null
wait_for_title "new 3"
expect_lang "C++ source file"
echo "new 3 from a tab set to C++ meanwhile: C++ source file"
ctl dlgcmd "Select Language" 2 >/dev/null || true
wait_until_gone "title=Select Language" || fail "the dialog stayed open after Cancel"

# Off: the next start reads the file without the line.
"$rig" "$dir" stop >/dev/null
printf 'MaxFavorites=5\r\nAutoShowOnNewTab=0\r\nFavoriteIDs=\r\n' >"$ini"
start_editor
ctl menu "Language>P>Python" >/dev/null
expect_lang "Python file"
ctl cmd 41001 >/dev/null
wait_for_title "new 2"
expect_lang "Normal text file"
echo "with the setting off new 2 stays Normal text file"
