#!/usr/bin/env bash
# The real editor in Arabic and Hebrew (rig start --ui), with DejaVu Sans linked for their
# letters: every text of the selection dialog and the About box reads from the right
# (WS_EX_RTLREADING); C++ put into the tab is named on the suggestion's line as a left-to-right
# run inside a line held right to left; on the screen that line ends with "C++" at its left end,
# and the dropped list's rows "C#" and "C++" read as written, "C" first, at the rows' right.
# The pixels are read as ink columns of the screen: a "C" starts with a tall column, a "+" or
# "#" with a short one, so a name shown mirrored ("++C", "#C") fails.
# Saves the dialog with its suggestion, the dropped list and the About box per language in
# $GLYPHORA_EDITOR_SHOTS (default: editor-shots/ in the build tree) and prints where.
# Leaves the prefix with the plain font links, as ui_language_check.sh does.
# Usage (from tests/editor/run_checks.sh): RIG=... right_to_left_check.sh RIG_DIR DLL
set -euo pipefail
dir=$1
dll=$2
rig=${RIG:?set RIG to the rig command}
root=$(cd "$(dirname "$0")/../.." && pwd)
shots=${GLYPHORA_EDITOR_SHOTS:-$(realpath -m "$(dirname "$dll")/../../../editor-shots")}
mkdir -p "$shots"

check_name=right_to_left_check
fail() { echo "$check_name: $*" >&2; exit 1; }
ctl() { "$rig" "$dir" ctl "$@" | tr -d '\r'; }
. "$(dirname "$0")/editor_steps.sh"
. "$(dirname "$0")/screen_ink.sh"

# The marks our line carries: right-to-left embedding, left-to-right embedding, pop.
RLE=$'\u202b' LRE=$'\u202a' PDF=$'\u202c'

declare -A title about words
title[arabic]="اختيار اللغة"
about[arabic]="عن Glyphora"
words[arabic]="مقترحة من النص: "
title[hebrew]="בחירת שפה"
about[hebrew]="אודות Glyphora"
words[hebrew]="הוצע לפי הטקסט: "

cpp='#include <iostream>
#include <string>
#include <vector>

namespace demo {

template <typename T> class Stack {
  public:
    void push(const T& value) { items_.push_back(value); }
    bool empty() const { return items_.empty(); }

  private:
    std::vector<T> items_;
};

} // namespace demo

int main() {
    demo::Stack<std::string> s;
    s.push("x");
    std::cout << s.empty() << std::endl;
    return 0;
}'

# Screen rectangle "left top right bottom" of the control ID in the window titled TITLE.
control_rect() {
    ctl dlglayout "$1" | awk -F'\t' -v id="$2" '$1 == id { print $3; exit }'
}

# Every window of the dialog titled TITLE (the dialog itself as -1) whose extended style lacks
# WS_EX_RTLREADING (0x00002000), as "id class"; nothing when all read from the right.
not_reading_from_right() {
    ctl dlglayout "$1" | awk -F'\t' '
        { digit = substr($4, 5, 1)   # the hex digit of 0x0000F000
          if (index("2367abef", tolower(digit)) == 0) print $1 " " $2 }'
}

# Whether an ink word begins with the tall left bow of a "C" (four pixels or more), not the
# bar of a "+" or the strokes' ends of a "#".
starts_with_c() { # "START COUNTS..."
    local start first
    read -r start first _ <<<"$1"
    [[ -n $start && ${first:-0} -ge 4 ]]
}

