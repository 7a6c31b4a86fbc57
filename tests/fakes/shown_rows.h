// @file Rows as a list control holds them, changed by row edits the way CB_DELETESTRING and
// CB_INSERTSTRING change a combo box's rows.
#pragma once

#include "core/selection_list.h"

#include <cstddef>
#include <string>
#include <vector>

namespace glyphora::testing {

// Carries out `edits` on `rows`; returns what went wrong (a row index the control would
// refuse), or an empty text.
inline std::string applyRowEdits(std::vector<ListRow>& rows, const std::vector<RowEdit>& edits) {
    for (const RowEdit& edit : edits) {
        const auto at = static_cast<std::size_t>(edit.row);
        if (edit.kind == RowEdit::Kind::Erase) {
            if (edit.row < 0 || at >= rows.size()) {
                return "deletes missing row " + std::to_string(edit.row);
            }
            rows.erase(rows.begin() + edit.row);
        } else {
            if (edit.row < 0 || at > rows.size()) {
                return "inserts past the end at " + std::to_string(edit.row);
            }
            rows.insert(rows.begin() + edit.row, edit.content);
        }
    }
    return {};
}

} // namespace glyphora::testing
