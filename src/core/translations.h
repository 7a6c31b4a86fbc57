// @file The texts the user sees, in each UI language of the editor we have a translation for.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace glyphora {

// One language's texts. Labels that lead a value ("Version: ") carry their own separator,
// since languages differ in it (full-width colons, a space before the colon).
struct UiTexts {
    const char* fileName; // the editor's localization file; "" for the built-in English

    // Plugins menu; the first is also the selection dialog's title.
    const wchar_t* selectLanguage;
    const wchar_t* settingsCommand;
    const wchar_t* aboutCommand;

    // Selection dialog.
    const wchar_t* selectionPrompt;
    const wchar_t* favorite;
    const wchar_t* ok;
    const wchar_t* cancel;

    // Settings dialog; its Cancel is `cancel`.
    const wchar_t* settingsTitle;
    const wchar_t* maximumFavorites;
    const wchar_t* showOnNewTabs;
    const wchar_t* apply;

    // About box.
    const wchar_t* aboutTitle;
    const wchar_t* aboutInstruction;
    const wchar_t* versionLabel;
    const wchar_t* credit;
    const wchar_t* websiteLabel;
    const wchar_t* contactLabel;
    const wchar_t* description;
    const wchar_t* featuresHeading;
    const wchar_t* featureDropDown;
    const wchar_t* featureAutoShow;
    const wchar_t* featurePin;
    const wchar_t* featurePinEviction; // the indented line under featurePin
    const wchar_t* featureListSize;
    const wchar_t* feedback;

    // The suggestion from the tab's text; "%s" stands for the language's name.
    const wchar_t* suggestedFromText;
    // Settings dialog: the check box of the suggestion applied by itself.
    const wchar_t* applySuggestionToNewTabs;

    // The editor turns its window right-to-left for this language: our dialogs mirror too.
    bool rightToLeft = false;

    // Plugins menu: the commands between the first and the last two; "%d" stands for the
    // favourite's place in the list, 1 to 5. The status bar's text when there is nothing to apply.
    const wchar_t* applySuggestedLanguage = nullptr;
    const wchar_t* applyFavorite = nullptr;
    const wchar_t* noSuggestion = nullptr;
    // Settings dialog: the check box of new tabs taking the language of the tab before them.
    const wchar_t* newTabsTakeLanguage = nullptr;
    // The suggestion's line when the runner-up came close: the best "%s" first, then the other.
    const wchar_t* suggestedTwoFromText = nullptr;
};

// The built-in English texts: what a host that names no language, or one we lack, gets.
const UiTexts& englishTexts();

// Every translation, English first.
std::span<const UiTexts> allTranslations();

// `pattern` with its first "%d" replaced by `number` in decimal digits.
std::wstring withNumber(std::wstring_view pattern, int number);

// The texts for the editor's localization file name (letter case ignored); English for an
// empty or unknown name.
const UiTexts& translationFor(std::string_view fileName);

} // namespace glyphora
