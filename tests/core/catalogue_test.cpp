// @file The catalogue table, name order, pinning, eviction and trimming.
#include "core/catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glyphora {
namespace {

// Builds a fresh catalogue and display order for each test, then pins languages by name and checks
// which ones stay favourites and in what order. The two objects work as a pair: the catalogue
// holds the entries with their favourite flag and pin order, while the display order holds indexes
// into it, favourites first. The helpers turn names into ids and indexes back into names, so that
// most expectations read as lists of names.
class CatalogueTest : public ::testing::Test {
  protected:
    LanguageCatalogue catalogue;
    DisplayOrder order;

    // The order is derived from the catalogue, so the catalogue must be built first. One test also
    // calls this itself to start each of its cases afresh.
    void SetUp() override {
        buildCatalogue(catalogue);
        rebuildDisplayOrder(catalogue, order);
    }

    // Several tests use the id as an index into the catalogue, which works because each entry's id
    // equals its position, as the first test checks. An unknown name is recorded as a failure, but
    // the test runs on with -1.
    std::int32_t idOf(const std::u16string& name) const {
        for (const LanguageEntry& e : catalogue) {
            if (e.name == name) {
                return e.langId;
            }
        }
        ADD_FAILURE() << "no language named that";
        return -1;
    }

    // This toggles: a second call for the same name unpins it. The maximum counts only for this
    // one call, so a test can pin under one limit and go on under another.
    void pin(const std::u16string& name, std::int32_t maxFavorites = 5) {
        toggleFavorite(catalogue, order, idOf(name), maxFavorites);
    }

    // Stops at the end of the order when fewer rows exist than were asked for.
    std::vector<std::u16string> namesInOrder(std::size_t count) const {
        std::vector<std::u16string> names;
        for (std::size_t k = 0; k < count && k < order.size(); ++k) {
            names.push_back(catalogue[static_cast<std::size_t>(order[k])].name);
        }
        return names;
    }

    // Takes as many leading rows as there are favourites, so it is right only while the order is
    // up to date and puts favourites first.
    std::vector<std::u16string> favoriteNames() const {
        return namesInOrder(static_cast<std::size_t>(countFavorites(catalogue)));
    }
};

TEST_F(CatalogueTest, HoldsTheHostLanguagesByIdWithNoFavourite) {
    // The table as the editor numbers it, eight or so a line.
    // clang-format off
    const std::vector<std::u16string> expected = {
        u"Normal text", u"PHP", u"C", u"C++", u"C#", u"Objective-C", u"Java", u"RC", u"HTML",
        u"XML", u"Makefile", u"Pascal", u"Batch", u"ini", u"NFO", u"udf", u"ASP", u"SQL",
        u"Visual Basic", u"Embedded JS", u"CSS", u"Perl", u"Python", u"Lua", u"TeX",
        u"Fortran free form", u"Shell", u"ActionScript", u"NSIS", u"TCL", u"Lisp", u"Scheme",
        u"Assembly", u"Diff", u"Properties file", u"PostScript", u"Ruby", u"Smalltalk", u"VHDL",
        u"KiXtart", u"AutoIt", u"CAML", u"Ada", u"Verilog", u"MATLAB", u"Haskell",
        u"Inno Setup", u"Internal Search", u"CMake", u"YAML", u"COBOL", u"Gui4Cli", u"D",
        u"PowerShell", u"R", u"JSP", u"CoffeeScript", u"json", u"JavaScript",
        u"Fortran fixed form", u"BaanC", u"S-Record", u"Intel HEX", u"Tektronix extended HEX",
        u"Swift", u"ASN.1", u"AviSynth", u"BlitzBasic", u"PureBasic", u"FreeBasic", u"Csound",
        u"Erlang", u"ESCRIPT", u"Forth", u"LaTeX", u"MMIXAL", u"Nim", u"Nncrontab", u"OScript",
        u"REBOL", u"registry", u"Rust", u"Spice", u"txt2tags", u"Visual Prolog", u"TypeScript",
        u"json5", u"mssql", u"GDScript", u"Hollywood", u"Go", u"Raku", u"TOML", u"SAS",
        u"ErrorList", u"External"};
    // clang-format on
    ASSERT_EQ(catalogue.size(), expected.size());
    // The position in the list above is the expected id, so a name added or moved there shifts
    // every id after it.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(catalogue[i].name, expected[i]) << "id " << i;
        EXPECT_EQ(catalogue[i].langId, static_cast<std::int32_t>(i));
        EXPECT_FALSE(catalogue[i].isFavorite);
        EXPECT_EQ(catalogue[i].pinOrder, 0);
    }
    EXPECT_EQ(countFavorites(catalogue), 0);
    EXPECT_EQ(findOldestFavorite(catalogue), -1);
}