check_language() {
    local language=$1 suggestion_rect combo_rect
    "$rig" "$dir" stop >/dev/null 2>&1 || true
    start_editor --ui "$language.xml"
    # The editor's first tab has no extension: the dialog offers itself there.
    wait_for_window "title=${title[$language]}" ||
        fail "$language: no \"${title[$language]}\" dialog on the first tab"

    ctl settext "$cpp" >/dev/null
    local want="$RLE${words[$language]}${LRE}C++$PDF$PDF" texts=""
    for _ in $(seq 50); do
        texts=$(ctl windows | grep -A1 "title=${title[$language]}" | sed -n 's/^\ttext: //p')
        [[ "$texts" == *"| $want |"* ]] && break
        sleep 0.2
    done
    [[ "$texts" == *"| $want |"* ]] ||
        fail "$language: the dialog reads \"$texts\"; wanted its suggestion line as \"$want\""
    echo "right_to_left_check: $language: the suggestion's line holds C++ as a left-to-right run"

    local loose
    loose=$(not_reading_from_right "${title[$language]}")
    [[ -z $loose ]] || fail "$language: the selection dialog's windows not reading from the right: $loose"

    local l t r b
    read -r l t r b <<<"$(ctl dlglayout "${title[$language]}" | awk -F'\t' '$1 == -1 { print $3 }')"
    screen
    save_crop "$l" "$t" "$r" "$b" "right-to-left-suggestion-$language"
    read -r -a suggestion_rect <<<"$(control_rect "${title[$language]}" 1004)"
    local columns first_word
    columns=$(ink_columns "${suggestion_rect[@]}")
    first_word=$(ink_word first 4 "$columns")
    starts_with_c "$first_word" ||
        fail "$language: the suggestion's line starts at its left with ink \"$first_word\", not a C"

    # "C" selected, its list dropped: the rows below it, at the list's top, are C# and C++.
    ctl dlgpick "${title[$language]}" 1001 "C" >/dev/null || fail "$language: no row C"
    "$rig" "$dir" keys F4 >/dev/null
    read -r -a combo_rect <<<"$(control_rect "${title[$language]}" 1001)"
    local row_height=25 name row top words_seen=""
    screen
    save_crop "$l" "$t" "$r" "$((combo_rect[3] + 4 * row_height))" "right-to-left-list-$language"
    for row in 1 2; do
        name=$([[ $row == 1 ]] && echo "C#" || echo "C++")
        top=$((combo_rect[3] + row * row_height))
        columns=$(ink_columns "${combo_rect[0]}" "$top" "${combo_rect[2]}" "$((top + row_height))")
        local word
        word=$(ink_word last 4 "$columns")
        starts_with_c "$word" || fail "$language: row \"$name\" reads \"$word\" in ink, not C first"
        # At the row's right, where its line starts.
        local start=${word%% *} width
        width=$(wc -w <<<"$columns")
        ((start > width / 2)) || fail "$language: row \"$name\" starts at column $start of $width"
        [[ $row == 2 ]] && words_seen=${word#* }
    done
    # The suggestion's first word is the same C++ as the row's, in the same font.
    [[ "${first_word#* }" == "$words_seen" ]] ||
        fail "$language: the suggestion's first word \"${first_word#* }\" is not the row's C++ \"$words_seen\""
    echo "right_to_left_check: $language: rows C# and C++ and the suggestion's C++ read as written"
    "$rig" "$dir" keys Escape >/dev/null
    ctl dlgcmd "${title[$language]}" 2 >/dev/null
    wait_until_gone "title=${title[$language]}" || fail "$language: the dialog did not close"

    # Our third item, by its id: the menu's path names the Plugins menu in the UI's language.
    local about_id
    about_id=$(ctl menudump | awk -F'\t' '$3 ~ />Glyphora>/ { print $1 }' | tail -n1)
    [[ -n $about_id ]] || fail "$language: no last Glyphora item (About) in the menu"
    ctl postcmd "$about_id" >/dev/null
    wait_for_window "title=${about[$language]}" || fail "$language: the About box did not open"
    loose=$(not_reading_from_right "${about[$language]}")
    [[ -z $loose ]] || fail "$language: the About box's windows not reading from the right: $loose"
    read -r l t r b <<<"$(ctl dlglayout "${about[$language]}" | awk -F'\t' '$1 == -1 { print $3 }')"
    screen
    save_crop "$l" "$t" "$r" "$b" "right-to-left-about-$language"
    ctl dlgcmd "${about[$language]}" 1 >/dev/null
    echo "right_to_left_check: $language: the About box reads from the right, its heading too"
    "$rig" "$dir" stop >/dev/null
}

"$rig" "$dir" install "$dll" >/dev/null
trap '"$rig" "$dir" stop >/dev/null 2>&1 || true
      (eval "$("$rig" "$dir" env)" && "$root/scripts/wine/link-ui-fonts") >/dev/null 2>&1 </dev/null' EXIT
# The prefix is made at the first start; the links are written while the editor is stopped.
start_editor
"$rig" "$dir" stop >/dev/null
(eval "$("$rig" "$dir" env)" && "$root/scripts/wine/link-ui-fonts" --right-to-left) </dev/null
check_language arabic
check_language hebrew
echo "right_to_left_check: passed"
