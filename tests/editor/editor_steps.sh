# Steps that several real-editor checks take. Sourced by a check once it has set `rig`, `dir`
# and `fail`; not a check itself (run_checks.sh runs only *_check.sh).
# The machine may be loaded: every step waits for a state of the editor (a window, a text, a
# pixel) up to a generous deadline, and a step that gives up says what it waited for and what it
# saw last.

check_name=$(basename "$0" .sh)
# Seconds a wait may take before the check fails; GLYPHORA_EDITOR_WAIT=N changes it.
wait_seconds=${GLYPHORA_EDITOR_WAIT:-90}

# A command that fails outside a condition would end the check through `set -e` without a word:
# name it, its line and its exit code first.
set -E
trap 'report_failed_command $? "$BASH_COMMAND" "${BASH_SOURCE[0]##*/}" "$LINENO"' ERR
report_failed_command() { # EXIT_CODE COMMAND FILE LINE
    echo "$check_name: $3 line $4: \`$2\` exited $1" >&2
}

# Runs PROBE (a command and its arguments) until it succeeds, for up to `wait_seconds`. PROBE
# puts what it saw into `seen`; when the time is up the check fails with WHAT and that.
wait_for() { # WHAT PROBE [ARGS...]
    local what=$1 end=$((SECONDS + wait_seconds))
    shift
    seen=""
    while :; do
        "$@" && return 0
        ((SECONDS < end)) || break
        sleep 0.2
    done
    fail "waited $wait_seconds s for $what; saw: ${seen:-nothing}"
    return 1 # for a check whose `fail` counts the failure and goes on
}

# For something that must not happen: runs PROBE every 0.2 s for SECONDS and fails, saying
# what it saw, as soon as it does not hold. An observation window, not a wait for a state: on a
# loaded machine a late fault may slip past it, but it never fails a sound build.
holds_for() { # SECONDS WHAT PROBE [ARGS...]
    local what=$2 end=$((SECONDS + $1))
    shift 2
    while ((SECONDS < end)); do
        "$@" || fail "expected $what to hold; saw: ${seen:-nothing}"
        sleep 0.2
    done
}

# Probes: each sets `seen` and succeeds when the state is there.
windows_hold() { # TEXT
    seen=$("$rig" "$dir" ctl windows 2>&1) && [[ $seen == *"$1"* ]]
}
windows_lack() { # TEXT
    seen=$("$rig" "$dir" ctl windows 2>&1) && [[ $seen != *"$1"* ]]
}
language_is() { # NAME
    seen=$("$rig" "$dir" ctl lang 2>&1 | tr -d '\r') && [[ $seen == "$1" ]]
}
language_matches() { # GLOB
    seen=$("$rig" "$dir" ctl lang 2>&1 | tr -d '\r') && [[ $seen == $1 ]]
}
file_holds() { # FILE BYTES
    if [[ -f $1 ]]; then seen=$(od -c "$1"); else seen="no file $1"; fi
    [[ -f $1 ]] && cmp -s "$1" <(printf '%s' "$2")
}
selected_row_is() { # TEXT
    seen=$(selected_row 2>&1) && [[ $seen == "$1" ]]
}

# Waits for a window of the editor whose line in `ctl windows` holds TEXT.
wait_for_window() {
    wait_for "a window of the editor with \"$1\" in \`ctl windows\`" windows_hold "$1"
}

# Waits for every such window to go.
wait_until_gone() {
    wait_for "no window of the editor with \"$1\" in \`ctl windows\`" windows_lack "$1"
}

# The handle of the editor's top-level window with exactly this title, once it exists.
window_titled() {
    local handle=""
    wait_for "a window titled \"$1\"" window_titled_now "$1" && echo "$handle"
}
window_titled_now() { # TITLE; sets `handle` (the caller's)
    seen=$("$rig" "$dir" ctl windows 2>&1) &&
        handle=$(awk -F'\t' -v want="title=$1" '$3 == want { print $1; exit }' <<<"$seen") &&
        [[ -n $handle ]]
}

