// @file The module's exports: how the host loads, names, feeds and drives it.
#include "core/new_tab_language.h"
#include "core/new_tab_watcher.h"
#include "core/translations.h"
#include "host/host_languages.h"
#include "host/host_messages.h"
#include "host/plugin_interface.h"
#include "host/plugin_state.h"
#include "host/settings_file.h"
#include "host/tab_text.h"
#include "plugin/command_table.h"
#include "plugin/ui_language.h"
#include "ui/dark_mode.h"
#include "ui/selection_dialog.h"
#include "win/exception_barrier.h"

#include <cstdint>

using namespace glyphora;

namespace {

// The watcher's view of the real host.
class HostWindowWatcherHost final : public WatcherHost {
  public:
    bool autoShowOnNewTab() override { return plugin.settings.autoShowOnNewTab; }
    BufferId currentBufferId() override { return hostCurrentBufferId(); }
    bool currentNameHasExtension() override { return !hostCurrentExtension().empty(); }
    void showSelectionDialog() override { glyphora::showSelectionDialog(DialogOpening::NewTab); }
};

// The new-tab language's view of the real host.
class HostWindowNewTabLanguageHost final : public NewTabLanguageHost {
  public:
    bool newTabsTakeSourceLanguage() override { return plugin.settings.newTabsTakeSourceLanguage; }
    BufferId currentBufferId() override { return hostCurrentBufferId(); }
    bool currentTabIsNewAndEmpty() override {
        return hostCurrentTabIsUntitled() && currentTabIsEmpty();
    }
    TabLanguage currentTabLanguage() override { return glyphora::currentTabLanguage(); }
    void applyToCurrentTab(const TabLanguage& language) override {
        applyTabLanguageToCurrentBuffer(language);
    }
};

// A change to the text of either view: insertions and deletions, the changes of a user's typing
// and pasting, and of the editor's own; styling and markers leave the text as it was.
bool changesViewText(const SCNotification& notification) {
    const HWND from = notification.nmhdr.hwndFrom;
    return from != nullptr &&
           (from == plugin.nppData._scintillaMainHandle ||
            from == plugin.nppData._scintillaSecondHandle) &&
           (static_cast<std::uint32_t>(notification.modificationType) &
            (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT)) != 0;
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        plugin.moduleInstance = instance;
    }
    return TRUE;
}

extern "C" BOOL isUnicode() {
    return TRUE;
}

extern "C" void setInfo(NppData data) {
    plugin.nppData = data;
    // The host knows its UI language only once it is ready; the menu is renamed then.
    fillCommandTable(uiTexts());
    withoutExceptions(loadSettings);
}

extern "C" const wchar_t* getName() {
    return L"Glyphora";
}

extern "C" FuncItem* getFuncsArray(int* count) {
    if (count != nullptr) {
        *count = COMMAND_COUNT;
    }
    return plugin.commandTable;
}

extern "C" void beNotified(SCNotification* notification) {
    if (notification == nullptr) {
        return;
    }
    withoutExceptions([notification] {
        const auto code = notification->nmhdr.code;
        if (code == SCN_MODIFIED) {
            if (changesViewText(*notification)) {
                selectionDialogTextChanged();
            }
            return;
        }
        if (code == NPPN_DARKMODECHANGED) {
            followHostDarkMode();
            return;
        }
        // Before the watcher, which may open the selection dialog at NPPN_READY.
        if (code == NPPN_READY || code == NPPN_NATIVELANGCHANGED) {
            followHostUiLanguage();
        }
        // Before the dialog and the watcher, so that a new tab has its language when they look.
        HostWindowNewTabLanguageHost tabs;
        onNewTabLanguageNotification(plugin.newTabLanguage, tabs, code,
                                     static_cast<BufferId>(notification->nmhdr.idFrom));
        // Before the watcher, whose offer of a new tab lets a suggestion apply itself.
        if (code == NPPN_BUFFERACTIVATED) {
            selectionDialogTabActivated();
        }
        HostWindowWatcherHost host;
        onHostNotification(plugin.watcher, host, code,
                           static_cast<BufferId>(notification->nmhdr.idFrom));
    });
}

extern "C" LRESULT messageProc(UINT, WPARAM, LPARAM) {
    return 0;
}
