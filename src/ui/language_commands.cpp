// @file The commands that apply a language at once: the text's suggestion and the favourites.
#include "ui/language_commands.h"

#include "core/opening_choice.h"
#include "core/translations.h"
#include "host/host_languages.h"
#include "host/host_messages.h"
#include "host/plugin_state.h"
#include "host/settings_file.h"
#include "ui/selection_dialog.h"
#include "ui/text_suggestion.h"

namespace glyphora {
namespace {

// As the selection dialog opens: the settings read if they could not be before, the host's
// languages asked afresh, so that favourites read from the file have their rows.
void refreshLanguages() {
    reloadSettingsIfUnread();
    refreshCatalogueFromHost();
}

} // namespace

void applySuggestedLanguage() {
    refreshLanguages();
    const TabLanguage tab = currentTabLanguage();
    // The dialog's own rules: only a tab in Normal text takes a suggestion.
    const TextSuggestion suggestion =
        isNormalText(tab) ? suggestionForCurrentTab() : TextSuggestion{};
    const OpeningChoice choice = chooseOpening(plugin.catalogue, tab, suggestion.name);
    if (choice.rule == OpeningRule::Suggestion) {
        applyLanguageToCurrentBuffer(plugin.catalogue[static_cast<std::size_t>(choice.entry)]);
        return;
    }
    if (!hostSetStatusText(uiTexts().noSuggestion)) {
        showSelectionDialog(DialogOpening::Command);
    }
}

void applyFavoriteInSlot(std::int32_t slot) {
    refreshLanguages();
    const std::int32_t index = favoriteInSlot(plugin.catalogue, plugin.displayOrder, slot);
    if (index != -1) {
        applyLanguageToCurrentBuffer(plugin.catalogue[static_cast<std::size_t>(index)]);
    }
}

} // namespace glyphora
