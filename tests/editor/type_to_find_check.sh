#!/usr/bin/env bash
# In the real editor: "py" typed in the open selection dialog's list selects Python (the list's
# own search would jump to YAML by the last letter), and Enter applies it to the tab.
# Usage (through tests/editor/run_checks.sh): type_to_find_check.sh RIG_DIR DLL, with RIG set.
set -euo pipefail
dir=$1 dll=$2
rig=${RIG:?set RIG to the rig command}
fail() { echo "type_to_find_check: $*" >&2; exit 1; }
. "$(dirname "$0")/editor_steps.sh"

"$rig" "$dir" install "$dll" >/dev/null
start_editor
trap '"$rig" "$dir" stop >/dev/null 2>&1 || true' EXIT

open_selection_dialog
wait_for "ASN.1 selected at first" selected_row_is "ASN.1"

# Two key presses from one xdotool, 50 ms apart: well inside the type-ahead interval.
key_selects "Python" p y
ticked=$("$rig" "$dir" ctl dlgcheck "Select Language" 1003 | tr -d '\r')
[[ $ticked == 0 ]] || fail "the Favorite box reads $ticked, not 0 (unticked)"
echo "typed \"py\": Python selected"

lang=$(enter_and_expect_language "*Python*")
echo "Enter applied it: $lang"
