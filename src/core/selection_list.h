// @file The rows of the language list and the rules that keep its selection on a language.
#pragma once

#include "core/catalogue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glyphora {

struct ListRow {
    std::u16string text;
    // The language's langId widened with its sign, or SEPARATOR_ITEM_DATA.
    std::int64_t itemData = 0;

    bool operator==(const ListRow&) const = default;
};

struct LanguageList {
    std::vector<ListRow> rows;
    std::int32_t separatorRow = -1; // -1 when there is none
};

inline constexpr std::u16string_view FAVORITE_PREFIX = u"\u2605 ";
inline constexpr std::u16string_view SEPARATOR_TEXT =
    u"\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500";
inline constexpr std::int64_t SEPARATOR_ITEM_DATA = -10;
// What a list control answers for a row it does not have: no language and not the separator.
inline constexpr std::int64_t MISSING_ROW_ITEM_DATA = -1;

// One step of turning the shown rows into new ones, as a list control does it: delete the row at
// `row`, or insert `content` before it.
struct RowEdit {
    enum class Kind { Erase, Insert };
    Kind kind = Kind::Erase;
    std::int32_t row = 0; // index at the moment the step is carried out
    ListRow content;      // the inserted row

    bool operator==(const RowEdit&) const = default;
};

// The selected row and its language's name. They outlive each dialog window: a toggle finds the
// language again by name after the list has been rebuilt.
struct SelectionState {
    LanguageList list; // the current filling of the list
    std::int32_t currentSelection = -1;
    std::u16string currentLanguageName;
};

// What the flows ask the list's window to show.
class SelectionView {
  public:
    virtual ~SelectionView() = default;
    virtual void selectRow(std::int32_t row) = 0;
    virtual void showFavorite(bool favorite) = 0;
    // Carries out the steps in order: the rows shown then equal the list's new rows.
    virtual void editRows(const std::vector<RowEdit>& edits) = 0;
};

// The star and a space before a favourite's name; the bare name otherwise.
std::u16string rowText(const LanguageEntry& entry);

// Favourites, a separator when there are both favourites and others, then the others.
LanguageList buildRows(const LanguageCatalogue& catalogue, const DisplayOrder& order);

// The row that shows display-order position `k`.
std::int32_t rowOfOrderIndex(const LanguageList& list, std::int32_t k);

// Row data of `row`, or MISSING_ROW_ITEM_DATA for a row outside the list.
std::int64_t itemDataOfRow(const LanguageList& list, std::int32_t row);

bool rowIsFavorite(const LanguageCatalogue& catalogue, std::int64_t itemData);

// The langId that confirming the dialog applies, or nothing while no language row is selected.
std::optional<std::int32_t> selectedLangId(const SelectionState& state);

// After the list has been filled for the first time: row 0 is selected.
void selectInitial(const LanguageCatalogue& catalogue, SelectionState& state, SelectionView& view);

// Selects the row of the language named `name`, with its mark; as selectInitial when no row
// shows it.
void selectNamedLanguage(const LanguageCatalogue& catalogue, const DisplayOrder& order,
                         SelectionState& state, std::u16string_view name, SelectionView& view);

// How the user reached a row: by pointing at it, or by a key that steps through the list.
enum class SelectionMove : std::uint8_t { Pointer, Step };

// The user selected `row`. A selection landing on the separator moves to a language next to it:
// pointed at, to the row below; stepped onto, on in the direction of travel, so that Up from the
// first language below it reaches the last favourite. With no row that way, the other way.
void applySelectionChange(const LanguageCatalogue& catalogue, SelectionState& state,
                          std::int32_t row, SelectionView& view,
                          SelectionMove move = SelectionMove::Pointer);

// The favourites changed: updates the rows that changed and selects the same language again,
// with its mark; when the catalogue no longer holds it, nothing is selected.
void applyFavoritesChanged(const LanguageCatalogue& catalogue, const DisplayOrder& order,
                           SelectionState& state, SelectionView& view);

// Pins or unpins the selected language, then as applyFavoritesChanged.
void applyFavoriteToggle(LanguageCatalogue& catalogue, DisplayOrder& order,
                         std::int32_t maxFavorites, SelectionState& state, SelectionView& view);

} // namespace glyphora
