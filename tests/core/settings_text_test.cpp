// @file Reading and writing the settings text: the reading rules, exact bytes and round trips.
#include "core/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <string>
#include <vector>

namespace glyphora {
namespace {

// Checks the settings text in both directions: what each form of line sets when read, the exact
// bytes that are written, and that writing what was read gives the same text again. Text goes
// through parseSettingsText into applySettingsContent, which fills settings, catalogue and display
// order together, and formatSettingsText turns settings and catalogue back into text. Most tests
// load over a model with C already pinned, so a line that is ignored can be told from one that
// clears the favourites. The restart tests pin by name, save, and read the result into a catalogue
// without pins.
struct Loaded {
    PluginSettings settings;
    LanguageCatalogue catalogue;
    DisplayOrder order;
    std::vector<std::int32_t> favouriteIdsInOrder() const {
        // The favourites are the first countFavorites entries of the display order, newest first,
        // so walking that many places gives them in the order the list shows.
        std::vector<std::int32_t> ids;
        for (std::size_t k = 0; k < static_cast<std::size_t>(countFavorites(catalogue)); ++k) {
            // The order holds indices into the catalogue, not ids. The two agree for the built-in
            // languages, but a kept id such as 200 need not stand at index 200, so the id is read
            // from the entry.
            ids.push_back(catalogue[static_cast<std::size_t>(order[k])].langId);
        }
        return ids;
    }
};

// Looks a name up for tests that need its index. A missing name is recorded as a failure that does
// not stop the test, because the fatal assertions of GoogleTest return nothing and cannot be used
// in a function with a result; the caller then still gets -1.
std::int32_t findEntryByNameForTest(const LanguageCatalogue& catalogue, std::u16string_view name) {
    const std::int32_t index = findEntryByName(catalogue, name);
    if (index == -1) {
        ADD_FAILURE() << "no such language";
    }
    return index;
}

// Loads `text` over a model that starts with C (id 2) pinned, so "untouched" is visible.
Loaded load(const std::string& text) {
    Loaded l;
    buildCatalogue(l.catalogue);
    // The pin is written straight into the entry, flag and pin order together, since a favourite
    // has a pin order other than 0.
    l.catalogue[2].isFavorite = true;
    l.catalogue[2].pinOrder = 1;
    // Has to come after the pin: the order is worked out from the entries, and C must already lead
    // it when a text without favourites leaves things as they are.
    rebuildDisplayOrder(l.catalogue, l.order);
    applySettingsContent(parseSettingsText(text), l.settings, l.catalogue, l.order);
    return l;
}

// Blanks and one sign may come before the digits, and reading stops at the first character that is
// no digit: "0x1F" gives 0, "7abc" gives 7. Without a digit right after the sign, as in "- 4",
// there is no number.
TEST(ReadDecimalTest, ReadsLikeBase10StrtolAndSaturates) {
    const struct {
        std::string text;
        // Empty means that no number was found, which callers must be able to tell from a real 0:
        // "MaxFavorites=x" keeps the default 5, while "MaxFavorites=0" is raised to 1.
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

// Keys must match exactly, so other case, a blank before "=" or a byte order mark in front makes
// the line an unknown one. When a key comes twice, the later line wins.
TEST(SettingsTextTest, FileContentsGiveSettings) {
    const struct {
        // A std::string, so that the last case can hold a NUL. Its 19 characters are the 13 of
        // "MaxFavorites=", the 4, the NUL and "junk"; the number ends at the NUL.
        std::string text;
        // 5 is the default, kept when the value holds no number. Numbers are held within 1 to 10,
        // so 25 gives 10 and -4 gives 1; one too large for 32 bits saturates first and then ends
        // at the same limits.
        std::int32_t maxFavorites;
        // Only exactly "1" or "true" reads as on. An empty value keeps the default, which is on,
        // and other values, even "1" with a blank after it, turn it off. A CR is dropped only as
        // part of a CR LF line end.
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

// An id counts at its last listing, so "3,5,3" gives 5 before 3. Several lines add up as if they
// were one, and loading does not cut the list to MaxFavorites: twelve ids stay under a maximum of
// 5.
TEST(SettingsTextTest, FavouriteIdsGiveFavouritesNewestFirst) {
    // Id 2 is the C that load() pins. It survives only if no piece holds a number: "x" leaves it,
    // while "256,-1" holds numbers that name no language and so clears the favourites to none.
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
        {"FavoriteIDs=256,-1", {}},
        // Ids that a newer host may have are kept for it, in their listed places.
        {"FavoriteIDs=96,3,200,-1", {96, 3, 200}},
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
    }
}

TEST(SettingsTextTest, ListedIdsGetPinOrdersCountingDownFromTheFirst) {
    // Three listings count here, 3, 5 and 3 again, at places 0, 1 and 2. A pin order is that count
    // less the place of the last listing: 3 - 2 = 1 for id 3 and 3 - 1 = 2 for id 5.
    const Loaded l = load("FavoriteIDs=3,999,5,3");
    EXPECT_EQ(l.catalogue[3].pinOrder, 1); // its later listing decides
    EXPECT_EQ(l.catalogue[5].pinOrder, 2); // 999 took no place
    // One more than the highest order in use, which is 2, so the next pin goes in front of the
    // loaded ones.
    EXPECT_EQ(nextPinOrder(l.catalogue), 3);
    EXPECT_EQ(l.catalogue[2].pinOrder, 0); // cleared before applying
    // Flag and pin order must agree in every entry, including those the text does not name; an
    // entry with only one of them cleared would show here.
    for (const LanguageEntry& e : l.catalogue) {
        EXPECT_EQ(e.isFavorite, e.pinOrder != 0);
    }
}

TEST(SettingsTextTest, WritesThreeCrLfLinesNewestFirst) {
    const struct {
        // Only written out here, not enforced: the pins below are made with a maximum of 10
        // whatever this one says.
        PluginSettings settings;
        std::vector<std::int32_t> favourites; // pinned in this order
        std::string bytes;
    } cases[] = {
        {{5, true}, {}, "MaxFavorites=5\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=\r\n"},
        {{5, true}, {57, 3, 22}, "MaxFavorites=5\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=22,3,57\r\n"},
        {{10, false}, {95}, "MaxFavorites=10\r\nAutoShowOnNewTab=0\r\nFavoriteIDs=95\r\n"},
        {{1, false}, {0}, "MaxFavorites=1\r\nAutoShowOnNewTab=0\r\nFavoriteIDs=0\r\n"},
    };
    for (const auto& c : cases) {
        LanguageCatalogue catalogue;
        DisplayOrder order;
        buildCatalogue(catalogue);
        for (const std::int32_t id : c.favourites) {
            // The id serves as the index, which works because the built-in languages stand at
            // their own ids. With at most three pins the maximum of 10 evicts nothing.
            toggleFavorite(catalogue, order, id, 10);
        }
        // The display order is not passed in, so the newest-first order of the ids has to come
        // from the pin orders: pinning 57, 3, 22 writes "22,3,57".
        EXPECT_EQ(formatSettingsText(c.settings, catalogue), c.bytes);
    }
}

// The catalogue of a host with user-defined languages after the built-in ones.
LanguageCatalogue withUserLanguages(const std::vector<std::u16string>& names) {
    LanguageCatalogue catalogue;
    buildCatalogue(catalogue);
    for (const std::u16string& name : names) {
        // Appended after the built-in table is complete, so that those entries keep index and id
        // equal.
        appendUserLanguage(catalogue, name);
    }
    return catalogue;
}

// The saved text next to the model read back from it, so that a test can check the bytes and their
// effect from one run.
struct Restarted {
    std::string written;
    Loaded loaded;
    // Names of the favourites, newest first, as the list shows them.
    std::vector<std::u16string> favourites() const {
        // Names rather than ids, because the file keeps user-defined languages by name, and so
        // both kinds can be compared in one list.
        std::vector<std::u16string> names;
        for (std::int32_t k = 0; k < countFavorites(loaded.catalogue); ++k) {
            names.push_back(loaded.catalogue[static_cast<std::size_t>(loaded.order[k])].name);
        }
        return names;
    }
};

// Pins `names` one after another in `catalogue`, saves, and reads the text into `fresh`.
Restarted pinSaveAndRestart(LanguageCatalogue catalogue, const std::vector<std::u16string>& names,
                            LanguageCatalogue fresh, std::int32_t maxFavorites = 10) {
    // Both catalogues come by value, so the pins stay in a copy and a caller may pass the same
    // catalogue for both, as the eviction test does with its fixed table.
    DisplayOrder order;
    for (const std::u16string& name : names) {
        toggleFavorite(catalogue, order, findEntryByNameForTest(catalogue, name), maxFavorites);
    }
    Restarted r;
    r.written = formatSettingsText(PluginSettings{maxFavorites, true}, catalogue);
    // The fresh catalogue has no pins, so the favourites found afterwards can only come from the
    // text.
    r.loaded.catalogue = std::move(fresh);
    // The order is still empty here and nothing rebuilds it afterwards. Applying has to fill it as
    // well, since favourites() reads its first places directly.
    applySettingsContent(parseSettingsText(r.written), r.loaded.settings, r.loaded.catalogue,
                         r.loaded.order);
    return r;
}

TEST(SettingsTextTest, PinOrderOfBothKindsSurvivesARestart) {
    const std::vector<std::u16string> users = {u"Markdown (preinstalled)", u"Zeta", u"Alpha"};
    const struct {
        std::vector<std::u16string> pinned; // oldest first
        // The number before a name is its place in the whole newest-first list; the ids fill the
        // places left. In the third case the list is Markdown, Python, Alpha, C++, Zeta, so the
        // user-defined ones are written at 0, 2 and 4, and 22 and 3 go to places 1 and 3. The user
        // line is left out when there is nothing for it.
        std::string favouriteLines;
    } cases[] = {
        {{u"C++", u"Python"}, "FavoriteIDs=22,3\r\n"},
        {{u"Markdown (preinstalled)"},
         "FavoriteIDs=\r\nFavoriteUserLanguages=0:Markdown (preinstalled)\r\n"},
        {{u"Zeta", u"C++", u"Alpha", u"Python", u"Markdown (preinstalled)"},
         "FavoriteIDs=22,3\r\nFavoriteUserLanguages=0:Markdown (preinstalled),2:Alpha,4:Zeta\r\n"},
        {{u"C++", u"Alpha", u"Zeta"}, "FavoriteIDs=3\r\nFavoriteUserLanguages=0:Zeta,1:Alpha\r\n"},
    };
    for (const auto& c : cases) {
        const Restarted r =
            pinSaveAndRestart(withUserLanguages(users), c.pinned, withUserLanguages(users));
        EXPECT_EQ(r.written, "MaxFavorites=10\r\nAutoShowOnNewTab=1\r\n" + c.favouriteLines);
        // The pins are listed oldest first and the list shows the newest first, hence the
        // reversal.
        const std::vector<std::u16string> newestFirst(c.pinned.rbegin(), c.pinned.rend());
        EXPECT_EQ(r.favourites(), newestFirst) << r.written;
        // The same text again: nothing drifts from one restart to the next.
        EXPECT_EQ(formatSettingsText(r.loaded.settings, r.loaded.catalogue), r.written);
    }
}

TEST(SettingsTextTest, PinsRightAfterARestartLeadTheLoadedOnesAndEvictTheOldest) {
    LanguageCatalogue fixed;
    buildCatalogue(fixed);
    // Pins with a maximum of 4, the same as in the saved file, on the model as it was loaded. New
    // pins must get higher pin orders than the loaded ones, or they would sort behind them or be
    // evicted first.
    const auto pinAll = [](Restarted& r, std::initializer_list<const char16_t*> names) {
        for (const char16_t* name : names) {
            toggleFavorite(r.loaded.catalogue, r.loaded.order,
                           findEntryByNameForTest(r.loaded.catalogue, name), 4);
        }
    };
    // Pinned as fast as the user clicks, in the second the file was read.
    Restarted r = pinSaveAndRestart(fixed, {u"Python"}, fixed, 4);
    // One loaded pin and three new ones make exactly 4, so this part checks the order alone.
    pinAll(r, {u"Ada", u"Go", u"Rust"});
    EXPECT_EQ(r.favourites(), (std::vector<std::u16string>{u"Rust", u"Go", u"Ada", u"Python"}));

    r = pinSaveAndRestart(fixed, {u"C++", u"Python"}, fixed, 4);
    // Two loaded and two new pins fill the 4 places, and Lua is one too many. C++, the oldest,
    // goes; Python, loaded but newer, stays last.
    pinAll(r, {u"Rust", u"Go", u"Lua"});
    EXPECT_EQ(r.favourites(), (std::vector<std::u16string>{u"Lua", u"Go", u"Rust", u"Python"}));
}

TEST(SettingsTextTest, UserLanguageNamesRoundTrip) {
    const struct {
        std::u16string name;
        // A comma would end the piece and "%" starts an escape, so both are escaped, as is the
        // tab. "=" and ":" can stay, since only the first of each separates. Blanks are kept as
        // they are. A lone surrogate is written as the three bytes of its code unit and reads back
        // unchanged. The literal after \x9C is split because the "be" that follows would be taken
        // as more hex digits.
        std::string written; // the piece after "0:"
    } cases[] = {
        {u"Markdown (preinstalled)", "Markdown (preinstalled)"},
        {u"a,b", "a%2Cb"},
        {u"key=value", "key=value"},
        {u"  leading and trailing  ", "  leading and trailing  "},
        {u"100%", "100%25"},
        {u"one:two", "one:two"},
        {u"tab\there", "tab%09here"},
        {u"\u00DCbersicht \u65E5\u672C", "\xC3\x9C"
                                         "bersicht \xE6\x97\xA5\xE6\x9C\xAC"},
        {u"\U0001F600 emoji", "\xF0\x9F\x98\x80 emoji"},
        {u"lone \xD800 surrogate", "lone \xED\xA0\x80 surrogate"},
    };
    for (const auto& c : cases) {
        const Restarted r =
            pinSaveAndRestart(withUserLanguages({c.name}), {c.name}, withUserLanguages({c.name}));
        EXPECT_EQ(r.written, "MaxFavorites=10\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=\r\n"
                             "FavoriteUserLanguages=0:" +
                                 c.written + "\r\n");
        EXPECT_EQ(r.favourites(), std::vector<std::u16string>{c.name}) << c.written;
    }
}

// The places decide the order, not the sequence of the pieces. With id 3 alone, "1:A" comes after
// C++ and "0:A" before it; a place past the end, such as 9 after two ids, puts the name last.
TEST(SettingsTextTest, UserLanguageLineReadingRules) {
    const struct {
        std::string text;
        // A result of C alone is the pin load() made, not something read. In the malformed case
        // "A" has no place, "-1" and "x" are no valid places and "%2" is a cut-off escape, so
        // nothing is left to apply.
        std::vector<std::u16string> newestFirst;
    } cases[] = {
        {"FavoriteUserLanguages=0:A,1:B", {u"A", u"B"}},
        {"FavoriteUserLanguages=1:B,0:A", {u"A", u"B"}},
        {"FavoriteIDs=3\nFavoriteUserLanguages=1:A", {u"C++", u"A"}},
        {"FavoriteIDs=3\nFavoriteUserLanguages=0:A", {u"A", u"C++"}},
        {"FavoriteIDs=3,22\nFavoriteUserLanguages=9:A", {u"C++", u"Python", u"A"}},
        {"FavoriteUserLanguages=0:A,0:A,1:B", {u"A", u"B"}},           // each name once
        {"FavoriteUserLanguages=0:", {u"C"}},                          // no name: untouched
        {"FavoriteUserLanguages=A,-1:B,x:C,0:%2", {u"C"}},             // malformed pieces
        {"FavoriteUserLanguages=0:\xC3", {u"C"}},                      // not UTF-8
        {"FavoriteUserLanguages=0:%C3%A9t%C3%A9", {u"\u00E9t\u00E9"}}, // escaped UTF-8
        {"favoriteuserlanguages=0:A", {u"C"}},
    };
    for (const auto& c : cases) {
        // The catalogue has only built-in languages, so A and B can be counted and named here only
        // because applying the text adds entries for them.
        Loaded l = load(c.text);
        std::vector<std::u16string> names;
        for (std::int32_t k = 0; k < countFavorites(l.catalogue); ++k) {
            names.push_back(l.catalogue[static_cast<std::size_t>(l.order[k])].name);
        }
        EXPECT_EQ(names, c.newestFirst) << c.text;
    }
}

TEST(SettingsTextTest, OnlyThirtyUserFavouritesAreRead) {
    std::string text = "FavoriteUserLanguages=";
    for (int i = 0; i < 1000; ++i) {
        // Pieces run "0:L0,1:L1," and so on, with place and name carrying the same number, so the
        // last name kept tells where reading stopped.
        text += std::to_string(i) + ":L" + std::to_string(i) + ",";
    }
    const SettingsFileContent content = parseSettingsText(text);
    // The limit holds in the parsed content already, before a catalogue is involved. It is the
    // first 30 pieces that are kept, L0 to L29. The size is asserted because back() on an empty
    // list would be undefined.
    ASSERT_EQ(content.userFavorites.size(), static_cast<std::size_t>(MAX_USER_LANGUAGES));
    EXPECT_EQ(content.userFavorites.back().name, u"L29");
}

TEST(SettingsTextTest, FavouritesTheCatalogueLacksAreWrittenBack) {
    // As the module reads it at start-up: the fixed table, before any host was asked.
    const std::string text = "MaxFavorites=5\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=96,3,120\r\n"
                             "FavoriteUserLanguages=1:Markdown (preinstalled),4:Mine\r\n";
    Loaded l;
    buildCatalogue(l.catalogue);
    applySettingsContent(parseSettingsText(text), l.settings, l.catalogue, l.order);
    // Three ids and two names. The names take places 1 and 4, so the whole list is 96, Markdown,
    // 3, 120, Mine.
    EXPECT_EQ(countFavorites(l.catalogue), 5);
    EXPECT_EQ(formatSettingsText(l.settings, l.catalogue), text);
    // Lowering the maximum drops the oldest of them as it would any other.
    trimFavorites(l.catalogue, l.order, 3);
    EXPECT_EQ(formatSettingsText(l.settings, l.catalogue),
              "MaxFavorites=5\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=96,3\r\n"
              "FavoriteUserLanguages=1:Markdown (preinstalled)\r\n");
}

TEST(SettingsTextTest, AnEarlierVersionsFileReads) {
    // Written in catalogue order by the earlier version: read as listed, first newest.
    const Loaded l = load("MaxFavorites=5\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=3,22,57\r\n");
    // The first listed gets the highest pin order: 3 for C++, 2 for id 22 and 1 for id 57. Saving
    // therefore gives the same line again.
    EXPECT_EQ(l.favouriteIdsInOrder(), (std::vector<std::int32_t>{3, 22, 57}));
    EXPECT_EQ(formatSettingsText(l.settings, l.catalogue),
              "MaxFavorites=5\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=3,22,57\r\n");
}

// The two lines that are written only when on: the suggestion's and the new tabs'.
const struct OnOnlyLine {
    std::string key;
    // A pointer to the member, so that one loop can check either setting by its key.
    bool PluginSettings::*setting;
} ON_ONLY_LINES[] = {
    {"ApplySuggestionToNewTabs", &PluginSettings::applySuggestionToNewTabs},
    {"NewTabsTakeSourceLanguage", &PluginSettings::newTabsTakeSourceLanguage},
};

TEST(SettingsTextTest, TheOnOnlyLinesReadAsOnOnlyWhenTheySaySo) {
    for (const OnOnlyLine& line : ON_ONLY_LINES) {
        SCOPED_TRACE(line.key);
        // Keys are matched by exact case, so the lower-case form must leave the setting off.
        std::string lower = line.key;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](char c) { return static_cast<char>(std::tolower(c)); });
        const struct {
            std::string text;
            // Both settings are off by default, so a missing line and an empty value read as off,
            // and so does "yes". With the key given twice the later line decides.
            bool on;
        } cases[] = {
            {"", false},
            {"MaxFavorites=5\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=3\r\n", false},
            {line.key + "=1", true},
            {line.key + "=true", true},
            {line.key + "=0", false},
            {line.key + "=yes", false},
            {line.key + "=", false},
            {lower + "=1", false},
            {line.key + "=1\r\n" + line.key + "=0", false},
        };
        for (const auto& c : cases) {
            // The pointer to member is applied after the plain dot, so it picks its field out of
            // the settings of the freshly loaded model.
            EXPECT_EQ(load(c.text).settings.*line.setting, c.on) << '"' << c.text << '"';
        }
    }
    // Each line sets its own setting only.
    const Loaded both = load("NewTabsTakeSourceLanguage=1\r\n");
    EXPECT_FALSE(both.settings.applySuggestionToNewTabs);
    EXPECT_TRUE(both.settings.newTabsTakeSourceLanguage);
}

TEST(SettingsTextTest, TheOnOnlyLinesAreWrittenLastAndOnlyWhenOn) {
    const std::string earlier = "MaxFavorites=5\r\nAutoShowOnNewTab=1\r\nFavoriteIDs=22,3\r\n"
                                "FavoriteUserLanguages=1:Markdown (preinstalled)\r\n";
    Loaded l = load(earlier);
    ASSERT_FALSE(l.settings.applySuggestionToNewTabs);
    // Checked before a setting is turned on: the text must come back byte for byte, or the
    // comparisons below, which add lines to it, would say nothing about those lines.
    EXPECT_EQ(formatSettingsText(l.settings, l.catalogue), earlier);
    l.settings.applySuggestionToNewTabs = true;
    const std::string text = formatSettingsText(l.settings, l.catalogue);
    EXPECT_EQ(text, earlier + "ApplySuggestionToNewTabs=1\r\n");
    EXPECT_TRUE(load(text).settings.applySuggestionToNewTabs);

    // The new tabs' line comes after it, alone or not.
    l.settings.newTabsTakeSourceLanguage = true;
    const std::string both = formatSettingsText(l.settings, l.catalogue);
    EXPECT_EQ(both, earlier + "ApplySuggestionToNewTabs=1\r\nNewTabsTakeSourceLanguage=1\r\n");
    const Loaded read = load(both);
    EXPECT_TRUE(read.settings.applySuggestionToNewTabs);
    EXPECT_TRUE(read.settings.newTabsTakeSourceLanguage);
    // With only the second setting on, its line follows the favourites directly and leaves no gap
    // for the first.
    l.settings.applySuggestionToNewTabs = false;
    EXPECT_EQ(formatSettingsText(l.settings, l.catalogue),
              earlier + "NewTabsTakeSourceLanguage=1\r\n");
}

// An earlier version reads its keys line by line and passes over any other: the new file gives
// it what it wrote itself, wherever the new line stands.
TEST(SettingsTextTest, AnEarlierVersionReadsTheFileWithTheOnOnlyLines) {
    const std::string earlier = "MaxFavorites=3\r\nAutoShowOnNewTab=0\r\nFavoriteIDs=57,22\r\n";
    const std::string line = "ApplySuggestionToNewTabs=1\r\nNewTabsTakeSourceLanguage=1\r\n";
    const Loaded before = load(earlier);
    // The added lines are tried after and before the known ones, since neither place may change
    // what the known keys give.
    for (const std::string& text : {earlier + line, line + earlier}) {
        const Loaded after = load(text);
        EXPECT_EQ(after.settings.maxFavorites, before.settings.maxFavorites);
        EXPECT_EQ(after.settings.autoShowOnNewTab, before.settings.autoShowOnNewTab);
        EXPECT_EQ(after.favouriteIdsInOrder(), before.favouriteIdsInOrder());
        // With both settings off in a copy, writing must give exactly the earlier text. So the
        // added lines left no trace in the catalogue, and where they stood in the file is not
        // remembered.
        PluginSettings earlierSettings = after.settings;
        earlierSettings.applySuggestionToNewTabs = false;
        earlierSettings.newTabsTakeSourceLanguage = false;
        EXPECT_EQ(formatSettingsText(earlierSettings, after.catalogue), earlier);
    }
}

} // namespace
} // namespace glyphora
