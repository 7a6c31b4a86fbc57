// @file The stand-in host window for the Windows tests.
#include "support/stand_in_host.h"

#include <algorithm>
#include <cwchar>

namespace glyphora::testing {
namespace {

constexpr wchar_t CLASS_NAME[] = L"GlyphoraStandInHost";

void registerClassOnce() {
    static bool registered = false;
    if (registered) {
        return;
    }
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = CLASS_NAME;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    ::RegisterClassExW(&wc);
    registered = true;
}

void copyText(const std::wstring& text, WPARAM capacity, LPARAM buffer, bool fillWhole) {
    auto* out = reinterpret_cast<wchar_t*>(buffer);
    if (out == nullptr || capacity == 0) {
        return;
    }
    if (fillWhole) {
        for (WPARAM i = 0; i < capacity; ++i) {
            out[i] = text.empty() ? L'x' : text[i % text.size()];
        }
        return;
    }
    const std::size_t n = std::min<std::size_t>(text.size(), capacity - 1);
    std::wmemcpy(out, text.data(), n);
    out[n] = L'\0';
}

} // namespace

StandInHost::StandInHost() {
    registerClassOnce();
    window_ = ::CreateWindowExW(0, CLASS_NAME, L"Stand-in host", WS_OVERLAPPEDWINDOW, 0, 0, 640,
                                480, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(windowProc));
}

StandInHost::~StandInHost() {
    if (window_ != nullptr) {
        ::SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DefWindowProcW));
        ::DestroyWindow(window_);
    }
}

LRESULT CALLBACK StandInHost::windowProc(HWND window, UINT message, WPARAM wParam,
                                         LPARAM lParam) {
    auto* host = reinterpret_cast<StandInHost*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (host == nullptr) {
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    return host->handle(message, wParam, lParam);
}

LRESULT StandInHost::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case NPPM_GETPLUGINSCONFIGDIR:
        messages.push_back(message);
        copyText(configDir, wParam, lParam, fillWholeConfigBuffer);
        return TRUE;
    case NPPM_GETEXTPART:
        messages.push_back(message);
        copyText(currentExtension, wParam, lParam, false);
        return TRUE;
    case NPPM_GETCURRENTBUFFERID:
        messages.push_back(message);
        return static_cast<LRESULT>(currentBuffer);
    case NPPM_SETCURRENTLANGTYPE:
        messages.push_back(message);
        languageRequests.push_back({wParam, lParam});
        return TRUE;
    case NPPM_MODELESSDIALOG: {
        messages.push_back(message);
        const HWND dialog = reinterpret_cast<HWND>(lParam);
        if (wParam == MODELESS_DIALOG_ADD) {
            modelessDialogs.push_back(dialog);
        } else if (wParam == MODELESS_DIALOG_REMOVE) {
            std::erase(modelessDialogs, dialog);
        }
        return lParam;
    }
    default:
        return ::DefWindowProcW(window_, message, wParam, lParam);
    }
}

bool StandInHost::dispatchOne(MSG& msg) {
    // A copy: handling the message may end a dialog, which then withdraws itself.
    const std::vector<HWND> dialogs = modelessDialogs;
    for (const HWND dialog : dialogs) {
        if (::IsDialogMessageW(dialog, &msg)) {
            return true;
        }
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
    return true;
}

bool StandInHost::pumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    while (!done()) {
        if (::GetTickCount64() > deadline) {
            return false;
        }
        MSG msg;
        if (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            dispatchOne(msg);
        } else {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }
    return true;
}

void StandInHost::pumpPending(DWORD forMs) {
    pumpUntil([] { return false; }, forMs);
}

} // namespace glyphora::testing
