// @file Opens the shipped DLL's dialogs on a stand-in host and saves them as bitmaps.
//
// Writes, into the current directory, selection-dialog.bmp (the dialog as it opens, with no
// favourite), selection-dialog-dropped.bmp (a favourite pinned with the Favorite check box,
// the list dropped down) and settings-dialog.bmp (the settings dialog as it opens), and prints
// each file's screen rectangle. The system DPI is the Wine prefix's.
#include "stand_in_host/screen_capture.h"
#include "support/loaded_plugin.h"
#include "support/plugin_commands.h"
#include "support/stand_in_host.h"
#include "support/test_files.h"
#include "support/thread_windows.h"
#include "support/timer_script.h"
#include "ui/selection_dialog.h"

#include <windows.h>

#include <cstdio>
#include <vector>

namespace {

using glyphora::standin::saveScreenRect;
using glyphora::standin::screenRectOf;
using glyphora::testing::LoadedPlugin;
using glyphora::testing::ScratchDir;
using glyphora::testing::StandInHost;
using glyphora::testing::TimerScript;

// Saves the rectangle and tells the caller where it lies on the screen.
bool saveAndReport(const RECT& rect, const wchar_t* path) {
    std::printf("%ls %ld,%ld %ldx%ld\n", path, rect.left, rect.top, rect.right - rect.left,
                rect.bottom - rect.top);
    return saveScreenRect(rect, path);
}

RECT unionOf(const RECT& a, const RECT& b) {
    RECT both{};
    ::UnionRect(&both, &a, &b);
    return both;
}

} // namespace

int main() {
    StandInHost host;
    ScratchDir config(L"glyphora-render-dialogs");
    host.configDir = config.path();
    LoadedPlugin plugin;
    if (!plugin.loaded()) {
        std::fprintf(stderr, "render_dialogs: cannot load the DLL\n");
        return 1;
    }
    plugin.setInfo(host.nppData());

    plugin.runCommand(glyphora::SELECT_LANGUAGE_COMMAND);
    const HWND dialog = glyphora::testing::findThreadWindow(L"#32770", L"Select Language");
    if (dialog == nullptr) {
        std::fprintf(stderr, "render_dialogs: no dialog\n");
        return 1;
    }
    host.pumpPending(500);
    bool saved = saveAndReport(screenRectOf(dialog), L"selection-dialog.bmp");

    // Pin Python as a user would: pick it, tick Favorite, then open the list.
    const HWND combo = ::GetDlgItem(dialog, glyphora::IDC_LANG_COMBO);
    const HWND check = ::GetDlgItem(dialog, glyphora::IDC_FAVORITE_CHECK);
    const LRESULT python = ::SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>(L"Python"));
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(python), 0);
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(glyphora::IDC_LANG_COMBO, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(combo));
    ::SendMessageW(check, BM_CLICK, 0, 0);
    ::SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    host.pumpPending(500);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ::GetComboBoxInfo(combo, &info);
    saved = saveAndReport(unionOf(screenRectOf(dialog), screenRectOf(info.hwndList)),
                          L"selection-dialog-dropped.bmp") &&
            saved;

    ::SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    ::DestroyWindow(dialog);
    host.pumpPending(200);

    // The settings dialog blocks in its own loop: it is saved from a timer inside that loop,
    // once the loop has run for a while, so that Wine has put the painted controls on the
    // screen (as the pause before the selection dialog's first picture does).
    HWND settings = nullptr;
    int ticksToWait = 50;
    bool settingsSaved = false;
    TimerScript script({
        [&] {
            settings = glyphora::testing::findThreadWindow(L"#32770", L"Glyphora Settings");
            return settings != nullptr;
        },
        [&] { return --ticksToWait <= 0; },
        [&] {
            settingsSaved = saveAndReport(screenRectOf(settings), L"settings-dialog.bmp");
            ::SendMessageW(settings, WM_COMMAND, IDCANCEL, 0);
            return true;
        },
    });
    plugin.runCommand(glyphora::SETTINGS_COMMAND);
    if (!script.finished()) {
        std::fprintf(stderr, "render_dialogs: no settings dialog\n");
    }
    return saved && settingsSaved ? 0 : 1;
}
