// @file The language catalogue, favourite pinning and the list order.
#include "core/catalogue.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace glyphora {
namespace {

// Host language ids 0..95, in id order.
constexpr std::array<std::u16string_view, FIXED_LANGUAGE_COUNT> LANGUAGE_NAMES = {
    u"Normal text",
    u"PHP",
    u"C",
    u"C++",
    u"C#",
    u"Objective-C",
    u"Java",
    u"RC",
    u"HTML",
    u"XML",
    u"Makefile",
    u"Pascal",
    u"Batch",
    u"ini",
    u"NFO",
    u"udf",
    u"ASP",
    u"SQL",
    u"Visual Basic",
    u"Embedded JS",
    u"CSS",
    u"Perl",
    u"Python",
    u"Lua",
    u"TeX",
    u"Fortran free form",
    u"Shell",
    u"ActionScript",
    u"NSIS",
    u"TCL",
    u"Lisp",
    u"Scheme",
    u"Assembly",
    u"Diff",
    u"Properties file",
    u"PostScript",
    u"Ruby",
    u"Smalltalk",
    u"VHDL",
    u"KiXtart",
    u"AutoIt",
    u"CAML",
    u"Ada",
    u"Verilog",
    u"MATLAB",
    u"Haskell",
    u"Inno Setup",
    u"Internal Search",
    u"CMake",
    u"YAML",
    u"COBOL",
    u"Gui4Cli",
    u"D",
    u"PowerShell",
    u"R",
    u"JSP",
    u"CoffeeScript",
    u"json",
    u"JavaScript",
    u"Fortran fixed form",
    u"BaanC",
    u"S-Record",
    u"Intel HEX",
    u"Tektronix extended HEX",
    u"Swift",
    u"ASN.1",
    u"AviSynth",
    u"BlitzBasic",
    u"PureBasic",
    u"FreeBasic",
    u"Csound",
    u"Erlang",
    u"ESCRIPT",
    u"Forth",
    u"LaTeX",
    u"MMIXAL",
    u"Nim",
    u"Nncrontab",
    u"OScript",
    u"REBOL",
    u"registry",
    u"Rust",
    u"Spice",
    u"txt2tags",
    u"Visual Prolog",
    u"TypeScript",
    u"json5",
    u"mssql",
    u"GDScript",
    u"Hollywood",
    u"Go",
    u"Raku",
    u"TOML",
    u"SAS",
    u"ErrorList",
    u"External"};

// A favourite that only waited for the host to confirm it has no place once it is unpinned.
void dropUnpinnedAwaiting(LanguageCatalogue& catalogue) {
    // Erasing shifts the entries behind, so indices and references taken earlier no longer hold;
    // both callers rebuild the display order straight afterwards.
    std::erase_if(catalogue,
                  [](const LanguageEntry& e) { return e.awaitingHost && !e.isFavorite; });
}

} // namespace

void unpin(LanguageEntry& entry) {
    entry.isFavorite = false;
    entry.pinOrder = 0;
}

// Starts from nothing: pins and user-defined entries are lost. Afterwards each entry's position
// equals its host id, until entries are erased or otherwise moved.
void buildCatalogue(LanguageCatalogue& catalogue) {
    catalogue.clear();
    catalogue.reserve(LANGUAGE_NAMES.size());
    for (std::size_t id = 0; id < LANGUAGE_NAMES.size(); ++id) {
        catalogue.push_back(
            LanguageEntry{std::u16string(LANGUAGE_NAMES[id]), static_cast<std::int32_t>(id)});
    }
}

std::u16string_view fixedLanguageName(std::int32_t langId) {
    return langId >= 0 && langId < FIXED_LANGUAGE_COUNT
               ? LANGUAGE_NAMES[static_cast<std::size_t>(langId)]
               : std::u16string_view();
}

