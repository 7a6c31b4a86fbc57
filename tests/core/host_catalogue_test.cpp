// @file The catalogue from a host's answers: which hosts give which rows, finding a
// user-defined language's command again, and pins kept across a rebuild.
#include "core/host_catalogue.h"
#include "core/settings.h"

#include "fakes/fake_language_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glyphora {
namespace {

using testing::FakeLanguageHost;

// Holds the part of a catalogue entry that these tests compare. Favourite state and pin order are
// left out, so a catalogue that carries pins still equals a fresh one with the same languages. The
// kind defaults to built-in, so expected rows name it only for user-defined languages.
struct Row {
    std::int32_t langId;
    std::u16string name;
    LanguageKind kind = LanguageKind::BuiltIn;
    bool operator==(const Row&) const = default;
};

// Lets GoogleTest print rows readably when a comparison fails. Names are UTF-16 and the stream
// takes char, so a unit of 0x80 or more becomes '?' instead of being cut to a wrong character.
std::ostream& operator<<(std::ostream& out, const Row& row) {
    out << row.langId << ' ' << (row.kind == LanguageKind::BuiltIn ? "built-in " : "user ");
    for (const char16_t c : row.name) {
        out << (c < 0x80 ? static_cast<char>(c) : '?');
    }
    return out;
}

// Keeps the catalogue's order, so comparing two results also compares the order of the languages.
std::vector<Row> rowsOf(const LanguageCatalogue& catalogue) {
    std::vector<Row> rows;
    for (const LanguageEntry& e : catalogue) {
        rows.push_back({e.langId, e.name, e.kind});
    }
    return rows;
}

// `count` rows from `from` on, fewer at the end: what a case says about part of the catalogue.
std::vector<Row> slice(const LanguageCatalogue& catalogue, std::size_t from, std::size_t count) {
    const std::vector<Row> rows = rowsOf(catalogue);
    std::vector<Row> part;
    // Both bounds are tested, so a start past the end gives an empty result and a count that is
    // too large gives only the rows there are.
    for (std::size_t i = from; i < rows.size() && i < from + count; ++i) {
        part.push_back(rows[i]);
    }
    return part;
}

// Answers the first entry with the key, as a pointer into the caller's catalogue, or null. Because
// the first one wins, comparing the pointer with an entry's own address also shows that no earlier
// entry has the same key.
const LanguageEntry* findEntryByKeyForTest(const LanguageCatalogue& catalogue, std::int32_t key) {
    for (const LanguageEntry& e : catalogue) {
        if (e.langId == key) {
            return &e;
        }
    }
    return nullptr;
}

void applySettingsContentForTest(const std::string& text, PluginSettings& settings,
                                 LanguageCatalogue& catalogue, DisplayOrder& order) {
    applySettingsContent(parseSettingsText(text), settings, catalogue, order);
}

FakeLanguageHost silent() {
    return FakeLanguageHost{};
}

FakeLanguageHost beforeRelease897() {
    FakeLanguageHost host = FakeLanguageHost::release897();
    // Keeps ids 0 to 94 and puts the end marker at id 95. The case expects 95 rows, the last being
    // 94, so the marker itself gives no row.
    host.names.resize(95);
    host.names.emplace_back(u"External");
    return host;
}

FakeLanguageHost withExternalLexers() {
    FakeLanguageHost host = FakeLanguageHost::release897();
    // Inserts before the last name, so the list keeps its end marker at the end. The new names get
    // ids 96 and 97, and the case expects 98 rows.
    host.names.insert(host.names.end() - 1, {u"MyLexer", u"OtherLexer"});
    return host;
}

FakeLanguageHost namingFifteenAfterTheBuffer() {
    FakeLanguageHost host = FakeLanguageHost::release897({u"Markdown (preinstalled)"});
    // Here the host has a current user-defined language. The catalogue must still call row 15
    // "udf" and list the language once, under its own key.
    host.currentUserLanguage = u"Markdown (preinstalled)";
    return host;
}

FakeLanguageHost endingInEmptyNames() {
    FakeLanguageHost host = FakeLanguageHost::release897();
    // Ids 0 to 39 have names, id 40 an empty one and id 41 a name again. The case expects 40 rows,
    // so the reading has to stop at the gap and not skip over it.
    host.names.resize(40);
    host.names.emplace_back(u"");
    host.names.emplace_back(u"After the gap");
    return host;
}

FakeLanguageHost neverEnding() {
    FakeLanguageHost host;
    for (int id = 0; id < 400; ++id) {
        // The two letters are the id in base 26, lowest digit first, so all 400 names differ and
        // none is dropped as a repeat. Id 255 is 9 * 26 + 21, which gives "Lang VJ", the last row
        // the case expects.
        host.names.push_back(u"Lang " + std::u16string(1, static_cast<char16_t>(u'A' + id % 26)) +
                             std::u16string(1, static_cast<char16_t>(u'A' + id / 26)));
    }
    return host;
}

TEST(HostCatalogueTest, BuiltInLanguagesFromTheHostsAnswers) {
    const struct {
        const char* host;
        FakeLanguageHost answers;
        std::size_t rowCount;
        std::size_t sliceFrom;
        std::vector<Row> sliceRows;
    } cases[] = {
        {"silent: the fixed table", silent(), 96, 94, {{94, u"ErrorList"}, {95, u"External"}}},
        {"before 8.9.7: the end one id earlier",
         beforeRelease897(),
         95,
         93,
         {{93, u"SAS"}, {94, u"ErrorList"}}},
        {"8.9.7",
         FakeLanguageHost::release897(),
         96,
         94,
         {{94, u"ErrorList"}, {95, u"EscapeSequence (ANSI)"}}},
        {"external lexers before the end",
         withExternalLexers(),
         98,
         95,
         {{95, u"EscapeSequence (ANSI)"}, {96, u"MyLexer"}, {97, u"OtherLexer"}}},
        {"15 named after the buffer",
         namingFifteenAfterTheBuffer(),
         97,
         95,
         {{95, u"EscapeSequence (ANSI)"},
          {-1000, u"Markdown (preinstalled)", LanguageKind::UserDefined}}},
        {"an empty name ends the ids", endingInEmptyNames(), 40, 39, {{39, u"KiXtart"}}},
        {"no end: stops at the id limit", neverEnding(), 256, 255, {{255, u"Lang VJ"}}},
    };
    // The table is const, so each case is copied to get a host of its own that may change. The
    // number of questions checked at the end is read from the same copy.
    for (auto c : cases) {
        SCOPED_TRACE(c.host);
        const LanguageCatalogue catalogue = catalogueFromHost(c.answers);
        EXPECT_EQ(catalogue.size(), c.rowCount);
        if (catalogue.size() > 15) {
            // Id 15 stands for user-defined languages in general. Its row has to keep the plain
            // name whatever the host answers for it.
            EXPECT_EQ(slice(catalogue, 15, 1), (std::vector<Row>{{15, u"udf"}}));
        }
        // Asks for one row more than expected, so a surplus row after the expected ones makes the
        // comparison fail. From 94 with two rows expected, three are asked for and a catalogue of
        // 96 gives two.
        EXPECT_EQ(slice(catalogue, c.sliceFrom, c.sliceRows.size() + 1), c.sliceRows);
        for (const LanguageEntry& e : catalogue) {
            // Pins are no part of the host's answers. They come in only when adoptCatalogue
            // carries them over from the earlier catalogue.
            EXPECT_FALSE(e.isFavorite);
            // Only the fixed table keeps the end marker, as the earlier version showed it.
            EXPECT_TRUE(e.name != u"External" || c.answers.names.empty());
        }
        // Limits the questions as well as the rows: neverEnding() has 400 names to give, and the
        // reading must not ask for them all.
        EXPECT_LE(c.answers.builtInQuestions, BUILT_IN_ID_LIMIT);
    }
}

TEST(HostCatalogueTest, UserDefinedLanguagesFromTheMainMenu) {
    // Sets the count apart from the names, so that a case can make the host's count and its menu
    // disagree.
    const auto with = [](std::vector<std::u16string> names, std::int32_t count) {
        FakeLanguageHost host = FakeLanguageHost::release897(names);
        host.commands.count = count;
        return host;
    };
    FakeLanguageHost gaps = with({u"One", u"Two", u"Three"}, 3);
    // Takes out "Two". The first language has command 46181, one above the base, so the second has
    // 46182. The count stays 3.
    gaps.menu.erase(46182);
    // An empty name among the user-defined languages skips that one item, unlike among the
    // built-in ids, where it ends the reading.
    FakeLanguageHost emptyName = with({u"One", u"", u"Three"}, 3);
    // "Python" is already a built-in row and the second "One" repeats the first, so a single
    // user-defined row is expected.
    FakeLanguageHost sameNames = with({u"Python", u"One", u"One"}, 3);
    std::vector<std::u16string> many;
    for (int i = 0; i < 40; ++i) {
        many.push_back(u"U" + std::u16string(1, static_cast<char16_t>(u'A' + i)));
    }
    FakeLanguageHost tooMany = with(many, 40);
    FakeLanguageHost countAboveMenu = with({u"One"}, 1000);
    // Sits one id past the last that a user-defined language can have. A reading that trusted the
    // count of 1000 would reach it and list it.
    countAboveMenu.menu[46180 + MAX_USER_LANGUAGES + 1] = u"Decoy";
    FakeLanguageHost negative = with({u"One"}, -3);
    // The host removes a language's item and keeps the others' ids; its count is then the
    // number of items left, and its own commands past the range are no languages.
    const auto removed = [&with](std::initializer_list<std::int32_t> gone) {
        FakeLanguageHost host = with({u"One", u"Two", u"Three", u"Four", u"Five"}, 5);
        for (const std::int32_t index : gone) {
            host.menu.erase(46181 + index);
            // The count falls while the ids stay, so a language can lie beyond base plus count.
            // With indexes 0, 1, 2 and 4 gone the count is 1, yet "Four" is still at 46184.
            --host.commands.count;
        }
        host.menu[46180 + MAX_USER_LANGUAGES + 1] = u"Decoy";
        return host;
    };
    FakeLanguageHost wrapping = with({}, 2);
    // The first id is 2147483647, the largest 32-bit value, and holds "Last". The count of 2 asks
    // for one more, which would overflow, so the reading has to end there.
    wrapping.commands.baseCommand = 2147483646;
    wrapping.menu[2147483647] = u"Last";

    const struct {
        const char* host;
        FakeLanguageHost answers;
        std::vector<std::u16string> userLanguages;
    } cases[] = {
        {"8.9.7's two",
         FakeLanguageHost::release897(
             {u"Markdown (preinstalled)", u"Markdown (preinstalled dark mode)"}),
         {u"Markdown (preinstalled)", u"Markdown (preinstalled dark mode)"}},
        {"none", FakeLanguageHost::release897(), {}},
        {"a command the menu lacks", gaps, {u"One", u"Three"}},
        {"the first removed", removed({0}), {u"Two", u"Three", u"Four", u"Five"}},
        {"two in the middle removed", removed({1, 3}), {u"One", u"Three", u"Five"}},
        {"the last removed", removed({4}), {u"One", u"Two", u"Three", u"Four"}},
        {"all but one removed", removed({0, 1, 2, 4}), {u"Four"}},
        {"an empty name", emptyName, {u"One", u"Three"}},
        {"names already listed", sameNames, {u"One"}},
        {"more than the host's thirty", tooMany,
         std::vector<std::u16string>(many.begin(), many.begin() + MAX_USER_LANGUAGES)},
        {"a count above what the menu holds", countAboveMenu, {u"One"}},
        {"a negative count", negative, {}},
        {"ids that would wrap", wrapping, {u"Last"}},
        {"a silent host", silent(), {}},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.host);
        const LanguageCatalogue catalogue = catalogueFromHost(c.answers);
        std::vector<std::u16string> users;
        for (const LanguageEntry& e : catalogue) {
            if (e.kind == LanguageKind::UserDefined) {
                users.push_back(e.name);
                // Their keys tell the rows apart and are no id or row marker.
                EXPECT_LE(e.langId, USER_LANGUAGE_KEY_BASE);
                // Compares addresses: two entries sharing a key would make the search answer the
                // earlier one for both.
                EXPECT_EQ(findEntryByKeyForTest(catalogue, e.langId), &e);
            }
        }
        EXPECT_EQ(users, c.userLanguages);
    }
}

