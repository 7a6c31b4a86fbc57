#!/usr/bin/env bash
# The dialogs in the real editor, light and with its dark mode on: the host themes them and the
# rows of the dropped language list are painted dark; in light mode the same rows are light. The
# About box's mean grey is under one half in dark mode and over it in light mode.
# Saves a PNG of each dialog in each mode to $GLYPHORA_EDITOR_SHOTS (default: editor-shots/ in
# the build tree; GLYPHORA_EDITOR_SHOTS=docs/screenshots refreshes the README's pictures).
# Usage (from run_checks.sh): RIG=.../rig dark_mode_check.sh RIG_DIR DLL
set -euo pipefail
dir=$1
dll=$2
rig=${RIG:?dark_mode_check: RIG must name the rig command}
shots=${GLYPHORA_EDITOR_SHOTS:-$(realpath -m "$(dirname "$dll")/../../../editor-shots")}
mkdir -p "$shots"

fail() { echo "dark_mode_check: $*" >&2; exit 1; }
. "$(dirname "$0")/editor_steps.sh"
trap '"$rig" "$dir" stop >/dev/null 2>&1 || true' EXIT
ctl() { "$rig" "$dir" ctl "$@"; }

# Screen rectangle of a window as "left top right bottom".
rect_of() { ctl rect "$1"; }

# Saves the whole screen as $dir/screen.png, the pointer parked in a corner first so that no
# row is hot under it.
screen() {
    park_pointer
    "$rig" "$dir" shot "$dir/screen.png" >/dev/null
}

# Takes a new screen and runs PROBE on it: the host themes a dialog and repaints it a while
# after it shows, later still on a loaded machine, so each picture is waited for.
screen_shows() { # PROBE [ARGS...]
    screen && "$@"
}

# Saves the window's part of the last screen as a PNG without time stamps.
save_window() {
    local l t r b
    read -r l t r b < <(rect_of "$1")
    convert "$dir/screen.png" -crop "$((r - l))x$((b - t))+$l+$t" +repage -strip "$2"
    echo "saved $2"
}

# Percentages of dark (luminance below 100) and light (above 150) pixels in a region of the last
# screen: "DARK LIGHT".
shades() { # X Y WIDTH HEIGHT
    convert "$dir/screen.png" -crop "$3x$4+$1+$2" +repage -depth 8 txt:- | awk '
        NR > 1 {
            # "X,Y: (R,G,B)  #RRGGBB  srgb(...)"
            v = $2; gsub(/[()]/, "", v); split(v, c, ",")
            r = c[1]; g = c[2]; b = c[3]
            y = (299 * r + 587 * g + 114 * b) / 1000
            n++; if (y < 100) dark++; if (y > 150) light++
        }
        END { if (n == 0) exit 1; printf "%d %d\n", 100 * dark / n, 100 * light / n }'
}

# Whether a region's "DARK LIGHT" percentages give the mode's background: at least 95 % of it
# dark in dark mode, light in light mode.
mode_background() { # MODE "DARK LIGHT"
    local dark light
    read -r dark light <<<"$2"
    if [[ $1 == dark ]]; then ((dark >= 95)); else ((light >= 95)); fi
}