// Returns the position in the catalogue, not the id, or -1. It searches instead of indexing by
// `langId` because the two can differ once entries have been added or dropped.
std::int32_t findBuiltInEntry(const LanguageCatalogue& catalogue, std::int32_t langId) {
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        if (catalogue[i].kind == LanguageKind::BuiltIn && catalogue[i].langId == langId) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

std::int32_t findUserLanguageEntry(const LanguageCatalogue& catalogue, std::u16string_view name) {
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        if (catalogue[i].kind == LanguageKind::UserDefined && catalogue[i].name == name) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

// Looks at entries of either kind. The comparison is made in 64 bits, since narrowing the item
// data first would let 4294967299 (2^32 + 3) pass for id 3.
std::int32_t findEntryByLangId(const LanguageCatalogue& catalogue, std::int64_t itemData) {
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        if (std::int64_t{catalogue[i].langId} == itemData) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

// Ignores the kind: where a built-in and a user-defined language share a name, the one earlier in
// the catalogue is found.
std::int32_t findEntryByName(const LanguageCatalogue& catalogue, std::u16string_view name) {
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        if (catalogue[i].name == name) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

// Keys run downwards from the base, each new one below every user-defined key in use: with base
// and base - 1 taken, the new key is base - 2, in whatever order the entries stand. The returned
// reference holds only until the catalogue next grows or loses entries, and the display order
// lacks the new entry until it is rebuilt.
LanguageEntry& appendUserLanguage(LanguageCatalogue& catalogue, std::u16string name) {
    std::int32_t key = USER_LANGUAGE_KEY_BASE;
    for (const LanguageEntry& entry : catalogue) {
        if (entry.kind == LanguageKind::UserDefined && entry.langId <= key) {
            key = entry.langId - 1;
        }
    }
    return catalogue.emplace_back(
        LanguageEntry{std::move(name), key, false, 0, LanguageKind::UserDefined});
}

std::int32_t countFavorites(const LanguageCatalogue& catalogue) {
    return static_cast<std::int32_t>(std::count_if(
        catalogue.begin(), catalogue.end(), [](const LanguageEntry& e) { return e.isFavorite; }));
}

// The lowest pinOrder is the oldest. On a tie, `<=` picks the entry later in the catalogue. Gives
// -1 when nothing is pinned.
std::int32_t findOldestFavorite(const LanguageCatalogue& catalogue) {
    std::int32_t result = -1;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        if (catalogue[i].isFavorite &&
            (result == -1 ||
             catalogue[i].pinOrder <= catalogue[static_cast<std::size_t>(result)].pinOrder)) {
            result = static_cast<std::int32_t>(i);
        }
    }
    return result;
}

std::int64_t nextPinOrder(const LanguageCatalogue& catalogue) {
    std::int64_t newest = 0;
    for (const LanguageEntry& entry : catalogue) {
        if (entry.isFavorite && entry.pinOrder > newest) {
            newest = entry.pinOrder;
        }
    }
    return newest + 1;
}

// Pinning at the maximum evicts the oldest: with a maximum of 3 and pin orders 4, 5 and 6, the new
// favourite gets 7 and the 4 goes. `index` is a catalogue position and may mean another entry
// after the call.
void toggleFavorite(LanguageCatalogue& catalogue, DisplayOrder& order, std::int32_t index,
                    std::int32_t maxFavorites) {
    if (index < 0 || static_cast<std::size_t>(index) >= catalogue.size()) {
        return;
    }
    LanguageEntry& entry = catalogue[static_cast<std::size_t>(index)];
    // Read before any unpinning, so the number is also above that of a favourite evicted below.
    const std::int64_t next = nextPinOrder(catalogue);
    if (entry.isFavorite) {
        unpin(entry);
    } else {
        // Makes room for one only; a larger excess is left to trimFavorites.
        if (countFavorites(catalogue) >= maxFavorites) {
            const std::int32_t oldest = findOldestFavorite(catalogue);
            if (oldest != -1) {
                unpin(catalogue[static_cast<std::size_t>(oldest)]);
            }
        }
        entry.isFavorite = true;
        entry.pinOrder = next;
    }
    // Has to come after the last use of `entry`, which the erasure can invalidate, and before the
    // rebuild, which stores positions.
    dropUnpinnedAwaiting(catalogue);
    rebuildDisplayOrder(catalogue, order);
}

void trimFavorites(LanguageCatalogue& catalogue, DisplayOrder& order, std::int32_t maxFavorites) {
    if (catalogue.empty()) {
        return;
    }
    // Each pass unpins exactly one, so the count need not be taken again: 8 favourites with a
    // maximum of 5 lose their three oldest.
    for (std::int32_t count = countFavorites(catalogue); count > maxFavorites; --count) {
        const std::int32_t oldest = findOldestFavorite(catalogue);
        // Reached with a negative maximum, when no favourite is left to unpin.
        if (oldest == -1) {
            break;
        }
        unpin(catalogue[static_cast<std::size_t>(oldest)]);
    }
    dropUnpinnedAwaiting(catalogue);
    rebuildDisplayOrder(catalogue, order);
}

// Fills `order` with catalogue positions, favourites first. Call it again after any change to
// pins, names or positions, or the list goes stale.
void rebuildDisplayOrder(const LanguageCatalogue& catalogue, DisplayOrder& order) {
    order.clear();
    DisplayOrder others;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        (catalogue[i].isFavorite ? order : others).push_back(static_cast<std::int32_t>(i));
    }
    // Compares UTF-16 code units, not letters as a reader sorts them: capitals come before small
    // letters, so "YAML" stands ahead of "ini".
    const auto byName = [&](std::int32_t a, std::int32_t b) {
        return catalogue[static_cast<std::size_t>(a)].name <
               catalogue[static_cast<std::size_t>(b)].name;
    };
    // Newest pin first; equal pin orders, as in 7, 7, 3, fall back to the name so that the result
    // is fixed.
    std::sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
        const std::int64_t pa = catalogue[static_cast<std::size_t>(a)].pinOrder;
        const std::int64_t pb = catalogue[static_cast<std::size_t>(b)].pinOrder;
        return pa != pb ? pa > pb : byName(a, b);
    });
    std::sort(others.begin(), others.end(), byName);
    order.insert(order.end(), others.begin(), others.end());
}

// Slots count from 1. Favourites lead the order, so with three pinned, slot 3 reads order[2] and
// slot 4 meets an unpinned entry and gives -1. `order` must have been rebuilt from this same
// catalogue, as its positions are used unchecked.
std::int32_t favoriteInSlot(const LanguageCatalogue& catalogue, const DisplayOrder& order,
                            std::int32_t slot) {
    if (slot < 1 || static_cast<std::size_t>(slot) > order.size()) {
        return -1;
    }
    const std::int32_t index = order[static_cast<std::size_t>(slot - 1)];
    return catalogue[static_cast<std::size_t>(index)].isFavorite ? index : -1;
}

} // namespace glyphora
