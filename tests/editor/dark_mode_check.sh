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
trap '"$rig" "$dir" stop >/dev/null 2>&1 || true' EXIT
ctl() { "$rig" "$dir" ctl "$@"; }

# The handle of the editor's top-level window with exactly this title, once it exists.
window_titled() {
    local handle
    for _ in $(seq 50); do
        handle=$(ctl windows | awk -F'\t' -v want="title=$1" '$3 == want { print $1; exit }')
        [[ -n $handle ]] && { echo "$handle"; return 0; }
        sleep 0.2
    done
    fail "no window \"$1\" appeared"
}

# Screen rectangle of a window as "left top right bottom".
rect_of() { ctl rect "$1"; }

# Saves the whole screen as $dir/screen.png, the pointer parked in a corner first so that no
# row is hot under it.
screen() {
    (eval "$("$rig" "$dir" env)" && xdotool mousemove 1915 1075)
    "$rig" "$dir" shot "$dir/screen.png" >/dev/null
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

# One session in the editor; MODE is light or dark.
session() {
    local mode=$1 start_args=() enabled selection settings l t r b
    [[ $mode == dark ]] && start_args=(--dark)
    "$rig" "$dir" install "$dll" >/dev/null
    "$rig" "$dir" start "${start_args[@]}" >/dev/null
    enabled=$(ctl nppm 2131 0 0)
    [[ $enabled == "$([[ $mode == dark ]] && echo 1 || echo 0)" ]] ||
        fail "$mode: the editor says dark mode is $enabled"

    # The new, extension-less tab "new 1" offers the selection dialog by itself.
    selection=$(window_titled "Select Language")
    sleep 0.5
    screen
    save_window "$selection" "$shots/editor-selection-$mode.png"
    read -r l t r b < <(rect_of "$selection")
    # The OK button, below the list's closed field and the suggestion's line: light under Wine
    # in either mode.
    local button_before
    button_before=$(shades $((l + 95)) $((t + 158)) 50 14)

    "$rig" "$dir" keys alt+Down
    sleep 0.5
    screen
    # The dialog and the list that hangs below it.
    convert "$dir/screen.png" -crop "270x380+$((l - 5))+$((t - 5))" +repage -strip \
        "$shots/editor-selection-dropped-$mode.png"
    echo "saved $shots/editor-selection-dropped-$mode.png"
    # Rows of the dropped list, left of its scroll bar; the list now covers the OK button.
    local rows button_after dark light
    rows=$(shades $((l + 30)) $((t + 105)) 190 200)
    button_after=$(shades $((l + 95)) $((t + 158)) 50 14)
    echo "$mode: rows dark/light % $rows; OK button before/after dropping $button_before / $button_after"
    read -r dark light <<<"$button_before"
    ((light > 50)) || fail "$mode: the OK button was not where the check looks ($button_before)"
    read -r dark light <<<"$rows"
    if [[ $mode == dark ]]; then
        ((dark >= 85)) || fail "dark: only $dark % of the dropped rows are dark"
        ((light >= 1)) || fail "dark: no light text on the dropped rows"
        read -r dark light <<<"$button_after"
        ((dark >= 85)) || fail "dark: the list did not drop over the OK button ($button_after)"
    else
        ((light >= 85)) || fail "light: only $light % of the dropped rows are light"
        ((dark >= 1)) || fail "light: no dark text on the dropped rows"
    fi
    "$rig" "$dir" keys Escape
    ctl dlgcmd "Select Language" 2 >/dev/null

    ctl menu "Plugins>Glyphora>Settings" >/dev/null
    settings=$(window_titled "Glyphora Settings")
    sleep 0.5
    screen
    save_window "$settings" "$shots/editor-settings-$mode.png"
    read -r l t r b < <(rect_of "$settings")
    # The dialog's background between its prompt and its check box.
    read -r dark light <<<"$(shades $((l + 240)) $((t + 70)) 50 12)"
    if [[ $mode == dark ]]; then
        ((dark >= 95)) || fail "dark: the settings dialog's background is not dark ($dark %)"
    else
        ((light >= 95)) || fail "light: the settings dialog's background is not light ($light %)"
    fi
    ctl dlgcmd "Glyphora Settings" 2 >/dev/null

    local about grey
    ctl menu "Plugins>Glyphora>About" >/dev/null
    about=$(window_titled "About Glyphora")
    sleep 0.5
    screen
    save_window "$about" "$shots/editor-about-$mode.png"
    read -r l t r b < <(rect_of "$about")
    # The client area: the frame is the host's caption colour in either mode.
    grey=$(convert "$dir/screen.png" -crop "$((r - l - 16))x$((b - t - 40))+$((l + 8))+$((t + 32))" \
        +repage -colorspace Gray -format '%[fx:mean]' info:)
    echo "$mode: the About box's mean grey is $grey"
    if [[ $mode == dark ]]; then
        awk -v g="$grey" 'BEGIN { exit !(g < 0.5) }' || fail "dark: the About box is light ($grey)"
    else
        awk -v g="$grey" 'BEGIN { exit !(g > 0.5) }' || fail "light: the About box is dark ($grey)"
    fi
    ctl dlgcmd "About Glyphora" 1 >/dev/null
    "$rig" "$dir" stop >/dev/null
}

session light
session dark
echo "dark_mode_check: passed"
