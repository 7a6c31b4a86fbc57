// @file The editor's dark mode for our dialogs: its colours for the list, its theming for the rest.
#include "ui/dark_mode.h"

#include "host/host_messages.h"
#include "host/plugin_state.h"
#include "ui/dialog_record.h"
#include "ui/dialog_shell.h"

#include <optional>

namespace glyphora {
namespace {

// The separator's grey in light mode.
constexpr COLORREF LIGHT_SEPARATOR = RGB(160, 160, 160);

void readHostDarkMode() {
    plugin.darkColours = hostDarkModeEnabled() ? hostDarkModeColours() : std::nullopt;
}

void retheme(HWND dialog) {
    if (dialog == nullptr || !::IsWindow(dialog)) {
        return;
    }
    hostThemeDialog(dialog, DARK_MODE_FOLLOW_SWITCH);
    widenCheckBoxesToFit(dialog);
    // The frame is drawn by the system from the theme: it changes only when recalculated.
    ::SetWindowPos(dialog, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::RedrawWindow(dialog, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

} // namespace

ListColours listColours() {
    if (plugin.darkColours) {
        const HostDarkModeColours& c = *plugin.darkColours;
        return ListColours{c.softerBackground, c.text, c.hotBackground, c.text, c.edge};
    }
    // Read at each paint: the user may change the system colours while a dialog is open.
    return ListColours{::GetSysColor(COLOR_WINDOW), ::GetSysColor(COLOR_WINDOWTEXT),
                       ::GetSysColor(COLOR_HIGHLIGHT), ::GetSysColor(COLOR_HIGHLIGHTTEXT),
                       LIGHT_SEPARATOR};
}

void joinHostDarkMode(HWND dialog) {
    readHostDarkMode();
    hostThemeDialog(dialog, DARK_MODE_THEME_NEW_DIALOG);
    widenCheckBoxesToFit(dialog);
}

void followHostDarkMode() {
    readHostDarkMode();
    for (const HWND dialog : openDialogWindows()) {
        retheme(dialog);
    }
}

} // namespace glyphora
