#!/usr/bin/env bash
# In the real editor, the commands that apply a language without a dialog: the plug-in's menu
# lists them between "Select Language" and "Settings"/"About"; a shortcut given to "Apply
# favourite 1" in the editor's shortcuts.xml before it starts sets the tab when the key is pressed;
# "Apply the suggested language" applies json to JSON and says in the status bar that it has no
# suggestion for prose; the Shortcut Mapper lists the commands under Plugin commands.
# Usage (by tests/editor/run_checks.sh): shortcut_commands_check.sh RIG_DIR DLL, with RIG set.
# Saves the Shortcut Mapper's Plugin commands list as editor-shortcut-mapper.png in
# $GLYPHORA_EDITOR_SHOTS (default: editor-shots/ in the build tree) and prints where: its grid is
# a control of the editor's own that the rig cannot read, so the picture is for a person to look
# at.
set -euo pipefail
dir=$1 dll=$2
rig=${RIG:?RIG must name the rig command}
ini=$dir/npp/plugins/Config/Glyphora.ini
shortcuts=$dir/npp/shortcuts.xml
shots=${GLYPHORA_EDITOR_SHOTS:-$(realpath -m "$(dirname "$dll")/../../../editor-shots")}
mkdir -p "$shots"

fail() { echo "shortcut_commands_check: $*" >&2; exit 1; }
ctl() { "$rig" "$dir" ctl "$@" | tr -d '\r'; }
. "$(dirname "$0")/editor_steps.sh"

# The portable editor keeps its shortcuts beside its exe; a plug-in's command is named by its
# DLL and its place in the command table (3: "Apply favourite 1", after "Select Language" and a
# separator). The editor writes the file back when it ends: the base copy is put back after.
cp "$shortcuts" "$dir/shortcuts.base.xml"
restore() {
    "$rig" "$dir" stop >/dev/null 2>&1 || true
    cp "$dir/shortcuts.base.xml" "$shortcuts"
    rm -f "$ini"
}
trap restore EXIT
grep -q '<PluginCommands />' "$shortcuts" || fail "no empty PluginCommands element in $shortcuts"
sed -i 's#<PluginCommands />#<PluginCommands><PluginCommand moduleName="Glyphora.dll" internalID="3" Ctrl="yes" Alt="yes" Shift="no" Key="49" /></PluginCommands>#' "$shortcuts"
mkdir -p "$(dirname "$ini")"
printf 'MaxFavorites=5\r\nAutoShowOnNewTab=0\r\nFavoriteIDs=22,3\r\n' >"$ini"

"$rig" "$dir" install "$dll" >/dev/null
start_editor

# The menu, as the editor lists its items with their ids (separators are not listed).
menu=$(ctl menudump | grep -P '\tPlugins>Glyphora>' | cut -f3 | sed 's/^Plugins>Glyphora>//')
expected="Select Language
Apply the suggested language
Apply favourite 1
Apply favourite 2
Apply favourite 3
Apply favourite 4
Apply favourite 5
Settings
About"
[[ "$menu" == "$expected" ]] || fail "the menu lists \"$(paste -sd'|' <<<"$menu")\", not \"$(paste -sd'|' <<<"$expected")\""
echo "menu: $(paste -sd'|' <<<"$menu")"

expect_lang "Normal text file"
"$rig" "$dir" keys ctrl+alt+1
expect_lang "Python file"
echo "Ctrl+Alt+1 from shortcuts.xml ran \"Apply favourite 1\": Python file"
ctl menu "Plugins>Glyphora>Apply favourite 2" >/dev/null
expect_lang "C++ source file"
echo "\"Apply favourite 2\": C++ source file"
ctl menu "Plugins>Glyphora>Apply favourite 3" >/dev/null
expect_lang "C++ source file"
echo "\"Apply favourite 3\", an empty place: C++ source file still"

# The suggestion, in a fresh Normal-text tab.
ctl cmd 41001 >/dev/null
expect_lang "Normal text file"
ctl settext 'Dear reader, this is a plain letter with nothing in it that a language could claim.' >/dev/null
ctl menu "Plugins>Glyphora>Apply the suggested language" >/dev/null
expect_lang "No language suggested for this tab"
[[ $(ctl windows) != *"title=Select Language"* ]] || fail "a selection dialog opened over the status bar's answer"
echo "prose: the status bar says \"No language suggested for this tab\""
ctl settext '{"name": "glyphora", "private": true, "files": ["a.txt", "b.txt"]}' >/dev/null
ctl menu "Plugins>Glyphora>Apply the suggested language" >/dev/null
expect_lang "JSON file"
echo "JSON: JSON file"

# The Shortcut Mapper, on its Plugin commands tab (the fourth): a click on the first tab, then
# the tab control's own arrow keys.
ctl postcmd 48009 >/dev/null
wait_for_window "title=Shortcut mapper" || fail "the Shortcut Mapper did not open"
read -r -a tabs <<<"$(ctl dlglayout "Shortcut mapper" | awk -F'\t' '$2 == "SysTabControl32" {print $3}')"
[[ ${#tabs[@]} -eq 4 ]] || fail "no tab control in the Shortcut Mapper"
eval "$("$rig" "$dir" env)"
xdotool mousemove $((tabs[0] + 20)) $(((tabs[1] + tabs[3]) / 2)) click 1
"$rig" "$dir" keys Right Right Right
mapper=$(ctl windows | grep "title=Shortcut mapper" | cut -f1)
read -r -a m <<<"$(ctl rect "$mapper")"
shot_when_steady "$dir/screen.png"
convert "$dir/screen.png" -crop "$((m[2] - m[0]))x$((m[3] - m[1]))+${m[0]}+${m[1]}" +repage \
    "$shots/editor-shortcut-mapper.png"
echo "shortcut_commands_check: the Shortcut Mapper's Plugin commands in $shots/editor-shortcut-mapper.png"
ctl dlgcmd "Shortcut mapper" 1 >/dev/null
wait_until_gone "title=Shortcut mapper" || fail "the Shortcut Mapper stayed open after Close"

# The plug-in's menu as the editor shows it: Plugins opened by its access key, then Glyphora's
# submenu; a menu is a window of its own, waited for.
menus() { ctl windows | grep -c 'class=#32768' || true; }
wait_for_menus() {
    local count
    for _ in $(seq 50); do
        count=$(menus)
        [[ $count -ge $1 ]] && return 0
        sleep 0.2
    done
    fail "waited for $1 open menus, saw $count"
}
"$rig" "$dir" keys alt+p
wait_for_menus 1
"$rig" "$dir" keys Right
wait_for_menus 2
# The picture reaches to the right and the bottom of the menu furthest out.
right=0 bottom=0
for menu in $(ctl windows | grep 'class=#32768' | cut -f1); do
    read -r -a r <<<"$(ctl rect "$menu")"
    ((r[2] > right)) && right=${r[2]}
    ((r[3] > bottom)) && bottom=${r[3]}
done
shot_when_steady "$dir/screen.png"
convert "$dir/screen.png" -crop "$((right + 12))x$((bottom + 12))+0+0" +repage "$shots/editor-plugins-menu.png"
echo "shortcut_commands_check: the plug-in's menu in $shots/editor-plugins-menu.png"
"$rig" "$dir" keys Escape Escape
