// @file Every text field of UiTexts by name, for the tests that walk all of a language's texts.
#pragma once

#include "core/translations.h"

#include <cstddef>
#include <iterator>

namespace glyphora {

// Pairs the texts of UiTexts with their names through pointers to members, so that a test can read
// the same text out of any language's UiTexts in one loop and name the one that fails, while two
// compile-time size checks tie the table to the layout of the struct.
struct UiTextField {
    const char* name;
    const wchar_t* UiTexts::*text;
    bool leadsAValue; // a label followed by a value on the same line may end in a blank
};

// Applied as texts.*field.text. A text added to UiTexts needs a row here, in the group before or
// after the mark that matches its place in the struct.
inline constexpr UiTextField UI_TEXT_FIELDS[] = {
    {"selectLanguage", &UiTexts::selectLanguage, false},
    {"settingsCommand", &UiTexts::settingsCommand, false},
    {"aboutCommand", &UiTexts::aboutCommand, false},
    {"selectionPrompt", &UiTexts::selectionPrompt, false},
    {"favorite", &UiTexts::favorite, false},
    {"ok", &UiTexts::ok, false},
    {"cancel", &UiTexts::cancel, false},
    {"settingsTitle", &UiTexts::settingsTitle, false},
    {"maximumFavorites", &UiTexts::maximumFavorites, false},
    {"showOnNewTabs", &UiTexts::showOnNewTabs, false},
    {"apply", &UiTexts::apply, false},
    {"aboutTitle", &UiTexts::aboutTitle, false},
    {"aboutInstruction", &UiTexts::aboutInstruction, false},
    {"versionLabel", &UiTexts::versionLabel, true},
    {"credit", &UiTexts::credit, false},
    {"websiteLabel", &UiTexts::websiteLabel, true},
    {"contactLabel", &UiTexts::contactLabel, true},
    {"description", &UiTexts::description, false},
    {"featuresHeading", &UiTexts::featuresHeading, false},
    {"featureDropDown", &UiTexts::featureDropDown, false},
    {"featureAutoShow", &UiTexts::featureAutoShow, false},
    {"featurePin", &UiTexts::featurePin, false},
    {"featurePinEviction", &UiTexts::featurePinEviction, false},
    {"featureListSize", &UiTexts::featureListSize, false},
    {"feedback", &UiTexts::feedback, false},
    {"suggestedFromText", &UiTexts::suggestedFromText, false},
    {"applySuggestionToNewTabs", &UiTexts::applySuggestionToNewTabs, false},
    // After the right-to-left mark.
    {"applySuggestedLanguage", &UiTexts::applySuggestedLanguage, false},
    {"applyFavorite", &UiTexts::applyFavorite, false},
    {"noSuggestion", &UiTexts::noSuggestion, false},
    {"newTabsTakeLanguage", &UiTexts::newTabsTakeLanguage, false},
    {"suggestedTwoFromText", &UiTexts::suggestedTwoFromText, false},
};
// The rows above the mark comment; the remaining 5 of the 32 follow it. Raise this together with a
// new row in the first group.
inline constexpr std::size_t UI_TEXTS_BEFORE_MARK = 27;
// One leading const char* and 27 text pointers must fill the struct up to the mark: 8 + 27 * 8 =
// 224 bytes with 8-byte pointers.
static_assert(offsetof(UiTexts, rightToLeft) ==
                  sizeof(const char*) + UI_TEXTS_BEFORE_MARK * sizeof(const wchar_t*),
              "every text of UiTexts before the mark is checked");
// Measured from the first text after the mark, so padding behind the mark does not count: 5 * 8 =
// 40 bytes must reach the end of the struct.
static_assert(sizeof(UiTexts) ==
                  offsetof(UiTexts, applySuggestedLanguage) +
                      (std::size(UI_TEXT_FIELDS) - UI_TEXTS_BEFORE_MARK) * sizeof(const wchar_t*),
              "every text of UiTexts after the mark is checked");

} // namespace glyphora
