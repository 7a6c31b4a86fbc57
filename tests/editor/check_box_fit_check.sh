#!/usr/bin/env bash
# The real editor, light and in its dark mode, at 96 and 144 DPI: its theming sizes our check
# boxes to its own measure of their text, which cut the last letter of "Apply the suggestion to
# new tabs by itself". Each check box of the selection and settings dialogs must show its whole
# text: on the screen, the text's last ink column stands at least two columns inside the box's
# right edge, where a cut letter's ink runs up to the edge.
# Saves each settings dialog as check-boxes-MODE-DPI.png in $GLYPHORA_EDITOR_SHOTS (default:
# editor-shots/ in the build tree) and prints where.
# Usage (from tests/editor/run_checks.sh): RIG=... check_box_fit_check.sh RIG_DIR DLL
set -euo pipefail
dir=$1
dll=$2
rig=${RIG:?set RIG to the rig command}
shots=${GLYPHORA_EDITOR_SHOTS:-$(realpath -m "$(dirname "$dll")/../../../editor-shots")}
mkdir -p "$shots"

check_name=check_box_fit_check
fail() { echo "$check_name: $*" >&2; exit 1; }
ctl() { "$rig" "$dir" ctl "$@" | tr -d '\r'; }
. "$(dirname "$0")/editor_steps.sh"
. "$(dirname "$0")/screen_ink.sh"

selection="Select Language"
settings="Glyphora Settings"
check_texts="Favorite|Show automatically on new tabs|Apply the suggestion to new tabs by itself"

# Checks every check box of the dialog TITLE on the last screen; prints one line per box.
expect_whole_texts() {
    local title=$1 label=$2 id class rect text l t r b columns last width
    while IFS=$'\t' read -r id class rect _ text; do
        [[ $class == Button && "|$check_texts|" == *"|$text|"* ]] || continue
        read -r l t r b <<<"$rect"
        # The box's own square is at its left: only the text's end is read.
        columns=$(ink_columns "$l" "$t" "$r" "$b")
        last=$(ink_word last 4 "$columns")
        [[ $last != none ]] || fail "$label: \"$text\" shows no text"
        width=$((r - l))
        local start counts
        read -r start counts <<<"$last"
        local end=$((start + $(wc -w <<<"$counts") - 1))
        ((width - 1 - end >= 2)) ||
            fail "$label: \"$text\" ($id) is cut: its ink ends at column $end of $width"
        echo "$check_name: $label: \"$text\" whole, ink to column $end of $width"
    done < <(ctl dlglayout "$title")
}

session() {
    local mode=$1 dpi=$2 args=() label="$1 at $2 DPI" l t r b
    [[ $mode == dark ]] && args+=(--dark)
    [[ $dpi != 96 ]] && args+=(--dpi "$dpi")
    "$rig" "$dir" stop >/dev/null 2>&1 || true
    start_editor "${args[@]}"
    # The first tab has no extension: the selection dialog offers itself there.
    wait_for_window "title=$selection" || fail "$label: no selection dialog on the first tab"
    screen
    expect_whole_texts "$selection" "$label, selection dialog"
    ctl dlgcmd "$selection" 2 >/dev/null
    wait_until_gone "title=$selection" || fail "$label: the selection dialog stayed open"

    ctl menu "Plugins>Glyphora>Settings" >/dev/null
    wait_for_window "title=$settings" || fail "$label: the settings dialog did not open"
    screen
    read -r l t r b <<<"$(ctl dlglayout "$settings" | awk -F'\t' '$1 == -1 { print $3 }')"
    save_crop "$l" "$t" "$r" "$b" "check-boxes-$mode-$dpi"
    expect_whole_texts "$settings" "$label, settings dialog"
    ctl dlgcmd "$settings" 2 >/dev/null
    wait_until_gone "title=$settings" || fail "$label: the settings dialog stayed open"
    "$rig" "$dir" stop >/dev/null
}

"$rig" "$dir" install "$dll" >/dev/null
trap '"$rig" "$dir" stop >/dev/null 2>&1 || true' EXIT
for dpi in 96 144; do
    for mode in light dark; do
        session "$mode" "$dpi"
    done
done
echo "$check_name: passed"
