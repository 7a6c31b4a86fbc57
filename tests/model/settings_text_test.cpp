// @file Reading and writing the settings text: the reading rules, exact bytes and round trips.
#include "model/settings.h"

#include "fake_clock.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace glyphora {
namespace {

using testing::FakeClockScope;

// Feeds settings text through parseSettingsText and applySettingsContent into a model and checks
// the outcome, then turns models back into bytes with formatSettingsText. The load helper begins
// with one favourite already pinned, so a table row shows what a text changes and what it leaves
// alone. The order of favourites rests on pinnedAt, which is taken from the clock, so the tests
// that check order or pin times fix the clock at NOW through FakeClockScope.
constexpr std::int64_t NOW = 1'700'000'000;

struct Loaded {
    PluginSettings settings;
    LanguageCatalogue catalogue;
    DisplayOrder order;
    // Relies on the display order putting favourites first: the first countFavorites entries are
    // the favourites, newest to oldest. Entries of order are catalogue indexes, so each is looked
    // up to get its langId. order must match the catalogue, as order[k] is not range checked.
    std::vector<std::int32_t> favouriteIdsInOrder() const {
        std::vector<std::int32_t> ids;
        for (std::size_t k = 0; k < static_cast<std::size_t>(countFavorites(catalogue)); ++k) {
            ids.push_back(catalogue[static_cast<std::size_t>(order[k])].langId);
        }
        return ids;
    }
};

// Loads `text` over a model that starts with C (id 2) pinned, so "untouched" is visible.
Loaded load(const std::string& text) {
    Loaded l;
    buildCatalogue(l.catalogue);
    l.catalogue[2].isFavorite = true;
    // Older than any time the tables' lists produce, so this pin would come last if it wrongly
    // survived beside listed ids.
    l.catalogue[2].pinnedAt = NOW - 1000;
    rebuildDisplayOrder(l.catalogue, l.order);
    applySettingsContent(parseSettingsText(text), l.settings, l.catalogue, l.order);
    return l;
}

// Leading blanks and one sign are accepted, then digits are read up to the first other character,
// so "0x1F" stops at x and gives 0. Without a digit there is no value, which differs from 0.
// Numbers beyond 32 bits stick at the nearest limit: 2147483648 becomes 2147483647.
TEST(ReadDecimalTest, ReadsLikeBase10StrtolAndSaturates) {
    const struct {
        std::string text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"7", 7},
        {"7 ", 7},
        {"7abc", 7},
        {"  12", 12},
        {"\t-3", -3},
        {"+4", 4},
        {"0x1F", 0},
        {"007", 7},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"+", std::nullopt},
        {"- 4", std::nullopt},
        {"++4", std::nullopt},
        {"2147483647", 2147483647},
        {"2147483648", std::numeric_limits<std::int32_t>::max()},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"-2147483649", std::numeric_limits<std::int32_t>::min()},
        {"99999999999999999999999999999", std::numeric_limits<std::int32_t>::max()},
        {"-99999999999999999999999999999", std::numeric_limits<std::int32_t>::min()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readDecimal(c.text), c.value) << '"' << c.text << '"';
    }
}

// MaxFavorites is clamped to 1 through 10, so 25 gives 10 and -4 gives 1, while a value without a
// number keeps the default 5. Keys must match exactly, including case and blanks; a byte order
// mark becomes part of the first key and hides it. The value starts after the first equals sign,
// so "2=3" reads as 2, and a later line overrides an earlier one.
TEST(SettingsTextTest, FileContentsGiveSettings) {
    // For AutoShowOnNewTab only "1" and "true" mean on, an empty value keeps the default, and
    // other text means off. The last row passes its length, 19, because a plain literal would end
    // at the embedded NUL.
    const struct {
        std::string text;
        std::int32_t maxFavorites;
        bool autoShow;
    } cases[] = {
        {"", 5, true},
        {"AutoShowOnNewTab=0", 5, false},
        {"MaxFavorites=", 5, true},
        {"MaxFavorites=0", 1, true},
        {"MaxFavorites=-4", 1, true},
        {"MaxFavorites=25", 10, true},
        {"MaxFavorites=7 ", 7, true},
        {"MaxFavorites=+4", 4, true},
        {"MaxFavorites= 3", 3, true},
        {"MaxFavorites=x", 5, true},
        {"MaxFavorites=99999999999", 10, true},
        {"MaxFavorites=-99999999999", 1, true},
        {"MaxFavorites=3\nMaxFavorites=8", 8, true},
        {"maxfavorites=3", 5, true},
        {"MaxFavorites =3", 5, true},
        {"\xEF\xBB\xBFMaxFavorites=3", 5, true},
        {"AutoShowOnNewTab=true", 5, true},
        {"AutoShowOnNewTab=1", 5, true},
        {"AutoShowOnNewTab=TRUE", 5, false},
        {"AutoShowOnNewTab=True", 5, false},
        {"AutoShowOnNewTab=1 ", 5, false},
        {"AutoShowOnNewTab=yes", 5, false},
        {"AutoShowOnNewTab=", 5, true},
        {"AutoShowOnNewTab=0\nAutoShowOnNewTab=1", 5, true},
        {"AutoShowOnNewTab=1\r\nMaxFavorites=2\r\n", 2, true},
        {"AutoShowOnNewTab=1\r", 5, false}, // a lone CR at the end is part of the value
        {"MaxFavorites=2=3", 2, true},
        {"=3\nnoequals\n\n\nMaxFavorites=6", 6, true},
        {std::string("MaxFavorites=4\0junk", 19), 4, true},
    };
    for (const auto& c : cases) {
        const Loaded l = load(c.text);
        EXPECT_EQ(l.settings.maxFavorites, c.maxFavorites) << '"' << c.text << '"';
        EXPECT_EQ(l.settings.autoShowOnNewTab, c.autoShow) << '"' << c.text << '"';
    }
}

