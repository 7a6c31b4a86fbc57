#!/usr/bin/env bash
# In the real editor: "ps1" typed in the pop-up's list selects PowerShell (the list's own search,
# and the first letters alone, would find PHP), "js" JavaScript (not JSP), and Enter applies the
# row found.
# Usage (by tests/editor/run_checks.sh): type_alias_check.sh RIG_DIR DLL, with RIG set.
set -euo pipefail
dir=$1 dll=$2
rig=${RIG:?set RIG to the rig command}
fail() { echo "type_alias_check: $*" >&2; exit 1; }
. "$(dirname "$0")/editor_steps.sh"

"$rig" "$dir" install "$dll" >/dev/null
start_editor
trap '"$rig" "$dir" stop >/dev/null 2>&1 || true' EXIT

# The pop-up on "new 1" at start, with the list focused.
wait_for_window "Select Language"
wait_for "ASN.1 selected at first" selected_row_is "ASN.1"

# Key presses from one xdotool, 50 ms apart: well inside the type-ahead interval.
key_selects "PowerShell" p s 1
echo "typed \"ps1\" in the pop-up: PowerShell selected"

lang=$(enter_and_expect_language "*PowerShell*")
echo "Enter applied it: $lang"

# A dialog opened afresh starts a search of its own.
open_selection_dialog
key_selects "JavaScript" j s
echo "typed \"js\": JavaScript selected"
"$rig" "$dir" keys Escape
wait_until_gone "Select Language" || fail "the selection dialog stayed open after Escape"
