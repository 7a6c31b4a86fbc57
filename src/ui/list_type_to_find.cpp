// @file Type-to-find on a drop-down list: its window and its dropped list subclassed by
// replacing their window procedures, so that no common-controls import is needed.
#include "ui/list_type_to_find.h"
#include "ui/test_seams.h"

#include "core/type_to_find.h"
#include "win/exception_barrier.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace glyphora {
namespace {

// A combo box with type-to-find and its dropped list. Kept here rather than in window
// properties: every row the list is given passes through these procedures, and under Wine a
// property lookup is a round trip to its server.
struct Attached {
    HWND combo = nullptr;
    HWND list = nullptr; // null once it is gone or was never found
    WNDPROC comboPrevious = nullptr;
    WNDPROC listPrevious = nullptr;
    const LanguageList* rows = nullptr;
    TypeAhead ahead;
    // Key presses being handled by either window; a nested one counts too.
    int keysInHand = 0;
};

// One entry per open selection dialog, so a linear search is the cheapest lookup. An entry
// lives until both of its windows have had their last message, in whichever order they go.
std::vector<std::unique_ptr<Attached>> attached;

KeyTimeSource keyTimeSource = nullptr;

std::uint32_t keyTime() {
    return keyTimeSource != nullptr ? keyTimeSource()
                                    : static_cast<std::uint32_t>(::GetMessageTime());
}

// The system gives lists no interval of their own for this; its own lists use twice the
// double-click time, which follows the user's setting.
std::uint32_t typeAheadInterval() {
    return ::GetDoubleClickTime() * 2;
}

// Control characters (Tab, Enter, Escape, Backspace, Ctrl+letter) keep their meaning.
bool isTyped(WPARAM character) {
    return character >= 0x20 && character != 0x7F;
}

Attached* findAttached(HWND window) {
    const auto found = std::find_if(attached.begin(), attached.end(), [window](const auto& a) {
        return a->combo == window || a->list == window;
    });
    return found == attached.end() ? nullptr : found->get();
}

// Called when the second of the two windows has gone.
void forget(const Attached* gone) {
    std::erase_if(attached, [gone](const auto& a) { return a.get() == gone; });
}

void subclass(HWND window, WNDPROC proc) {
    ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
}

// Puts the previous procedure back unless someone has subclassed the window on top of ours.
void unsubclass(HWND window, WNDPROC ours, WNDPROC previous) {
    if (::GetWindowLongPtrW(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(ours)) {
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    }
}

void findTyped(Attached& a, wchar_t character) {
    const HWND combo = a.combo;
    if (combo == nullptr) {
        return;
    }
    const auto selected = static_cast<std::int32_t>(::SendMessageW(combo, CB_GETCURSEL, 0, 0));
    const std::int32_t row =
        typeToFind(a.ahead, *a.rows, selected, static_cast<char16_t>(character), keyTime(),
                   typeAheadInterval());
    if (row < 0 || row == selected) {
        return;
    }
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    ::SendMessageW(::GetParent(combo), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(combo), CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(combo));
}

// The procedure of both windows. The combo keeps the focus while its list is dropped, so keys
// normally reach the combo; a character that reaches the list all the same is searched alike.
LRESULT CALLBACK typeToFindProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Attached* const a = findAttached(window);
    if (a == nullptr) {
        // Only past the window's last message, when a later subclass kept ours below it.
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_CHAR && isTyped(wParam)) {
        // The search grows a string; nothing may unwind out of a window procedure.
        withoutExceptions([a, wParam] { findTyped(*a, static_cast<wchar_t>(wParam)); });
        return 0;
    }
    const bool isCombo = window == a->combo;
    const WNDPROC previous = isCombo ? a->comboPrevious : a->listPrevious;
    if (message == WM_NCDESTROY) {
        unsubclass(window, typeToFindProc, previous);
        (isCombo ? a->combo : a->list) = nullptr;
        // The combo destroys its dropped list while it goes; whichever window is last forgets.
        if (a->combo == nullptr && a->list == nullptr) {
            forget(a);
        }
    }
    if (message == WM_KEYDOWN) {
        // The list reports the selection it moves to while it handles the key.
        ++a->keysInHand;
        const LRESULT result = ::CallWindowProcW(previous, window, message, wParam, lParam);
        // Looked up again: the key may have closed the dialog and both windows with it.
        if (Attached* const still = findAttached(window)) {
            --still->keysInHand;
        }
        return result;
    }
    return ::CallWindowProcW(previous, window, message, wParam, lParam);
}

} // namespace

void attachTypeToFind(HWND combo, const LanguageList& rows) {
    // Entered before either procedure is replaced, so that both always find it.
    attached.push_back(std::make_unique<Attached>());
    Attached& a = *attached.back();
    a.combo = combo;
    a.rows = &rows;
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    const HWND list = ::GetComboBoxInfo(combo, &info) != FALSE ? info.hwndList : nullptr;
    a.comboPrevious = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(combo, GWLP_WNDPROC));
    if (list != nullptr) {
        a.list = list;
        a.listPrevious = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(list, GWLP_WNDPROC));
        subclass(list, typeToFindProc);
    }
    subclass(combo, typeToFindProc);
}

bool listIsHandlingKey(HWND combo) {
    const Attached* const a = findAttached(combo);
    return a != nullptr && a->keysInHand > 0;
}

void setKeyTimeSource(KeyTimeSource source) {
    keyTimeSource = source;
}

} // namespace glyphora
