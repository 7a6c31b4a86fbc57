#!/usr/bin/env bash
# In the real editor, the suggestion line with a close runner-up: JavaScript that TypeScript reads
# the same, in a Normal-text tab, opens the dialog on "Suggested from the text: JavaScript, or
# TypeScript" with JavaScript selected; a click on the second name's link selects TypeScript, and
# Alt+1 takes JavaScript back; OK then gives the tab that language.
# Usage (by tests/editor/run_checks.sh): runners_up_check.sh RIG_DIR DLL, with RIG set.
# Saves the dialog showing both names as editor-runners-up.png in $GLYPHORA_EDITOR_SHOTS (default:
# editor-shots/ in the build tree) and prints where.
set -euo pipefail
dir=$1 dll=$2
rig=${RIG:?RIG must name the rig command}
title="Select Language"
line="Suggested from the text: JavaScript, or TypeScript"
ini=$dir/npp/plugins/Config/Glyphora.ini
shots=${GLYPHORA_EDITOR_SHOTS:-$(realpath -m "$(dirname "$dll")/../../../editor-shots")}
mkdir -p "$shots"

fail() { echo "runners_up_check: $*" >&2; exit 1; }
ctl() { "$rig" "$dir" ctl "$@" | tr -d '\r'; }

. "$(dirname "$0")/editor_steps.sh"

# The line of `ctl dlglayout` for the dialog's control with this id (id, class, rect, ...).
control_line() { # ID
    seen=$(ctl dlglayout "$title" 2>&1) &&
        layout=$(awk -F'\t' -v id="$1" '$1 == id { print; exit }' <<<"$seen") &&
        [[ -n $layout ]]
}
links_shown() {
    control_line 1005 && [[ $layout == *SysLink*"<a>JavaScript</a>, or <a>TypeScript</a>"* ]]
}
# The screen rectangle (left top right bottom) of a dlglayout line: its third field.
rect_of() { cut -f3 <<<"$1"; }

# Where the second link is drawn: the rightmost run of the link colour's columns in the link
# control's part of the screen (the first name's run lies left of it).
second_link_x() { # PICTURE LEFT TOP WIDTH HEIGHT
    convert "$1" -crop "$4x$5+$2+$3" +repage -fx 'b > 0.5 && r < 0.4 ? 1 : 0' \
        -scale "$4x1!" -threshold 1% txt:- |
        awk -F'[,:]' 'NR > 1 && $0 ~ /#FFFFFF|white/ { x[n++] = $1 }
            END { if (n == 0) exit 1; end = x[n - 1]; start = end
                  for (i = n - 2; i >= 0 && x[i] == start - 1; i--) start = x[i]
                  print int((start + end) / 2) }'
}

script='import { readFile } from "fs";

export function load(path) {
  return new Promise((resolve, reject) => {
    readFile(path, "utf8", (err, data) => (err ? reject(err) : resolve(data)));
  });
}'

"$rig" "$dir" install "$dll" >/dev/null
rm -f "$ini"
trap '"$rig" "$dir" stop >/dev/null 2>&1 || true; rm -f "$ini"' EXIT
start_editor

# A new tab closed of its own dialog, the script in it: the dialog opened from the menu.
ctl cmd 41001 >/dev/null
wait_for_window "title=$title"
ctl dlgcmd "$title" 2
wait_until_gone "title=$title"
ctl settext "$script" >/dev/null
expect_lang "Normal text file"
open_selection_dialog
wait_for "JavaScript selected" selected_row_is "JavaScript"
wait_for "the link control naming both names (id 1005 in \`ctl dlglayout\`)" links_shown
echo "runners_up_check: $layout"

park_pointer
read -r left top right bottom <<<"$(rect_of "$layout")"
shot_when_steady "$dir/screen.png"
convert "$dir/screen.png" -crop "$((right - left + 40))x$((bottom - top + 40))+$((left - 20))+$((top - 20))" \
    +repage "$shots/editor-runners-up.png"
echo "runners_up_check: the two-name line in $shots/editor-runners-up.png"
x=$(second_link_x "$dir/screen.png" "$left" "$top" "$((right - left))" "$((bottom - top))") ||
    fail "no link-coloured pixels in the link control's part of the screen ($left $top $right $bottom)"

(eval "$("$rig" "$dir" env)" && xdotool mousemove $((left + x)) $(((top + bottom) / 2)) click 1)
park_pointer
wait_for "TypeScript selected after a click on the second name" selected_row_is "TypeScript"
echo "runners_up_check: a click on the second name selected TypeScript"

press_keys alt+1
wait_for "JavaScript selected after Alt+1" selected_row_is "JavaScript"
press_keys alt+2
wait_for "TypeScript selected after Alt+2" selected_row_is "TypeScript"
echo "runners_up_check: Alt+1 and Alt+2 picked the names"
lang=$(enter_and_expect_language "TypeScript*")
echo "runners_up_check: OK gave $lang"
