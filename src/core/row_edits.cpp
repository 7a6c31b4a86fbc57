// @file Row edits between two fillings of the list: a longest common subsequence of their rows.
#include "core/row_edits.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace glyphora {
namespace {

// Rows differ mostly in their data: comparing it first keeps the table cheap.
bool sameRow(const ListRow& a, const ListRow& b) {
    return a.itemData == b.itemData && a.text == b.text;
}

} // namespace

std::vector<RowEdit> rowEditsBetween(const std::vector<ListRow>& before,
                                     const std::vector<ListRow>& after) {
    // Rows equal at both ends stay; only the middle needs the table.
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && sameRow(before[head], after[head])) {
        ++head;
    }
    std::size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           sameRow(before[before.size() - 1 - tail], after[after.size() - 1 - tail])) {
        ++tail;
    }
    const std::size_t n = before.size() - head - tail;
    const std::size_t m = after.size() - head - tail;
    const auto oldRow = [&](std::size_t i) -> const ListRow& { return before[head + i]; };
    const auto newRow = [&](std::size_t j) -> const ListRow& { return after[head + j]; };

    // common[i][j]: length of the longest common subsequence of old[i..] and new[j..].
    std::vector<std::uint32_t> common((n + 1) * (m + 1), 0);
    const auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& {
        return common[i * (m + 1) + j];
    };
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            at(i, j) = sameRow(oldRow(i), newRow(j)) ? at(i + 1, j + 1) + 1
                                                     : std::max(at(i + 1, j), at(i, j + 1));
        }
    }

    std::vector<RowEdit> erasures;
    std::vector<RowEdit> insertions;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && sameRow(oldRow(i), newRow(j))) {
            ++i;
            ++j;
        } else if (i < n && (j == m || at(i + 1, j) >= at(i, j + 1))) {
            erasures.push_back({RowEdit::Kind::Erase, static_cast<std::int32_t>(head + i), {}});
            ++i;
        } else {
            insertions.push_back(
                {RowEdit::Kind::Insert, static_cast<std::int32_t>(head + j), newRow(j)});
            ++j;
        }
    }
    // Deleting from the bottom up leaves the indices of the rows still to delete as they were;
    // inserting from the top down then puts each row where everything above it is final.
    std::vector<RowEdit> edits(erasures.rbegin(), erasures.rend());
    edits.insert(edits.end(), insertions.begin(), insertions.end());
    return edits;
}

} // namespace glyphora
