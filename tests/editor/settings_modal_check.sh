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
trap 'echo "settings_modal_check: stopped at line $LINENO: $BASH_COMMAND" >&2' ERR
trap '"$rig" "$dir" stop >/dev/null 2>&1 || true' EXIT
ctl() { "$rig" "$dir" ctl "$@"; }
source "$(dirname "$0")/editor_steps.sh"

# Polls `ctl ARGS...` until its output is EXPECTED, for up to 20 s; says what it saw last.
await() {
    local expected=$1 seen=""
    shift
    for _ in $(seq 100); do
        seen=$(ctl "$@" 2>/dev/null | tr -d '\r')
        [[ "$seen" == "$expected" ]] && return 0
        sleep 0.2
    done
    fail "waited for \`ctl $*\` to give \"$expected\"; it gave \"$seen\""
}

# Polls until the file on disk holds EXPECTED, for up to 20 s.
await_file() {
    local expected=$1 seen=""
    for _ in $(seq 100); do
        seen=$(cat "$file")
        [[ "$seen" == "$expected" ]] && return 0
        sleep 0.2
    done
    fail "waited for $file to hold \"$expected\"; it holds \"$seen\""
}

file=$dir/notes.txt
printf 'as saved' >"$file"
"$rig" "$dir" install "$dll" >/dev/null
"$rig" "$dir" start "Z:${file//\//\\}" >/dev/null
await "as saved" text
ctl settext "edited" >/dev/null
await "edited" text

ctl menu "Plugins>Glyphora>Settings" >/dev/null
wait_for_window "Glyphora Settings" || fail "the settings dialog did not open"
await 0 enabled
"$rig" "$dir" keys ctrl+s x
# The keys went to the settings dialog; give the editor every chance to act on them wrongly
# by waiting for a state that follows them: the dialog still open, the editor still disabled.
wait_for_window "Glyphora Settings" || fail "the settings dialog closed on Ctrl+S"
await 0 enabled
await "edited" text
[[ $(cat "$file") == "as saved" ]] || fail "the file was saved behind the settings dialog"
echo "with Settings open: the editor is disabled, Ctrl+S and typing do not reach the document"

"$rig" "$dir" keys Escape
wait_until_gone "Glyphora Settings" || fail "Escape did not close the settings dialog"
await 1 enabled
ctl focus >/dev/null
"$rig" "$dir" keys ctrl+s
await_file "edited"
echo "with Settings closed: Ctrl+S saves the file"
"$rig" "$dir" stop >/dev/null
echo "settings_modal_check: passed"
