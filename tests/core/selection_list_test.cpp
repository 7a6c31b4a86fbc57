// @file The language list over the real catalogue: rows, separator, selection flows, row data.
#include "core/selection_list.h"

#include "fakes/shown_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glyphora {
namespace {

// Remembers what the flows asked the window to show, and holds the rows as the list control
// would after their edits.
class RecordingView final : public SelectionView {
  public:
    // One entry for each request, so an empty vector means the window was not asked. A row of -1
    // clears the selection.
    std::vector<std::int32_t> selectedRows;
    std::vector<bool> favoriteShown;
    // One entry for each call of editRows, so its size tells how often the list was changed.
    std::vector<std::vector<RowEdit>> edits;
    // Must equal the list's rows before the first edit, because edits give positions in the rows
    // as they are shown. open() sees to that.
    std::vector<ListRow> shown;

    void selectRow(std::int32_t row) override { selectedRows.push_back(row); }
    void showFavorite(bool favorite) override { favoriteShown.push_back(favorite); }
    void editRows(const std::vector<RowEdit>& e) override {
        edits.push_back(e);
        // An empty text means that the edits fitted the rows shown. Checking it here covers each
        // test that changes the list.
        const std::string fault = testing::applyRowEdits(shown, e);
        EXPECT_EQ(fault, "");
    }

    // Forgets what was asked; the rows stay.
    void forgetRequests() {
        selectedRows.clear();
        favoriteShown.clear();
        edits.clear();
    }
};

class SelectionListTest : public ::testing::Test {
  protected:
    LanguageCatalogue catalogue;
    DisplayOrder order;
    SelectionState state;
    RecordingView view;

    void SetUp() override {
        buildCatalogue(catalogue);
        // Comes after the catalogue is built, since the order holds indexes into it.
        rebuildDisplayOrder(catalogue, order);
    }

    // Answers the index in the catalogue, not the language id, although the two agree in the
    // built-in table: C++ is 3 in both. A missing name marks the test as failed but does not stop
    // it, and -1 is returned.
    std::int32_t idOf(std::u16string_view name) const {
        const std::int32_t index = findEntryByName(catalogue, name);
        EXPECT_NE(index, -1) << "no language of that name";
        return index;
    }

    // Pins the languages one after another, the first named oldest.
    void pin(std::initializer_list<std::u16string_view> names, std::int32_t maxFavorites = 5) {
        for (const auto name : names) {
            // This toggles, so naming a language that is already pinned would unpin it. Once
            // maxFavorites is reached, a further pin pushes out the oldest.
            toggleFavorite(catalogue, order, idOf(name), maxFavorites);
        }
    }

    // Fills the list as the dialog does at its opening.
    void open() {
        // Needed again because a test may have pinned languages by setting their fields directly,
        // which leaves the order as it was.
        rebuildDisplayOrder(catalogue, order);
        state.list = buildRows(catalogue, order);
        // Gives the view the rows that later edits start from.
        view.shown = state.list.rows;
        selectInitial(catalogue, state, view);
        // Drops the requests made by selectInitial, so a test sees only those it causes itself.
        view.forgetRequests();
    }

    std::u16string textOfRow(std::int32_t row) const {
        // The checked access throws for a row outside the list. A negative row becomes a huge
        // index through the cast and is caught as well.
        return state.list.rows.at(static_cast<std::size_t>(row)).text;
    }

