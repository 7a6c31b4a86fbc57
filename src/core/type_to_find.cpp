// @file Type-to-find over the list's rows: the names people type, then the start of a name, then
// a name that holds the letters; repeated letters, and the pause that ends a search.
#include "core/type_to_find.h"

#include "core/language_aliases.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

namespace glyphora {
namespace {

// A row's name as typed: a favourite's text carries the star before it.
std::u16string_view nameOfRow(const ListRow& row) {
    std::u16string_view text = row.text;
    if (text.starts_with(FAVORITE_PREFIX)) {
        text.remove_prefix(FAVORITE_PREFIX.size());
    }
    return text;
}

bool isLanguageRow(const ListRow& row) {
    return row.itemData != SEPARATOR_ITEM_DATA;
}

// Only built-in languages have aliases: a user-defined one is known by its name alone.
bool isBuiltInRow(const ListRow& row) {
    return row.itemData >= 0;
}

bool isFavoriteRow(const ListRow& row) {
    return std::u16string_view(row.text).starts_with(FAVORITE_PREFIX);
}

std::u16string folded(std::u16string_view text) {
    std::u16string result(text);
    std::transform(result.begin(), result.end(), result.begin(), foldCase);
    return result;
}

bool beginsWith(const ListRow& row, std::u16string_view search) {
    return isLanguageRow(row) && folded(nameOfRow(row)).starts_with(search);
}

bool holds(const ListRow& row, std::u16string_view search) {
    return isLanguageRow(row) && folded(nameOfRow(row)).find(search) != std::u16string::npos;
}

bool hasAlias(const ListRow& row, std::u16string_view search) {
    return isBuiltInRow(row) && isAliasOf(nameOfRow(row), search);
}

// The rows that `search` finds, in the order it takes them: an exact alias, then names that
// begin with it, in list order; then names that hold it, favourites first, then the most used.
// A single letter finds only names that begin with it.
std::vector<std::int32_t> matchingRows(const LanguageList& list, std::u16string_view search) {
    const auto count = static_cast<std::int32_t>(list.rows.size());
    const auto rowAt = [&list](std::int32_t row) -> const ListRow& {
        return list.rows[static_cast<std::size_t>(row)];
    };
    std::vector<std::int32_t> found;
    const auto take = [&found](std::int32_t row) {
        if (std::find(found.begin(), found.end(), row) == found.end()) {
            found.push_back(row);
        }
    };
    const bool word = search.size() >= 2;
    for (std::int32_t row = 0; word && row < count; ++row) {
        if (hasAlias(rowAt(row), search)) {
            take(row);
        }
    }
    for (std::int32_t row = 0; row < count; ++row) {
        if (beginsWith(rowAt(row), search)) {
            take(row);
        }
    }
    if (!word) {
        return found;
    }
    std::vector<std::int32_t> holding;
    for (std::int32_t row = 0; row < count; ++row) {
        if (holds(rowAt(row), search) &&
            std::find(found.begin(), found.end(), row) == found.end()) {
            holding.push_back(row);
        }
    }
    // A name that no table ranks comes after every ranked one, in list order.
    const auto rank = [&](std::int32_t row) {
        const ListRow& r = rowAt(row);
        const std::int32_t ranked = isBuiltInRow(r) ? aliasRank(nameOfRow(r)) : -1;
        return std::pair{isFavoriteRow(r) ? 0 : 1, ranked == -1 ? INT32_MAX : ranked};
    };
    std::stable_sort(holding.begin(), holding.end(),
                     [&](std::int32_t a, std::int32_t b) { return rank(a) < rank(b); });
    found.insert(found.end(), holding.begin(), holding.end());
    return found;
}

// The shortest piece of two letters or more that `typed` repeats whole, at least twice; empty
// when it is no such repetition.
std::u16string_view repeatedPiece(std::u16string_view typed) {
    for (std::size_t length = 2; length * 2 <= typed.size(); ++length) {
        if (typed.size() % length != 0) {
            continue;
        }
        bool repeats = true;
        for (std::size_t i = length; i < typed.size() && repeats; ++i) {
            repeats = typed[i] == typed[i % length];
        }
        if (repeats) {
            return typed.substr(0, length);
        }
    }
    return {};
}

} // namespace

char16_t foldCase(char16_t unit) {
    const auto shifted = [unit](int by) { return static_cast<char16_t>(unit + by); };
    if ((unit >= u'A' && unit <= u'Z') || (unit >= 0xC0 && unit <= 0xDE && unit != 0xD7)) {
        return shifted(0x20); // ASCII and Latin-1
    }
    if ((unit >= 0x391 && unit <= 0x3A9 && unit != 0x3A2) || (unit >= 0x410 && unit <= 0x42F)) {
        return shifted(0x20); // Greek and Cyrillic capitals
    }
    if (unit >= 0x400 && unit <= 0x40F) {
        return shifted(0x50);
    }
    return unit;
}

std::int32_t typeToFind(TypeAhead& ahead, const LanguageList& list, std::int32_t selectedRow,
                        char16_t unit, std::uint32_t keyTime, std::uint32_t intervalMs) {
    // Unsigned subtraction keeps the pause right across the clock's wrap.
    if (static_cast<std::uint32_t>(keyTime - ahead.lastKeyTime) > intervalMs) {
        if (!ahead.typed.empty()) {
            ahead.previous = ahead.typed;
        }
        ahead.typed.clear();
    }
    const char16_t letter = foldCase(unit);
    // The same letter again steps through the rows that begin with it, whether or not the user
    // paused in between, as the system's own lists do.
    const bool repeatedLetter = letter == ahead.lastUnit &&
                                std::all_of(ahead.typed.begin(), ahead.typed.end(),
                                            [letter](char16_t typed) { return typed == letter; });
    ahead.typed += letter;
    ahead.lastKeyTime = keyTime;
    ahead.lastUnit = letter;

    const auto count = static_cast<std::int32_t>(list.rows.size());
    const bool selectionValid = selectedRow >= 0 && selectedRow < count;
    if (repeatedLetter && selectionValid) {
        const std::u16string_view search(&letter, 1);
        for (std::int32_t step = 1; step <= count; ++step) {
            const std::int32_t row = (selectedRow + step) % count;
            if (beginsWith(list.rows[static_cast<std::size_t>(row)], search)) {
                return row;
            }
        }
        return -1;
    }
    // The same letters again, straight on or after a pause, step on to the next row they find.
    std::u16string_view search = ahead.typed;
    bool stepping = ahead.typed.size() >= 2 && ahead.typed == ahead.previous;
    if (const std::u16string_view piece = repeatedPiece(ahead.typed); !piece.empty()) {
        search = piece;
        stepping = true;
    }
    const std::vector<std::int32_t> found = matchingRows(list, search);
    if (found.empty()) {
        return -1;
    }
    if (stepping && selectionValid) {
        const auto at = std::find(found.begin(), found.end(), selectedRow);
        if (at != found.end()) {
            return std::next(at) == found.end() ? found.front() : *std::next(at);
        }
    }
    return found.front();
}

} // namespace glyphora