TEST(HostCatalogueTest, UserLanguageCommandFoundByNameWhenApplied) {
    FakeLanguageHost host = FakeLanguageHost::release897({u"Markdown (preinstalled)", u"Mine"});
    EXPECT_EQ(findUserLanguageCommand(host, u"Mine"), 46182);
    // Another language added before it while the dialog was open: the id shifted.
    host.setUserLanguages({u"Added", u"Markdown (preinstalled)", u"Mine"});
    EXPECT_EQ(findUserLanguageCommand(host, u"Mine"), 46183);
    // The two before it removed, their ids left unused: found past the gap.
    host.menu.erase(46181);
    host.menu.erase(46182);
    // One item is left and it has the third id, so a search that went no further than the count
    // would miss it.
    host.commands.count = 1;
    EXPECT_EQ(findUserLanguageCommand(host, u"Mine"), 46183);
    // Deleted meanwhile: nothing to apply.
    host.setUserLanguages({u"Markdown (preinstalled)"});
    EXPECT_EQ(findUserLanguageCommand(host, u"Mine"), std::nullopt);
    // The name must match in case too, and an empty name finds no command.
    EXPECT_EQ(findUserLanguageCommand(host, u"mine"), std::nullopt);
    EXPECT_EQ(findUserLanguageCommand(host, u""), std::nullopt);
}

