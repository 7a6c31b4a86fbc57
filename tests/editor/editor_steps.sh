# Steps that several real-editor checks take. Sourced by a check once it has set `rig`, `dir`
# and `fail`; not a check itself (run_checks.sh runs only *_check.sh).

# Waits up to 10 s for a window of the editor whose line in `ctl windows` holds TEXT.
wait_for_window() {
    local text=$1
    for _ in $(seq 50); do
        [[ $("$rig" "$dir" ctl windows) == *"$text"* ]] && return 0
        sleep 0.2
    done
    return 1
}

# Waits up to 10 s for every such window to go.
wait_until_gone() {
    local text=$1
    for _ in $(seq 50); do
        [[ $("$rig" "$dir" ctl windows) == *"$text"* ]] || return 0
        sleep 0.2
    done
    return 1
}

# Opens the selection dialog from the Plugins menu.
open_selection_dialog() {
    "$rig" "$dir" ctl menu "Plugins>Glyphora>Select Language" >/dev/null
    wait_for_window "Select Language" || fail "the selection dialog did not open"
}

# The text of the selection list's selected row.
selected_row() {
    "$rig" "$dir" ctl dlgrows "Select Language" 1001 | grep $'\t\[selected\]' | cut -f3
}

# Presses Enter in the selection dialog and prints the tab's language once the dialog has gone.
enter_and_read_language() {
    "$rig" "$dir" keys Return
    wait_until_gone "Select Language" || fail "the selection dialog stayed open after Enter"
    "$rig" "$dir" ctl lang
}

# Waits up to 5 s for the status bar to name the tab's language as NAME.
expect_lang() {
    local lang
    for _ in $(seq 25); do
        lang=$("$rig" "$dir" ctl lang | tr -d '\r')
        [[ "$lang" == "$1" ]] && return 0
        sleep 0.2
    done
    fail "the status bar says \"$lang\", not \"$1\""
}
