// @file Which language the selection dialog selects for a tab: its own, the text's suggestion,
// or the first row.
#pragma once

#include "core/catalogue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glyphora {

// The tab's language as the host reports it: its language id (nothing when the host did not
// answer) and, for id 15, the name of the user-defined language the host gives.
struct TabLanguage {
    std::optional<std::int32_t> langType;
    std::u16string userLanguageName;

    bool operator==(const TabLanguage&) const = default;
};

// The tab is in Normal text: the only state in which a suggestion may be offered or applied.
bool isNormalText(const TabLanguage& tab);

// The user-defined language's name from the host's name of id 15 for the tab
// ("udf - Markdown (preinstalled)"); empty when it names none.
std::u16string userLanguageOfUdfName(std::u16string_view udfName);

enum class OpeningRule {
    TabLanguage, // the tab is in a language of the catalogue other than Normal text
    Suggestion,  // the tab is in Normal text and its text suggests a language of the catalogue
    FirstRow,    // otherwise
};

struct OpeningChoice {
    OpeningRule rule = OpeningRule::FirstRow;
    std::int32_t entry = -1; // the catalogue index to select; -1 with FirstRow

    bool operator==(const OpeningChoice&) const = default;
};

// `suggestion` is the catalogue name of the text's suggestion, empty for none.
OpeningChoice chooseOpening(const LanguageCatalogue& catalogue, const TabLanguage& tab,
                            std::u16string_view suggestion);

} // namespace glyphora
