// @file The opening rules of the selection dialog.
#include "core/opening_choice.h"

#include "core/host_catalogue.h"

namespace glyphora {
namespace {

constexpr std::int32_t NORMAL_TEXT_ID = 0;
constexpr std::u16string_view UDF_PREFIX = u"udf - ";

// Requires langType to hold a value; chooseOpening returns before the call when it does not. Id 15
// is looked up by name, because it stands for whichever user-defined language the tab has.
std::int32_t entryOfTab(const LanguageCatalogue& catalogue, const TabLanguage& tab) {
    if (*tab.langType == USER_LANGUAGE_ID) {
        return tab.userLanguageName.empty()
                   ? -1
                   : findUserLanguageEntry(catalogue, tab.userLanguageName);
    }
    return findBuiltInEntry(catalogue, *tab.langType);
}

} // namespace

bool isNormalText(const TabLanguage& tab) {
    // An empty langType compares unequal to 0, so an unanswered tab does not count as Normal text.
    return tab.langType == NORMAL_TEXT_ID;
}

std::u16string userLanguageOfUdfName(std::u16string_view udfName) {
    if (!udfName.starts_with(UDF_PREFIX)) {
        return {};
    }
    // "udf - Markdown (preinstalled)" loses its first six units and gives "Markdown
    // (preinstalled)"; a plain "udf" lacks the prefix and gives an empty name.
    return std::u16string(udfName.substr(UDF_PREFIX.size()));
}

OpeningChoice chooseOpening(const LanguageCatalogue& catalogue, const TabLanguage& tab,
                            std::u16string_view suggestion) {
    if (!tab.langType) {
        return {};
    }
    // A tab in another language that the catalogue lacks gets the first row; the suggestion is not
    // consulted.
    if (!isNormalText(tab)) {
        const std::int32_t entry = entryOfTab(catalogue, tab);
        return entry == -1 ? OpeningChoice{} : OpeningChoice{OpeningRule::TabLanguage, entry};
    }
    const std::int32_t entry = suggestion.empty() ? -1 : findEntryByName(catalogue, suggestion);
    return entry == -1 ? OpeningChoice{} : OpeningChoice{OpeningRule::Suggestion, entry};
}

} // namespace glyphora
