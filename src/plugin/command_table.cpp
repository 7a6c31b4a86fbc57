// @file The command table's layout: "Select Language" first, the commands that apply a language
// at once between separators, "Settings" and "About" last.
#include "plugin/command_table.h"

#include "host/plugin_state.h"
#include "ui/about_box.h"
#include "ui/language_commands.h"
#include "ui/selection_dialog.h"
#include "ui/settings_dialog.h"
#include "win/exception_barrier.h"

#include <algorithm>
#include <array>
#include <cwchar>

namespace glyphora {
namespace {

// The host calls these through the command table; nothing may unwind into its menu code.
void selectLanguageCommand() {
    withoutExceptions([] { showSelectionDialog(DialogOpening::Command); });
}
void applySuggestionCommand() {
    withoutExceptions(applySuggestedLanguage);
}
// A PluginCommand takes no arguments, so the slot is a template argument and each slot gets its
// own function address.
template <std::int32_t Slot> void applyFavoriteCommand() {
    withoutExceptions([] { applyFavoriteInSlot(Slot); });
}
void settingsCommand() {
    withoutExceptions(showSettingsDialog);
}
void aboutCommand() {
    withoutExceptions(showAboutBox);
}

enum class Name { SelectLanguage, ApplySuggestion, ApplyFavorite, Settings, About, None };

// One menu row: what runs, and which text names it. The slot here only numbers the text; the slot
// that is applied is the template argument of the function, so both must agree.
struct Command {
    PluginCommand function; // null for a separator
    Name name;
    std::int32_t slot = 0; // the favourite's place, for ApplyFavorite
};

// The index is the position in plugin.commandTable too. A row too many does not compile, but a
// missing one would be zero-filled: a null function under Name::SelectLanguage.
constexpr std::array<Command, COMMAND_COUNT> COMMANDS{{
    {selectLanguageCommand, Name::SelectLanguage},
    {nullptr, Name::None},
    {applySuggestionCommand, Name::ApplySuggestion},
    {applyFavoriteCommand<1>, Name::ApplyFavorite, 1},
    {applyFavoriteCommand<2>, Name::ApplyFavorite, 2},
    {applyFavoriteCommand<3>, Name::ApplyFavorite, 3},
    {applyFavoriteCommand<4>, Name::ApplyFavorite, 4},
    {applyFavoriteCommand<5>, Name::ApplyFavorite, 5},
    {nullptr, Name::None},
    {settingsCommand, Name::Settings},
    {aboutCommand, Name::About},
}};
// The five rows above are written by hand, so a changed count has to stop the build here.
static_assert(FAVORITE_COMMANDS == 5, "one command for each place");

} // namespace

// Position 4, for example, is the row with slot 2, so its text is applyFavorite with the number 2.
// Separators and positions outside the table give an empty name.
std::wstring commandName(const UiTexts& texts, int position) {
    if (position < 0 || position >= COMMAND_COUNT) {
        return {};
    }
    const Command& command = COMMANDS[static_cast<std::size_t>(position)];
    switch (command.name) {
    case Name::SelectLanguage:
        return texts.selectLanguage;
    case Name::ApplySuggestion:
        return texts.applySuggestedLanguage;
    case Name::ApplyFavorite:
        return withNumber(texts.applyFavorite, command.slot);
    case Name::Settings:
        return texts.settingsCommand;
    case Name::About:
        return texts.aboutCommand;
    case Name::None:
        break;
    }
    return {};
}

// Leaves _cmdID untouched.
void fillCommandTable(const UiTexts& texts) {
    for (int position = 0; position < COMMAND_COUNT; ++position) {
        FuncItem& item = plugin.commandTable[position];
        const std::wstring name = commandName(texts, position);
        // The field holds 64 units, one kept for the NUL: a 70-unit name is cut to 63.
        const std::size_t length = std::min(name.size(), std::size(item._itemName) - 1);
        std::wmemcpy(item._itemName, name.c_str(), length);
        // The copy brings no NUL of its own.
        item._itemName[length] = L'\0';
        item._pFunc = COMMANDS[static_cast<std::size_t>(position)].function;
        item._init2Check = false;
        item._pShKey = nullptr;
    }
}

} // namespace glyphora
