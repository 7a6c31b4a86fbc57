// @file The catalogue as the running host describes it: its built-in and user-defined languages.
#pragma once

#include "core/catalogue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glyphora {

// The host ends its built-in ids with this marker; it is not a language.
inline constexpr std::u16string_view END_MARKER_NAME = u"External";
// Id 15 stands for user-defined languages; the host names it after the current one.
inline constexpr std::int32_t USER_LANGUAGE_ID = 15;
inline constexpr std::u16string_view USER_LANGUAGE_ID_NAME = u"udf";

struct UserLanguageCommands {
    std::int32_t count = 0;
    std::int32_t baseCommand = 0; // the i-th language is menu command baseCommand + 1 + i
};

// The host's answers, as the catalogue needs them.
class LanguageAnswers {
  public:
    virtual ~LanguageAnswers() = default;
    // The name the host gives built-in id `langId`; empty when it gives none.
    virtual std::u16string builtInName(std::int32_t langId) = 0;
    virtual UserLanguageCommands userLanguageCommands() = 0;
    // The text of that command in the host's main menu; nothing when the menu lacks it.
    virtual std::optional<std::u16string> menuCommandText(std::int32_t commandId) = 0;
};

// The host's languages, none pinned: built-in ids 0, 1, ... up to the first id above 0 named
// empty or like id 0 (at most BUILT_IN_ID_LIMIT), the end marker left out, 15 named "udf";
// then its user-defined languages in menu order. A host that names no id 0 gets the fixed
// table and no user-defined languages. A name already in the catalogue is not added again.
LanguageCatalogue catalogueFromHost(LanguageAnswers& host);

// The menu command that applies the user-defined language `name` now, or nothing.
std::optional<std::int32_t> findUserLanguageCommand(LanguageAnswers& host,
                                                    std::u16string_view name);

// Replaces `catalogue` with `fresh`, carrying every pin over: built-in ones by id, user-defined
// ones by name. A favourite that `fresh` does not hold is dropped.
void adoptCatalogue(LanguageCatalogue& catalogue, LanguageCatalogue fresh);

} // namespace glyphora
