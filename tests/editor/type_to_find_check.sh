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
"$rig" "$dir" start >/dev/null
trap '"$rig" "$dir" stop >/dev/null 2>&1 || true' EXIT

open_selection_dialog
[[ $(selected_row) == "ASN.1" ]] || fail "expected ASN.1 selected at first, got '$(selected_row)'"

# Two key presses, 0.15 s apart: well inside the type-ahead interval.
"$rig" "$dir" keys p y
got=$(selected_row)
[[ $got == "Python" ]] || fail "typed \"py\" selected '$got', not Python"
[[ $("$rig" "$dir" ctl dlgcheck "Select Language" 1003) == 0 ]] || fail "the Favorite box is ticked"
echo "typed \"py\": Python selected"

lang=$(enter_and_read_language)
[[ $lang == *Python* ]] || fail "after Enter the tab's language is '$lang'"
echo "Enter applied it: $lang"
