// @file Type-to-find over the list's rows: prefix search, repeated letters, the pause that ends a
// search.
#include "core/type_to_find.h"

#include <algorithm>
#include <string_view>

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

bool beginsWith(const ListRow& row, std::u16string_view folded) {
    if (row.itemData == SEPARATOR_ITEM_DATA) {
        return false;
    }
    const std::u16string_view name = nameOfRow(row);
    if (name.size() < folded.size()) {
        return false;
    }
    for (std::size_t i = 0; i < folded.size(); ++i) {
        if (foldCase(name[i]) != folded[i]) {
            return false;
        }
    }
    return true;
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
        ahead.typed.clear();
    }
    const char16_t folded = foldCase(unit);
    // The same letter again steps through the rows that begin with it, whether or not the user
    // paused in between, as the system's own lists do.
    const bool repeated = folded == ahead.lastUnit &&
                          std::all_of(ahead.typed.begin(), ahead.typed.end(),
                                      [folded](char16_t typed) { return typed == folded; });
    ahead.typed += folded;
    ahead.lastKeyTime = keyTime;
    ahead.lastUnit = folded;

    const auto count = static_cast<std::int32_t>(list.rows.size());
    const auto rowAt = [&list](std::int32_t row) -> const ListRow& {
        return list.rows[static_cast<std::size_t>(row)];
    };
    if (repeated && selectedRow >= 0 && selectedRow < count) {
        const std::u16string_view letter(&folded, 1);
        for (std::int32_t step = 1; step <= count; ++step) {
            const std::int32_t row = (selectedRow + step) % count;
            if (beginsWith(rowAt(row), letter)) {
                return row;
            }
        }
        return -1;
    }
    for (std::int32_t row = 0; row < count; ++row) {
        if (beginsWith(rowAt(row), ahead.typed)) {
            return row;
        }
    }
    return -1;
}

} // namespace glyphora
