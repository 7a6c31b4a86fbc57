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
"$rig" "$dir" start >/dev/null
trap '"$rig" "$dir" stop >/dev/null 2>&1 || true' EXIT

# The pop-up on "new 1" at start, with the list focused.
wait_for_window "Select Language" || fail "no pop-up on new 1 at start"
[[ $(selected_row) == "ASN.1" ]] || fail "expected ASN.1 selected at first, got '$(selected_row)'"

# Key presses 0.15 s apart: well inside the type-ahead interval.
"$rig" "$dir" keys p s 1
got=$(selected_row)
[[ $got == "PowerShell" ]] || fail "typed \"ps1\" in the pop-up selected '$got', not PowerShell"
echo "typed \"ps1\" in the pop-up: PowerShell selected"

lang=$(enter_and_read_language)
[[ $lang == *PowerShell* ]] || fail "after Enter the tab's language is '$lang'"
echo "Enter applied it: $lang"

# A dialog opened afresh starts a search of its own.
open_selection_dialog
"$rig" "$dir" keys j s
got=$(selected_row)
[[ $got == "JavaScript" ]] || fail "typed \"js\" selected '$got', not JavaScript"
echo "typed \"js\": JavaScript selected"
"$rig" "$dir" keys Escape
wait_until_gone "Select Language" || fail "the selection dialog stayed open after Escape"
