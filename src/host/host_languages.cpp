// @file The host's answers about its languages, read through its messages and its main menu.
#include "host/host_languages.h"

#include "host/host_messages.h"
#include "host/plugin_state.h"
#include "model/host_catalogue.h"
#include "ui/wide_text.h"

#include <windows.h>

#include <string>

namespace glyphora {
namespace {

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
        if (menu_ == nullptr || !::IsMenu(menu_)) {
            return std::nullopt;
        }
        const auto id = static_cast<UINT>(commandId);
        const int length = ::GetMenuStringW(menu_, id, nullptr, 0, MF_BYCOMMAND);
        if (length <= 0) {
            return std::nullopt;
        }
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        const int copied = ::GetMenuStringW(menu_, id, text.data(), length + 1, MF_BYCOMMAND);
        text.resize(copied > 0 && copied <= length ? static_cast<std::size_t>(copied) : 0);
        return fromWide(text);
    }

  private:
    HMENU menu_ = nullptr;
};

} // namespace

void refreshCatalogueFromHost() {
    HostLanguageAnswers host;
    adoptCatalogue(plugin.catalogue, catalogueFromHost(host));
    rebuildDisplayOrder(plugin.catalogue, plugin.displayOrder);
}

void applyLanguageToCurrentBuffer(const LanguageEntry& entry) {
    if (entry.kind == LanguageKind::BuiltIn) {
        hostSetBufferLanguage(hostCurrentBufferId(), entry.langId);
        return;
    }
    HostLanguageAnswers host;
    if (const auto command = findUserLanguageCommand(host, entry.name)) {
        hostRunMenuCommand(*command);
    }
}

} // namespace glyphora
