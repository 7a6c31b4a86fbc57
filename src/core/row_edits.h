// @file The fewest row deletions and insertions that turn one filling of the list into another.
#pragma once

#include "core/selection_list.h"

#include <vector>

namespace glyphora {

// Steps that, carried out in order on rows equal to `before`, leave rows equal to `after`: the
// rows of `before` outside a longest run common to both are deleted, last first, then the rows
// of `after` outside it are inserted, first first, each at its index in `after`. A favourite
// toggle so moves one or two rows and perhaps the separator instead of all of them.
std::vector<RowEdit> rowEditsBetween(const std::vector<ListRow>& before,
                                     const std::vector<ListRow>& after);

} // namespace glyphora
