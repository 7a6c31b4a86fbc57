#!/usr/bin/env bash
# The real editor in German, Simplified Chinese, Thai, Hindi, Hebrew and Arabic (rig start --ui):
# our Plugins menu items and the selection dialog's title, prompt, check box and buttons read in
# that language; in its English, which it does not name to plug-ins, they stay English. In Hebrew
# and Arabic the dialog and the About box are mirrored: the combo box at the right, OK right of
# Cancel. Saves a PNG of each translated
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
. "$(dirname "$0")/editor_steps.sh"

# What the user must see, per language: our menu items (the separators are not listed), then
# the dialog's texts as
# "rig ctl windows" lists them (title | prompt | [check box] | [OK] | [Cancel]).
declare -A menu dialog about
menu[english]="Select Language|Apply the suggested language|Apply favourite 1|Apply favourite 2|Apply favourite 3|Apply favourite 4|Apply favourite 5|Settings|About"
dialog[english]="Select Language | Select programming language for current tab: | [Favorite] | [OK] | [Cancel]"
menu[german]="Sprache wählen|Vorgeschlagene Sprache übernehmen|Favorit 1 übernehmen|Favorit 2 übernehmen|Favorit 3 übernehmen|Favorit 4 übernehmen|Favorit 5 übernehmen|Einstellungen|Info"
dialog[german]="Sprache wählen | Programmiersprache für den aktuellen Tab wählen: | [Favorit] | [OK] | [Abbrechen]"
menu[chineseSimplified]="选择语言|应用建议的语言|应用收藏 1|应用收藏 2|应用收藏 3|应用收藏 4|应用收藏 5|设置|关于"
dialog[chineseSimplified]="选择语言 | 为当前标签页选择编程语言： | [收藏] | [确定] | [取消]"
menu[thai]="เลือกภาษา|ใช้ภาษาที่แนะนำ|ใช้ภาษาโปรด 1|ใช้ภาษาโปรด 2|ใช้ภาษาโปรด 3|ใช้ภาษาโปรด 4|ใช้ภาษาโปรด 5|ตั้งค่า|เกี่ยวกับ"
dialog[thai]="เลือกภาษา | เลือกภาษาโปรแกรมสำหรับแท็บปัจจุบัน: | [ภาษาโปรด] | [ตกลง] | [ยกเลิก]"
menu[hindi]="भाषा चुनें|सुझाई गई भाषा अप्लाई करें|पसंदीदा 1 अप्लाई करें|पसंदीदा 2 अप्लाई करें|पसंदीदा 3 अप्लाई करें|पसंदीदा 4 अप्लाई करें|पसंदीदा 5 अप्लाई करें|सेटिंग्स|Glyphora के बारे में"
dialog[hindi]="भाषा चुनें | वर्तमान टैब के लिए प्रोग्रामिंग भाषा चुनें: | [पसंदीदा] | [ओके] | [रद्द करें]"
menu[hebrew]="בחירת שפה|החל את השפה המוצעת|החל מועדף 1|החל מועדף 2|החל מועדף 3|החל מועדף 4|החל מועדף 5|הגדרות|אודות"
dialog[hebrew]="בחירת שפה | בחר שפת תכנות עבור הטאב הנוכחי: | [מועדף] | [אישור] | [ביטול]"
about[hebrew]="אודות Glyphora"
menu[arabic]="اختيار اللغة|تطبيق اللغة المقترحة|تطبيق المفضلة 1|تطبيق المفضلة 2|تطبيق المفضلة 3|تطبيق المفضلة 4|تطبيق المفضلة 5|إعدادات|عن Glyphora"
dialog[arabic]="اختيار اللغة | اختر لغة البرمجة لعلامة التبويب الحالية: | [مفضلة] | [موافق] | [إلغاء]"
about[arabic]="عن Glyphora"

