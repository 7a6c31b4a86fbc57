// @file The detector asked about the current tab, its answer matched to the catalogue.
#include "ui/text_suggestion.h"

#include "core/catalogue.h"
#include "detect/detector.h"
#include "host/host_messages.h"
#include "host/plugin_state.h"
#include "host/tab_text.h"
#include "win/utf8_text.h"
#include "win/wide_text.h"

namespace glyphora {
namespace {

// Asks the detector about the text of the current tab and keeps an answer only under a name the
// host's catalogue holds. Names cross from UTF-8 to the catalogue's UTF-16 on the way, both for
// the lookup callback and for the result. An empty tab text ends the path before detection.
std::u16string catalogueName(std::string_view utf8) {
    return fromWide(fromUtf8(utf8));
}

bool catalogueHas(void* context, std::string_view name) {
    const auto& catalogue = *static_cast<const LanguageCatalogue*>(context);
    return findEntryByName(catalogue, catalogueName(name)) != -1;
}

} // namespace

TextSuggestion suggestionForCurrentTab() {
    const std::string text = currentTabTextWindow();
    if (text.empty()) {
        return {};
    }
    const RankedDetection ranked = detectWithRunnersUp(text);
    const bool darkMode = hostDarkModeEnabled();
    const Detection suggested =
        availableSuggestion(ranked.best, darkMode, catalogueHas, &plugin.catalogue);
    TextSuggestion suggestion{
        catalogueName(suggested.name), suggested.confidence == DECLARED_SIGN, {}};
    // A runner-up is looked up only beside a suggestion, so it never stands alone. Only its name
    // is used, not its confidence.
    if (!suggested.name.empty() && ranked.secondIsClose) {
        const Detection runnerUp = availableSuggestion(Detection{ranked.names[1], 1}, darkMode,
                                                       catalogueHas, &plugin.catalogue);
        suggestion.runnerUp = catalogueName(runnerUp.name);
    }
    return suggestion;
}

} // namespace glyphora
