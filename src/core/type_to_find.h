// @file Type-to-find in the language list: typed letters select the row of the language people
// call by them, or whose name begins with them or holds them.
#pragma once

#include "core/selection_list.h"

#include <cstdint>
#include <string>

namespace glyphora {

// One search as it is being typed. Key times are the keyboard's millisecond clock, which wraps
// after about 49 days; only differences between them count.
struct TypeAhead {
    std::u16string typed;    // folded units of the search so far
    std::u16string previous; // the search before this one, ended by a pause
    std::uint32_t lastKeyTime = 0;
    char16_t lastUnit = 0; // the last key typed, folded; 0 before the first
};

// The unit that searches compare: capitals of ASCII, Latin-1, Greek and Cyrillic made small;
// every other unit as it is.
char16_t foldCase(char16_t unit);

// Typing `unit` at `keyTime` into the list while `selectedRow` is selected. Keys closer than
// `intervalMs` to the one before extend the search; a longer pause starts a new one. Returns the
// row to select. A search of two letters or more that is an alias of a built-in language
// (language_aliases.h) finds that language first; then, in list order (favourites first), the
// names that begin with the search, without the favourite star; then the names that hold it
// anywhere, favourites first, then the most used. A single letter finds only names that begin
// with it, and the same letter typed again steps to the next row after the selected one that
// begins with it. The same letters again (typed on at once, or after a pause) step to the next row
// they find. Returns -1 when no row matches, and the selection stays.
std::int32_t typeToFind(TypeAhead& ahead, const LanguageList& list, std::int32_t selectedRow,
                        char16_t unit, std::uint32_t keyTime, std::uint32_t intervalMs);

} // namespace glyphora