    std::int32_t rowNamed(std::u16string_view text) const {
        for (std::size_t r = 0; r < state.list.rows.size(); ++r) {
            // Compares the whole text with its star, so a pinned Go is not found as "Go".
            if (state.list.rows[r].text == text) {
                return static_cast<std::int32_t>(r);
            }
        }
        ADD_FAILURE() << "no row with that text";
        return -1;
    }
};

TEST_F(SelectionListTest, RowTextStarsOnlyFavourites) {
    LanguageEntry html{u"HTML", 8};
    EXPECT_EQ(rowText(html), u"HTML");
    html.isFavorite = true;
    EXPECT_EQ(rowText(html), u"\u2605 HTML");
    // The star is a single UTF-16 unit and a blank follows it.
    EXPECT_EQ(FAVORITE_PREFIX.size(), 2u);
    EXPECT_EQ(SEPARATOR_TEXT, std::u16string(12, u'\u2500'));
}

TEST_F(SelectionListTest, WithoutFavouritesEveryLanguageInNameOrderAndNoSeparator) {
    open();
    ASSERT_EQ(state.list.rows.size(), 96u);
    EXPECT_EQ(state.list.separatorRow, -1);
    for (std::int32_t k = 0; k < 96; ++k) {
        // A row leads to a language in two steps: the order gives the catalogue index, and the
        // catalogue gives the entry. Without a separator the row equals the place in the order.
        const LanguageEntry& entry = catalogue[static_cast<std::size_t>(order[k])];
        EXPECT_EQ(rowOfOrderIndex(state.list, k), k);
        EXPECT_EQ(state.list.rows[static_cast<std::size_t>(k)],
                  (ListRow{entry.name, entry.langId}));
    }
    EXPECT_EQ(textOfRow(0), u"ASN.1");
    EXPECT_EQ(textOfRow(95), u"udf");
    EXPECT_EQ(state.currentSelection, 0);
    EXPECT_EQ(state.currentLanguageName, u"ASN.1");
    EXPECT_EQ(selectedLangId(state), 65);
}

TEST_F(SelectionListTest, FavouritesComeFirstAboveOneSeparator) {
    pin({u"Python", u"C++"});
    open();
    ASSERT_EQ(state.list.rows.size(), 97u);
    // The newest pin comes first: C++ was pinned after Python and stands above it.
    EXPECT_EQ(state.list.rows[0], (ListRow{u"\u2605 C++", 3}));
    EXPECT_EQ(state.list.rows[1], (ListRow{u"\u2605 Python", 22}));
    EXPECT_EQ(state.list.rows[2], (ListRow{std::u16string(SEPARATOR_TEXT), SEPARATOR_ITEM_DATA}));
    EXPECT_EQ(state.list.separatorRow, 2);
    EXPECT_EQ(textOfRow(3), u"ASN.1");
    EXPECT_EQ(textOfRow(96), u"udf");
    for (std::int32_t k = 0; k < 96; ++k) {
        // The separator takes row 2 but has no place in the order, so the languages below it are
        // shifted by one: place 2 is in row 3 and place 95 in row 96.
        EXPECT_EQ(rowOfOrderIndex(state.list, k), k < 2 ? k : k + 1) << k;
    }
    for (std::size_t r = 3; r < state.list.rows.size(); ++r) {
        // A search limited to position 0 is a test for the beginning of the text, so any result
        // but 0 means the row has no star.
        EXPECT_NE(state.list.rows[r].text.rfind(FAVORITE_PREFIX, 0), 0u) << r;
    }
    EXPECT_EQ(state.currentLanguageName, u"C++");
}

TEST_F(SelectionListTest, NoSeparatorWhenEveryLanguageIsAFavourite) {
    for (LanguageEntry& entry : catalogue) {
        // Set directly, since pinning through the toggle is bound by a maximum number of
        // favourites. With no language left below the favourites there is nothing to separate.
        entry.isFavorite = true;
        entry.pinOrder = 1;
    }
    open();
    EXPECT_EQ(state.list.rows.size(), 96u);
    EXPECT_EQ(state.list.separatorRow, -1);
}

TEST_F(SelectionListTest, InitialSelectionShowsWhetherRowZeroIsAFavourite) {
    struct Case {
        bool withFavourite;
        const char16_t* name;
        bool ticked;
    };
    for (const Case& c : {Case{false, u"ASN.1", false}, Case{true, u"Go", true}}) {
        // The cases run within one test, where GoogleTest calls this only once, so the loop calls
        // it for each case.
        SetUp();
        if (c.withFavourite) {
            pin({u"Go"});
        }
        state = SelectionState{};
        rebuildDisplayOrder(catalogue, order);
        state.list = buildRows(catalogue, order);
        // Used in place of open(), which would forget the very requests this test is about.
        RecordingView fresh;
        selectInitial(catalogue, state, fresh);
        EXPECT_EQ(fresh.selectedRows, std::vector<std::int32_t>{0});
        EXPECT_EQ(fresh.favoriteShown, std::vector<bool>{c.ticked});
        EXPECT_EQ(state.currentSelection, 0);
        EXPECT_EQ(state.currentLanguageName, c.name);
    }
}

TEST_F(SelectionListTest, InitialSelectionOfAnEmptyListKeepsTheEarlierName) {
    state.currentLanguageName = u"Rust";
    catalogue.clear();
    // Emptied together with the catalogue, as its indexes would otherwise point at entries that
    // are gone.
    order.clear();
    state.list = buildRows(catalogue, order);
    selectInitial(catalogue, state, view);
    // The selection becomes 0 although there is no such row; only the name shows that no language
    // was chosen.
    EXPECT_EQ(state.currentSelection, 0);
    EXPECT_EQ(state.currentLanguageName, u"Rust");
    EXPECT_EQ(view.favoriteShown, std::vector<bool>{false});
}

TEST_F(SelectionListTest, ANamedLanguageIsSelectedWithItsMarkOrTheFirstRow) {
    // With a favourite in row 0, falling back to the first row has to show the mark as set, so a
    // fallback that forgets the mark is noticed.
    pin({u"Go"});
    open();
    const struct {
        const char16_t* name;
        std::int32_t row;
        bool ticked;
        const char16_t* selectedName;
    } cases[] = {
        {u"json", rowNamed(u"json"), false, u"json"},
        {u"Go", 0, true, u"Go"},
        {u"Klingon", 0, true, u"Go"}, // no such row: the first row, as at opening
    };
    for (const auto& c : cases) {
        view.forgetRequests();
        // Searches by the language's own name, so "Go" is found although its row reads with a
        // star.
        selectNamedLanguage(catalogue, order, state, c.name, view);
        EXPECT_EQ(view.selectedRows, std::vector<std::int32_t>{c.row}) << c.row;
        EXPECT_EQ(view.favoriteShown, std::vector<bool>{c.ticked});
        EXPECT_EQ(state.currentSelection, c.row);
        EXPECT_EQ(state.currentLanguageName, c.selectedName);
    }
}

TEST_F(SelectionListTest, SelectingALanguageFollowsItsFavouriteState) {
    pin({u"Go"});
    open();
    const std::int32_t rust = rowNamed(u"Rust");
    applySelectionChange(catalogue, state, rust, view);
    EXPECT_TRUE(view.selectedRows.empty()) << "the user's own selection is not set again";
    EXPECT_EQ(view.favoriteShown, std::vector<bool>{false});
    EXPECT_EQ(state.currentSelection, rust);
    EXPECT_EQ(state.currentLanguageName, u"Rust");

    applySelectionChange(catalogue, state, 0, view);
    // The requests were not cleared in between, so both changes are listed in order.
    EXPECT_EQ(view.favoriteShown, (std::vector<bool>{false, true}));
    EXPECT_EQ(state.currentLanguageName, u"Go");
}

TEST_F(SelectionListTest, TheSeparatorHandsTheSelectionOnInTheDirectionOfTravel) {
    pin({u"Python", u"Go"});
    open();
    // The cases below rely on the separator being in row 2, with the favourites in rows 0 and 1.
    ASSERT_EQ(state.list.separatorRow, 2);
    const struct {
        const char* how;
        std::int32_t from; // the row selected before; -1 none
        SelectionMove move;
        std::int32_t lands;
        const char16_t* name;
        bool favourite;
    } cases[] = {
        {"Up from the first language below", 3, SelectionMove::Step, 1, u"Python", true},
        {"Page Up from further below", 40, SelectionMove::Step, 1, u"Python", true},
        {"Down from the last favourite", 1, SelectionMove::Step, 3, u"ASN.1", false},
        {"Down from the first favourite", 0, SelectionMove::Step, 3, u"ASN.1", false},
        {"stepped onto with nothing selected", -1, SelectionMove::Step, 3, u"ASN.1", false},
        {"clicked from below", 3, SelectionMove::Pointer, 3, u"ASN.1", false},
        {"clicked from above", 1, SelectionMove::Pointer, 3, u"ASN.1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        if (c.from >= 0) {
            // Goes through the normal flow, so the state remembers the row from which the
            // direction is worked out.
            applySelectionChange(catalogue, state, c.from, view);
        } else {
            state.currentSelection = -1;
        }
        view.forgetRequests();
        // A step compares the earlier row with the separator's row 2. From 40 it was moving up and
        // lands on 1; from 0 or 1 it was moving down and lands on 3. With nothing selected, -1
        // counts as above. A click goes to the row below from either side.
        applySelectionChange(catalogue, state, 2, view, c.move);
        // Here the window is asked to select a row, unlike for a language row, because the control
        // itself still stands on the separator.
        EXPECT_EQ(view.selectedRows, std::vector<std::int32_t>{c.lands});
        EXPECT_EQ(view.favoriteShown, std::vector<bool>{c.favourite});
        EXPECT_EQ(state.currentSelection, c.lands);
        EXPECT_EQ(state.currentLanguageName, c.name);
    }
}

TEST_F(SelectionListTest, ASeparatorAtAnEndHandsTheSelectionTheOnlyWayThereIs) {
    // Lists that buildRows never makes, to show both ends of the rule.
    const ListRow separator{std::u16string(SEPARATOR_TEXT), SEPARATOR_ITEM_DATA};
    for (const SelectionMove move : {SelectionMove::Pointer, SelectionMove::Step}) {
        // The separator is the last row and Go is selected above it. Both kinds of move would go
        // down, but there is no row 2, so they return to row 0.
        state = SelectionState{LanguageList{{ListRow{u"Go", 90}, separator}, 1}, 0, u"Go"};
        view.forgetRequests();
        applySelectionChange(catalogue, state, 1, view, move);
        EXPECT_EQ(view.selectedRows, std::vector<std::int32_t>{0});
        EXPECT_EQ(state.currentLanguageName, u"Go");
    }
    // Stepped up onto a separator in the first row: nothing above, so the row below.
    state = SelectionState{LanguageList{{separator, ListRow{u"Go", 90}}, 0}, 1, u"Go"};
    view.forgetRequests();
    applySelectionChange(catalogue, state, 0, view, SelectionMove::Step);
    EXPECT_EQ(view.selectedRows, std::vector<std::int32_t>{1});

    // Row 5 does not exist in this list of one. It is chosen as a value that would show any change
    // to the state.
    state = SelectionState{LanguageList{{separator}, 0}, 5, u"Rust"};
    view.forgetRequests();
    applySelectionChange(catalogue, state, 0, view);
    EXPECT_TRUE(view.selectedRows.empty());
    EXPECT_TRUE(view.favoriteShown.empty());
    EXPECT_EQ(state.currentSelection, 5) << "a selection left on the separator changes nothing";
    EXPECT_EQ(state.currentLanguageName, u"Rust");
}

TEST_F(SelectionListTest, NoSelectionKeepsTheNameAndAppliesNothing) {
    open();
    applySelectionChange(catalogue, state, -1, view);
    EXPECT_EQ(state.currentSelection, -1);
    // The name outlives the selection, so it cannot tell whether something is selected. What would
    // be applied is taken from the row, and -1 gives nothing.
    EXPECT_EQ(state.currentLanguageName, u"ASN.1");
    EXPECT_TRUE(view.favoriteShown.empty());
    EXPECT_EQ(selectedLangId(state), std::nullopt);
}

TEST_F(SelectionListTest, PinningAtFullFavouritesEvictsTheOldestAndKeepsTheSelection) {
    // Both places are taken, Python being the older pin, so one more favourite has to push it out.
    pin({u"Python", u"C++"}, 2);
    open();
    applySelectionChange(catalogue, state, rowNamed(u"Rust"), view);
    view.forgetRequests();

    // Toggles the language that is selected, here Rust, which moves from its place by name to row
    // 0.
    applyFavoriteToggle(catalogue, order, 2, state, view);

    ASSERT_EQ(view.edits.size(), 1u);
    EXPECT_EQ(view.shown, state.list.rows);
    // Rust and Python each leave one row and take another; the 95 others stay where they are.
    EXPECT_EQ(view.edits[0].size(), 4u);
    EXPECT_EQ(textOfRow(0), u"\u2605 Rust");
    EXPECT_EQ(textOfRow(1), u"\u2605 C++");
    EXPECT_EQ(state.list.separatorRow, 2);
    EXPECT_GT(rowNamed(u"Python"), 2) << "the oldest favourite moves below the separator";
    // Index 22 is Python. Its pin order goes back to 0 together with the mark.
    EXPECT_FALSE(catalogue[22].isFavorite);
    EXPECT_EQ(catalogue[22].pinOrder, 0);
    EXPECT_EQ(view.selectedRows, std::vector<std::int32_t>{0});
    EXPECT_EQ(view.favoriteShown, std::vector<bool>{true});
    // The selection follows the language and not the row number.
    EXPECT_EQ(state.currentSelection, 0);
    EXPECT_EQ(state.currentLanguageName, u"Rust");
    EXPECT_EQ(selectedLangId(state), 81);
}

TEST_F(SelectionListTest, UnpinningTheOnlyFavouriteRemovesTheSeparator) {
    pin({u"Go"});
    open();
    // Go is in row 0 and selected since open(). Unpinning it removes its star and the separator,
    // so the 97 rows become 96.
    applyFavoriteToggle(catalogue, order, 5, state, view);
    EXPECT_EQ(state.list.separatorRow, -1);
    EXPECT_EQ(state.list.rows.size(), 96u);
    const std::int32_t go = rowNamed(u"Go");
    EXPECT_EQ(view.selectedRows, std::vector<std::int32_t>{go});
    EXPECT_EQ(view.favoriteShown, std::vector<bool>{false});
    EXPECT_EQ(state.currentSelection, go);
    // The id 90 confirms that the selected row is Go in its new place by name.
    EXPECT_EQ(itemDataOfRow(state.list, go), 90);
    EXPECT_EQ(view.shown, state.list.rows);
}

// The host may drop a language while the list is open (a user-defined one deleted); the
// catalogue read again at a refresh then lacks the selected one.
TEST_F(SelectionListTest, ASelectedLanguageThatIsGoneLeavesNothingSelected) {
    pin({u"Go"});
    open();
    applySelectionChange(catalogue, state, rowNamed(u"Rust"), view);
    view.forgetRequests();
    catalogue.erase(catalogue.begin() + idOf(u"Rust"));
    // Erasing shifts the later entries down by one, so the old order would point at wrong
    // languages and past the end. It must be rebuilt before the rows are.
    rebuildDisplayOrder(catalogue, order);

    // The state still holds the rows from before the removal. They are compared with the new ones
    // to get the edits for the view.
    applyFavoritesChanged(catalogue, order, state, view);

    EXPECT_EQ(view.shown, state.list.rows);
    EXPECT_EQ(view.selectedRows, std::vector<std::int32_t>{-1});
    EXPECT_EQ(view.favoriteShown, std::vector<bool>{false});
    EXPECT_EQ(state.currentSelection, -1);
    EXPECT_EQ(selectedLangId(state), std::nullopt) << "no other language may be applied";
}

TEST_F(SelectionListTest, ToggleWithoutASelectedLanguageChangesNothing) {
    pin({u"Go"});
    struct Case {
        std::int32_t selection;
        const char16_t* name;
    };
    // A toggle needs both a selected row and the exact name of a language: the cases have no row,
    // an empty name, and a name in the wrong case.
    for (const Case& c : {Case{-1, u"Go"}, Case{0, u""}, Case{0, u"go"}}) {
        open();
        state.currentSelection = c.selection;
        state.currentLanguageName = c.name;
        // Read before the toggle, so that unpinning and pinning again, which would give a newer
        // order, is noticed too.
        const std::int64_t pinOrder = catalogue[90].pinOrder;
        applyFavoriteToggle(catalogue, order, 5, state, view);
        EXPECT_TRUE(view.edits.empty());
        EXPECT_TRUE(view.selectedRows.empty());
        EXPECT_EQ(countFavorites(catalogue), 1);
        EXPECT_EQ(catalogue[90].pinOrder, pinOrder);
    }
}

TEST_F(SelectionListTest, RowDataIsComparedAtSixtyFourBits) {
    pin({u"C++"});
    open();
    // -1 is what a list control answers for a missing row.
    EXPECT_EQ(itemDataOfRow(state.list, -1), MISSING_ROW_ITEM_DATA);
    // One favourite and the separator make rows 0 to 96, so 97 is the first row past the end.
    EXPECT_EQ(itemDataOfRow(state.list, 97), MISSING_ROW_ITEM_DATA);
    EXPECT_EQ(findEntryByLangId(catalogue, MISSING_ROW_ITEM_DATA), -1);
    EXPECT_EQ(findEntryByLangId(catalogue, SEPARATOR_ITEM_DATA), -1);
    EXPECT_EQ(findEntryByLangId(catalogue, 3), 3);
    // Truncated to 32 bits these would name C++ (3) and External (95).
    EXPECT_EQ(findEntryByLangId(catalogue, 0x1'0000'0003), -1);
    // The value is -4294967201. Its low 32 bits are 4294967296 - 4294967201 = 95, a language id
    // that exists, so only a comparison at full width rejects it.
    EXPECT_EQ(findEntryByLangId(catalogue, -0xFFFF'FFA1LL), -1);
    EXPECT_TRUE(rowIsFavorite(catalogue, 3));
    EXPECT_FALSE(rowIsFavorite(catalogue, 0x1'0000'0003));
    EXPECT_FALSE(rowIsFavorite(catalogue, MISSING_ROW_ITEM_DATA));
}

TEST_F(SelectionListTest, OnlyALanguageRowIsApplied) {
    pin({u"C++"});
    open();
    struct Case {
        std::int32_t selection;
        std::optional<std::int32_t> applied;
    };
    // With one favourite, row 0 is C++ (3), row 1 the separator and row 2 ASN.1 (65). The
    // separator and the missing selection give no language.
    for (const Case& c : {Case{0, 3}, Case{1, std::nullopt}, Case{2, 65}, Case{-1, std::nullopt}}) {
        state.currentSelection = c.selection;
        EXPECT_EQ(selectedLangId(state), c.applied) << c.selection;
    }
}

TEST_F(SelectionListTest, NamesAreFoundExactly) {
    EXPECT_EQ(findEntryByName(catalogue, u"C++"), 3);
    // Differ from "C++" by case, a missing character, a trailing blank, being empty, and the star.
    // The last shows that a favourite's row text is no language name.
    for (const char16_t* near : {u"c++", u"C+", u"C++ ", u"", u"\u2605 C++"}) {
        EXPECT_EQ(findEntryByName(catalogue, near), -1);
    }
}

} // namespace
} // namespace glyphora
