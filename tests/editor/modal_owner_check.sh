#!/usr/bin/env bash
# In the real editor: File > Open disables the editor under its own modal window; ending the
# selection dialog that popped up on a new tab must leave the editor disabled until Open ends.
# Usage (from tests/editor/run_checks.sh): modal_owner_check.sh RIG_DIR DLL, with RIG set.
set -euo pipefail
dir=$1
dll=$2
rig=${RIG:?set RIG to the rig command}
ctl() { "$rig" "$dir" ctl "$@"; }
fail() { echo "modal_owner_check: $*" >&2; exit 1; }
. "$(dirname "$0")/editor_steps.sh"

enabled_is() { # 0 or 1
    seen="enabled $(ctl enabled 2>&1 | tr -d '\r')" && [[ $seen == "enabled $1" ]]
}
# Ends the Open dialog with Cancel once it is up (the editor is disabled a moment before).
open_dialog_cancelled() {
    seen=$(ctl answer cancel 2>&1)
}

"$rig" "$dir" install "$dll" >/dev/null
# A failure must not leave the editor running (and its Open dialog up) for whoever runs next.
trap '"$rig" "$dir" stop >/dev/null 2>&1 || true' EXIT
start_editor

# Ways of ending our dialog: Cancel (2) and OK (1), each while File > Open is up.
for button in 2 1; do
    ctl cmd 41001 >/dev/null # File > New: an extension-less tab, so the dialog pops up
    wait_for_window "title=Select Language"
    ctl postcmd 41002 >/dev/null # File > Open: modal, it disables the editor
    wait_for "File > Open to disable the editor" enabled_is 0
    ctl dlgcmd "Select Language" "$button" >/dev/null
    wait_until_gone "title=Select Language"
    holds_for 2 "the editor disabled under its Open dialog after button $button ended ours" \
        enabled_is 0
    wait_for "the Open dialog to take Cancel" open_dialog_cancelled
    wait_for "the editor enabled once its Open dialog ended" enabled_is 1
done
echo "modal_owner_check: the editor stayed disabled under File > Open after Cancel and OK"
"$rig" "$dir" stop >/dev/null
