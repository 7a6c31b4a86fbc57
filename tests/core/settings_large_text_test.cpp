// @file Settings texts of tens of megabytes: one 30 MB "FavoriteIDs" line of ids and garbage,
// huge values of the other keys, and a million short lines. Reading must be one linear pass that
// keeps no list of ids; a quadratic reader would not finish here under ASan. Nothing is timed
// (tests never time things): the speed and memory figures come from bench/model_bench.cpp.
#include "core/catalogue.h"
#include "core/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace glyphora {
namespace {

struct Loaded {
    PluginSettings settings;
    LanguageCatalogue catalogue;
    DisplayOrder order;
};

Loaded load(const std::string& text) {
    Loaded l;
    buildCatalogue(l.catalogue);
    rebuildDisplayOrder(l.catalogue, l.order);
    applySettingsContent(parseSettingsText(text), l.settings, l.catalogue, l.order);
    return l;
}

TEST(SettingsLargeTextTest, ThirtyMegabyteLineOfIdsAndGarbage) {
    // One block of pieces, repeated: ids (only multiples of 3, in a cycle that does not line up
    // with the pattern of pieces) and garbage. The generator knows which pieces name a language:
    // an id's place is the number of matching ids listed before its last listing, and its pin
    // order the number of matching ids less that place.
    std::string block;
    std::vector<std::int32_t> blockIds; // the matching ids of one block, in order
    std::int32_t next = 0;
    const auto listed = [&](std::int32_t id) {
        blockIds.push_back(id);
        return std::to_string(id);
    };
    const auto nextId = [&] {
        next = (next + 7) % 32;
        return 3 * next;
    };
    for (int i = 0; i < 12 * 32 * 3; ++i) {
        switch (i % 12) {
        case 0:
            block += listed(nextId());
            break;
        case 1:
            block += "x";
            break; // no number: skipped
        case 2:
            break; // empty piece: ",,"
        case 3:
            block += " " + listed(nextId());
            break; // leading blank reads normally
        case 4:
            block += "-" + std::to_string(i);
            break; // a number, no language
        case 5:
            block += "99999999999999999999";
            break; // saturates, no language
        case 6:
            block += listed(nextId()) + "abc;12";
            break; // reading stops at the letter
        case 7:
            block += "256";
            break; // past every id asked of a host
        case 8:
            block += "\t+" + listed(nextId());
            break;
        case 9:
            block += "0x1F";
            blockIds.push_back(0);
            break; // reads as 0
        case 10:
            block += listed(nextId()) + "\r";
            break; // a CR inside the line ends a number
        case 11:
            block += "=5";
            break; // no number
        }
        block += ',';
    }

    std::string text = "AutoShowOnNewTab=1\r\nFavoriteIDs=";
    const std::size_t blocks = (30u << 20) / block.size() + 1;
    text.reserve(blocks * block.size() + 64);
    for (std::size_t b = 0; b < blocks; ++b) {
        text += block;
    }
    text += "45\r\nMaxFavorites=3\r\nAutoShowOnNewTab=0\r\n";
    ASSERT_GE(text.size(), 30u << 20);

    std::array<std::int64_t, BUILT_IN_ID_LIMIT> rank; // matching ids listed before the last listing
    rank.fill(-1);
    const auto perBlock = static_cast<std::int64_t>(blockIds.size());
    for (std::int64_t k = 0; k < perBlock; ++k) {
        rank[static_cast<std::size_t>(blockIds[static_cast<std::size_t>(k)])] =
            static_cast<std::int64_t>(blocks - 1) * perBlock + k;
    }
    rank[45] = static_cast<std::int64_t>(blocks) * perBlock;
    const std::int64_t listedCount = rank[45] + 1;

    const Loaded l = load(text);
    EXPECT_EQ(l.settings.maxFavorites, 3); // lines after the huge one are read too
    EXPECT_FALSE(l.settings.autoShowOnNewTab);

    std::vector<std::int32_t> expectedFavourites; // newest first: smallest rank first
    for (std::int32_t id = 0; id < FIXED_LANGUAGE_COUNT; ++id) {
        const LanguageEntry& e = l.catalogue[static_cast<std::size_t>(id)];
        const std::int64_t r = rank[static_cast<std::size_t>(id)];
        EXPECT_EQ(e.isFavorite, r >= 0) << "id " << id;
        EXPECT_EQ(e.pinOrder, r >= 0 ? listedCount - r : 0) << "id " << id;
        if (r >= 0) {
            expectedFavourites.push_back(id);
        }
    }
    EXPECT_EQ(expectedFavourites.size(), 32u);
    std::sort(expectedFavourites.begin(), expectedFavourites.end(),
              [&](std::int32_t a, std::int32_t b) {
                  return rank[static_cast<std::size_t>(a)] < rank[static_cast<std::size_t>(b)];
              });
    ASSERT_EQ(l.order.size(), 96u);
    EXPECT_EQ(std::vector<std::int32_t>(l.order.begin(), l.order.begin() + 32), expectedFavourites);
    EXPECT_EQ(l.order[31], 45); // listed last, so the oldest pin
}

TEST(SettingsLargeTextTest, HugeValuesOfEveryKey) {
    std::string text = "MaxFavorites=" + std::string(10u << 20, '9') + "\n";
    text += "AutoShowOnNewTab=" + std::string(10u << 20, '1') + "\n";
    text += std::string(10u << 20, 'k') + "\n";                  // no "=": ignored
    text += "Other=" + std::string(5u << 20, '=') + "\n";        // unknown key
    text += "FavoriteIDs=" + std::string(5u << 20, ',') + "7\n"; // empty pieces, then 7
    const Loaded l = load(text);
    EXPECT_EQ(l.settings.maxFavorites, 10);
    EXPECT_FALSE(l.settings.autoShowOnNewTab);
    ASSERT_EQ(countFavorites(l.catalogue), 1);
    EXPECT_EQ(l.catalogue[7].pinOrder, 1);
    EXPECT_EQ(l.order.front(), 7);
}

TEST(SettingsLargeTextTest, AMillionShortLines) {
    std::string text;
    for (int i = 0; i < 1'000'000; ++i) {
        text += i % 2 == 0 ? "FavoriteIDs=5\r\n" : "FavoriteIDs=9,\n";
    }
    text += "MaxFavorites=8";
    const Loaded l = load(text);
    EXPECT_EQ(l.settings.maxFavorites, 8);
    ASSERT_EQ(countFavorites(l.catalogue), 2);
    // 5 listed last at rank 999998, 9 at rank 999999: 5 is newer.
    EXPECT_EQ(l.catalogue[5].pinOrder, 2);
    EXPECT_EQ(l.catalogue[9].pinOrder, 1);
    EXPECT_EQ(std::vector<std::int32_t>(l.order.begin(), l.order.begin() + 2),
              (std::vector<std::int32_t>{5, 9}));
}

} // namespace
} // namespace glyphora
