// @file The language list's rows, its separator and the selection flows, free of any window.
#include "core/selection_list.h"

#include "core/row_edits.h"

#include <utility>

namespace glyphora {
namespace {

// Builds the list's rows from a catalogue and its display order, and keeps the selected row and
// the remembered language name in step with what the view shows. Each flow writes SelectionState
// and calls SelectionView side by side, so both hold the same row. A toggle finds its language by
// the remembered name, not by row, and then hands over to the refresh, which builds a new filling,
// sends the view the difference and looks the name up again. The order passed in must match the
// catalogue, because rows and name lookups both index through it.
bool isSeparator(const LanguageList& list, std::int32_t row) {
    return itemDataOfRow(list, row) == SEPARATOR_ITEM_DATA;
}

// The pointer leads into the catalogue, so it must not be kept across a change to it.
const LanguageEntry* entryOfRow(const LanguageCatalogue& catalogue, const LanguageList& list,
                                std::int32_t row) {
    const std::int32_t index = findEntryByLangId(catalogue, itemDataOfRow(list, row));
    return index == -1 ? nullptr : &catalogue[static_cast<std::size_t>(index)];
}

bool selectRowOfName(const LanguageCatalogue& catalogue, const DisplayOrder& order,
                     SelectionState& state, std::u16string_view name, SelectionView& view) {
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (catalogue[static_cast<std::size_t>(order[k])].name != name) {
            continue;
        }
        const std::int32_t row = rowOfOrderIndex(state.list, static_cast<std::int32_t>(k));
        view.selectRow(row);
        state.currentSelection = row;
        if (const LanguageEntry* entry = entryOfRow(catalogue, state.list, row)) {
            // `name` may be a view of currentLanguageName itself, as it is when
            // applyFavoritesChanged calls, so it must not be read after this assignment.
            state.currentLanguageName = entry->name;
            view.showFavorite(entry->isFavorite);
        }
        return true;
    }
    return false;
}

} // namespace

std::u16string rowText(const LanguageEntry& entry) {
    return entry.isFavorite ? std::u16string(FAVORITE_PREFIX) + entry.name : entry.name;
}

LanguageList buildRows(const LanguageCatalogue& catalogue, const DisplayOrder& order) {
    const std::int32_t favorites = countFavorites(catalogue);
    LanguageList list;
    list.rows.reserve(order.size() + 1);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const LanguageEntry& entry = catalogue[static_cast<std::size_t>(order[k])];
        // Relies on the order holding the favourites first. With 2 favourites among 5 languages
        // the separator goes in at k = 2 and the list has six rows; with no favourites, or nothing
        // else, the test never holds and separatorRow stays -1.
        if (!entry.isFavorite && favorites > 0 && k == static_cast<std::size_t>(favorites)) {
            list.separatorRow = static_cast<std::int32_t>(k);
            list.rows.push_back(ListRow{std::u16string(SEPARATOR_TEXT), SEPARATOR_ITEM_DATA});
        }
        list.rows.push_back(ListRow{rowText(entry), entry.langId});
    }
    return list;
}

// Display positions count languages only, so those from the separator on shift by one: with
// separatorRow 2, position 1 is row 1 and position 2 is row 3.
std::int32_t rowOfOrderIndex(const LanguageList& list, std::int32_t k) {
    return list.separatorRow != -1 && k >= list.separatorRow ? k + 1 : k;
}

std::int64_t itemDataOfRow(const LanguageList& list, std::int32_t row) {
    if (row < 0 || static_cast<std::size_t>(row) >= list.rows.size()) {
        return MISSING_ROW_ITEM_DATA;
    }
    return list.rows[static_cast<std::size_t>(row)].itemData;
}

bool rowIsFavorite(const LanguageCatalogue& catalogue, std::int64_t itemData) {
    const std::int32_t index = findEntryByLangId(catalogue, itemData);
    return index != -1 && catalogue[static_cast<std::size_t>(index)].isFavorite;
}