TEST_F(CatalogueTest, BuildingAgainStartsFromScratch) {
    pin(u"C++");
    buildCatalogue(catalogue);
    // Still 96 and not 192: the second build replaces the entries instead of adding to them.
    EXPECT_EQ(catalogue.size(), 96u);
    EXPECT_EQ(countFavorites(catalogue), 0);
}

// Upper case comes before lower case, so "ASP" precedes "ActionScript": S is 0x53 and c is 0x63. A
// name that is the start of another comes first, as json before json5.
TEST_F(CatalogueTest, NamesSortByUnsignedCodeUnitsWithPrefixFirst) {
    ASSERT_EQ(order.size(), 96u);
    EXPECT_EQ(namesInOrder(3), (std::vector<std::u16string>{u"ASN.1", u"ASP", u"ActionScript"}));
    const std::vector<std::u16string> all = namesInOrder(96);
    EXPECT_EQ(std::vector<std::u16string>(all.end() - 7, all.end()),
              (std::vector<std::u16string>{u"ini", u"json", u"json5", u"mssql", u"registry",
                                           u"txt2tags", u"udf"}));

    // Relative orders the code-unit rule implies: punctuation before letters, upper before lower.
    const std::vector<std::vector<std::u16string>> runs = {
        {u"ASN.1", u"ASP", u"ActionScript", u"Ada"},
        {u"C", u"C#", u"C++", u"CAML", u"CMake", u"COBOL", u"CSS", u"CoffeeScript", u"Csound"},
        {u"Nncrontab", u"Normal text"},
    };
    for (const auto& run : runs) {
        for (std::size_t i = 1; i < run.size(); ++i) {
            const auto before = std::find(all.begin(), all.end(), run[i - 1]);
            const auto after = std::find(all.begin(), all.end(), run[i]);
            // A distance of exactly 1 also shows that no other language falls between the two.
            EXPECT_EQ(after - before, 1) << "expected adjacent in order";
        }
    }
    // Every index exactly once.
    std::vector<int> seen(96, 0);
    for (const std::int32_t index : order) {
        ++seen[static_cast<std::size_t>(index)];
    }
    EXPECT_EQ(seen, std::vector<int>(96, 1));
}

TEST_F(CatalogueTest, PinnedLanguageLeadsAndLeavesTheOthers) {
    pin(u"udf");
    const std::vector<std::u16string> top = namesInOrder(2);
    EXPECT_EQ(top, (std::vector<std::u16string>{u"udf", u"ASN.1"}));
    const std::vector<std::u16string> all = namesInOrder(96);
    EXPECT_EQ(std::count(all.begin(), all.end(), u"udf"), 1);
    // udf, last by name, has moved to the front, so the name before it now ends the list.
    EXPECT_EQ(all.back(), u"txt2tags");
}

TEST_F(CatalogueTest, EachPinLeadsThoseBeforeItWhateverTheirNames) {
    // Made in one go, as fast as the user clicks: no two pins tie.
    pin(u"Ada");
    pin(u"Go");
    pin(u"Rust");
    // The exact reverse of the order by name, so sorting favourites by name could not pass.
    EXPECT_EQ(favoriteNames(), (std::vector<std::u16string>{u"Rust", u"Go", u"Ada"}));
}

TEST_F(CatalogueTest, UnpinClearsPinOrderAndRepinMovesToTop) {
    pin(u"C");
    pin(u"Java");
    // The second toggle of C unpins it; the next one pins it anew, above Java, instead of giving
    // back its old place.
    pin(u"C");
    EXPECT_EQ(catalogue[2].pinOrder, 0);
    EXPECT_FALSE(catalogue[2].isFavorite);
    pin(u"C");
    EXPECT_GT(catalogue[2].pinOrder, catalogue[6].pinOrder);
    EXPECT_EQ(favoriteNames(), (std::vector<std::u16string>{u"C", u"Java"}));
}

TEST_F(CatalogueTest, PinningAtTheMaximumEvictsTheOldest) {
    for (const auto* name : {u"C", u"C++", u"Java", u"Python", u"Rust"}) {
        pin(name);
    }
    // Five favourites fill the default maximum of 5, so the sixth pin drops C, the first one
    // pinned, and the count stays at 5.
    pin(u"Go");
    EXPECT_EQ(countFavorites(catalogue), 5);
    EXPECT_FALSE(catalogue[static_cast<std::size_t>(idOf(u"C"))].isFavorite);
    EXPECT_EQ(catalogue[static_cast<std::size_t>(idOf(u"C"))].pinOrder, 0);
    EXPECT_EQ(favoriteNames().front(), u"Go");
}

