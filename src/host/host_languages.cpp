// @file The host's answers about its languages, read through its messages and its main menu.
#include "host/host_languages.h"

#include "core/host_catalogue.h"
#include "host/host_messages.h"
#include "host/plugin_state.h"
#include "win/menu_text.h"
#include "win/wide_text.h"

#include <windows.h>

#include <string>

namespace glyphora {
namespace {

// Reads the host's languages into the plugin's catalogue, and reads or sets the language of the
// current buffer. The class answers from host messages and the main menu, both for building the
// catalogue and for finding a user-defined language's command. A built-in language is set by its
// id, a user-defined one by running its menu command.
class HostLanguageAnswers final : public LanguageAnswers {
  public:
    std::u16string builtInName(std::int32_t langId) override {
        return fromWide(hostLanguageName(langId));
    }
    UserLanguageCommands userLanguageCommands() override {
        // The commands' texts are read right after, from the menu as it is now.
        menu_ = hostMainMenu();
        return hostUserLanguageCommands();
    }
    std::optional<std::u16string> menuCommandText(std::int32_t commandId) override {
        const std::optional<std::wstring> text =
            glyphora::menuCommandText(menu_, static_cast<UINT>(commandId));
        return text ? std::optional(fromWide(*text)) : std::nullopt;
    }

  private:
    // Null until userLanguageCommands() fetches it, so that call must come before
    // menuCommandText().
    HMENU menu_ = nullptr;
};

} // namespace

void refreshCatalogueFromHost() {
    HostLanguageAnswers host;
    adoptCatalogue(plugin.catalogue, catalogueFromHost(host));
    // Must follow the adoption, as the order is built from the new catalogue.
    rebuildDisplayOrder(plugin.catalogue, plugin.displayOrder);
}

TabLanguage currentTabLanguage() {
    TabLanguage tab{hostCurrentLangType(), {}};
    // An empty type compares unequal, so the name then stays empty.
    if (tab.langType == USER_LANGUAGE_ID) {
        tab.userLanguageName = userLanguageOfUdfName(fromWide(hostLanguageName(USER_LANGUAGE_ID)));
    }
    return tab;
}

void applyTabLanguageToCurrentBuffer(const TabLanguage& language) {
    if (!language.langType) {
        return;
    }
    if (*language.langType != USER_LANGUAGE_ID) {
        hostSetBufferLanguage(hostCurrentBufferId(), *language.langType);
        return;
    }
    // Name and kind are enough: the user-defined path below reads no `langId`.
    LanguageEntry entry{language.userLanguageName};
    entry.kind = LanguageKind::UserDefined;
    applyLanguageToCurrentBuffer(entry);
}

void applyLanguageToCurrentBuffer(const LanguageEntry& entry) {
    if (entry.kind == LanguageKind::BuiltIn) {
        hostSetBufferLanguage(hostCurrentBufferId(), entry.langId);
        return;
    }
    HostLanguageAnswers host;
    // Looked up afresh at each call; a name without a command leaves the buffer's language as it
    // was.
    if (const auto command = findUserLanguageCommand(host, entry.name)) {
        hostRunMenuCommand(*command);
    }
}

} // namespace glyphora
