// @file The local loop of the settings dialog and the About box.
#include "ui/dialog_loop.h"

#include "ui/selection_dialog.h"

namespace glyphora {
namespace {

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
        // While this loop runs, the host's does not: a selection dialog opened meanwhile (by the
        // new-tab watcher or the menu) gets its Tab, Enter and Escape from here.
        const HWND selection = selectionDialogWindow();
        if (!::IsDialogMessageW(dialog, &msg) &&
            (selection == nullptr || !::IsDialogMessageW(selection, &msg))) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    return true;
}

} // namespace glyphora
