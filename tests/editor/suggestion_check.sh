#!/usr/bin/env bash
# In the real editor, the selection dialog's suggestion from the tab's text: JSON put into a new
# tab while the dialog is open is selected and named, and OK gives "JSON file"; a Python script
# in a Normal-text tab is suggested when the dialog is opened from the menu; a tab set to C opens
# with C; a row the user picked stays while the text goes on changing; with the setting on, the
# suggestion applies itself on a new tab, never over a tab set to C.
# Usage (by tests/editor/run_checks.sh): suggestion_check.sh RIG_DIR DLL, with RIG set.
# Saves the editor with the dialog naming json as editor-suggestion.png in $GLYPHORA_EDITOR_SHOTS
# (default: editor-shots/ in the build tree; GLYPHORA_EDITOR_SHOTS=docs/screenshots refreshes the
# README's picture) and prints where.
set -euo pipefail
dir=$1 dll=$2
rig=${RIG:?RIG must name the rig command}
title="Select Language"
ini=$dir/npp/plugins/Config/Glyphora.ini
shots=${GLYPHORA_EDITOR_SHOTS:-$(realpath -m "$(dirname "$dll")/../../../editor-shots")}
mkdir -p "$shots"

fail() { echo "suggestion_check: $*" >&2; exit 1; }
ctl() { "$rig" "$dir" ctl "$@" | tr -d '\r'; }

. "$(dirname "$0")/editor_steps.sh"

dialog_open() { seen=$(ctl windows 2>&1) && [[ $seen == *"title=$title"* ]]; }
wait_dialog() { wait_for_window "title=$title"; }
wait_closed() { wait_until_gone "title=$title"; }
# The dialog's texts as one line, its controls' texts joined by " | ".
dialog_texts() { ctl windows | grep -A1 "title=$title" | grep 'text:' || true; }
# Whether `row` is selected and the dialog's texts hold `line`, or hold no suggestion at all
# when `line` is empty.
shown() { # ROW LINE
    local got texts
    got=$(selected_row 2>&1) texts=$(dialog_texts 2>&1)
    seen="selected \"$got\", texts \"$texts\""
    [[ $got == "$1" ]] || return
    if [[ -n $2 ]]; then [[ $texts == *"| $2 |"* ]]; else [[ $texts != *"Suggested from the text"* ]]; fi
}
# Waits (the dialog detects again 300 ms after the text rests) for `row` to be selected and the
# dialog's texts to hold `line`, or no suggestion when `line` is empty.
expect_shown() { # ROW LINE
    wait_for "\"$1\" selected and ${2:-no suggestion} shown" shown "$1" "$2"
}
# The editor's window and the dialog beside it, off the screen into $1, once it has been painted.
save_picture() {
    local editor dialog
    editor=$(ctl find | sed -n 's/^hwnd=\([0-9a-fA-F]*\).*/\1/p')
    dialog=$(window_titled "$title")
    read -r -a e <<<"$(ctl rect "$editor")"
    read -r -a d <<<"$(ctl rect "$dialog")"
    local left=$((e[0] < d[0] ? e[0] : d[0])) top=$((e[1] < d[1] ? e[1] : d[1]))
    local right=$((e[2] > d[2] ? e[2] : d[2])) bottom=$((e[3] > d[3] ? e[3] : d[3]))
    local part="$((right - left))x$((bottom - top))+$left+$top"
    shot_when_steady "$dir/screen.png" "$part"
    convert "$dir/screen.png" -crop "$part" +repage "$1"
    echo "suggestion_check: the dialog naming json in $1"
}
new_tab() {
    ctl cmd 41001 >/dev/null # File > New; the dialog pops up by itself on the new tab
    wait_dialog
}

json='{
  "name": "glyphora",
  "version": "1.2.0",
  "private": true,
  "files": ["a.txt", "b.txt"]
}'
python='#!/usr/bin/env python3
import sys


def main():
    print(sys.argv[1:])


if __name__ == "__main__":
    main()'

"$rig" "$dir" install "$dll" >/dev/null
rm -f "$ini"
trap '"$rig" "$dir" stop >/dev/null 2>&1 || true; rm -f "$ini"' EXIT
start_editor

# 1. A new tab: nothing to suggest yet; JSON pasted while the dialog is open is followed.
new_tab
expect_shown "ASN.1" ""
ctl settext "$json" >/dev/null
expect_shown "json" "Suggested from the text: json"
save_picture "$shots/editor-suggestion.png"
enter_and_expect_language "JSON file" >/dev/null
echo "JSON pasted into a new tab: json selected and named, Enter (OK) gave JSON file"

# 2. A Python script in a Normal-text tab, the dialog opened from the menu.
new_tab
ctl dlgcmd "$title" 2
wait_closed
ctl settext "$python" >/dev/null
expect_lang "Normal text file"
ctl menu "Plugins>Glyphora>Select Language" >/dev/null
wait_dialog
expect_shown "Python" "Suggested from the text: Python"
echo "a Python script in Normal text: Python suggested from the menu"
ctl dlgcmd "$title" 2
wait_closed

# 3. The same tab set to C (NPPM_SETCURRENTLANGTYPE): C, whatever the text suggests.
ctl nppm 2030 0 2 >/dev/null
expect_lang "C source file"
ctl menu "Plugins>Glyphora>Select Language" >/dev/null
wait_dialog
expect_shown "C" ""
echo "a tab set to C: C selected, nothing suggested"
ctl dlgcmd "$title" 2
wait_closed

# 4. The user's own pick, then the text changes twice, each time resting past the delay.
new_tab
ctl dlgpick "$title" 1001 "C++" >/dev/null || fail "no row C++"
for text in "$json" "$python"; do
    ctl settext "$text" >/dev/null
    holds_for 2 "the pick of C++ kept, nothing suggested" shown "C++" ""
done
ctl dlgcmd "$title" 1
wait_closed
expect_lang "C++ source file"
echo "the user's pick of C++ kept while the text changed"

# 5. With the setting on: JSON pasted into a new tab is applied and the dialog closes by itself;
# a new tab set to C meanwhile keeps C and the dialog waits.
"$rig" "$dir" stop >/dev/null
printf 'MaxFavorites=5\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=\r\nApplySuggestionToNewTabs=1\r\n' >"$ini"
start_editor
new_tab
ctl settext "$json" >/dev/null
wait_closed
expect_lang "JSON file"
echo "the setting on: JSON in a new tab applied without asking"
new_tab
ctl nppm 2030 0 2 >/dev/null
ctl settext "$json" >/dev/null
holds_for 2 "the dialog open over a tab set to C" dialog_open
expect_shown "C" ""
expect_lang "C source file"
ctl dlgcmd "$title" 2
wait_closed
echo "the setting on: a new tab set to C kept C"

"$rig" "$dir" stop >/dev/null
echo "suggestion_check: passed"
