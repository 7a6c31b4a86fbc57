// @file The local loop of the settings dialog and the About box.
#include "ui/dialog_loop.h"

#include "ui/dialog_record.h"

namespace glyphora {
namespace {

bool takenAsDialogMessage(HWND dialog, MSG& msg) {
    if (::IsDialogMessageW(dialog, &msg)) {
        return true;
    }
    for (const HWND open : openDialogWindows()) {
        if (open != dialog && ::IsDialogMessageW(open, &msg)) {
            return true;
        }
    }
    return false;
}

void cancelDialog(HWND dialog) {
    if (::IsWindow(dialog)) {
        ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    }
}

} // namespace

bool runDialogLoop(HWND dialog) {
    MSG msg{};
    while (::IsWindow(dialog)) {
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            // The host is shutting down: end as Cancel does and hand the quit on to its loop.
            cancelDialog(dialog);
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        if (got == -1) {
            // Nothing more can be read from the queue; waiting would spin.
            cancelDialog(dialog);
            return false;
        }
        // While this loop runs, the host's does not: a dialog opened meanwhile (the selection
        // dialog, by the new-tab watcher or the menu) gets its Tab, Enter and Escape from here.
        if (!takenAsDialogMessage(dialog, msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    return true;
}

} // namespace glyphora