# For a right-to-left language: the window titled TITLE and its controls as "ctl dlglayout" lists
# them (id, class, "left top right bottom", extended style, text), checked to be mirrored.
check_mirrored() {
    local language=$1 title=$2 layout verdict
    layout=$("$rig" "$dir" ctl dlglayout "$title")
    verdict=$(awk -F'\t' '
        { split($3, r, " "); left[$1] = r[1]; right[$1] = r[3]; style[$1] = $4 }
        END {
            # WS_EX_LAYOUTRTL, 0x00400000: the third of the eight hex digits.
            if (index("4567cdef", substr(style[-1], 3, 1)) == 0) { print "not mirrored"; exit }
            if (1001 in left && !(right[-1] - right[1001] < left[1001] - left[-1]))
                { print "the combo box is not at the right"; exit }
            if (2 in left && !(left[1] > left[2])) { print "OK is not right of Cancel"; exit }
            print "mirrored"
        }' <<<"$layout")
    if [[ $verdict == mirrored ]]; then
        echo "ui_language_check: $language: \"$title\" is mirrored"
    else
        fail "$language: \"$title\": $verdict"
    fi
}

# Saves the part of the screen under window HWND as NAME.png in the shots folder, once painted.
save_shot() {
    local hwnd=$1 name=$2 rect part
    read -r -a rect <<<"$("$rig" "$dir" ctl rect "$hwnd")"
    part="$((rect[2] - rect[0]))x$((rect[3] - rect[1]))+${rect[0]}+${rect[1]}"
    shot_when_steady "$dir/screen.png" "$part" || return 0
    convert "$dir/screen.png" -crop "$part" +repage "$shots/$name.png"
    echo "ui_language_check: $language: $shots/$name.png"
}

# Probe: the first dialog among the editor's windows; sets `listing` and `hwnd` (the caller's).
dialog_listed() {
    listing=$("$rig" "$dir" ctl windows 2>&1) &&
        hwnd=$(awk -F'\t' '$2 == "class=#32770" {print $1; exit}' <<<"$listing") &&
        seen=$listing && [[ -n $hwnd ]]
}

check_language() {
    local language=$1
    "$rig" "$dir" stop >/dev/null 2>&1 || true
    if [[ $language == english ]]; then
        start_editor || return 0
    else
        start_editor --ui "$language.xml" || return 0
    fi
    # Our items: "ID<TAB>-<TAB>Plugins menu>Glyphora>Name", in menu order.
    local items editor_menu
    read_menu || return 0
    items=$(awk -F'\t' '$3 ~ />Glyphora>/ {print $1 "\t" $3}' <<<"$editor_menu")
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
    wait_for "$language: the selection dialog" dialog_listed || return 0
    local texts
    texts=$(grep -A1 "^$hwnd" <<<"$listing" | sed -n 's/^\ttext: //p')
    [[ $texts == "${dialog[$language]}" ]] ||
        fail "$language: the dialog reads \"$texts\", not \"${dialog[$language]}\""

    if [[ $language != english ]]; then
        save_shot "$hwnd" "selection-dialog-$language"
    fi
    if [[ -n ${about[$language]:-} ]]; then
        local title=${dialog[$language]%% | *} handle=""
        check_mirrored "$language" "$title"
        "$rig" "$dir" ctl dlgcmd "$title" 2 >/dev/null
        wait_until_gone "title=$title" || return 0
        "$rig" "$dir" ctl postcmd "$(tail -n1 <<<"$items" | cut -f1)" >/dev/null
        wait_for "$language: the About box" window_titled_now "${about[$language]}" || return 0
        check_mirrored "$language" "${about[$language]}"
        save_shot "$handle" "about-box-$language"
        "$rig" "$dir" ctl dlgcmd "${about[$language]}" 1 >/dev/null
        wait_until_gone "title=${about[$language]}" || return 0
    fi
    "$rig" "$dir" stop >/dev/null
}

"$rig" "$dir" install "$dll" >/dev/null
# A failure must not leave the editor running in another UI language for whoever runs next.
trap '"$rig" "$dir" stop >/dev/null 2>&1 || true' EXIT
# English first: it also makes the rig's Wine prefix, which then gets the font links.
check_language english
(eval "$("$rig" "$dir" env)" && "$root/scripts/wine/link-ui-fonts")
check_language german
check_language chineseSimplified
check_language thai
check_language hindi
# Wine draws Hebrew and Arabic only from the first font of a link: these two need their own.
(eval "$("$rig" "$dir" env)" && "$root/scripts/wine/link-ui-fonts" --right-to-left)
check_language hebrew
check_language arabic
(eval "$("$rig" "$dir" env)" && "$root/scripts/wine/link-ui-fonts")

[[ $failures -eq 0 ]] && echo "ui_language_check: passed"
[[ $failures -eq 0 ]]