# Starts the editor: rig start ARGS. The rig waits 60 s for the editor's window; on a loaded
# machine it may come up later, so this waits on for the rest of the deadline. A start that left
# no editor (the rig's own steps, such as making its Wine prefix, may fail without a word) is
# tried once more; a second failure fails the check with what the rig said and the editor's log.
# What the rig says goes to a file, not a pipe: a Wine server it starts keeps the pipe open.
start_editor() {
    local said=$dir/start.out late
    "$rig" "$dir" start "$@" >"$said" 2>&1 && return 0
    echo "$check_name: rig start $* failed: $(<"$said")" >&2
    if late=$("$rig" "$dir" ctl wait "$wait_seconds" 2>&1); then
        echo "$check_name: the editor came up after rig start gave up"
        return 0
    fi
    echo "$check_name: no editor window after $wait_seconds s more ($late); starting again" \
        "in a fresh Wine prefix" >&2
    "$rig" "$dir" stop >/dev/null 2>&1 || true
    # The rig marks its prefix ready even when making it failed (seen as "could not load
    # kernel32.dll" for every later start): the next start makes it afresh.
    rm -rf "$dir/prefix"
    "$rig" "$dir" start "$@" >"$said" 2>&1 && return 0
    fail "rig start $*: waited twice for the editor's window; rig said: $(<"$said");" \
        "editor log: $(tail -n 20 "$dir/editor.log" 2>/dev/null || true)"
    return 1
}

# Saves the screen to OUT once it has stopped changing (in the part GEOMETRY, WxH+X+Y, if
# given): two screens in a row alike, so that a repaint still under way on a loaded machine is
# not caught half done.
shot_when_steady() { # OUT [GEOMETRY]
    local last=""
    wait_for "the screen to stop changing" screen_steady "$1" "${2:-}"
}
screen_steady() { # OUT GEOMETRY; compares with the caller's `last`
    local now
    "$rig" "$dir" shot "$1" >/dev/null || return
    now=$(convert "$1" ${2:+-crop "$2"} rgb:- | md5sum) || return
    seen="pixels $now, the screen before $last"
    [[ $now == "$last" ]] || { last=$now; false; }
}

# Presses keys (xdotool names) in the focused window, all from one xdotool, so that on a loaded
# machine no pause between two of them can outlast the list's type-ahead interval.
press_keys() {
    (eval "$("$rig" "$dir" env)" && xdotool key --delay 50 "$@")
}

# Parks the pointer in the screen's corner: over a dropped list it would select the row under it.
park_pointer() {
    (eval "$("$rig" "$dir" env)" && xdotool mousemove 1915 1075)
}

# Reads the editor's whole menu into `editor_menu` (ctl menudump: the driver loads a helper
# into the editor, which a loaded machine may keep from answering in time).
read_menu() {
    wait_for "the editor's menu from \`ctl menudump\`" menu_dumped && editor_menu=$seen
}
menu_dumped() {
    seen=$("$rig" "$dir" ctl menudump 2>&1) && [[ -n $seen ]]
}

# Opens the selection dialog from the Plugins menu.
open_selection_dialog() {
    "$rig" "$dir" ctl menu "Plugins>Glyphora>Select Language" >/dev/null
    wait_for_window "title=Select Language"
    # The list is filled in the dialog's first message: wait for a selected row too.
    wait_for "a selected row in the selection list" selected_row_is_any
}
selected_row_is_any() {
    seen=$(selected_row 2>&1) && [[ -n $seen ]]
}

# The text of the selection list's selected row (empty while none is).
selected_row() {
    local rows
    rows=$("$rig" "$dir" ctl dlgrows "Select Language" 1001) || return
    grep $'\t\[selected\]' <<<"$rows" | cut -f3 || true
}

# Presses KEYS in the selection dialog and waits for its list's selected row to become WANT.
key_selects() { # WANT KEY...
    local want=$1
    shift
    press_keys "$@"
    wait_for "\"$want\" selected after $*" selected_row_is "$want"
}

# Presses Enter in the selection dialog, waits for it to go and then for the status bar to name
# the tab's language as GLOB; prints that name.
enter_and_expect_language() { # GLOB
    press_keys Return
    wait_until_gone "title=Select Language"
    wait_for "the status bar to name the tab's language as \"$1\"" language_matches "$1"
    echo "$seen"
}

# Waits for the status bar to name the tab's language as NAME.
expect_lang() {
    wait_for "the status bar to name the tab's language as \"$1\"" language_is "$1"
}