std::optional<std::int32_t> selectedLangId(const SelectionState& state) {
    if (state.currentSelection < 0 || isSeparator(state.list, state.currentSelection)) {
        return std::nullopt;
    }
    // Row data of a language is its langId widened with its sign, so narrowing gives the same
    // number back, a negative one included.
    return static_cast<std::int32_t>(itemDataOfRow(state.list, state.currentSelection));
}

void selectInitial(const LanguageCatalogue& catalogue, SelectionState& state, SelectionView& view) {
    // buildRows needs a favourite above the separator, so row 0 is a language whenever there are
    // rows.
    view.selectRow(0);
    state.currentSelection = 0;
    // The separator's data names no language, so it needs no test of its own here.
    const LanguageEntry* entry = entryOfRow(catalogue, state.list, 0);
    if (entry != nullptr) {
        state.currentLanguageName = entry->name;
    }
    view.showFavorite(entry != nullptr && entry->isFavorite);
}

void selectNamedLanguage(const LanguageCatalogue& catalogue, const DisplayOrder& order,
                         SelectionState& state, std::u16string_view name, SelectionView& view) {
    if (!selectRowOfName(catalogue, order, state, name, view)) {
        selectInitial(catalogue, state, view);
    }
}

void applySelectionChange(const LanguageCatalogue& catalogue, SelectionState& state,
                          std::int32_t row, SelectionView& view, SelectionMove move) {
    const auto rowCount = static_cast<std::int32_t>(state.list.rows.size());
    if (isSeparator(state.list, row)) {
        // currentSelection still holds the row the user came from, as it is written only further
        // down; that gives the direction of travel.
        const bool upwards = move == SelectionMove::Step && state.currentSelection > row;
        // With the separator in row 2, a step from row 3 goes to row 1, while a step from row 1 or
        // a click goes to row 3.
        const std::int32_t moved = upwards && row >= 1  ? row - 1
                                   : row < rowCount - 1 ? row + 1
                                   : row >= 1           ? row - 1
                                                        : row;
        if (moved != row) {
            row = moved;
            view.selectRow(row);
        }
        // Still on the separator only when it has no neighbour at all; the state then keeps its
        // old selection.
        if (isSeparator(state.list, row)) {
            return;
        }
    }
    state.currentSelection = row;
    if (const LanguageEntry* entry = entryOfRow(catalogue, state.list, row)) {
        state.currentLanguageName = entry->name;
        view.showFavorite(entry->isFavorite);
    }
}

void applyFavoriteToggle(LanguageCatalogue& catalogue, DisplayOrder& order,
                         std::int32_t maxFavorites, SelectionState& state, SelectionView& view) {
    // The name outlives a cleared selection, so without the first test a toggle could pin a
    // language that is no longer selected.
    if (state.currentSelection < 0 || state.currentLanguageName.empty()) {
        return;
    }
    const std::int32_t index = findEntryByName(catalogue, state.currentLanguageName);
    if (index == -1) {
        return;
    }
    toggleFavorite(catalogue, order, index, maxFavorites);
    applyFavoritesChanged(catalogue, order, state, view);
}

void applyFavoritesChanged(const LanguageCatalogue& catalogue, const DisplayOrder& order,
                           SelectionState& state, SelectionView& view) {
    // The old rows are set aside before the list is replaced, because the edits are worked out
    // against what the view still shows.
    LanguageList shown = std::move(state.list);
    state.list = buildRows(catalogue, order);
    // The edits go before the selection: the row chosen next is an index into the new filling.
    view.editRows(rowEditsBetween(shown.rows, state.list.rows));
    if (selectRowOfName(catalogue, order, state, state.currentLanguageName, view)) {
        return;
    }
    // The language has gone with its row, and the control then shows no selection: the old
    // index would now name another language, which confirming would apply.
    view.selectRow(-1);
    state.currentSelection = -1;
    view.showFavorite(false);
}

} // namespace glyphora