TEST(HostCatalogueTest, RebuildKeepsPinsByIdAndByName) {
    // At start-up: the fixed table and what the file named, some of it awaiting the host.
    LanguageCatalogue catalogue;
    DisplayOrder order;
    PluginSettings settings;
    buildCatalogue(catalogue);
    // The number before a colon is the place among all favourites, counted from 0. "Mine" goes to
    // place 1 and "Gone" to place 4, which gives 95, Mine, 3, 120, Gone with the orders 5, 4, 3,
    // 2, 1.
    applySettingsContentForTest("FavoriteIDs=95,3,120\nFavoriteUserLanguages=1:Mine,4:Gone",
                                settings, catalogue, order);

    FakeLanguageHost host = FakeLanguageHost::release897({u"Markdown (preinstalled)", u"Mine"});
    adoptCatalogue(catalogue, catalogueFromHost(host));
    EXPECT_EQ(rowsOf(catalogue), rowsOf(catalogueFromHost(host)));
    std::vector<std::pair<std::u16string, std::int64_t>> pins;
    // Collects the pins in catalogue order, not in pin order, so C++ with order 3 comes before
    // EscapeSequence with order 5.
    for (const LanguageEntry& e : catalogue) {
        if (e.isFavorite) {
            pins.emplace_back(e.name, e.pinOrder);
        }
    }
    // 95 is this host's EscapeSequence; 120 and "Gone" it does not have. The file's five
    // favourites took the orders 5 (its first) down to 1.
    EXPECT_EQ(pins, (std::vector<std::pair<std::u16string, std::int64_t>>{
                        {u"C++", 3}, {u"EscapeSequence (ANSI)", 5}, {u"Mine", 4}}));

    // Another rebuild with the user-defined languages reordered keeps the same pins.
    host.setUserLanguages({u"Mine", u"Markdown (preinstalled)"});
    // A copy, because adoptCatalogue replaces the contents of the catalogue it is given.
    const LanguageCatalogue before = catalogue;
    adoptCatalogue(catalogue, catalogueFromHost(host));
    for (const LanguageEntry& e : before) {
        for (const LanguageEntry& now : catalogue) {
            // Matched by name, since the reordering changes where the user-defined languages
            // stand. Languages without a pin are compared too, so one that gained an order would
            // be noticed.
            if (now.name == e.name) {
                EXPECT_EQ(now.pinOrder, e.pinOrder);
            }
        }
    }
}

} // namespace
} // namespace glyphora
