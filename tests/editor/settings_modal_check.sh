#!/usr/bin/env bash
# In the real editor, with our Settings open over a modified file: Ctrl+S and typed keys cannot
# reach the document (the editor is disabled, as under its own dialogs), so nobody believes a
# save happened that did not. Once Settings is closed, the same Ctrl+S saves the file.
# Usage (from tests/editor/run_checks.sh): settings_modal_check.sh RIG_DIR DLL, with RIG set.
set -euo pipefail
dir=$1
dll=$2
rig=${RIG:?settings_modal_check: RIG must name the rig command}
fail() { echo "settings_modal_check: $*" >&2; exit 1; }
trap '"$rig" "$dir" stop >/dev/null 2>&1 || true' EXIT
source "$(dirname "$0")/editor_steps.sh"

# Probes for wait_for and holds_for.
text_is() { # TEXT: the current view's
    seen=$("$rig" "$dir" ctl text 2>&1 | tr -d '\r') && [[ $seen == "$1" ]]
}
enabled_is() { # 0 or 1
    seen=$("$rig" "$dir" ctl enabled 2>&1 | tr -d '\r') && [[ $seen == "$1" ]]
}
document_untouched() {
    text_is "edited" && file_holds "$file" "as saved"
}

file=$dir/notes.txt
printf 'as saved' >"$file"
"$rig" "$dir" install "$dll" >/dev/null
start_editor "Z:${file//\//\\}"
wait_for "the file's text in the editor" text_is "as saved"
"$rig" "$dir" ctl settext "edited" >/dev/null
wait_for "the edited text in the editor" text_is "edited"

"$rig" "$dir" ctl menu "Plugins>Glyphora>Settings" >/dev/null
wait_for_window "Glyphora Settings"
wait_for "the editor disabled under Settings" enabled_is 0
press_keys ctrl+s x
# Nothing may follow the keys: the document and the file stay as they are while Settings is up.
holds_for 3 "the document and the file untouched behind Settings" document_untouched
windows_hold "Glyphora Settings" || fail "the settings dialog closed on Ctrl+S; saw: $seen"
echo "with Settings open: the editor is disabled, Ctrl+S and typing do not reach the document"

press_keys Escape
wait_until_gone "Glyphora Settings"
wait_for "the editor enabled again" enabled_is 1
"$rig" "$dir" ctl focus >/dev/null
press_keys ctrl+s
wait_for "the file saved by Ctrl+S" file_holds "$file" "edited"
echo "with Settings closed: Ctrl+S saves the file"
"$rig" "$dir" stop >/dev/null
echo "settings_modal_check: passed"
