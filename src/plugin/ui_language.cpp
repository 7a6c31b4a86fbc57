// @file The UI language taken from the host, and our Plugins menu items renamed to it.
#include "plugin/ui_language.h"

#include "core/translations.h"
#include "host/host_messages.h"
#include "host/plugin_menu.h"
#include "host/plugin_state.h"
#include "plugin/command_table.h"

namespace glyphora {

void followHostUiLanguage() {
    const UiTexts& texts = translationFor(hostUiLanguageFileName());
    useTranslation(texts);
    const HMENU menu = hostPluginsMenu();
    for (int i = 0; i < COMMAND_COUNT; ++i) {
        // A separator has no name to take; the host may have given it an id all the same.
        const std::wstring name = commandName(texts, i);
        if (!name.empty()) {
            renameMenuCommand(menu, plugin.commandTable[i]._cmdID, name);
        }
    }
}

} // namespace glyphora
