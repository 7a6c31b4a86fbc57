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
"$rig" "$dir" start >/dev/null
trap '"$rig" "$dir" stop >/dev/null 2>&1 || true; rm -f "$ini"' EXIT

open_selection_dialog
expect() {
    local key=$1 want=$2 got
    "$rig" "$dir" keys "$key"
    got=$(selected_row)
    [[ $got == "$want" ]] || fail "$where: $key selected '$got', not '$want'"
    echo "$where: $key -> $got"
}

where=closed
[[ $(selected_row) == "★ C++" ]] || fail "expected ★ C++ selected at first, got '$(selected_row)'"
expect Down "★ Python"
expect Down "ASN.1"
expect Up "★ Python"
expect Down "ASN.1"

where=dropped
# The pointer away in a corner: over the dropped list it would select the row under it.
(eval "$("$rig" "$dir" env)" && xdotool mousemove 1915 1075)
"$rig" "$dir" keys F4
expect Up "★ Python"
expect Down "ASN.1"
expect Up "★ Python"
"$rig" "$dir" shot "$shots/editor-separator-up-dropped.png" >/dev/null
echo "saved $shots/editor-separator-up-dropped.png"
expect Up "★ C++"
"$rig" "$dir" keys Escape Escape
