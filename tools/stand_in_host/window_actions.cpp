// @file Finding buttons and drop-downs in the thread's windows, pressing them, and screenshots.
#include "stand_in_host/window_actions.h"

#include "stand_in_host/screen_capture.h"

#include <functional>
#include <vector>

namespace glyphora::standin {
namespace {

std::wstring textOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

bool hasClass(HWND window, const wchar_t* className) {
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return ::lstrcmpiW(name, className) == 0;
}

// Visible top-level windows of the calling thread, front-most first (the desktop's z-order).
std::vector<HWND> threadWindowsFrontFirst() {
    std::vector<HWND> windows;
    const DWORD thread = ::GetCurrentThreadId();
    for (HWND window = ::GetTopWindow(nullptr); window != nullptr;
         window = ::GetWindow(window, GW_HWNDNEXT)) {
        if (::GetWindowThreadProcessId(window, nullptr) == thread && ::IsWindowVisible(window)) {
            windows.push_back(window);
        }
    }
    return windows;
}

// A function, not a lambda: a lambda cannot be CALLBACK (stdcall on x86).
BOOL CALLBACK collectWindow(HWND child, LPARAM foundAddress) {
    reinterpret_cast<std::vector<HWND>*>(foundAddress)->push_back(child);
    return TRUE;
}

// Every descendant, nested ones included: a task dialog may keep its buttons a level down.
std::vector<HWND> descendantsOf(HWND parent) {
    std::vector<HWND> found;
    ::EnumChildWindows(parent, collectWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The first control that `matches` in the front-most window that takes input and has one.
HWND findControl(const std::function<bool(HWND)>& matches) {
    for (const HWND window : threadWindowsFrontFirst()) {
        if (!::IsWindowEnabled(window)) {
            continue; // under a modal window: a user cannot reach it
        }
        for (const HWND control : descendantsOf(window)) {
            if (::IsWindowVisible(control) && ::IsWindowEnabled(control) && matches(control)) {
                return control;
            }
        }
    }
    return nullptr;
}

// The row whose text is exactly `text` (CB_FINDSTRINGEXACT would ignore letter case), or -1.
LRESULT exactRow(HWND combo, const std::wstring& text) {
    const LRESULT count = ::SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT row = 0; row < count; ++row) {
        std::wstring rowText(
            static_cast<std::size_t>(::SendMessageW(combo, CB_GETLBTEXTLEN, row, 0)) + 1, L'\0');
        rowText.resize(static_cast<std::size_t>(
            ::SendMessageW(combo, CB_GETLBTEXT, row, reinterpret_cast<LPARAM>(rowText.data()))));
        if (rowText == text) {
            return row;
        }
    }
    return -1;
}

} // namespace

HWND findThreadWindowTitled(const std::wstring& title) {
    for (const HWND window : threadWindowsFrontFirst()) {
        if (textOf(window) == title) {
            return window;
        }
    }
    return nullptr;
}

HWND findButton(const std::wstring& text) {
    return findControl(
        [&text](HWND control) { return hasClass(control, L"Button") && textOf(control) == text; });
}

bool hasButton(const std::wstring& text) {
    return findButton(text) != nullptr;
}

bool clickButton(const std::wstring& text) {
    const HWND button = findButton(text);
    if (button == nullptr) {
        return false;
    }
    ::SendMessageW(button, BM_CLICK, 0, 0);
    return true;
}

HWND findComboWithRow(const std::wstring& text) {
    return findControl([&text](HWND control) {
        return hasClass(control, L"ComboBox") && exactRow(control, text) >= 0;
    });
}

bool hasRow(const std::wstring& text) {
    return findComboWithRow(text) != nullptr;
}

std::wstring threadWindowTitles() {
    std::wstring titles;
    for (const HWND window : threadWindowsFrontFirst()) {
        titles += (titles.empty() ? L"\"" : L", \"") + textOf(window) + L"\"";
    }
    return titles.empty() ? L"none" : titles;
}

bool chooseRow(const std::wstring& text) {
    const HWND combo = findComboWithRow(text);
    if (combo == nullptr) {
        return false;
    }
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(exactRow(combo, text)), 0);
    ::SendMessageW(::GetParent(combo), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(combo), CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(combo));
    return true;
}

bool saveWindowScreenshot(HWND window, const std::wstring& path) {
    if (window == nullptr || !::IsWindowVisible(window)) {
        return false;
    }
    // What is still to be painted is painted first, so the picture is what a user sees.
    ::RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT shot = screenRectOf(window);
    for (const HWND control : descendantsOf(window)) {
        if (!hasClass(control, L"ComboBox")) {
            continue;
        }
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        if (::GetComboBoxInfo(control, &info) && info.hwndList != nullptr &&
            ::IsWindowVisible(info.hwndList)) {
            ::RedrawWindow(info.hwndList, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            const RECT list = screenRectOf(info.hwndList);
            ::UnionRect(&shot, &shot, &list);
        }
    }
    return saveScreenRect(shot, path);
}

} // namespace glyphora::standin
