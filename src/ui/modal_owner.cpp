// @file The host window disabled under a modal dialog of ours and enabled again as it ends.
#include "ui/modal_owner.h"

#include "host/plugin_state.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_record.h"

namespace glyphora {
namespace {

struct WindowSearch {
    HWND owner;
    bool found;
};

// Whether a window of the host's own, visible and enabled, is up beside our dialogs: a modal
// one, opened over the dialog, runs its loop inside the dialog's, which cannot end before that
// one does. A plain function, not a lambda: the callback must be stdcall on x86.
BOOL CALLBACK matchHostWindow(HWND window, LPARAM context) {
    auto& s = *reinterpret_cast<WindowSearch*>(context);
    s.found = !isOpenDialog(window) && ::GetWindow(window, GW_OWNER) == s.owner &&
              ::IsWindowVisible(window) && ::IsWindowEnabled(window);
    return s.found ? FALSE : TRUE;
}

bool hostWindowOver(HWND owner) {
    WindowSearch search{owner, false};
    ::EnumThreadWindows(::GetCurrentThreadId(), matchHostWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace

bool runModalDialog(HWND dialog, ModalOwner& owner) {
    if (dialog == nullptr || !::IsWindow(dialog)) {
        return false;
    }
    const HWND host = plugin.nppData._nppHandle;
    // A modal window of the host's own may already keep it disabled: then it stays as it is.
    if (host != nullptr && ::IsWindowEnabled(host)) {
        ::EnableWindow(host, FALSE);
        owner.disabled = host;
    }
    owner.keptDisabled = nullptr;
    const bool ended = runDialogLoop(dialog);
    // Destroyed from outside, without ending as it does itself.
    if (owner.disabled != nullptr) {
        if (::IsWindow(owner.disabled)) {
            ::EnableWindow(owner.disabled, TRUE);
        }
        owner.disabled = nullptr;
    }
    // The host's modal window over the dialog has ended by now: the host is free again.
    if (owner.keptDisabled != nullptr && ::IsWindow(owner.keptDisabled)) {
        ::EnableWindow(owner.keptDisabled, TRUE);
    }
    owner.keptDisabled = nullptr;
    return ended;
}

void releaseModalOwner(ModalOwner& owner) {
    const HWND host = owner.disabled;
    owner.disabled = nullptr;
    if (host == nullptr || !::IsWindow(host)) {
        return;
    }
    if (hostWindowOver(host)) {
        owner.keptDisabled = host;
    } else {
        ::EnableWindow(host, TRUE);
    }
}

} // namespace glyphora
