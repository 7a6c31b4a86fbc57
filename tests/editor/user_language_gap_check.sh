#!/usr/bin/env bash
# In the real editor: a pinned "Markdown (preinstalled dark mode)" survives the removal of
# "Markdown (preinstalled)" in the editor's User Defined Language dialog, which leaves a gap in
# the command ids (46182 alone, a count of 1): it is still listed, pinned, applied by OK, and kept
# in the settings file that OK writes. Saves the screen with the list open after the removal to
# $GLYPHORA_EDITOR_SHOTS (default: editor-shots/ in the build tree).
# Usage (through tests/editor/run_checks.sh): user_language_gap_check.sh RIG_DIR DLL, with RIG set.
set -euo pipefail
dir=$1 dll=$2
rig=${RIG:?set RIG to the rig command}
fail() { echo "user_language_gap_check: $*" >&2; exit 1; }
. "$(dirname "$0")/editor_steps.sh"
ini=$dir/npp/plugins/Config/Glyphora.ini
dark="Markdown (preinstalled dark mode)"
shots=${GLYPHORA_EDITOR_SHOTS:-$(realpath -m "$(dirname "$dll")/../../../editor-shots")}
mkdir -p "$shots"

"$rig" "$dir" install "$dll" >/dev/null
mkdir -p "$(dirname "$ini")"
# No pop-up on the start tab: a list made before the removal would still hold both languages.
printf 'MaxFavorites=5\r\nAutoShowOnNewTab=0\r\nFavoriteIDs=\r\nFavoriteUserLanguages=0:%s,1:%s\r\n' \
    "$dark" "Markdown (preinstalled)" >"$ini"
# The editor deletes the removed language's file: put the folder back for the checks after this.
languages=$dir/npp/userDefineLangs
rm -rf "$dir/userDefineLangs.saved"
cp -a "$languages" "$dir/userDefineLangs.saved"
restore() {
    "$rig" "$dir" stop >/dev/null 2>&1 || true
    rm -rf "$languages" && mv "$dir/userDefineLangs.saved" "$languages"
    rm -f "$ini"
}
trap restore EXIT
start_editor

# The editor's own dialog removes its row 1, "Markdown (preinstalled)", and asks first.
"$rig" "$dir" ctl postcmd 46250 >/dev/null
removal_asked() { seen=$("$rig" "$dir" ctl udlremove 1 2>&1); }
wait_for "the User Defined Language dialog, to remove its row 1" removal_asked
wait_for_window "Remove the current language"
"$rig" "$dir" ctl answer yes >/dev/null
user_languages_are() { # COUNT
    seen="count $("$rig" "$dir" ctl nppm 2046 0 0 2>&1)" && [[ $seen == "count $1" ]]
}
wait_for "the editor to count 1 user-defined language" user_languages_are 1
read_menu
grep -q "^46182"$'\t'".*>$dark\$" <<<"$editor_menu" || fail "46182 is not \"$dark\" after the removal"
if grep -q "^46181"$'\t' <<<"$editor_menu"; then fail "46181 is still in the menu"; fi
echo "removed: 46181 gone, 46182 \"$dark\" left, count 1"

open_selection_dialog
rows=$("$rig" "$dir" ctl dlgrows "Select Language" 1001)
first=$(head -n 1 <<<"$rows")
[[ $first == *$'\t'"★ $dark"* && $first == *"[selected]"* ]] ||
    fail "row 0 is '$first', not the pinned \"$dark\", selected"
if cut -f3 <<<"$rows" | grep -x "Markdown (preinstalled)" >/dev/null; then
    fail "the removed \"Markdown (preinstalled)\" is still listed"
fi
echo "listed: $first"
shot_when_steady "$shots/editor-user-language-gap.png"
echo "saved $shots/editor-user-language-gap.png"

lang=$(enter_and_expect_language "*$dark*")
echo "OK applied it: $lang"

printf -v kept 'MaxFavorites=5\r\nAutoShowOnNewTab=0\r\nFavoriteIDs=\r\nFavoriteUserLanguages=0:%s\r\n' "$dark"
wait_for "OK to write the file with \"$dark\" alone" file_holds "$ini" "$kept"
echo "kept in the file: $(tr -d '\r' <"$ini" | tail -n 1)"
