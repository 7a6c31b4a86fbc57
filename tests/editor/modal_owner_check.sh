#!/usr/bin/env bash
# In the real editor: File > Open disables the editor under its own modal window; ending the
# selection dialog that popped up on a new tab must leave the editor disabled until Open ends.
# Usage (from tests/editor/run_checks.sh): modal_owner_check.sh RIG_DIR DLL, with RIG set.
set -euo pipefail
dir=$1
dll=$2
ctl() { "$RIG" "$dir" ctl "$@"; }
fail() { echo "modal_owner_check: $*" >&2; exit 1; }

# Polls `ctl ARGS...` until its output is EXPECTED, for up to 10 s.
await() {
    local expected=$1; shift
    for _ in $(seq 50); do
        [[ "$(ctl "$@" 2>/dev/null | tr -d '\r')" == "$expected" ]] && return 0
        sleep 0.2
    done
    return 1
}
has_selection_dialog() { ctl windows 2>/dev/null | grep -q 'Select Language'; }

"$RIG" "$dir" install "$dll" >/dev/null
"$RIG" "$dir" start >/dev/null
# A failure must not leave the editor running (and its Open dialog up) for whoever runs next.
trap '"$RIG" "$dir" stop >/dev/null 2>&1 || true' EXIT
ctl wait >/dev/null

# Ways of ending our dialog: Cancel (2) and OK (1), each while File > Open is up.
for button in 2 1; do
    ctl cmd 41001 >/dev/null # File > New: an extension-less tab, so the dialog pops up
    for _ in $(seq 50); do has_selection_dialog && break; sleep 0.2; done
    has_selection_dialog || fail "no selection dialog on the new tab"
    ctl postcmd 41002 >/dev/null # File > Open: modal, it disables the editor
    await 0 enabled || fail "File > Open did not disable the editor"
    ctl dlgcmd "Select Language" "$button" >/dev/null
    for _ in $(seq 50); do has_selection_dialog || break; sleep 0.2; done
    has_selection_dialog && fail "the selection dialog did not close (button $button)"
    sleep 0.5
    [[ "$(ctl enabled | tr -d '\r')" == 0 ]] ||
        fail "ending the dialog (button $button) enabled the editor under its Open dialog"
    ctl answer cancel >/dev/null # ends the Open dialog
    await 1 enabled || fail "the editor stayed disabled after its Open dialog ended"
done
echo "modal_owner_check: the editor stayed disabled under File > Open after Cancel and OK"
"$RIG" "$dir" stop >/dev/null