TEST_F(CatalogueTest, OldestOfEqualOrdersIsTheHighestIndex) {
    // Only a catalogue made by hand has equal orders.
    for (const std::int32_t id : {2, 22, 58}) {
        catalogue[static_cast<std::size_t>(id)].isFavorite = true;
        catalogue[static_cast<std::size_t>(id)].pinOrder = 7;
    }
    EXPECT_EQ(findOldestFavorite(catalogue), 58);
    // One above the highest order in use: 7 gives 8.
    EXPECT_EQ(nextPinOrder(catalogue), 8);
    // Three favourites already meet the maximum of 3, so one must go: index 58, the highest of the
    // tied ones, while 22 stays.
    pin(u"Rust", 3);
    EXPECT_FALSE(catalogue[58].isFavorite);
    EXPECT_TRUE(catalogue[22].isFavorite);
}

TEST_F(CatalogueTest, MaximumOfOneReplacesTheOnlyFavourite) {
    pin(u"C", 1);
    pin(u"Perl", 1);
    EXPECT_EQ(favoriteNames(), (std::vector<std::u16string>{u"Perl"}));
}

TEST_F(CatalogueTest, ExcessFavouritesEvictOneAtATime) {
    // More favourites than the maximum, as a settings file may leave them.
    for (const auto* name : {u"C", u"C++", u"Java", u"Python", u"Rust", u"Go", u"Lua"}) {
        pin(name, 10);
    }
    // One goes and one comes, so seven stay seven even with a maximum of 5. Only trimming brings
    // the number down to the maximum.
    pin(u"Perl", 5);
    EXPECT_EQ(countFavorites(catalogue), 7);
    EXPECT_FALSE(catalogue[static_cast<std::size_t>(idOf(u"C"))].isFavorite);
}

// One row of the trimming test: how many of its five names are pinned, in their listed order, the
// maximum to trim to, and the favourites left.
struct TrimCase {
    int favourites;
    int newMax;
    std::vector<std::u16string> kept; // newest first
};

TEST_F(CatalogueTest, TrimKeepsTheNewest) {
    const std::vector<TrimCase> cases = {
        {5, 2, {u"Rust", u"Python"}},
        {5, 5, {u"Rust", u"Python", u"Java", u"C++", u"C"}},
        {2, 3, {u"C++", u"C"}},
        {0, 1, {}},
        {5, 1, {u"Rust"}},
    };
    for (const TrimCase& c : cases) {
        SetUp();
        const std::u16string names[] = {u"C", u"C++", u"Java", u"Python", u"Rust"};
        for (int i = 0; i < c.favourites; ++i) {
            // A maximum of 10 keeps pinning from evicting anything, so only the trim can remove
            // favourites. With five pinned and a new maximum of 2, Rust and Python stay, the last
            // two pinned.
            pin(names[i], 10);
        }
        order.clear(); // trimming rebuilds it even when nothing goes
        trimFavorites(catalogue, order, c.newMax);
        EXPECT_EQ(order.size(), 96u);
        EXPECT_EQ(favoriteNames(), c.kept) << c.favourites << " trimmed to " << c.newMax;
    }
}

// With no entries the order is not even rebuilt: its made-up index 7 survives. A full catalogue
// without favourites does get its order rebuilt, as the case of 0 favourites above shows.
TEST_F(CatalogueTest, TrimOfAnEmptyCatalogueDoesNothing) {
    LanguageCatalogue empty;
    DisplayOrder untouched = {7};
    trimFavorites(empty, untouched, 1);
    EXPECT_EQ(untouched, DisplayOrder{7});
}

TEST_F(CatalogueTest, AFavouritesPlaceCountsFromTheNewestAndEndsWithTheFavourites) {
    EXPECT_EQ(favoriteInSlot(catalogue, order, 1), -1) << "no favourite: the first row is none";
    pin(u"C++");
    pin(u"Python");
    // Slots count from 1. A dash stands for -1, so that a slot without a favourite compares as
    // text like the others.
    const auto nameInSlot = [this](std::int32_t slot) -> std::u16string {
        const std::int32_t index = favoriteInSlot(catalogue, order, slot);
        return index == -1 ? u"-" : catalogue[static_cast<std::size_t>(index)].name;
    };
    EXPECT_EQ(nameInSlot(1), u"Python");
    EXPECT_EQ(nameInSlot(2), u"C++");
    EXPECT_EQ(nameInSlot(3), u"-") << "the row after the favourites is no favourite";
    EXPECT_EQ(nameInSlot(0), u"-");
    // Far beyond the 96 rows: a slot outside the order also gives -1.
    EXPECT_EQ(nameInSlot(1000), u"-");
}

} // namespace
} // namespace glyphora
