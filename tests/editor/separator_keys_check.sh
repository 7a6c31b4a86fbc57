#!/usr/bin/env bash
# In the real editor, with C++ and Python pinned: Up from the first language below the separator
# reaches the last favourite, and Down from it steps over the separator, in the closed list and in
# the dropped one, with real key presses. Saves the screen with the dropped list just after Up
# crossed the separator to $GLYPHORA_EDITOR_SHOTS (default: editor-shots/ in the build tree).
# Usage (through tests/editor/run_checks.sh): separator_keys_check.sh RIG_DIR DLL, with RIG set.
set -euo pipefail
dir=$1 dll=$2
rig=${RIG:?set RIG to the rig command}
fail() { echo "separator_keys_check: $*" >&2; exit 1; }
. "$(dirname "$0")/editor_steps.sh"
ini=$dir/npp/plugins/Config/Glyphora.ini
shots=${GLYPHORA_EDITOR_SHOTS:-$(realpath -m "$(dirname "$dll")/../../../editor-shots")}
mkdir -p "$shots"

"$rig" "$dir" install "$dll" >/dev/null
mkdir -p "$(dirname "$ini")"
# No pop-up on the start tab: the one dialog is the one the menu opens.
printf 'MaxFavorites=5\r\nAutoShowOnNewTab=0\r\nFavoriteIDs=3,22\r\n' >"$ini"
start_editor
trap '"$rig" "$dir" stop >/dev/null 2>&1 || true; rm -f "$ini"' EXIT

open_selection_dialog
# Presses KEY and waits for WANT to be selected.
expect() {
    key_selects "$2" "$1"
    echo "$where: $1 -> $2"
}

where=closed
wait_for "★ C++ selected at first" selected_row_is "★ C++"
expect Down "★ Python"
expect Down "ASN.1"
expect Up "★ Python"
expect Down "ASN.1"

where=dropped
park_pointer
press_keys F4
wait_for_window "class=ComboLBox"
expect Up "★ Python"
expect Down "ASN.1"
expect Up "★ Python"
shot_when_steady "$shots/editor-separator-up-dropped.png"
echo "saved $shots/editor-separator-up-dropped.png"
expect Up "★ C++"
press_keys Escape Escape
wait_until_gone "title=Select Language"
