// @file The process-wide state of the module, living from load to unload, in one record.
#pragma once

#include "core/catalogue.h"
#include "core/host_dark_mode.h"
#include "core/new_tab_language.h"
#include "core/new_tab_watcher.h"
#include "core/settings.h"
#include "core/translations.h"
#include "host/plugin_interface.h"

#include <optional>

namespace glyphora {

// "Select Language", a separator, the suggestion and five favourites, a separator, "Settings"
// and "About".
inline constexpr int COMMAND_COUNT = 11;

struct PluginState {
    HINSTANCE moduleInstance = nullptr;
    NppData nppData{};
    FuncItem commandTable[COMMAND_COUNT]{};
    LanguageCatalogue catalogue;
    DisplayOrder displayOrder;
    PluginSettings settings;
    // The settings file existed but could not be read: it is read again before the next
    // dialog, and nothing is written over it until then.
    bool settingsUnread = false;
    NewTabWatcher watcher;
    // The texts of the editor's UI language; English until the editor names another.
    const UiTexts* texts = &englishTexts();
    // The host's colours while its dark mode is on; read again at each dialog and each switch,
    // so that no paint has to ask the host.
    std::optional<HostDarkModeColours> darkColours;
    // The tab a new tab is opened from, and its language.
    NewTabLanguage newTabLanguage;
};

extern PluginState plugin;

// The texts in use now, and the switch to another language.
inline const UiTexts& uiTexts() {
    return *plugin.texts;
}
inline void useTranslation(const UiTexts& texts) {
    plugin.texts = &texts;
}

} // namespace glyphora
