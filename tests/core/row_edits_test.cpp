// @file Row edits between two fillings of the list: they rebuild the new rows exactly, with no
// more steps than the rows that differ.
#include "core/row_edits.h"

#include "fakes/shown_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glyphora {
namespace {

// One letter per row; a row's data is its letter, so that equal letters are equal rows.
std::vector<ListRow> rowsOf(std::u16string_view letters) {
    std::vector<ListRow> rows;
    for (const char16_t letter : letters) {
        rows.push_back(ListRow{std::u16string(1, letter), letter});
    }
    return rows;
}

TEST(RowEditsTest, EditsTurnTheOldRowsIntoTheNewWithTheFewestSteps) {
    struct Case {
        const char16_t* before;
        const char16_t* after;
        std::size_t steps; // rows of either outside a longest common run
    };
    const Case cases[] = {
        {u"", u"", 0},
        {u"abcdef", u"abcdef", 0},
        {u"", u"abc", 3},
        {u"abc", u"", 3},
        {u"abcdef", u"eabcdf", 2},  // one row moved up
        {u"abcdef", u"abcdfe", 2},  // and at the end
        {u"abcdef", u"bacdfe", 4},  // two moves
        {u"abcdef", u"abXcdef", 1}, // a separator appears
        {u"abXcdef", u"abcdef", 1}, // and goes
        {u"abcdef", u"fedcba", 10}, // reversed: one row stays
        {u"abcabc", u"cbacba", 6},  // repeated rows
        {u"abc", u"xyz", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            std::string(c.before, c.before + std::char_traits<char16_t>::length(c.before)) +
            " -> " + std::string(c.after, c.after + std::char_traits<char16_t>::length(c.after)));
        std::vector<ListRow> shown = rowsOf(c.before);
        const std::vector<RowEdit> edits = rowEditsBetween(shown, rowsOf(c.after));
        EXPECT_EQ(testing::applyRowEdits(shown, edits), "");
        EXPECT_EQ(shown, rowsOf(c.after));
        EXPECT_EQ(edits.size(), c.steps);
    }
}

TEST(RowEditsTest, ARowWhoseTextChangedIsReplaced) {
    // A pin keeps the row data but adds the star: the control must show the new text.
    const std::vector<ListRow> before{{u"Go", 90}, {u"Rust", 81}};
    const std::vector<ListRow> after{{u"\u2605 Go", 90}, {u"Rust", 81}};
    const std::vector<RowEdit> edits = rowEditsBetween(before, after);
    const std::vector<RowEdit> expected{{RowEdit::Kind::Erase, 0, {}},
                                        {RowEdit::Kind::Insert, 0, after[0]}};
    EXPECT_EQ(edits, expected);
}

} // namespace
} // namespace glyphora
