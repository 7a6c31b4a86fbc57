// @file The 96 host languages, the user's favourites and the order the language list shows them in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace glyphora {

struct LanguageEntry {
    std::u16string name;
    std::int32_t langId = 0;
    bool isFavorite = false;
    std::int64_t pinnedAt = 0; // 0 whenever isFavorite is false
};

// Position equals langId once built.
using LanguageCatalogue = std::vector<LanguageEntry>;
// Catalogue indices, top row first.
using DisplayOrder = std::vector<std::int32_t>;

inline constexpr std::int32_t LANGUAGE_COUNT = 96;

// Empties the catalogue and fills it with the 96 languages in id order, none pinned.
void buildCatalogue(LanguageCatalogue& catalogue);

std::int32_t countFavorites(const LanguageCatalogue& catalogue);

// Index of the favourite pinned longest ago (the highest index on ties), or -1. A pin time after
// the current time (clock set back) is never chosen.
std::int32_t findOldestFavorite(const LanguageCatalogue& catalogue);

// Pins or unpins catalogue entry `index`; pinning at the maximum evicts at most one favourite.
// Rebuilds the display order.
void toggleFavorite(LanguageCatalogue& catalogue, DisplayOrder& order, std::int32_t index,
                    std::int32_t maxFavorites);

// Unpins the oldest favourites until at most `maxFavorites` remain, then rebuilds the order.
void trimFavorites(LanguageCatalogue& catalogue, DisplayOrder& order, std::int32_t maxFavorites);

// Favourites by newest pin (ties by name), then the others by name.
void rebuildDisplayOrder(const LanguageCatalogue& catalogue, DisplayOrder& order);

void unpin(LanguageEntry& entry);

} // namespace glyphora
