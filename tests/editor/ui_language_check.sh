#!/usr/bin/env bash
# The real editor in German, Simplified Chinese, Thai and Hindi (rig start --ui): our Plugins
# menu items and
# the selection dialog's title, prompt, check box and buttons read in that language; in its
# English, which it does not name to plug-ins, they stay English. Saves a PNG of each translated
# dialog in $GLYPHORA_EDITOR_SHOTS (default: editor-shots/ in the build tree;
# GLYPHORA_EDITOR_SHOTS=docs/screenshots refreshes the README's pictures) and prints where.
# Usage (from tests/editor/run_checks.sh): RIG=... ui_language_check.sh RIG_DIR DLL
set -euo pipefail
dir=$1
dll=$2
rig=${RIG:?set RIG to the rig command}
root=$(cd "$(dirname "$0")/../.." && pwd)
shots=${GLYPHORA_EDITOR_SHOTS:-$(realpath -m "$(dirname "$dll")/../../../editor-shots")}
mkdir -p "$shots"
failures=0

fail() { echo "ui_language_check: $*" >&2; failures=$((failures + 1)); }

# What the user must see, per language: the three menu items, then the dialog's texts as
# "rig ctl windows" lists them (title | prompt | [check box] | [OK] | [Cancel]).
declare -A menu dialog
menu[english]="Select Language|Settings|About"
dialog[english]="Select Language | Select programming language for current tab: | [Favorite] | [OK] | [Cancel]"
menu[german]="Sprache wählen|Einstellungen|Info"
dialog[german]="Sprache wählen | Programmiersprache für den aktuellen Tab wählen: | [Favorit] | [OK] | [Abbrechen]"
menu[chineseSimplified]="选择语言|设置|关于"
dialog[chineseSimplified]="选择语言 | 为当前标签页选择编程语言： | [收藏] | [确定] | [取消]"
menu[thai]="เลือกภาษา|ตั้งค่า|เกี่ยวกับ"
dialog[thai]="เลือกภาษา | เลือกภาษาโปรแกรมสำหรับแท็บปัจจุบัน: | [ภาษาโปรด] | [ตกลง] | [ยกเลิก]"
menu[hindi]="भाषा चुनें|सेटिंग्स|Glyphora के बारे में"
dialog[hindi]="भाषा चुनें | वर्तमान टैब के लिए प्रोग्रामिंग भाषा चुनें: | [पसंदीदा] | [ओके] | [रद्द करें]"

check_language() {
    local language=$1
    "$rig" "$dir" stop >/dev/null 2>&1 || true
    if [[ $language == english ]]; then
        "$rig" "$dir" start >/dev/null
    else
        "$rig" "$dir" start --ui "$language.xml" >/dev/null
    fi
    # Our items: "ID<TAB>-<TAB>Plugins menu>Glyphora>Name", in menu order.
    local items
    items=$("$rig" "$dir" ctl menudump | awk -F'\t' '$3 ~ />Glyphora>/ {print $1 "\t" $3}')
    local names
    names=$(cut -f2 <<<"$items" | sed 's/.*>Glyphora>//' | paste -sd'|')
    [[ $names == "${menu[$language]}" ]] ||
        fail "$language: Plugins menu items are \"$names\", not \"${menu[$language]}\""

    local first
    first=$(head -n1 <<<"$items" | cut -f1)
    [[ -n $first ]] || { fail "$language: no Glyphora item in the Plugins menu"; return; }
    # The dialog may already have popped up on the editor's first tab, which has no extension;
    # the command then brings that one to the front.
    "$rig" "$dir" ctl postcmd "$first" >/dev/null
    local listing="" hwnd=""
    for _ in $(seq 1 50); do
        listing=$("$rig" "$dir" ctl windows)
        hwnd=$(awk -F'\t' '$2 == "class=#32770" {print $1; exit}' <<<"$listing")
        [[ -n $hwnd ]] && break
        sleep 0.2
    done
    [[ -n $hwnd ]] || { fail "$language: the selection dialog did not open"; return; }
    local texts
    texts=$(grep -A1 "^$hwnd" <<<"$listing" | sed -n 's/^\ttext: //p')
    [[ $texts == "${dialog[$language]}" ]] ||
        fail "$language: the dialog reads \"$texts\", not \"${dialog[$language]}\""

    if [[ $language != english ]]; then
        local rect shot
        read -r -a rect <<<"$("$rig" "$dir" ctl rect "$hwnd")"
        shot="$shots/selection-dialog-$language.png"
        "$rig" "$dir" shot "$dir/screen.png" >/dev/null
        convert "$dir/screen.png" -crop \
            "$((rect[2] - rect[0]))x$((rect[3] - rect[1]))+${rect[0]}+${rect[1]}" +repage "$shot"
        echo "ui_language_check: $language dialog in $shot"
    fi
    "$rig" "$dir" stop >/dev/null
}

"$rig" "$dir" install "$dll" >/dev/null
# A failure must not leave the editor running in another UI language for whoever runs next.
trap '"$rig" "$dir" stop >/dev/null 2>&1 || true' EXIT
# English first: it also makes the rig's Wine prefix, which then gets the font links.
check_language english
(eval "$("$rig" "$dir" env)" && "$root/scripts/link-ui-fonts")
check_language german
check_language chineseSimplified
check_language thai
check_language hindi

[[ $failures -eq 0 ]] && echo "ui_language_check: passed"
[[ $failures -eq 0 ]]
