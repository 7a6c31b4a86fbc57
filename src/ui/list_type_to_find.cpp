// @file Type-to-find on a drop-down list: its window and its dropped list subclassed by
// replacing their window procedures, so that no common-controls import is needed.
#include "ui/list_type_to_find.h"

#include "ui/type_to_find.h"

#include <memory>

namespace glyphora {
namespace {

// Each subclassed window keeps its own previous procedure, so that either can go first.
constexpr wchar_t PREVIOUS_PROC[] = L"Glyphora.TypeToFind.Proc";
// On the combo: the search it owns. On the dropped list: the combo it belongs to.
constexpr wchar_t SEARCH[] = L"Glyphora.TypeToFind.Search";
constexpr wchar_t OWNER_COMBO[] = L"Glyphora.TypeToFind.Combo";

struct Search {
    const LanguageList* rows = nullptr;
    TypeAhead ahead;
};

KeyTimeSource keyTimeSource = nullptr;

std::uint32_t keyTime() {
    return keyTimeSource != nullptr ? keyTimeSource()
                                    : static_cast<std::uint32_t>(::GetMessageTime());
}

// The system gives lists no interval of their own for this; its own lists use twice the
// double-click time, which follows the user's setting.
std::uint32_t typeAheadInterval() { return ::GetDoubleClickTime() * 2; }

// Control characters (Tab, Enter, Escape, Backspace, Ctrl+letter) keep their meaning.
bool isTyped(WPARAM character) { return character >= 0x20 && character != 0x7F; }

WNDPROC previousProc(HWND window) {
    return reinterpret_cast<WNDPROC>(::GetPropW(window, PREVIOUS_PROC));
}

void subclass(HWND window, WNDPROC proc) {
    ::SetPropW(window, PREVIOUS_PROC,
               reinterpret_cast<HANDLE>(::GetWindowLongPtrW(window, GWLP_WNDPROC)));
    ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
}

// Puts the previous procedure back unless someone has subclassed the window on top of ours.
WNDPROC unsubclass(HWND window, WNDPROC proc) {
    const WNDPROC previous = previousProc(window);
    if (::GetWindowLongPtrW(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(proc)) {
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    }
    ::RemovePropW(window, PREVIOUS_PROC);
    return previous;
}

void findTyped(HWND combo, Search& search, wchar_t character) {
    const auto selected = static_cast<std::int32_t>(::SendMessageW(combo, CB_GETCURSEL, 0, 0));
    const std::int32_t row =
        typeToFind(search.ahead, *search.rows, selected, static_cast<char16_t>(character),
                   keyTime(), typeAheadInterval());
    if (row < 0 || row == selected) {
        return;
    }
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    ::SendMessageW(::GetParent(combo), WM_COMMAND,
                   MAKEWPARAM(::GetDlgCtrlID(combo), CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(combo));
}

LRESULT CALLBACK comboProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* const search = static_cast<Search*>(::GetPropW(combo, SEARCH));
    if (message == WM_CHAR && isTyped(wParam) && search != nullptr) {
        findTyped(combo, *search, static_cast<wchar_t>(wParam));
        return 0;
    }
    if (message == WM_NCDESTROY) {
        ::RemovePropW(combo, SEARCH);
        delete search;
        return ::CallWindowProcW(unsubclass(combo, comboProc), combo, message, wParam, lParam);
    }
    return ::CallWindowProcW(previousProc(combo), combo, message, wParam, lParam);
}

// The combo keeps the focus while its list is dropped, so keys normally reach the combo; a
// character that reaches the list all the same is searched by the combo.
LRESULT CALLBACK droppedListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto combo = static_cast<HWND>(::GetPropW(list, OWNER_COMBO));
    if (message == WM_CHAR && isTyped(wParam) && combo != nullptr && ::IsWindow(combo)) {
        return ::SendMessageW(combo, WM_CHAR, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        ::RemovePropW(list, OWNER_COMBO);
        return ::CallWindowProcW(unsubclass(list, droppedListProc), list, message, wParam, lParam);
    }
    return ::CallWindowProcW(previousProc(list), list, message, wParam, lParam);
}

} // namespace

void attachTypeToFind(HWND combo, const LanguageList& rows) {
    auto search = std::make_unique<Search>();
    search->rows = &rows;
    ::SetPropW(combo, SEARCH, search.release());
    subclass(combo, comboProc);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (::GetComboBoxInfo(combo, &info) != FALSE && info.hwndList != nullptr) {
        ::SetPropW(info.hwndList, OWNER_COMBO, combo);
        subclass(info.hwndList, droppedListProc);
    }
}

void setKeyTimeSource(KeyTimeSource source) { keyTimeSource = source; }

} // namespace glyphora
