// @file The host's languages, the user's favourites and the order the language list shows them in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace glyphora {

enum class LanguageKind : std::uint8_t {
    BuiltIn,     // applied by its host language id
    UserDefined, // applied by the host's menu command of that name, found again when applied
};

struct LanguageEntry {
    std::u16string name;
    // The host's language id of a built-in language; for a user-defined one a key below
    // USER_LANGUAGE_KEY_BASE that only tells the rows of one catalogue apart.
    std::int32_t langId = 0;
    bool isFavorite = false;
    // Higher for a later pin; 0 whenever isFavorite is false. A count, not a time: a clock set
    // back would make a new pin the oldest.
    std::int64_t pinOrder = 0;
    LanguageKind kind = LanguageKind::BuiltIn;
    // A favourite read from the settings that the host has not been asked about yet.
    bool awaitingHost = false;
};

// Built-in languages in id order, then the user-defined ones. Between a load of the settings
// and the first time the host is asked, it also holds the favourites the file names that the
// host has not confirmed yet, so that a save before then keeps them.
using LanguageCatalogue = std::vector<LanguageEntry>;
// Catalogue indices, top row first.
using DisplayOrder = std::vector<std::int32_t>;

// The table a host that names no language gets: ids 0..95, position equal to id.
inline constexpr std::int32_t FIXED_LANGUAGE_COUNT = 96;
// Host language ids are asked for, and read from the settings, below this.
inline constexpr std::int32_t BUILT_IN_ID_LIMIT = 256;
// The host keeps at most this many user-defined language commands in its menu.
inline constexpr std::int32_t MAX_USER_LANGUAGES = 30;
// User-defined language keys count down from here; no host id or row marker is that low.
inline constexpr std::int32_t USER_LANGUAGE_KEY_BASE = -1000;

// Empties the catalogue and fills it with the fixed table of 96 languages, none pinned.
void buildCatalogue(LanguageCatalogue& catalogue);

// The fixed table's name of `langId`, or empty outside 0..95.
std::u16string_view fixedLanguageName(std::int32_t langId);

// The first entry of that kind with that host id (built-in) or that name (user-defined); -1.
std::int32_t findBuiltInEntry(const LanguageCatalogue& catalogue, std::int32_t langId);
std::int32_t findUserLanguageEntry(const LanguageCatalogue& catalogue, std::u16string_view name);

// Any entry by its key, as a list row's item data carries it: the first whose langId, widened to 64
// bits, equals `itemData`; -1 when none does.
std::int32_t findEntryByLangId(const LanguageCatalogue& catalogue, std::int64_t itemData);

// The first entry with exactly this name (unit by unit, case-sensitive); -1 when none has it.
std::int32_t findEntryByName(const LanguageCatalogue& catalogue, std::u16string_view name);

// Appends a user-defined language with the next free key.
LanguageEntry& appendUserLanguage(LanguageCatalogue& catalogue, std::u16string name);

std::int32_t countFavorites(const LanguageCatalogue& catalogue);

// Index of the favourite pinned longest ago (the highest index on ties), or -1.
std::int32_t findOldestFavorite(const LanguageCatalogue& catalogue);

// The pin order a pin made now takes: above every favourite's.
std::int64_t nextPinOrder(const LanguageCatalogue& catalogue);

// Pins or unpins catalogue entry `index`; pinning at the maximum evicts at most one favourite.
// Rebuilds the display order.
void toggleFavorite(LanguageCatalogue& catalogue, DisplayOrder& order, std::int32_t index,
                    std::int32_t maxFavorites);

// Unpins the oldest favourites until at most `maxFavorites` remain, then rebuilds the order.
void trimFavorites(LanguageCatalogue& catalogue, DisplayOrder& order, std::int32_t maxFavorites);

// Favourites by newest pin (ties, which no pin makes, by name), then the others by name.
void rebuildDisplayOrder(const LanguageCatalogue& catalogue, DisplayOrder& order);

void unpin(LanguageEntry& entry);

// The catalogue index of the favourite at place `slot` (1 for the first) of `order`, newest
// first as the list shows them; -1 when there are fewer favourites than that.
std::int32_t favoriteInSlot(const LanguageCatalogue& catalogue, const DisplayOrder& order,
                            std::int32_t slot);

} // namespace glyphora