// Ids are listed newest first. A list without any readable number leaves the old favourite pinned,
// but one readable number is enough to clear it, even if out of range: "96,200,-1" ends with no
// favourites. Repeated lines add to each other, a repeated id takes its last position, and
// MaxFavorites=5 does not trim a list of twelve.
TEST(SettingsTextTest, FavouriteIdsGiveFavouritesNewestFirst) {
    FakeClockScope clock(NOW);
    const std::vector<std::int32_t> untouched = {2};
    const struct {
        std::string text;
        std::vector<std::int32_t> newestFirst;
    } cases[] = {
        {"", untouched},
        {"FavoriteIDs=", untouched},
        {"FavoriteIDs=,,,", untouched},
        {"FavoriteIDs=x", untouched},
        {"FavoriteIDs=3,,22,", {3, 22}},
        {"FavoriteIDs=22,3", {22, 3}},
        {"FavoriteIDs=3,5,3", {5, 3}},
        {"FavoriteIDs=3, 22", {3, 22}},
        {"FavoriteIDs=3;22", {3}},
        {"FavoriteIDs=96,200,-1", {}},
        {"FavoriteIDs=2147483648", {}},
        {"FavoriteIDs=-2147483649,4", {4}},
        {"FavoriteIDs=4,x,5", {4, 5}},
        {"FavoriteIDs=1,2,3,4,5,6,7,8,9,10,11,12\nMaxFavorites=5",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"FavoriteIDs=9\r\nFavoriteIDs=4\n", {9, 4}},
        {"FavoriteIDs=95,0", {95, 0}},
    };
    for (const auto& c : cases) {
        const Loaded l = load(c.text);
        EXPECT_EQ(l.favouriteIdsInOrder(), c.newestFirst) << '"' << c.text << '"';
        EXPECT_EQ(l.order.size(), 96u);
    }
}

// Each accepted listing is one second older than the one before: 3 gets NOW, 5 gets NOW - 1, then
// the second 3 moves it to NOW - 2.
TEST(SettingsTextTest, ListedIdsGetSyntheticPinTimes) {
    FakeClockScope clock(NOW);
    const Loaded l = load("FavoriteIDs=3,999,5,3");
    EXPECT_EQ(l.catalogue[3].pinnedAt, NOW - 2); // its later listing decides
    EXPECT_EQ(l.catalogue[5].pinnedAt, NOW - 1); // 999 used up no time
    EXPECT_EQ(l.catalogue[2].pinnedAt, 0);        // cleared before applying
    for (const LanguageEntry& e : l.catalogue) {
        // A pin time of 0 is reserved for entries that are not favourites; both fields must change
        // together.
        EXPECT_EQ(e.isFavorite, e.pinnedAt != 0);
    }
}

TEST(SettingsTextTest, WritesThreeCrLfLinesInCatalogueOrder) {
    const struct {
        PluginSettings settings;
        std::vector<std::int32_t> favourites; // pinned in this order
        std::string bytes;
    } cases[] = {
        {{5, true}, {}, "MaxFavorites=5\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=\r\n"},
        {{5, true}, {57, 3, 22}, "MaxFavorites=5\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=3,22,57\r\n"},
        {{10, false}, {95}, "MaxFavorites=10\r\nAutoShowOnNewTab=0\r\nFavoriteIDs=95\r\n"},
        {{1, false}, {0}, "MaxFavorites=1\r\nAutoShowOnNewTab=0\r\nFavoriteIDs=0\r\n"},
    };
    // The clock stands still, so the favourites of a case share one pin time and the expected
    // bytes cannot depend on it.
    FakeClockScope clock(NOW);
    for (const auto& c : cases) {
        LanguageCatalogue catalogue;
        DisplayOrder order;
        buildCatalogue(catalogue);
        for (const std::int32_t id : c.favourites) {
            toggleFavorite(catalogue, order, id, 10);
        }
        EXPECT_EQ(formatSettingsText(c.settings, catalogue), c.bytes);
    }
}

TEST(SettingsTextTest, RoundTripKeepsSettingsAndTheSetOfFavourites) {
    FakeClockScope clock(NOW);
    LanguageCatalogue catalogue;
    DisplayOrder order;
    buildCatalogue(catalogue);
    for (const std::int32_t id : {57, 3, 22, 90}) {
        toggleFavorite(catalogue, order, id, 10);
        // Distinct pin times make 57 the oldest and 90 the newest before saving, so the change of
        // order after loading is visible.
        testing::fakeNow += 1;
    }
    const PluginSettings written{7, false};
    const std::string text = formatSettingsText(written, catalogue);

    Loaded l;
    buildCatalogue(l.catalogue);
    // l.order is still empty here; applySettingsContent has to fill it before favouriteIdsInOrder
    // can read it.
    applySettingsContent(parseSettingsText(text), l.settings, l.catalogue, l.order);
    EXPECT_EQ(l.settings.maxFavorites, 7);
    EXPECT_FALSE(l.settings.autoShowOnNewTab);
    // The set survives; the order becomes ascending id, highest id oldest.
    EXPECT_EQ(l.favouriteIdsInOrder(), (std::vector<std::int32_t>{3, 22, 57, 90}));
    // The text lists 3,22,57,90, which become NOW down to NOW - 3, leaving 90 the oldest.
    EXPECT_EQ(findOldestFavorite(l.catalogue), 90);
    // Writing the loaded model again gives the same bytes, so repeated loads and saves do not
    // drift.
    EXPECT_EQ(formatSettingsText(l.settings, l.catalogue), text);
}

} // namespace
} // namespace glyphora
