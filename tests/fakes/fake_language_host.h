// @file A host's language answers, set up by a test: built-in names by id, the user-defined
// language commands and the main menu's texts.
#pragma once

#include "core/catalogue.h"
#include "core/host_catalogue.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace glyphora::testing {

class FakeLanguageHost final : public LanguageAnswers {
  public:
    std::vector<std::u16string> names;           // by id; ids past the end answer names[0]
    UserLanguageCommands commands;               // what the count message answers
    std::map<std::int32_t, std::u16string> menu; // command id -> text
    std::u16string currentUserLanguage;          // what id 15 is named after, when set
    int builtInQuestions = 0;

    // Ids 0..94 as the fixed table, 95 "EscapeSequence (ANSI)", 96 the end marker.
    static FakeLanguageHost release897(const std::vector<std::u16string>& userLanguages = {}) {
        FakeLanguageHost host;
        for (std::int32_t id = 0; id < 95; ++id) {
            host.names.emplace_back(fixedLanguageName(id));
        }
        host.names.emplace_back(u"EscapeSequence (ANSI)");
        host.names.emplace_back(u"External");
        host.setUserLanguages(userLanguages);
        return host;
    }

    void setUserLanguages(const std::vector<std::u16string>& userLanguages,
                          std::int32_t base = 46180) {
        commands = {static_cast<std::int32_t>(userLanguages.size()), base};
        menu.clear();
        for (std::size_t i = 0; i < userLanguages.size(); ++i) {
            menu[base + 1 + static_cast<std::int32_t>(i)] = userLanguages[i];
        }
    }

    std::u16string builtInName(std::int32_t langId) override {
        ++builtInQuestions;
        if (names.empty()) {
            return {};
        }
        if (langId == 15 && !currentUserLanguage.empty()) {
            return u"udf - " + currentUserLanguage;
        }
        return langId >= 0 && static_cast<std::size_t>(langId) < names.size()
                   ? names[static_cast<std::size_t>(langId)]
                   : names[0];
    }
    UserLanguageCommands userLanguageCommands() override { return commands; }
    std::optional<std::u16string> menuCommandText(std::int32_t commandId) override {
        const auto found = menu.find(commandId);
        return found == menu.end() ? std::nullopt : std::optional<std::u16string>(found->second);
    }
};

} // namespace glyphora::testing
