// @file The UI language taken from the host, and our Plugins menu items renamed to it.
#include "plugin/ui_language.h"

#include "core/translations.h"
#include "host/host_messages.h"
#include "host/plugin_menu.h"
#include "host/plugin_state.h"

namespace glyphora {

void followHostUiLanguage() {
    const UiTexts& texts = translationFor(hostUiLanguageFileName());
    useTranslation(texts);
    const wchar_t* const names[COMMAND_COUNT] = {texts.selectLanguage, texts.settingsCommand,
                                                 texts.aboutCommand};
    const HMENU menu = hostPluginsMenu();
    for (int i = 0; i < COMMAND_COUNT; ++i) {
        renameMenuCommand(menu, plugin.commandTable[i]._cmdID, names[i]);
    }
}

} // namespace glyphora