# Probes of the last screen for session MODE, the dialog's rectangle in l t r b. Each sets
# `seen` to the figures it read.
# The selection dialog painted: its OK button (light under Wine in either mode) where the later
# checks look for it, and its background right of the buttons in the mode's shade.
selection_painted() {
    local dark light background
    button_before=$(shades $((l + 95)) $((t + 158)) 50 14) || return
    background=$(shades $((l + 320)) $((t + 100)) 50 30) || return
    seen="OK button dark/light % $button_before, background $background"
    read -r dark light <<<"$button_before"
    ((light > 50)) && mode_background "$mode" "$background"
}
# The rows of the dropped list, left of its scroll bar, painted in the mode's shades with text
# on them; in dark mode the list covers the OK button.
dropped_painted() {
    local dark light
    rows=$(shades $((l + 30)) $((t + 105)) 190 200) || return
    button_after=$(shades $((l + 95)) $((t + 158)) 50 14) || return
    seen="rows dark/light % $rows, OK button $button_after"
    read -r dark light <<<"$rows"
    if [[ $mode == dark ]]; then
        ((dark >= 85 && light >= 1)) || return
        read -r dark light <<<"$button_after"
        ((dark >= 85))
    else
        ((light >= 85 && dark >= 1))
    fi
}
# The settings dialog's background between its prompt and its check box.
settings_painted() {
    seen="background dark/light % $(shades $((l + 240)) $((t + 70)) 50 12)" || return
    mode_background "$mode" "${seen#*% }"
}
# The About box's client area (the frame is the host's caption colour in either mode): mean
# grey under one half in dark mode, over it in light mode.
about_painted() {
    grey=$(convert "$dir/screen.png" -crop "$((r - l - 16))x$((b - t - 40))+$((l + 8))+$((t + 32))" \
        +repage -colorspace Gray -format '%[fx:mean]' info:) || return
    seen="mean grey $grey"
    if [[ $mode == dark ]]; then
        awk -v g="$grey" 'BEGIN { exit !(g < 0.5) }'
    else
        awk -v g="$grey" 'BEGIN { exit !(g > 0.5) }'
    fi
}

# One session in the editor; MODE is light or dark.
session() {
    local mode=$1 start_args=() enabled selection settings about l t r b
    local button_before button_after rows grey
    [[ $mode == dark ]] && start_args=(--dark)
    "$rig" "$dir" install "$dll" >/dev/null
    start_editor "${start_args[@]}"
    enabled=$(ctl nppm 2131 0 0)
    [[ $enabled == "$([[ $mode == dark ]] && echo 1 || echo 0)" ]] ||
        fail "$mode: the editor says dark mode is $enabled"

    # The new, extension-less tab "new 1" offers the selection dialog by itself.
    selection=$(window_titled "Select Language")
    read -r l t r b < <(rect_of "$selection")
    wait_for "$mode: the selection dialog painted" screen_shows selection_painted
    save_window "$selection" "$shots/editor-selection-$mode.png"

    press_keys alt+Down
    wait_for_window "class=ComboLBox"
    wait_for "$mode: the dropped list's rows painted" screen_shows dropped_painted
    # The dialog and the list that hangs below it.
    convert "$dir/screen.png" -crop "270x380+$((l - 5))+$((t - 5))" +repage -strip \
        "$shots/editor-selection-dropped-$mode.png"
    echo "saved $shots/editor-selection-dropped-$mode.png"
    echo "$mode: rows dark/light % $rows; OK button before/after dropping $button_before / $button_after"
    press_keys Escape
    wait_until_gone "class=ComboLBox"
    ctl dlgcmd "Select Language" 2 >/dev/null
    wait_until_gone "title=Select Language"

    ctl menu "Plugins>Glyphora>Settings" >/dev/null
    settings=$(window_titled "Glyphora Settings")
    read -r l t r b < <(rect_of "$settings")
    wait_for "$mode: the settings dialog painted" screen_shows settings_painted
    save_window "$settings" "$shots/editor-settings-$mode.png"
    echo "$mode: the settings dialog's $seen"
    ctl dlgcmd "Glyphora Settings" 2 >/dev/null
    wait_until_gone "title=Glyphora Settings"

    ctl menu "Plugins>Glyphora>About" >/dev/null
    about=$(window_titled "About Glyphora")
    read -r l t r b < <(rect_of "$about")
    wait_for "$mode: the About box painted" screen_shows about_painted
    save_window "$about" "$shots/editor-about-$mode.png"
    echo "$mode: the About box's mean grey is $grey"
    ctl dlgcmd "About Glyphora" 1 >/dev/null
    wait_until_gone "title=About Glyphora"
    "$rig" "$dir" stop >/dev/null
}

session light
session dark
echo "dark_mode_check: passed"
