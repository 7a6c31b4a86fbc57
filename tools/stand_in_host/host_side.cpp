// @file Answers to the module's host messages, modeless-dialog routing and the message pump.
#include "stand_in_host/host_side.h"

#include <algorithm>
#include <cwchar>

namespace glyphora::standin {

void writeHostText(std::wstring_view text, WPARAM capacity, LPARAM buffer) {
    auto* out = reinterpret_cast<wchar_t*>(buffer);
    if (out == nullptr || capacity == 0) {
        return;
    }
    const std::size_t copied = std::min<std::size_t>(text.size(), capacity);
    std::wmemcpy(out, text.data(), copied);
    if (copied < capacity) {
        out[copied] = L'\0';
    }
}

std::optional<LRESULT> answerModuleMessage(HostSide& host, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    switch (message) {
    case NPPM_GETPLUGINSCONFIGDIR:
        writeHostText(host.pluginsConfigDir(), wParam, lParam);
        return TRUE;
    case NPPM_GETEXTPART:
        writeHostText(host.currentFileExtension(), wParam, lParam);
        return TRUE;
    case NPPM_GETCURRENTBUFFERID:
        return static_cast<LRESULT>(host.currentBufferId());
    case NPPM_SETCURRENTLANGTYPE:
        host.setBufferLanguage(static_cast<BufferId>(wParam), lParam);
        return TRUE;
    case NPPM_MODELESSDIALOG: {
        const HWND dialog = reinterpret_cast<HWND>(lParam);
        ModelessDialogs& dialogs = host.registeredDialogs();
        if (wParam == MODELESS_DIALOG_ADD) {
            dialogs.push_back(dialog);
        } else if (wParam == MODELESS_DIALOG_REMOVE) {
            std::erase(dialogs, dialog);
        }
        return lParam;
    }
    default:
        return std::nullopt;
    }
}

bool routeToModelessDialog(const ModelessDialogs& dialogs, MSG& msg) {
    // A copy: the message may end a dialog, which then withdraws itself from the list.
    const ModelessDialogs snapshot = dialogs;
    return std::any_of(snapshot.begin(), snapshot.end(),
                       [&msg](HWND dialog) { return ::IsDialogMessageW(dialog, &msg) != FALSE; });
}

bool pumpMessagesUntil(const std::function<bool()>& done, DWORD timeoutMs,
                       const std::function<bool(MSG&)>& dispatch) {
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    while (!done()) {
        if (::GetTickCount64() > deadline) {
            return false;
        }
        MSG msg;
        if (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!dispatch(msg)) {
                return done();
            }
        } else {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }
    return true;
}

} // namespace glyphora::standin
