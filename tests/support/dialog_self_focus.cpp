// @file Thread-local hooks: the window procedure hooks mark a dialog's own focus handling, the
// CBT hook refuses the focus changes made inside it.
#include "support/dialog_self_focus.h"

#include "support/thread_windows.h"

namespace glyphora::testing {
namespace {

// Three hooks on one thread work together through this pointer and a depth counter. The call hook
// raises the counter before a dialog's procedure handles activation or focus, the return hook
// lowers it afterwards, and the CBT hook refuses focus changes while it is above zero.
DialogSelfFocusHeldBack* active = nullptr;

// Both procedure hooks use this same test, so that each message counted on entry is also counted
// on return.
bool isDialogFocusHandling(HWND window, UINT message) {
    return (message == WM_ACTIVATE || message == WM_SETFOCUS) &&
           windowClassName(window) == L"#32770";
}

} // namespace

DialogSelfFocusHeldBack::DialogSelfFocusHeldBack() {
    active = this;
    const DWORD thread = ::GetCurrentThreadId();
    cbt_ = ::SetWindowsHookExW(WH_CBT, onCbt, nullptr, thread);
    call_ = ::SetWindowsHookExW(WH_CALLWNDPROC, onCall, nullptr, thread);
    return_ = ::SetWindowsHookExW(WH_CALLWNDPROCRET, onReturn, nullptr, thread);
}

DialogSelfFocusHeldBack::~DialogSelfFocusHeldBack() {
    ::UnhookWindowsHookEx(return_);
    ::UnhookWindowsHookEx(call_);
    ::UnhookWindowsHookEx(cbt_);
    active = nullptr;
}

LRESULT CALLBACK DialogSelfFocusHeldBack::onCbt(int code, WPARAM wParam, LPARAM lParam) {
    // A nonzero result from HCBT_SETFOCUS keeps the focus where it is.
    if (code == HCBT_SETFOCUS && active != nullptr && active->insideDialogFocusHandling_ > 0) {
        return 1; // refused
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK DialogSelfFocusHeldBack::onCall(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && active != nullptr &&
        isDialogFocusHandling(call->hwnd, call->message)) {
        // A counter, not a flag, because sent messages can nest: with one handling inside another
        // it goes 1, 2, 1, 0, and focus stays held back until the outer one returns.
        ++active->insideDialogFocusHandling_;
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK DialogSelfFocusHeldBack::onReturn(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && active != nullptr &&
        isDialogFocusHandling(call->hwnd, call->message)) {
        --active->insideDialogFocusHandling_;
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace glyphora::testing
